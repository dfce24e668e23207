#include "ui/editors/VComponentSelectionDisplay.h"

#include "core/definitions/VDSPModuleDefinition.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VManufacturerDefinition.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VEditionTables.h"
#include "core/text/VLocalisedText.h"
#include "model/VProjectPresetContainer.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VLibraryLeafOrder.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VTreeBranchItem.h"
#include "ui/kit/VTreeLeafItem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace
{
// --- texts ------------------------------------------------------------------------------------------------
constexpr int32_t searchResultTextId = 584;
constexpr int32_t devicesTextId = 644;
constexpr int32_t otherComponentsTextId = 645;
constexpr int32_t systemComponentsTextId = 39;
constexpr int32_t dspModulesTextId = 61;
constexpr int32_t panelComponentsTextId = 71;
constexpr int32_t projectPresetsTextId = 625;
constexpr int32_t searchLabelTextId = 586;
constexpr int32_t doneTextId = 219;
constexpr int32_t byManufacturerTextId = 642;
constexpr int32_t byComponentTypeTextId = 643;
constexpr int32_t presetLeafPrefixTextId = 626;
constexpr int32_t noPresetTextId = 316;

constexpr int32_t searchBoxTooltipId = 7;
constexpr int32_t doneTooltipId = 8;
constexpr int32_t libraryLeafTooltipId = 9;
constexpr int32_t noPresetTooltipId = 13;
constexpr int32_t presetLeafTooltipId = 14;
constexpr int32_t byManufacturerTooltipId = 15;
constexpr int32_t byComponentTypeTooltipId = 16;

// --- colours ----------------------------------------------------------------------------------------------
constexpr juce::uint32 greyText = 0xFF808080;
constexpr juce::uint32 searchBoxText = 0xFF323232;
constexpr juce::uint32 noPresetText = 0xFFFF0000;
constexpr juce::uint32 shownOrderButtonText = 0xFF000000;
constexpr juce::uint32 otherOrderButtonBackground = 0xFFD3D3D3;
constexpr juce::uint32 otherOrderButtonText = 0xFF555555;

// --- the library category table: category key, text id, sort key -------------------------------------------
struct VLibraryCategory
{
    const char* key;
    int32_t textId;
    int32_t sortKey;
};

constexpr std::array<VLibraryCategory, 35> libraryCategories { {
    { "Vorlan", 583, 10 },
    { "TENORO", 86, 100 },
    { "CASTORIN", 41, 101 },
    { "KIV", 45, 102 },
    { "YARL", 49, 103 },
    { "VORLAN_KT", 460, 104 },
    { "PROCESSOR", 575, 105 },
    { "DANTE_INTERFACE", 576, 106 },
    { "MIXING_DEVICE", 64, 107 },
    { "AMPLIFIER", 577, 108 },
    { "MIC", 578, 109 },
    { "SPEAKER", 579, 110 },
    { "MEDIA_CENTER", 582, 111 },
    { "CONTROL", 50, 112 },
    { "NETWORK", 580, 113 },
    { "SPECIAL_PURPOSE", 581, 114 },
    { "SIGNALS", 63, 200 },
    { "AUDIO_METERS", 65, 201 },
    { "DELAYS", 62, 202 },
    { "EQUALIZERS", 66, 203 },
    { "FILTERS", 67, 204 },
    { "MIXERS", 64, 205 },
    { "DYNAMICS", 68, 206 },
    { "GENERATORS", 69, 207 },
    { "LOGICS", 70, 208 },
    { "CONTROLS", 73, 209 },
    { "SLIDERS", 74, 300 },
    { "TOGGLES", 75, 301 },
    { "METERS", 76, 302 },
    { "DIALS", 77, 303 },
    { "3RD_PARTY_CONTROL", 426, 304 },
    { "USER_DEFINED", 173, 1000 },
    { "DRAWING_ELEMENTS", 411, 1001 },
    { "OTHERS", 72, 1002 },
    { "HIDDEN", 60, 1003 },
} };

/** A category that matches no key of the table is shown with its own text, after every category of the table
    but the last four. */
constexpr int32_t unlistedCategorySortKey = 900;

const juce::String hiddenCategory("HIDDEN");
const juce::String expertCategory("SUPER_USER");
const juce::String everyRegion("All");
const juce::String everyOEM("OEM_ALL");

struct VCategoryText
{
    juce::String text;
    int32_t sortKey = 0;
};

VCategoryText vlookUpCategory(const juce::String& key)
{
    if (key.isEmpty())
        return {};
    for (const auto& category : libraryCategories)
        if (key == category.key)
            return { vgetText(category.textId), category.sortKey };
    return { key, unlistedCategorySortKey };
}

/** What the settings say about the filters, read once per fill. */
struct VLibraryFilter
{
    bool superUser = false;
    int32_t region = 0;
    juce::String regionName;
    juce::String companyName;

    VLibraryFilter()
    {
        const auto& settings = VSystemSettings::getInstance();
        superUser = settings.VisSuperUser();
        region = settings.VgetRegionIndex();
        regionName = vregionNames[static_cast<size_t>(region)];
        companyName = vgetEditionCompanyName();
    }

    /** The sales-region and edition tests of a maker's definition; an expert sees every definition. The fill of
        one category asks for the edition's own definitions exactly, the other fills for any that name it. */
    bool VisOffered(const VObjectDefinition& definition, bool exactOEM) const
    {
        const auto* manufacturerDefinition = dynamic_cast<const VManufacturerDefinition*>(&definition);
        if (manufacturerDefinition == nullptr || superUser)
            return true;
        const auto& definitionRegion = manufacturerDefinition->VgetRegion();
        if (region != 0 && definitionRegion.isNotEmpty() && definitionRegion != everyRegion
            && ! definitionRegion.contains(regionName))
            return false;
        const auto& oem = manufacturerDefinition->VgetOEM();
        if (oem.isEmpty() || oem == everyOEM)
            return true;
        return exactOEM ? oem == companyName : oem.contains(companyName);
    }
};

bool visObsoleteModule(int32_t libraryNumber, const VObjectDefinition& definition)
{
    if (libraryNumber != VDefinitionLibraryManager::dspLibrary)
        return false;
    const auto* module = dynamic_cast<const VDSPModuleDefinition*>(&definition);
    return module != nullptr && module->VisObsolete();
}

std::unique_ptr<VTreeLeafItem> vmakeLibraryLeaf(const VObjectDefinition& definition, int32_t dragKind,
                                                const juce::String& text)
{
    const auto& palette = VSharedGUIResources::VgetInstance().VgetPalette();
    auto leaf = std::make_unique<VTreeLeafItem>(dragKind, libraryLeafTooltipId);
    leaf->VsetText(text);
    leaf->VsetItem(&definition);
    leaf->VsetColours(palette.libraryBrowserDragableText, palette.libraryBrowserUndragableText);
    return leaf;
}

/** The search entry of a definition: its maker, " - " and its text, so a search for a maker finds its devices. */
juce::String vsearchTextOf(const VObjectDefinition& definition)
{
    const auto* manufacturerDefinition = dynamic_cast<const VManufacturerDefinition*>(&definition);
    if (manufacturerDefinition != nullptr && manufacturerDefinition->VgetManufacturer().isNotEmpty())
        return manufacturerDefinition->VgetManufacturer() + " - " + definition.VgetDesc();
    return definition.VgetDesc();
}

/** The first child branch with the text, or a new one (text, sort key, level) appended to the parent; the parent
    itself for an empty text. An existing branch keeps the sort key it was made with. */
VTreeBranchItem* vcategoryBranch(VTreeBranchItem& parent, const VCategoryText& category, int32_t level)
{
    if (category.text.isEmpty())
        return &parent;
    for (int index = 0; index < parent.getNumSubItems(); ++index)
        if (auto* branch = dynamic_cast<VTreeBranchItem*>(parent.getSubItem(index)))
            if (branch->VgetText() == category.text)
                return branch;
    auto* branch = new VTreeBranchItem();
    branch->VsetText(category.text);
    branch->VsetId(category.sortKey);
    branch->VsetLevel(level);
    parent.addSubItem(branch);
    return branch;
}

/** Places a leaf of the definition under its two category branches, made when missing, and registers its search
    entry when asked. */
void vaddLibraryLeaf(VTreeBranchItem& parent, const VObjectDefinition& definition, int32_t dragKind,
                     const juce::String& first, const juce::String& second,
                     VComponentSelectionDisplay::VSearchList* searchList)
{
    auto* levelOne = vcategoryBranch(parent, vlookUpCategory(first), 1);
    auto* levelTwo = vcategoryBranch(*levelOne, vlookUpCategory(second), 2);
    levelTwo->addSubItem(vmakeLibraryLeaf(definition, dragKind, definition.VgetDesc()).release());
    if (searchList != nullptr)
        searchList->add(vmakeLibraryLeaf(definition, dragKind, vsearchTextOf(definition)).release());
}

/** How one fill picks its definitions. */
struct VLibraryFill
{
    bool category1First = true;
    bool expertCategoryNeedsExpert = true;
    bool exactOEM = false;
    std::function<bool(const juce::String& firstKey)> takes;
};

/** Adds every listable definition of the library that the fill takes below the parent, with search entries
    into the list when one is given. */
void vfillLibrary(VTreeBranchItem* parent, int32_t libraryNumber, int32_t dragKind, const VLibraryFill& fill,
                  VComponentSelectionDisplay::VSearchList* searchList)
{
    if (parent == nullptr)
        return;
    const VLibraryFilter filter;
    const auto& libraries = VDefinitionLibraryManager::VgetInstance();
    for (auto* listed : libraries.VgetDefinitionList(libraryNumber))
    {
        const auto* definition = listed != nullptr ? libraries.VgetDefinition(listed->VgetID()) : nullptr;
        if (definition == nullptr || definition->VisHidden())
            continue;
        const auto& first = fill.category1First ? definition->VgetCategory1() : definition->VgetCategory2();
        const auto& second = fill.category1First ? definition->VgetCategory2() : definition->VgetCategory1();
        if (first == hiddenCategory || second == hiddenCategory)
            continue;
        if (fill.expertCategoryNeedsExpert && (first == expertCategory || second == expertCategory) && ! filter.superUser)
            continue;
        if (visObsoleteModule(libraryNumber, *definition) || ! filter.VisOffered(*definition, fill.exactOEM))
            continue;
        if (! fill.takes(first))
            continue;
        vaddLibraryLeaf(*parent, *definition, dragKind, first, second, searchList);
    }
}

/** Sorts the branch's children and opens or closes it. */
void vsortAndOpen(VTreeBranchItem& branch, bool open)
{
    vsortLibraryItems(branch);
    branch.setOpen(open);
}

std::unique_ptr<VTreeBranchItem> vmakeRoot(int32_t textId)
{
    auto root = std::make_unique<VTreeBranchItem>();
    root->VsetText(vgetText(textId));
    return root;
}
} // namespace

// --- the trees --------------------------------------------------------------------------------------------

void VComponentSelectionDisplay::VfillLibraryTree(VTreeBranchItem* parent, int32_t libraryNumber, int32_t dragKind,
                                                  bool category1First, const juce::StringArray& excludedCategories,
                                                  bool addSearchEntries, VSearchList* searchList)
{
    VLibraryFill fill;
    fill.category1First = category1First;
    fill.takes = [&](const juce::String& first) { return excludedCategories.isEmpty() || ! excludedCategories.contains(first); };
    vfillLibrary(parent, libraryNumber, dragKind, fill, addSearchEntries ? searchList : nullptr);
}

void VComponentSelectionDisplay::VfillLibraryCategory(VTreeBranchItem* parent, int32_t libraryNumber,
                                                      int32_t dragKind, const juce::String& category,
                                                      VSearchList& searchList)
{
    VLibraryFill fill;
    fill.expertCategoryNeedsExpert = false;
    fill.exactOEM = true;
    fill.takes = [&](const juce::String& first) { return first == category; };
    vfillLibrary(parent, libraryNumber, dragKind, fill, &searchList);
}

void VComponentSelectionDisplay::VsortLibraryTree(VTreeBranchItem* branch, bool open)
{
    if (branch == nullptr)
        return;
    for (int index = 0; index < branch->getNumSubItems(); ++index)
    {
        auto* levelOne = dynamic_cast<VTreeBranchItem*>(branch->getSubItem(index));
        if (levelOne == nullptr)
            continue;
        for (int inner = 0; inner < levelOne->getNumSubItems(); ++inner)
            if (auto* levelTwo = dynamic_cast<VTreeBranchItem*>(levelOne->getSubItem(inner)))
                vsortAndOpen(*levelTwo, open);
        vsortAndOpen(*levelOne, open);
    }
    vsortAndOpen(*branch, open);
}

// --- the browser ------------------------------------------------------------------------------------------

VComponentSelectionDisplay::VComponentSelectionDisplay()
{
    // The browser's face, named for the kit, which draws its widgets' texts against it.
    setColour(juce::ResizableWindow::backgroundColourId,
              VSharedGUIResources::VgetInstance().VgetPalette().libraryBrowserBackground);
    vbuildTrees();
    vbuildWidgets();
}

VComponentSelectionDisplay::~VComponentSelectionDisplay()
{
    vforgetPresetList();
    treeView->setRootItem(nullptr);
    // The search result only borrows its entries: they leave it before the lists and the roots are deleted.
    vremoveSearchResult();
}

void VComponentSelectionDisplay::vbuildTrees()
{
    const auto& palette = VSharedGUIResources::VgetInstance().VgetPalette();
    for (int32_t level = 0; level < 3; ++level)
        VTreeBranchItem::VsetTextColour(level, palette.libraryBrowserText);
    VTreeBranchItem::VsetTextColour(3, palette.libraryBrowserDragableText);

    treeView = std::make_unique<juce::TreeView>();
    treeView->setRootItemVisible(true);
    treeView->setIndentSize(10);
    treeView->setComponentID("libraryTree");
    addAndMakeVisible(*treeView);

    searchResultRoot = vmakeRoot(searchResultTextId);
    auto devices = vmakeRoot(devicesTextId);
    auto otherComponents = vmakeRoot(otherComponentsTextId);
    devicesBranch = devices.get();
    otherComponentsBranch = otherComponents.get();
    manufacturerOrderRoot = vmakeRoot(systemComponentsTextId);
    manufacturerOrderRoot->addSubItem(otherComponents.release());
    manufacturerOrderRoot->addSubItem(devices.release());

    constexpr auto deviceLibrary = VDefinitionLibraryManager::tenoroDeviceLibrary;
    constexpr auto systemLibrary = VDefinitionLibraryManager::systemComponentLibrary;
    constexpr auto deviceKind = VDragAndDropData::deviceDefinitionKind;
    constexpr auto systemKind = VDragAndDropData::systemComponentDefinitionKind;
    const juce::StringArray otherCategories { "DRAWING_ELEMENTS", "USER_DEFINED" };
    juce::StringArray excludedFromDevices { "GENERIC" };
    excludedFromDevices.addArray(otherCategories);
    VfillLibraryTree(devicesBranch, deviceLibrary, deviceKind, true, excludedFromDevices, true, &projectSearchList);
    VfillLibraryTree(devicesBranch, systemLibrary, systemKind, true, excludedFromDevices, true, &projectSearchList);
    for (const auto& [library, kind] : { std::pair { deviceLibrary, deviceKind }, { systemLibrary, systemKind } })
        for (const auto& category : otherCategories)
            VfillLibraryCategory(otherComponentsBranch, library, kind, category, projectSearchList);
    VsortLibraryTree(devicesBranch, false);
    VsortLibraryTree(otherComponentsBranch, false);
    VsortLibraryTree(manufacturerOrderRoot.get(), false);
    devicesBranch->setOpen(true);
    otherComponentsBranch->setOpen(true);

    componentTypeOrderRoot = vmakeRoot(systemComponentsTextId);
    VfillLibraryTree(componentTypeOrderRoot.get(), deviceLibrary, deviceKind, false, {}, false, nullptr);
    VfillLibraryTree(componentTypeOrderRoot.get(), systemLibrary, systemKind, false, {}, false, nullptr);
    VsortLibraryTree(componentTypeOrderRoot.get(), false);

    dspRoot = vmakeRoot(dspModulesTextId);
    VfillLibraryTree(dspRoot.get(), VDefinitionLibraryManager::dspLibrary, VDragAndDropData::dspModuleDefinitionKind,
                     true, {}, true, &dspSearchList);
    VsortLibraryTree(dspRoot.get(), true);

    panelRoot = vmakeRoot(panelComponentsTextId);
    VfillLibraryTree(panelRoot.get(), VDefinitionLibraryManager::controlLibrary,
                     VDragAndDropData::panelControlDefinitionKind, true, {}, true, &panelSearchList);
    VfillLibraryTree(panelRoot.get(), VDefinitionLibraryManager::thirdPartyControlLibrary,
                     VDragAndDropData::thirdPartyControlDefinitionKind, true, {}, true, &panelSearchList);
    VfillLibraryTree(panelRoot.get(), VDefinitionLibraryManager::genericControlLibrary,
                     VDragAndDropData::genericControlDefinitionKind, true, {}, true, &panelSearchList);
    VsortLibraryTree(panelRoot.get(), true);
    auto presets = vmakeRoot(projectPresetsTextId);
    presetsBranch = presets.get();
    panelRoot->addSubItem(presets.release());
}

void VComponentSelectionDisplay::vbuildWidgets()
{
    searchLabel.setText(vgetText(searchLabelTextId), juce::dontSendNotification);
    searchLabel.setFont(juce::Font(VFontHeight12()));
    searchLabel.setColour(juce::Label::textColourId, juce::Colour(greyText));
    searchLabel.setMinimumHorizontalScale(0.5f);
    searchLabel.setBorderSize(juce::BorderSize<int>(1, 2, 1, 1));
    // On the browser's own background, which the caption rule reads its colour against: the grey of an idle search
    // read below the contrast floor there.
    searchLabel.setColour(juce::Label::backgroundColourId,
                          VSharedGUIResources::VgetInstance().VgetPalette().libraryBrowserBackground);
    addAndMakeVisible(searchLabel);

    doneButton.setButtonText(vgetText(doneTextId));
    doneButton.setTooltip(vgetTooltip(doneTooltipId));
    doneButton.setComponentID("searchDone");
    doneButton.setSize(30, 20);
    doneButton.setEnabled(false);
    doneButton.addListener(this);
    addAndMakeVisible(doneButton);

    searchBox.setFont(juce::Font(VFontHeight12()));
    searchBox.setColour(juce::TextEditor::backgroundColourId, juce::Colours::white);
    searchBox.setColour(juce::TextEditor::textColourId, juce::Colour(searchBoxText));
    searchBox.setTooltip(vgetTooltip(searchBoxTooltipId));
    searchBox.setComponentID("searchBox");
    searchBox.addListener(this);
    addAndMakeVisible(searchBox);

    manufacturerOrderButton.setButtonText(vgetText(byManufacturerTextId));
    manufacturerOrderButton.setTooltip(vgetTooltip(byManufacturerTooltipId));
    manufacturerOrderButton.setComponentID("byManufacturer");
    manufacturerOrderButton.addListener(this);
    addChildComponent(manufacturerOrderButton);

    componentTypeOrderButton.setButtonText(vgetText(byComponentTypeTextId));
    componentTypeOrderButton.setTooltip(vgetTooltip(byComponentTypeTooltipId));
    componentTypeOrderButton.setComponentID("byComponentType");
    componentTypeOrderButton.addListener(this);
    addChildComponent(componentTypeOrderButton);
}

void VComponentSelectionDisplay::VsetLibraryType(int32_t newLibraryType)
{
    if (newLibraryType == libraryType)
        return;
    libraryType = newLibraryType;
    searchActive = false;
    vshowTreeOfLibraryType();
}

void VComponentSelectionDisplay::VendSearch()
{
    searchActive = false;
    vshowTreeOfLibraryType();
}

void VComponentSelectionDisplay::vshowTreeOfLibraryType()
{
    switch (libraryType)
    {
    case projectLibrary:
        treeView->setRootItemVisible(! manufacturerOrder);
        treeView->setRootItem(manufacturerOrder ? manufacturerOrderRoot.get() : componentTypeOrderRoot.get());
        currentSearchList = &projectSearchList;
        break;
    case schematicLibrary:
        treeView->setRootItemVisible(true);
        treeView->setRootItem(dspRoot.get());
        currentSearchList = &dspSearchList;
        break;
    case controlPanelLibrary:
        treeView->setRootItemVisible(true);
        treeView->setRootItem(panelRoot.get());
        currentSearchList = &panelSearchList;
        break;
    default:
        treeView->setRootItem(nullptr);
        currentSearchList = nullptr;
        break;
    }
    doneButton.setEnabled(false);
    searchBox.setText({}, false);
    searchLabel.setColour(juce::Label::textColourId, juce::Colour(greyText));
    VsearchLibrary({});
    vupdateOrganizeButtons();
    resized();
}

void VComponentSelectionDisplay::vstartSearch(const juce::String& text)
{
    searchActive = true;
    doneButton.setEnabled(true);
    searchLabel.setColour(juce::Label::textColourId, juce::Colours::black);
    treeView->setRootItem(searchResultRoot.get());
    vupdateOrganizeButtons();
    VsearchLibrary(text);
}

void VComponentSelectionDisplay::VsearchLibrary(const juce::String& text)
{
    if (currentSearchList == nullptr)
        return;
    vremoveSearchResult();
    if (text.isEmpty())
        return;
    for (auto* entry : *currentSearchList)
        if (entry->VgetText().containsIgnoreCase(text))
            searchResultRoot->addSubItem(entry);
    vsortLibraryItems(*searchResultRoot);
    searchResultRoot->setOpen(true);
}

void VComponentSelectionDisplay::vremoveSearchResult()
{
    for (int index = searchResultRoot->getNumSubItems(); --index >= 0;)
        searchResultRoot->removeSubItem(index, false);
}

void VComponentSelectionDisplay::vupdateOrganizeButtons()
{
    const bool project = libraryType == projectLibrary;
    manufacturerOrderButton.setVisible(project);
    componentTypeOrderButton.setVisible(project);
    if (! project || searchActive)
        return;
    const auto shownBackground = VSharedGUIResources::VgetInstance().VgetPalette().libraryBrowserBackground;
    auto& shown = manufacturerOrder ? manufacturerOrderButton : componentTypeOrderButton;
    auto& other = manufacturerOrder ? componentTypeOrderButton : manufacturerOrderButton;
    shown.setColour(juce::TextButton::buttonColourId, shownBackground);
    shown.setColour(juce::TextButton::textColourOffId, juce::Colour(shownOrderButtonText));
    other.setColour(juce::TextButton::buttonColourId, juce::Colour(otherOrderButtonBackground));
    other.setColour(juce::TextButton::textColourOffId, juce::Colour(otherOrderButtonText));
}

void VComponentSelectionDisplay::vshowProjectOrder(bool byManufacturer)
{
    if (manufacturerOrder == byManufacturer)
        return;
    manufacturerOrder = byManufacturer;
    // Shown afresh even though the type stays the project's.
    libraryType = noLibrary;
    VsetLibraryType(projectLibrary);
}

// --- presets ----------------------------------------------------------------------------------------------

void VComponentSelectionDisplay::VsetProjectPresetContainer(VProjectPresetContainer* presetList)
{
    vforgetPresetList();
    if (presetList == nullptr)
        return;
    attachedPresetList = presetList;
    attachedPresetListComponent = presetList;
    VprojectPresetListChanged(presetList);
    presetList->VaddProjectPresetContainerListener(this);
    presetList->VaddComponentDestroyedListener(this);
}

void VComponentSelectionDisplay::vforgetPresetList()
{
    if (attachedPresetList != nullptr)
    {
        attachedPresetList->VremoveProjectPresetContainerListener(this);
        attachedPresetList->VremoveComponentDestroyedListener(this);
    }
    attachedPresetList = nullptr;
    attachedPresetListComponent = nullptr;
    // The leaves point at the list's presets: they go with it.
    presetsBranch->clearSubItems();
}

void VComponentSelectionDisplay::VcomponentDestroyed(VComponent* component)
{
    // Called from the list's destructor: its listener lists are gone already, so it is only forgotten.
    if (component == nullptr || component != attachedPresetListComponent)
        return;
    attachedPresetList = nullptr;
    attachedPresetListComponent = nullptr;
    presetsBranch->clearSubItems();
}

void VComponentSelectionDisplay::VprojectPresetListChanged(VProjectPresetContainer* presetList)
{
    presetsBranch->clearSubItems();
    if (presetList == nullptr)
        return;
    const auto& palette = VSharedGUIResources::VgetInstance().VgetPalette();
    const auto names = presetList->VgetPresetNameTable();
    for (int32_t presetID = 0; presetID < vprojectPresetCount; ++presetID)
    {
        const auto* name = names[static_cast<size_t>(presetID)];
        if (name == nullptr || name->isEmpty())
            continue;
        auto* leaf = new VTreeLeafItem(VDragAndDropData::projectPresetKind, presetLeafTooltipId);
        leaf->VsetText(vgetText(presetLeafPrefixTextId) + *name);
        leaf->VsetItem(presetList->VfindProjectPreset(static_cast<uint16_t>(presetID)));
        leaf->VsetColours(palette.libraryBrowserDragableText, palette.libraryBrowserUndragableText);
        presetsBranch->addSubItem(leaf);
    }
    if (presetsBranch->getNumSubItems() == 0)
    {
        auto* leaf = new VTreeLeafItem(VDragAndDropData::inertKind, noPresetTooltipId);
        leaf->VsetText(vgetText(noPresetTextId));
        leaf->VsetColours(juce::Colour(noPresetText), juce::Colour(noPresetText));
        presetsBranch->addSubItem(leaf);
    }
    presetsBranch->setOpen(true);
}

// --- widgets ----------------------------------------------------------------------------------------------

void VComponentSelectionDisplay::paint(juce::Graphics& g)
{
    g.fillAll(VSharedGUIResources::VgetInstance().VgetPalette().libraryBrowserBackground);
    g.setColour(juce::Colour(greyText));
    g.drawLine(0.0f, 25.0f, static_cast<float>(getWidth() - 2), 25.0f);
}

void VComponentSelectionDisplay::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    // "Search" is 37 px wide, or as wide as its caption needs at full size, the box starting 3 px right of it
    // ("Suchen" was made smaller at the largest size).
    const int labelWidth = std::max(37, std::min(static_cast<int>(vgetOneLineWidth(searchLabel)), width / 4));
    searchLabel.setBounds(0, 4, labelWidth, 18);
    // A "Done" widened for its caption (at full size, as far as a quarter of the width) grows to the left, and the
    // search box ends 2 px before it as it does beside the narrow button.
    const int doneWidth = VLookAndFeel::VgetButtonWidthInRoom(doneButton, 30, 20, width / 4);
    doneButton.setBounds(width - 3 - doneWidth, 3, doneWidth, 20);
    searchBox.setBounds(labelWidth + 3, 3, width - 5 - doneWidth - (labelWidth + 3), 18);
    int treeTop = 25;
    if (libraryType == projectLibrary)
    {
        // Half the width each, unless a caption needs more to be drawn at full size ("Nach Komponententyp ordnen").
        const int split = VLookAndFeel::VshareButtonRow({ &manufacturerOrderButton, &componentTypeOrderButton }, width,
                                                        20)[0];
        manufacturerOrderButton.setBounds(0, 25, split, 20);
        componentTypeOrderButton.setBounds(split, 25, width - split, 20);
        treeTop = 45;
    }
    treeView->setBounds(0, treeTop, width, height - treeTop);
}

void VComponentSelectionDisplay::buttonClicked(juce::Button* button)
{
    if (button == &doneButton)
        VendSearch();
    else if (button == &manufacturerOrderButton)
        vshowProjectOrder(true);
    else if (button == &componentTypeOrderButton)
        vshowProjectOrder(false);
}

void VComponentSelectionDisplay::textEditorTextChanged(juce::TextEditor& editor)
{
    if (&editor != &searchBox)
        return;
    const auto text = searchBox.getText();
    if (text.isEmpty())
        VendSearch();
    else
        vstartSearch(text);
}

void VComponentSelectionDisplay::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &searchBox)
        vstartSearch(searchBox.getText());
}

void VComponentSelectionDisplay::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &searchBox)
        VendSearch();
}
