#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <csignal>
#include <cstdint>
#include <memory>
#include <sys/resource.h>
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

/** A stream that passes every write on to another one after a pause, as a slow disk or network share takes its
    time: a writer through it is still writing long after the test has moved on. */
class VSlowOutputStream : public juce::OutputStream
{
public:
    VSlowOutputStream(juce::OutputStream& destinationStream, int pauseMs) : destination(destinationStream), pause(pauseMs) {}

    bool write(const void* data, size_t numBytes) override
    {
        juce::Thread::sleep(pause);
        return destination.write(data, numBytes);
    }

    void flush() override { destination.flush(); }
    juce::int64 getPosition() override { return destination.getPosition(); }
    bool setPosition(juce::int64 position) override { return destination.setPosition(position); }

private:
    juce::OutputStream& destination;
    int pause;
};

/** Limits the size of files this process writes for its lifetime, so that a write fails part way as on a
    full disk, whoever runs the test (root included). The signal the system sends instead is ignored. */
class VScopedFileSizeLimit
{
public:
    explicit VScopedFileSizeLimit(rlim_t maximumBytes)
    {
        active = getrlimit(RLIMIT_FSIZE, &previousLimit) == 0;
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit smallLimit = previousLimit;
        smallLimit.rlim_cur = maximumBytes;
        active = active && setrlimit(RLIMIT_FSIZE, &smallLimit) == 0;
    }

    ~VScopedFileSizeLimit()
    {
        if (active)
            setrlimit(RLIMIT_FSIZE, &previousLimit);
        std::signal(SIGXFSZ, previousHandler);
    }

    bool isActive() const noexcept { return active; }

private:
    rlimit previousLimit {};
    void (*previousHandler)(int) = nullptr;
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE(VScopedFileSizeLimit)
};

/** A fresh folder of its own in the temporary folder, its name the prefix and a new UUID, removed with everything
    in it when the object goes. */
class VScopedTemporaryFolder
{
public:
    explicit VScopedTemporaryFolder(const juce::String& prefix)
        : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getChildFile(prefix + juce::Uuid().toString())),
          created(folder.createDirectory().wasOk())
    {
    }
    ~VScopedTemporaryFolder() { folder.deleteRecursively(); }

    const juce::File& VgetFolder() const noexcept { return folder; }
    bool VwasCreated() const noexcept { return created; }

private:
    juce::File folder;
    bool created;

    JUCE_DECLARE_NON_COPYABLE(VScopedTemporaryFolder)
};

/** A fresh folder of its own for each test, removed with everything in it afterwards. */
class VTemporaryFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        temporary = std::make_unique<VScopedTemporaryFolder>("tenoro-util-test-");
        folder = temporary->VgetFolder();
        ASSERT_TRUE(temporary->VwasCreated());
    }

    void TearDown() override { temporary.reset(); }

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

    std::unique_ptr<VScopedTemporaryFolder> temporary;
    juce::File folder;
};
