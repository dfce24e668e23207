#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

/** The typefaces that lie in font collection files (".ttc", ".otc"). JUCE's own typeface list on Linux reads
    only single-font files, so without this the CJK fonts of Debian's fonts-noto-cjk, which come as
    collections only, could be neither listed nor drawn. The look-and-feel adds these families to its
    installed names and resolves fonts of them through VcreateTypeface.

    The folders are the ones JUCE scans for fonts (JUCE_FONT_PATH, or the <dir> entries of fonts.conf). The
    instance of JUCE's folders scans them all only when the whole list is first asked for (VgetFamilyNames):
    until then VcreateTypeface finds a family's faces in the few collection files fontconfig's cache names for
    it, so that the start-up's typefaces need no scan of every collection. An instance given its folders scans
    them at once. A typeface is loaded on first request and kept until shutdown. Any thread may ask; the cache
    is locked. */
class VFontCollections : private juce::DeletedAtShutdown
{
public:
    /** The collections in the folders JUCE takes its fonts from, scanned when first needed. */
    VFontCollections();

    /** Scans these folders (and their sub-folders) instead. */
    explicit VFontCollections(const juce::StringArray& fontFolders);

    ~VFontCollections() override;

    /** The family names of the scalable faces found in collection files, sorted, without those that JUCE's own
        typeface list already has. */
    juce::StringArray VgetFamilyNames();

    /** A typeface of that family (exact name) with the style, "Regular" or the first style found, in that order
        of preference; null when the family is not one of VgetFamilyNames or its face cannot be loaded. */
    juce::Typeface::Ptr VcreateTypeface(const juce::String& familyName, const juce::String& styleName);

    /** Whether the folders JUCE takes its fonts from hold a scalable face of that family (exact name), in a
        single-font file JUCE lists or in a collection file: the answer JUCE's typeface list and
        VgetFamilyNames would give together, without scanning every font. fontconfig's cache, which notices
        changed folders, names the candidate files, and only those are opened to compare their family names as
        the scans do. Where the folders are not fontconfig's (JUCE_FONT_PATH is set) or fontconfig cannot be
        asked, both lists are made and asked. Any thread. */
    static bool VisInstalled(const juce::String& familyName);

    JUCE_DECLARE_SINGLETON(VFontCollections, false)

private:
    struct Face
    {
        juce::String family;
        juce::String style;
        juce::File file;
        int faceIndex = 0;
        juce::Typeface::Ptr typeface;  // loaded on first request
    };

    void vscanFolders(const juce::StringArray& fontFolders);
    void vscanCollectionFile(const juce::File& file, const juce::StringArray& singleFileFamilies,
                             const juce::String& onlyFamily = {});
    void vscanAllIfNeeded();
    void vfindFamilyIfNeeded(const juce::String& familyName);
    Face* vfindFace(const juce::String& familyName, const juce::String& styleName);

    static juce::StringArray vgetDefaultFontFolders();
    static juce::Typeface::Ptr vloadFace(const juce::File& file, int faceIndex);

    std::vector<Face> faces;
    bool fullyScanned = true;          // false until the lazy instance has scanned every folder
    juce::StringArray familiesLookedUp; // the families the lazy instance has looked for one by one
    juce::CriticalSection lock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VFontCollections)
};
