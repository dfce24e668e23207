#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class VTreeItemListener;

/** A branch of a tree view: the component library's roots and category branches and the page list's root. It
    always shows as openable and owns its sub-items (JUCE's rule for tree items). Its text is drawn in the colour
    and at the font scale of its level (0 to 3); the colours are shared by every branch of the program. A branch
    made a drop target accepts pages dragged from the page list and reports where they were dropped.

    The id is kept for the owner: the component library keeps a category's sort key there. Listeners are
    observed, not owned. Message thread only. */
class VTreeBranchItem : public juce::TreeViewItem
{
public:
    static constexpr int32_t levelCount = 4;

    VTreeBranchItem();
    ~VTreeBranchItem() override;

    /** The colour of the branch texts of one level, for every branch; a level outside 0 to 3 changes nothing and
        is logged. */
    static void VsetTextColour(int32_t level, juce::Colour colour);
    static juce::Colour VgetTextColour(int32_t level) noexcept;

    void VsetText(const juce::String& newText) { text = newText; }
    const juce::String& VgetText() const noexcept { return text; }

    /** The level picks the text colour and font scale; a value outside 0 to 3 is brought to the nearest level. */
    void VsetLevel(int32_t newLevel) noexcept;
    int32_t VgetLevel() const noexcept { return level; }

    void VsetId(int32_t newId) noexcept { id = newId; }
    int32_t VgetId() const noexcept { return id; }

    /** Makes the branch a target for pages dragged from the page list (drag kind 9). */
    void VsetAcceptsDrops(bool accepts) noexcept { acceptsDrops = accepts; }

    /** Adds the listener unless it is null or added already. */
    void VaddListener(VTreeItemListener* listener);

    // juce::TreeViewItem
    bool mightContainSubItems() override { return true; }
    int getItemWidth() const override { return -1; }
    int getItemHeight() const override { return 18; }
    void paintItem(juce::Graphics& g, int width, int height) override;
    bool isInterestedInDragSource(const juce::DragAndDropTarget::SourceDetails& dragSourceDetails) override;
    void itemDropped(const juce::DragAndDropTarget::SourceDetails& dragSourceDetails, int insertIndex) override;

private:
    juce::String text;
    int32_t id = 0;
    int32_t level = 0;
    bool acceptsDrops = false;
    juce::ListenerList<VTreeItemListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTreeBranchItem)
};
