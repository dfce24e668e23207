#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

// The build runs the table generator over resources/; these cases run it over small folders of their own.

namespace
{
struct GeneratorRun
{
    bool succeeded = false;
    juce::String output;
    juce::String table;
};

class ResourceTableGenerator : public ::testing::Test
{
protected:
    juce::TemporaryFile folderName;
    juce::File folder;

    void SetUp() override
    {
        folder = folderName.getFile();
        ASSERT_TRUE(folder.createDirectory());
    }

    void TearDown() override { folder.deleteRecursively(); }

    juce::File addFile(const juce::String& relativePath, const juce::String& content)
    {
        auto file = folder.getChildFile(relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText(content);
        return file;
    }

    GeneratorRun generate(const juce::Array<juce::File>& files)
    {
        juce::StringArray paths;
        for (auto& file : files)
            paths.add(file.getFullPathName());
        auto list = folder.getChildFile("list.txt");
        list.replaceWithText(paths.joinIntoString("\n"));
        auto table = folder.getChildFile("table.cpp");

        juce::ChildProcess process;
        GeneratorRun run;
        if (!process.start(juce::StringArray { TENORO_RESOURCE_GENERATOR_PATH, table.getFullPathName(),
                                               list.getFullPathName() },
                           juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
            return run;
        run.output = process.readAllProcessOutput();
        process.waitForProcessToFinish(10000);
        run.succeeded = process.getExitCode() == 0;
        run.table = table.loadFileAsString();
        return run;
    }
};
} // namespace

TEST_F(ResourceTableGenerator, TwoNamesWithOneHashFailTheBuildNamingBoth)
{
    auto header = addFile("templates/HEADER.dxf", "0\nSECTION");
    auto colliding = addFile("other/HEADER_dyG", "x");
    auto run = generate({ header, colliding });
    EXPECT_FALSE(run.succeeded);
    EXPECT_TRUE(run.output.contains("\"HEADER_dxf\"")) << run.output;
    EXPECT_TRUE(run.output.contains("\"HEADER_dyG\"")) << run.output;
    EXPECT_TRUE(run.output.contains("same hash")) << run.output;
}

TEST_F(ResourceTableGenerator, TheSameFileNameInTwoFoldersIsACollisionToo)
{
    auto first = addFile("a/Logo.png", "1");
    auto second = addFile("b/Logo-png", "2");
    auto run = generate({ first, second });
    EXPECT_FALSE(run.succeeded);
    EXPECT_TRUE(run.output.contains("Logo_png")) << run.output;
}

TEST_F(ResourceTableGenerator, RefusesNamesThatAreNotIdentifiers)
{
    auto run = generate({ addFile("My Panel.xml", "<x/>") });
    EXPECT_FALSE(run.succeeded);
    EXPECT_TRUE(run.output.contains("My Panel_xml")) << run.output;
}

TEST_F(ResourceTableGenerator, WritesEntriesSortedByKeyWithTheirSizes)
{
    auto run = generate({ addFile("abc", "12345"), addFile("SystemDevice.xml", "<VORLAN/>"), addFile("b", "") });
    ASSERT_TRUE(run.succeeded) << run.output;
    // "b" hashes to 98, "abc" to 96354, "SystemDevice_xml" to 954066525.
    const auto b = run.table.indexOf("{ 98u,");
    const auto abc = run.table.indexOf("{ 96354u,");
    const auto device = run.table.indexOf("{ 954066525u,");
    EXPECT_GE(b, 0);
    EXPECT_GT(abc, b);
    EXPECT_GT(device, abc);
    EXPECT_TRUE(run.table.contains(", 5 }, // abc"));
    EXPECT_TRUE(run.table.contains(", 0 }, // b"));
    EXPECT_TRUE(run.table.contains("vresourceTableSize = 3;"));
}
