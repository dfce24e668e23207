#include "ui/editors/VPageSelectionDisplay.h"

#include "core/resources/VNamedResource.h"
#include "core/text/VLocalisedText.h"
#include "model/VBaseContainer.h"
#include "model/VNamedComponent.h"
#include "ui/editors/VPageSelectionDisplayListener.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VRotatableLabel.h"
#include "ui/kit/VTopLevelPanelResizeListener.h"
#include "ui/kit/VTreeBranchItem.h"
#include "ui/kit/VTreeLeafItem.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int32_t varrowSize = 20;
constexpr int32_t vborderWidth = 3;
constexpr int32_t vbuttonHeight = 20;

constexpr int32_t vtitleTextID = 372;       // "Page Selection"
constexpr int32_t vaddTextID = 373;         // "Add"
constexpr int32_t vrenameTextID = 374;      // "Rename"
constexpr int32_t vpagesTextID = 375;       // "Pages"
constexpr int32_t vdeleteTextID = 89;       // "Delete"
constexpr int32_t vresizePanelTextID = 422; // "Resize Panel"
constexpr int32_t vreorderTooltipID = 10;   // "Drag and drop screen names to re-order screens."

constexpr juce::uint32 vlistBackground = 0xFFBFC6CD;
constexpr juce::uint32 vtitleBackground = 0xFFD2D2D2;
constexpr juce::uint32 vtitleText = 0xFF828282;
constexpr juce::uint32 vbranchText = 0xFF262626;
constexpr juce::uint32 vleafText = 0xFF323232;
constexpr juce::uint32 vleafSecondText = 0xFF121212;

void vsetArrowImage(juce::ImageButton& button, const char* resourceName)
{
    int32_t size = 0;
    const char* data = vgetNamedResource(resourceName, size);
    if (data == nullptr || size <= 0)
        return;
    const auto image = juce::ImageCache::getFromMemory(data, size);
    const auto none = juce::Colours::transparentBlack;
    button.setImages(false, true, true, image, 1.0f, none, image, 0.8f, none, image, 0.8f, none);
}
} // namespace

VPageSelectionLayout vpageSelectionLayout(int32_t w, int32_t h)
{
    const auto third = w / 3;
    VPageSelectionLayout layout;
    layout.tree = { 0, 40, w - vborderWidth, h - 20 };
    layout.resizeBorder = { 0, 0, w, h };
    layout.arrow = { w - varrowSize, 0, varrowSize, varrowSize };
    layout.title = { -20, 0, h - 20, w };
    layout.resizePanel = { 0, 0, w - varrowSize, vbuttonHeight };
    layout.add = { 0, vbuttonHeight, third, vbuttonHeight };
    layout.remove = { third, vbuttonHeight, third, vbuttonHeight };
    layout.rename = { 2 * third, vbuttonHeight, third, vbuttonHeight };
    return layout;
}

VPageSelectionDisplay::VPageSelectionDisplay()
    : title(std::make_unique<VRotatableLabel>(juce::Colour(vtitleBackground), juce::Colour(vtitleText))),
      root(std::make_unique<VTreeBranchItem>())
{
    VTreeBranchItem::VsetTextColour(0, juce::Colour(vbranchText));
    VTreeBranchItem::VsetTextColour(1, juce::Colour(vbranchText));
    VTreeBranchItem::VsetTextColour(2, juce::Colour(vbranchText));
    VTreeBranchItem::VsetTextColour(3, juce::Colour(vleafText));

    // Behind every other child: it answers the mouse only on its right edge.
    constrainer.setMinimumWidth(minimumWidth);
    constrainer.setMaximumWidth(maximumWidth);
    constrainer.setMinimumOnscreenAmounts(0x3fffffff, 0x3fffffff, 0x3fffffff, 0x3fffffff);
    resizeBorder = std::make_unique<juce::ResizableBorderComponent>(this, &constrainer);
    resizeBorder->setBorderThickness(juce::BorderSize<int>(0, 0, 0, vborderWidth));
    addAndMakeVisible(*resizeBorder);

    title->VsetText(vgetText(vtitleTextID));
    title->VsetItemSize(20);
    title->VsetOrientation(1, 0);

    vsetArrowImage(collapseButton, "LeftArrowIcon_png");
    vsetArrowImage(expandButton, "RightArrowIcon_png");
    addAndMakeVisible(collapseButton);
    addChildComponent(expandButton);

    addButton.setButtonText(vgetText(vaddTextID));
    renameButton.setButtonText(vgetText(vrenameTextID));
    deleteButton.setButtonText(vgetText(vdeleteTextID));
    resizePanelButton.setButtonText(vgetText(vresizePanelTextID));
    for (auto* button : { &addButton, &renameButton, &deleteButton, &resizePanelButton })
        addAndMakeVisible(*button);
    // Add, Delete and Rename stand side by side in a third of the list each: joined, their captions keep the
    // room that rounded ends would take.
    addButton.setConnectedEdges(juce::Button::ConnectedOnRight);
    deleteButton.setConnectedEdges(juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    renameButton.setConnectedEdges(juce::Button::ConnectedOnLeft);
    for (juce::Button* button : { static_cast<juce::Button*>(&addButton), static_cast<juce::Button*>(&renameButton),
                                  static_cast<juce::Button*>(&deleteButton),
                                  static_cast<juce::Button*>(&resizePanelButton),
                                  static_cast<juce::Button*>(&collapseButton),
                                  static_cast<juce::Button*>(&expandButton) })
        button->addListener(this);

    root->VsetText(vgetText(vpagesTextID));
    root->VsetAcceptsDrops(true);
    root->VaddListener(this);
    tree.setRootItem(root.get());
    tree.setRootItemVisible(false);
    tree.setIndentSize(0);
    tree.setOpenCloseButtonsVisible(false);
    tree.setColour(juce::TreeView::backgroundColourId, juce::Colour(vlistBackground));
    addAndMakeVisible(tree);
    // Over the tree, which stays visible beneath the collapsed strip.
    addChildComponent(*title);
}

VPageSelectionDisplay::~VPageSelectionDisplay()
{
    tree.setRootItem(nullptr);
}

void VPageSelectionDisplay::VsetPageList(VBaseContainer* pages)
{
    if (pages == nullptr)
        return;
    root->clearSubItems();

    // In display order, ties in child order: an older file's gap or doubled number hides no page.
    std::vector<VBaseObject*> ordered;
    for (int32_t index = 0; auto* child = pages->VgetNextChild(index);)
        ordered.push_back(child);
    std::stable_sort(ordered.begin(), ordered.end(), [](const VBaseObject* a, const VBaseObject* b) {
        return a->VgetDisplayOrder() < b->VgetDisplayOrder();
    });
    for (auto* child : ordered)
    {
        auto* named = dynamic_cast<VNamedComponent*>(child);
        if (named == nullptr)
            continue;
        auto leaf = std::make_unique<VTreeLeafItem>(VDragAndDropData::pageKind, vreorderTooltipID);
        leaf->VsetText(named->VgetName());
        leaf->VsetColours(juce::Colour(vleafText), juce::Colour(vleafSecondText));
        leaf->VsetItem(child);
        leaf->VaddListener(this);
        root->addSubItem(leaf.release());
    }
    root->setOpen(true);
    vupdateButtons(root->getNumSubItems() > 0);
}

void VPageSelectionDisplay::VselectPage(int32_t index)
{
    if (index < 0 || index >= root->getNumSubItems())
        return;
    root->getSubItem(index)->setSelected(true, true);
}

void VPageSelectionDisplay::VsetOnlineMode(int32_t mode)
{
    displayMode = mode;
    vupdateButtons(VgetPageCount() > 0);
}

void VPageSelectionDisplay::vupdateButtons(bool hasPages)
{
    const bool design = displayMode == 0;
    addButton.setEnabled(design);
    for (auto* button : { &renameButton, &deleteButton, &resizePanelButton })
        button->setEnabled(design && hasPages);
}

void VPageSelectionDisplay::VsetCollapsed(bool shouldCollapse)
{
    if (collapsed == shouldCollapse)
        return;
    collapsed = shouldCollapse;
    collapseButton.setVisible(! collapsed);
    expandButton.setVisible(collapsed);
    title->setVisible(collapsed);
    for (auto* button : { &addButton, &renameButton, &resizePanelButton, &deleteButton })
        button->setVisible(! collapsed);
    vtellResizeListeners();
}

void VPageSelectionDisplay::VaddPageSelectionListener(VPageSelectionDisplayListener* listener)
{
    if (listener != nullptr)
        pageListeners.add(listener);
}

void VPageSelectionDisplay::VremovePageSelectionListener(VPageSelectionDisplayListener* listener)
{
    pageListeners.remove(listener);
}

void VPageSelectionDisplay::VaddResizeListener(VTopLevelPanelResizeListener* listener)
{
    if (listener != nullptr)
        resizeListeners.add(listener);
}

void VPageSelectionDisplay::VremoveResizeListener(VTopLevelPanelResizeListener* listener)
{
    resizeListeners.remove(listener);
}

int32_t VPageSelectionDisplay::VgetPageCount() const
{
    return root->getNumSubItems();
}

VBaseObject* VPageSelectionDisplay::VgetPage(int32_t index) const
{
    auto* leaf = dynamic_cast<VTreeLeafItem*>(root->getSubItem(index));
    return leaf != nullptr ? leaf->VgetObject() : nullptr;
}

void VPageSelectionDisplay::VtreeLeafItemSelected(int32_t, VTreeLeafItem& leaf)
{
    const auto index = static_cast<int32_t>(leaf.getIndexInParent());
    auto* page = leaf.VgetObject();
    pageListeners.call([index, page](VPageSelectionDisplayListener& listener) { listener.VpageSelected(index, page); });
}

void VPageSelectionDisplay::VtreeItemDropped(int32_t insertIndex, void* payload)
{
    auto* page = static_cast<VBaseObject*>(payload);
    pageListeners.call(
        [insertIndex, page](VPageSelectionDisplayListener& listener) { listener.VpageDropped(insertIndex, page); });
}

void VPageSelectionDisplay::buttonClicked(juce::Button* button)
{
    if (button == &collapseButton || button == &expandButton)
    {
        VsetCollapsed(button == &collapseButton);
        return;
    }
    if (displayMode != 0)
        return;
    if (button == &addButton)
        pageListeners.call([](VPageSelectionDisplayListener& listener) { listener.VaddPageRequested(); });
    else if (button == &renameButton)
        pageListeners.call([](VPageSelectionDisplayListener& listener) { listener.VrenamePageRequested(); });
    else if (button == &deleteButton)
        pageListeners.call([](VPageSelectionDisplayListener& listener) { listener.VdeletePageRequested(); });
    else if (button == &resizePanelButton)
        pageListeners.call([](VPageSelectionDisplayListener& listener) { listener.VresizePanelRequested(); });
}

void VPageSelectionDisplay::vtellResizeListeners()
{
    resizeListeners.call(
        [](VTopLevelPanelResizeListener& listener) { listener.VtopLevelPanelResized(VTopLevelPanelResizeListener::pageList); });
}

void VPageSelectionDisplay::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(vlistBackground));
}

void VPageSelectionDisplay::resized()
{
    const auto layout = vpageSelectionLayout(getWidth(), getHeight());
    tree.setBounds(layout.tree);
    resizeBorder->setBounds(layout.resizeBorder);
    collapseButton.setBounds(layout.arrow);
    expandButton.setBounds(layout.arrow);
    title->setBounds(layout.title);
    resizePanelButton.setBounds(layout.resizePanel);
    // A third each, unless a caption needs more to be drawn at full size ("Umbenennen" beside "Löschen").
    const auto widths = VLookAndFeel::VshareButtonRow({ &addButton, &deleteButton, &renameButton },
                                                      layout.add.getWidth() + layout.remove.getWidth()
                                                          + layout.rename.getWidth(),
                                                      layout.add.getHeight());
    addButton.setBounds(layout.add.withWidth(widths[0]));
    deleteButton.setBounds(layout.remove.withX(addButton.getRight()).withWidth(widths[1]));
    renameButton.setBounds(layout.rename.withX(deleteButton.getRight()).withWidth(widths[2]));
    // The thirds are narrow: a caption the button has to cut (long words, large fonts) shows whole as its tooltip.
    for (auto* button : { &resizePanelButton, &addButton, &deleteButton, &renameButton })
    {
        const bool cut = VLookAndFeel::VgetButtonWidthForCaption(*button, 0, button->getHeight()) > button->getWidth();
        button->setTooltip(cut ? button->getButtonText() : juce::String());
    }
    vtellResizeListeners();
}
