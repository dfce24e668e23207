#pragma once

#include "core/util/VDocumentTextParser.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <memory>

/** One element parsed by the console's own document reader, as every document from outside is read; fails the
    test, with the reader's reason, when the text does not parse. */
inline std::unique_ptr<juce::XmlElement> vparseElement(const juce::String& text)
{
    juce::String reason;
    auto element = vparseDocumentText(text, &reason);
    EXPECT_NE(element, nullptr) << reason << "\n" << text;
    return element;
}
