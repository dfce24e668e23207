#pragma once

#include "net/VCastorinFrame.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <map>

/** The golden examples of docs/device-protocol.md ("golden <name>: <hex bytes>" lines), by name, read once from
    the document itself, so that the document, the codec and the service must agree. */
inline const std::map<juce::String, juce::MemoryBlock>& vgoldenExamples()
{
    static const auto examples = [] {
        std::map<juce::String, juce::MemoryBlock> found;
        juce::StringArray lines;
        juce::File(juce::String(TENORO_SOURCE_DIR) + "/docs/device-protocol.md").readLines(lines);
        for (const auto& line : lines)
        {
            if (! line.startsWith("golden "))
                continue;
            juce::MemoryBlock bytes;
            for (const auto& token : juce::StringArray::fromTokens(line.fromFirstOccurrenceOf(":", false, false), " ", ""))
                if (token.isNotEmpty())
                {
                    const auto byte = static_cast<uint8_t>(token.getHexValue32());
                    bytes.append(&byte, 1);
                }
            found[line.fromFirstOccurrenceOf("golden ", false, false).upToFirstOccurrenceOf(":", false, false)] = bytes;
        }
        return found;
    }();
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
