#include "ui/kit/VFontCollections.h"

#include "core/util/VDocumentTextParser.h"

#if JUCE_LINUX || JUCE_BSD
 #include <fontconfig/fontconfig.h>
 #include <ft2build.h>
 #include FT_FREETYPE_H
#endif

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

JUCE_IMPLEMENT_SINGLETON(VFontCollections)

namespace
{
// The header of a collection file: the tag "ttcf", a 32-bit version, the number of fonts, then one 32-bit
// offset per font to that font's table directory. All numbers are big-endian, and every offset in a table
// directory counts from the start of the file.
constexpr size_t collectionHeaderSize = 12;
constexpr size_t fontCountPosition = 8;
constexpr size_t firstOffsetPosition = 12;

void vwriteBigEndian32(uint8_t* destination, uint32_t value)
{
    for (int shift = 24, position = 0; shift >= 0; shift -= 8, ++position)
        destination[position] = static_cast<uint8_t>(value >> shift);
}

// The order of a family's styles: the regular style first, as JUCE orders its own list.
int vstyleRank(const juce::String& style)
{
    return style == "Regular" ? 0 : 1;
}

bool vcomesBefore(const juce::String& familyA, const juce::String& styleA, const juce::String& familyB,
                  const juce::String& styleB)
{
    if (familyA != familyB)
        return familyA < familyB;
    return vstyleRank(styleA) < vstyleRank(styleB);
}

using VCandidateFaces = std::vector<std::pair<juce::String, int>>;

// The faces fontconfig's cache names for a family that lie in the folders (full paths ending in "/") in files of
// those kinds, as full paths and face indices; nothing when fontconfig cannot be asked. fontconfig matches any
// of a face's family names, so a caller that compares FreeType's family name opens each candidate.
std::optional<VCandidateFaces> vfindCandidateFaces(const juce::String& familyName, const juce::StringArray& folders,
                                                   const char* fileKinds)
{
#if JUCE_LINUX || JUCE_BSD
    auto* pattern = FcPatternCreate();
    auto* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* fonts = nullptr;
    if (pattern != nullptr && objects != nullptr
        && FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(familyName.toRawUTF8())) != 0)
        fonts = FcFontList(nullptr, pattern, objects);
    if (objects != nullptr)
        FcObjectSetDestroy(objects);
    if (pattern != nullptr)
        FcPatternDestroy(pattern);
    if (fonts == nullptr)
        return std::nullopt;

    VCandidateFaces candidates;
    for (int fontIndex = 0; fontIndex < fonts->nfont; ++fontIndex)
    {
        FcChar8* path = nullptr;
        int faceIndex = 0;
        if (FcPatternGetString(fonts->fonts[fontIndex], FC_FILE, 0, &path) != FcResultMatch
            || FcPatternGetInteger(fonts->fonts[fontIndex], FC_INDEX, 0, &faceIndex) != FcResultMatch)
            continue;
        const juce::File file(juce::String::fromUTF8(reinterpret_cast<const char*>(path)));
        const auto fullPath = file.getFullPathName();
        const bool inScannedFolder = std::any_of(folders.begin(), folders.end(), [&](const juce::String& folder)
                                                 { return fullPath.startsWith(folder); });
        if (! inScannedFolder || ! file.hasFileExtension(fileKinds))
            continue;
        // fontconfig numbers the instances of variable fonts above 0xFFFF; the scans see the plain faces.
        candidates.emplace_back(fullPath, faceIndex & 0xFFFF);
    }
    FcFontSetDestroy(fonts);
    return candidates;
#else
    juce::ignoreUnused(familyName, folders, fileKinds);
    return std::nullopt;
#endif
}

// The folders JUCE scans, as full paths ending in "/", so that a file fontconfig knows elsewhere is no answer;
// nothing where the folders are not fontconfig's (JUCE_FONT_PATH is set).
std::optional<juce::StringArray> vfontconfigFolders(const juce::StringArray& defaultFolders)
{
    if (juce::SystemStats::getEnvironmentVariable("JUCE_FONT_PATH", {}).trim().isNotEmpty())
        return std::nullopt;
    juce::StringArray folders;
    for (const auto& folder : defaultFolders)
        folders.add(juce::File::getCurrentWorkingDirectory().getChildFile(folder).getFullPathName() + "/");
    return folders;
}
} // namespace

VFontCollections::VFontCollections()
{
    fullyScanned = false;
}

VFontCollections::VFontCollections(const juce::StringArray& fontFolders)
{
    vscanFolders(fontFolders);
}

VFontCollections::~VFontCollections()
{
    clearSingletonInstance();
}

juce::StringArray VFontCollections::vgetDefaultFontFolders()
{
    // The same folders JUCE's typeface list scans, so that both lists describe one set of fonts.
    juce::StringArray folders;
    folders.addTokens(juce::SystemStats::getEnvironmentVariable("JUCE_FONT_PATH", {}), ";,", "");
    folders.removeEmptyStrings(true);
    if (! folders.isEmpty())
        return folders;

    for (const char* path : { "/etc/fonts/fonts.conf", "/usr/share/fonts/fonts.conf", "/usr/local/etc/fonts/fonts.conf",
                              "/usr/share/defaults/fonts/fonts.conf" })
    {
        const auto configuration = vreadDocumentFile(juce::File(path), nullptr,
                                                     VDocumentTypeDeclarations::externalNameSkipped);
        if (configuration == nullptr)
            continue;
        for (const auto* entry : configuration->getChildWithTagNameIterator("dir"))
        {
            auto folder = entry->getAllSubText().trim();
            if (folder.isEmpty())
                continue;
            if (entry->getStringAttribute("prefix") == "xdg")
            {
                auto dataHome = juce::SystemStats::getEnvironmentVariable("XDG_DATA_HOME", {});
                if (dataHome.trimStart().isEmpty())
                    dataHome = "~/.local/share";
                folder = juce::File(dataHome).getChildFile(folder).getFullPathName();
            }
            folders.add(folder);
        }
        break;
    }
    return folders;
}

void VFontCollections::vscanFolders(const juce::StringArray& fontFolders)
{
    const auto singleFileFamilies = juce::Font::findAllTypefaceNames();
    for (const auto& folder : fontFolders)
    {
        const auto root = juce::File::getCurrentWorkingDirectory().getChildFile(folder);
        if (! root.isDirectory())
            continue;
        for (const auto& entry : juce::RangedDirectoryIterator(root, true, "*", juce::File::findFiles))
            if (entry.getFile().hasFileExtension("ttc;otc"))
                vscanCollectionFile(entry.getFile(), singleFileFamilies);
    }

    std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b)
                     { return vcomesBefore(a.family, a.style, b.family, b.style); });
}

void VFontCollections::vscanAllIfNeeded()
{
    if (fullyScanned)
        return;
    // The faces found one family at a time keep their place, and the typefaces already loaded with them.
    auto foundEarlier = std::move(faces);
    faces.clear();
    vscanFolders(vgetDefaultFontFolders());
    for (auto& face : faces)
        for (auto& earlier : foundEarlier)
            if (earlier.typeface != nullptr && earlier.file == face.file && earlier.faceIndex == face.faceIndex)
                face.typeface = earlier.typeface;
    fullyScanned = true;
}

void VFontCollections::vfindFamilyIfNeeded(const juce::String& familyName)
{
    if (fullyScanned || familyName.isEmpty() || familiesLookedUp.contains(familyName))
        return;
    const auto folders = vfontconfigFolders(vgetDefaultFontFolders());
    const auto candidates = folders.has_value() ? vfindCandidateFaces(familyName, *folders, "ttc;otc")
                                                : std::optional<VCandidateFaces>();
    if (! candidates.has_value())
    {
        vscanAllIfNeeded();
        return;
    }
    familiesLookedUp.add(familyName);
    juce::StringArray files;
    for (const auto& candidate : *candidates)
        files.addIfNotAlreadyThere(candidate.first);
    if (files.isEmpty())
        return;
    // A family that JUCE lists is drawn from its single-font files, as the scan leaves it to JUCE.
    const auto singleFileFamilies = juce::Font::findAllTypefaceNames();
    if (singleFileFamilies.contains(familyName))
        return;
    files.sort(false);
    const auto firstNew = static_cast<std::ptrdiff_t>(faces.size());
    for (const auto& path : files)
        vscanCollectionFile(juce::File(path), singleFileFamilies, familyName);
    std::stable_sort(faces.begin() + firstNew, faces.end(), [](const Face& a, const Face& b)
                     { return vcomesBefore(a.family, a.style, b.family, b.style); });
}

void VFontCollections::vscanCollectionFile(const juce::File& file, const juce::StringArray& singleFileFamilies,
                                           const juce::String& onlyFamily)
{
#if JUCE_LINUX || JUCE_BSD
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return;

    FT_Long faceCount = 1;
    for (FT_Long faceIndex = 0; faceIndex < faceCount; ++faceIndex)
    {
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.getFullPathName().toRawUTF8(), faceIndex, &face) != 0)
            break;  // a damaged file: what it holds cannot be trusted past this face
        if (faceIndex == 0)
            faceCount = face->num_faces;

        const juce::String family = juce::CharPointer_UTF8(face->family_name != nullptr ? face->family_name : "");
        const juce::String style = juce::CharPointer_UTF8(face->style_name != nullptr ? face->style_name : "");
        const bool scalable = (face->face_flags & FT_FACE_FLAG_SCALABLE) != 0;
        FT_Done_Face(face);

        if (scalable && family.isNotEmpty() && ! singleFileFamilies.contains(family)
            && (onlyFamily.isEmpty() || family == onlyFamily))
            faces.push_back({ family, style, file, static_cast<int>(faceIndex), nullptr });
    }
    FT_Done_FreeType(library);
#else
    juce::ignoreUnused(file, singleFileFamilies, onlyFamily);
#endif
}

bool VFontCollections::VisInstalled(const juce::String& familyName)
{
    const auto askBothLists = [&]
    {
        return juce::Font::findAllTypefaceNames().contains(familyName)
               || getInstance()->VgetFamilyNames().contains(familyName);
    };
#if JUCE_LINUX || JUCE_BSD
    if (familyName.isEmpty())
        return false;
    const auto folders = vfontconfigFolders(vgetDefaultFontFolders());
    if (! folders.has_value())
        return askBothLists();
    // The file kinds the two scans read: JUCE's single-font files and the collections.
    const auto candidates = vfindCandidateFaces(familyName, *folders, "ttf;pfb;pcf;otf;ttc;otc");
    if (! candidates.has_value())
        return askBothLists();

    // Each candidate face is opened and compared the way the scans compare it.
    bool found = false;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0)
    {
        for (const auto& [path, faceIndex] : *candidates)
        {
            FT_Face face = nullptr;
            if (FT_New_Face(library, path.toRawUTF8(), faceIndex, &face) != 0)
                continue;
            found = (face->face_flags & FT_FACE_FLAG_SCALABLE) != 0 && face->family_name != nullptr
                    && juce::String(juce::CharPointer_UTF8(face->family_name)) == familyName;
            FT_Done_Face(face);
            if (found)
                break;
        }
        FT_Done_FreeType(library);
    }
    return found;
#else
    return askBothLists();
#endif
}

juce::StringArray VFontCollections::VgetFamilyNames()
{
    const juce::ScopedLock scopedLock(lock);
    vscanAllIfNeeded();
    juce::StringArray names;
    for (const auto& face : faces)
        names.addIfNotAlreadyThere(face.family);
    return names;
}

VFontCollections::Face* VFontCollections::vfindFace(const juce::String& familyName, const juce::String& styleName)
{
    Face* regular = nullptr;
    Face* first = nullptr;
    for (auto& face : faces)
    {
        if (face.family != familyName)
            continue;
        if (face.style.equalsIgnoreCase(styleName))
            return &face;
        if (regular == nullptr && face.style == "Regular")
            regular = &face;
        if (first == nullptr)
            first = &face;
    }
    return regular != nullptr ? regular : first;
}

juce::Typeface::Ptr VFontCollections::VcreateTypeface(const juce::String& familyName, const juce::String& styleName)
{
    const juce::ScopedLock scopedLock(lock);
    vfindFamilyIfNeeded(familyName);
    auto* face = vfindFace(familyName, styleName);
    if (face == nullptr)
        return nullptr;
    if (face->typeface == nullptr)
        face->typeface = vloadFace(face->file, face->faceIndex);
    return face->typeface;
}

juce::Typeface::Ptr VFontCollections::vloadFace(const juce::File& file, int faceIndex)
{
    // JUCE makes a typeface from the first font of the data it is given, so the collection's header is
    // rewritten to hold one font: the wanted one. Its tables stay where they are.
    juce::MemoryBlock data;
    if (! file.loadFileAsData(data) || data.getSize() < collectionHeaderSize)
        return nullptr;
    auto* bytes = static_cast<uint8_t*>(data.getData());
    if (std::memcmp(bytes, "ttcf", 4) != 0)
        return nullptr;

    const auto fontCount = juce::ByteOrder::bigEndianInt(bytes + fontCountPosition);
    const auto offsetPosition = firstOffsetPosition + 4 * static_cast<size_t>(faceIndex);
    if (faceIndex < 0 || static_cast<uint32_t>(faceIndex) >= fontCount || offsetPosition + 4 > data.getSize())
        return nullptr;
    const auto faceOffset = juce::ByteOrder::bigEndianInt(bytes + offsetPosition);
    if (faceOffset >= data.getSize())
        return nullptr;

    vwriteBigEndian32(bytes + fontCountPosition, 1);
    vwriteBigEndian32(bytes + firstOffsetPosition, faceOffset);

    auto typeface = juce::Typeface::createSystemTypefaceFor(data.getData(), data.getSize());
    if (typeface == nullptr || typeface->getName().isEmpty())
        return nullptr;
    return typeface;
}
