#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

/** The deepest nesting of elements a document read by vparseDocumentText may have. The console's own
    documents stay below 20 levels; the limit keeps the parser, the element tree and the readers of the model,
    which all recurse once per level, far from the end of the stack. */
inline constexpr int32_t vmaximumDocumentDepth = 200;

/** Parses the text of a document that the console reads from a file the user chose (a project file), which
    may have been damaged or written to do harm. The text is first checked against the plain XML that the
    console's writers produce, and only a text that passes is handed to JUCE's parser, from the text alone so
    that nothing can make it open another file:
    - an optional XML declaration, processing instructions and comments, then one root element; whatever follows
      the root's end tag is ignored, as JUCE's parser ignores it;
    - element and attribute names of the letters, digits and "_", "-", ":", "." that JUCE accepts; every
      attribute value in double or single quotes; every end tag naming the element it closes;
    - no document type declaration (so no entity of the document's own), no "<" inside an attribute value, and
      every "&" beginning one of the five predefined references or a decimal or hexadecimal character reference
      of a character of the Unicode range (surrogates excluded), ended by ";";
    - at most vmaximumDocumentDepth levels of elements.
    Null, with the reason in the optional out text, for any other text. Stateless; safe on any thread. */
std::unique_ptr<juce::XmlElement> vparseDocumentText(const juce::String& text, juce::String* reason = nullptr);
