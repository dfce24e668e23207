#include "model/VPanelPicture.h"

#include "core/resources/VNamedResource.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VFileHelpers.h"

#include <juce_graphics/juce_graphics.h>

namespace
{
bool visWindowsOrAbsoluteName(const juce::String& name)
{
    if (name.startsWithChar('/') || name.startsWithChar('\\'))
        return true;
    return name.length() >= 2 && juce::CharacterFunctions::isLetter(name[0]) && name[1] == ':';
}

juce::File vgetDataFolder()
{
    const auto& folder = VSystemSettings::getInstance().VgetDataFolder();
    return folder.isEmpty() || ! juce::File::isAbsolutePath(folder) ? juce::File() : juce::File(folder);
}

/** The data-folder path a name is reported under when nothing holds it. */
juce::String vgetReportedPath(const juce::String& name)
{
    const auto file = vresolvePictureFile(name);
    return file != juce::File() ? file.getFullPathName()
                                : VSystemSettings::getInstance().VgetDataFolder() + "/" + name;
}
} // namespace

juce::File vresolvePictureFile(const juce::String& name)
{
    const auto folder = vgetDataFolder();
    if (name.isEmpty() || folder == juce::File())
        return {};
    auto parts = juce::StringArray::fromTokens(name.replaceCharacter('\\', '/'), "/", "");
    parts.removeEmptyStrings();
    if (parts.isEmpty() || parts.contains(".."))
        return {};
    if (visWindowsOrAbsoluteName(name))
        parts = juce::StringArray(parts[parts.size() - 1]);
    parts.removeString(".");
    if (parts.isEmpty())
        return {};
    const auto file = folder.getChildFile(parts.joinIntoString("/"));
    return file.isAChildOf(folder) ? file : juce::File();
}

bool visPictureData(const void* data, size_t size)
{
    if (data == nullptr || size == 0 || size > static_cast<size_t>(vmaxPictureBytes))
        return false;
    juce::PNGImageFormat png;
    juce::JPEGImageFormat jpeg;
    juce::GIFImageFormat gif;
    for (juce::ImageFileFormat* format : { static_cast<juce::ImageFileFormat*>(&png),
                                           static_cast<juce::ImageFileFormat*>(&jpeg),
                                           static_cast<juce::ImageFileFormat*>(&gif) })
    {
        juce::MemoryInputStream header(data, size, false);
        if (! format->canUnderstand(header))
            continue;
        juce::MemoryInputStream picture(data, size, false);
        return format->decodeImage(picture).isValid();
    }
    return false;
}

bool vloadPictureFile(const juce::String& name, juce::MemoryBlock& data, juce::String& error)
{
    const auto file = vresolvePictureFile(name);
    if (file == juce::File() || ! file.existsAsFile())
    {
        error = vgetMessage(80) + name;
        return false;
    }
    const auto size = file.getSize();
    if (size > vmaxPictureBytes)
    {
        error = vgetMessage(81) + juce::String(size);
        return false;
    }
    juce::MemoryBlock read;
    if (! file.loadFileAsData(read) || read.getSize() > static_cast<size_t>(vmaxPictureBytes) || ! visPictureData(read))
    {
        error = vgetMessage(82) + name;
        return false;
    }
    data = std::move(read);
    return true;
}

bool vloadPictureData(const juce::String& name, juce::MemoryBlock& data, juce::String& error)
{
    if (name.isEmpty())
    {
        error = vgetMessage(83);
        return false;
    }
    if (vloadPictureFile(name, data, error))
        return true;
    int32_t size = 0;
    if (const char* bytes = vgetNamedResource(vsanitizeName(name).toRawUTF8(), size); bytes != nullptr && size > 0)
    {
        data.replaceAll(bytes, static_cast<size_t>(size));
        return true;
    }
    error = vgetMessage(80) + vgetReportedPath(name);
    return false;
}
