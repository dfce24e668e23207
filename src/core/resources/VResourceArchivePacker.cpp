// Build tool: packs a folder of readable files under resources/ into one zip archive that becomes an embedded
// resource (the workbook templates are kept as their XML parts and embedded as complete packages).
//
//   VResourceArchivePacker <output archive> <source folder> [<entry name>=<file>]...
//
// Every file below the source folder becomes an entry named by its path relative to the folder, "/" between
// folders; each further argument adds one file under the given entry name (a picture kept elsewhere under
// resources/). Entries are deflated at level 9 and stamped with one fixed time, so the archive depends on the
// files' contents alone. The archive is written beside the output and renamed over it.

#include <juce_core/juce_core.h>

#include <iostream>

namespace
{
int fail(const juce::String& message)
{
    std::cerr << "resource archive: error: " << message << '\n';
    return 1;
}
} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3)
        return fail("usage: VResourceArchivePacker <output archive> <source folder> [<entry name>=<file>]...");

    const auto currentFolder = juce::File::getCurrentWorkingDirectory();
    const auto output = currentFolder.getChildFile(juce::String::fromUTF8(argv[1]));
    const auto source = currentFolder.getChildFile(juce::String::fromUTF8(argv[2]));
    if (! source.isDirectory())
        return fail("no folder " + source.getFullPathName());

    juce::StringArray names;
    juce::Array<juce::File> files;
    auto found = source.findChildFiles(juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no);
    found.sort();
    for (const auto& file : found)
    {
        names.add(file.getRelativePathFrom(source).replaceCharacter('\\', '/'));
        files.add(file);
    }
    for (int index = 3; index < argc; ++index)
    {
        const auto argument = juce::String::fromUTF8(argv[index]);
        const auto name = argument.upToFirstOccurrenceOf("=", false, false);
        const auto file = currentFolder.getChildFile(argument.fromFirstOccurrenceOf("=", false, false));
        if (name.isEmpty() || ! file.existsAsFile())
            return fail("the argument " + argument + " names no file");
        names.add(name);
        files.add(file);
    }

    const juce::Time fixedTime(2026, 0, 1, 0, 0, 0, 0, false);
    juce::ZipFile::Builder builder;
    for (int index = 0; index < files.size(); ++index)
        builder.addEntry(new juce::FileInputStream(files[index]), 9, names[index], fixedTime);

    juce::TemporaryFile temporary(output);
    {
        juce::FileOutputStream stream(temporary.getFile());
        if (! stream.openedOk() || ! builder.writeToStream(stream, nullptr))
            return fail("cannot write " + temporary.getFile().getFullPathName());
        stream.flush();
        if (stream.getStatus().failed())
            return fail("cannot write " + temporary.getFile().getFullPathName());
    }
    if (! temporary.overwriteTargetFileWithTemporary())
        return fail("cannot replace " + output.getFullPathName());
    return 0;
}
