#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/** A stream that records what it is given and refuses the write with the given number (1 for the first) and
    every write after it; 0 never refuses. */
class VFailingOutputStream : public juce::OutputStream
{
public:
    explicit VFailingOutputStream(int writeToRefuse = 0) : failingWrite(writeToRefuse) {}

    bool write(const void* data, size_t numBytes) override
    {
        ++writeCount;
        if (failingWrite != 0 && writeCount >= failingWrite)
            return false;
        written.append(data, numBytes);
        return true;
    }

    void flush() override {}
    juce::int64 getPosition() override { return static_cast<juce::int64>(written.getSize()); }
    bool setPosition(juce::int64) override { return false; }

    juce::String getText() const { return written.toString(); }
    int getWriteCount() const noexcept { return writeCount; }

private:
    int failingWrite = 0;
    int writeCount = 0;
    juce::MemoryBlock written;
};

/** A fresh folder of its own for each test, removed with everything in it afterwards. */
class VTemporaryFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile("tenoro-util-test-" + juce::Uuid().toString());
        ASSERT_TRUE(folder.createDirectory().wasOk());
    }

    void TearDown() override { folder.deleteRecursively(); }

    juce::File writeFile(const juce::String& name, const juce::String& content) const
    {
        auto file = folder.getChildFile(name);
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE(file.replaceWithText(content, false, false, "\n"));
        return file;
    }

    /** The names of the files in the folder (not below it), sorted. */
    juce::StringArray fileNames() const
    {
        juce::StringArray names;
        for (const auto& file : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
            names.add(file.getFileName());
        names.sort(false);
        return names;
    }

    juce::File folder;
};
