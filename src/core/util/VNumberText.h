#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

// Numbers to text and back, the same on every machine: none of these look at the process locale (which the
// GUI toolkit may switch), so a decimal point is always "." and never ",". Use them, never printf, strtod
// or std::stod, for any number that goes into a document, a device message or a text the user sees.

/** The decimal value of a text as the C library's strtol reads it: leading white space skipped, an optional
    "+" or "-", then the digits up to the first other character. A text without digits there gives 0; a value
    beyond the 32-bit range gives the nearest limit. */
int32_t vparseDecimal(const juce::String& text) noexcept;

/** The same for 64-bit values. */
int64_t vparseDecimal64(const juce::String& text) noexcept;

/** The value printed with a fixed number of decimals, as printf's "%.<decimals>f" prints it in the "C"
    locale: rounded to nearest, a "-" for negative values, no grouping ("1.5", "-100.0", "3"). A negative
    number of decimals counts as 0. */
juce::String vformatFixed(double value, int32_t decimals);

/** The value of a decimal number text as strtod reads it in the "C" locale: leading white space skipped, an
    optional sign, digits with an optional "." and an optional exponent, up to the first other character.
    A text without a number there gives 0. */
double vparseDouble(const juce::String& text) noexcept;
