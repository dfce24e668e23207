#pragma once

#include "net/VCastorinFrame.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <map>

/** The examples of docs/device-protocol.md written as "<kind> <name>: <hex bytes>" lines, by name, read once per
    kind from the document itself, so that the document, the codec and the service must agree: "golden" for the
    processor-family frames, "golden-bridge" for the serial-bridge datagrams, "golden-3rdparty" for 3rd-party
    commands and replies. */
inline std::map<juce::String, juce::MemoryBlock> vreadExamples(const juce::String& kind)
{
    std::map<juce::String, juce::MemoryBlock> found;
    juce::StringArray lines;
    juce::File(juce::String(TENORO_SOURCE_DIR) + "/docs/device-protocol.md").readLines(lines);
    for (const auto& line : lines)
    {
        if (! line.startsWith(kind + " "))
            continue;
        juce::MemoryBlock bytes;
        for (const auto& token : juce::StringArray::fromTokens(line.fromFirstOccurrenceOf(":", false, false), " ", ""))
            if (token.isNotEmpty())
            {
                const auto byte = static_cast<uint8_t>(token.getHexValue32());
                bytes.append(&byte, 1);
            }
        found[line.fromFirstOccurrenceOf(kind + " ", false, false).upToFirstOccurrenceOf(":", false, false)] = bytes;
    }
    return found;
}

inline const std::map<juce::String, juce::MemoryBlock>& vgoldenExamples()
{
    static const auto examples = vreadExamples("golden");
    return examples;
}

/** The golden example of that name, decoded (an empty frame, and a failed expectation, when it does not decode). */
inline VCastorinFrame vdecodeGolden(const juce::String& name)
{
    VCastorinFrame frame;
    const auto found = vgoldenExamples().find(name);
    const bool decoded = found != vgoldenExamples().end()
                      && VCastorinFrame::VdecodeDatagram(found->second.getData(), found->second.getSize(), frame)
                             == VCastorinFrame::Result::complete;
    EXPECT_TRUE(decoded) << name;
    return frame;
}
