#pragma once

#include "support/VTestXml.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <memory>

// Helpers of the identity record tests: what a writer puts into a stream, and a check of written elements with a
// strict XML parser (xmllint); the element of a text comes from the test support (vparseElement).

/** What the writer (a callable taking an output stream and answering bool) wrote; the test fails when it
    answered false. */
template <typename Writer>
juce::String vwrittenText(Writer&& writer)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(writer(stream));
    return stream.toUTF8();
}

/** Whether xmllint accepts the elements as the content of one document. */
inline bool vxmllintAccepts(const juce::String& elements, juce::String& complaint)
{
    const auto file = juce::File::createTempFile(".xml");
    file.replaceWithText("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<VORLAN>" + elements + "\n</VORLAN>\n", false,
                         false, "\n");
    juce::ChildProcess lint;
    const bool started = lint.start(juce::StringArray { "xmllint", "--noout", "--nonet", file.getFullPathName() },
                                    juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
    complaint = started ? lint.readAllProcessOutput() : juce::String("xmllint did not start");
    const bool accepted = started && lint.waitForProcessToFinish(30000) && lint.getExitCode() == 0;
    file.deleteFile();
    return accepted;
}
