#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class VBaseObject;
class VObjectDefinition;
class VTreeItemListener;

/** A leaf of a tree view: the component library's definitions, its presets, the page list's pages. It carries
    the object it stands for, which it does not own; the tree's owner sets it after construction. The leaf
    keeps the kind of what it carries, so that a reader asks for the kind it expects (VgetDefinition,
    VgetObject) and gets null for a leaf that carries something else, never a pointer cast to the wrong type.

    Dragging an enabled leaf starts a drag described by a VDragAndDropData of the leaf's drag kind with the
    carried object as payload; a disabled leaf drags kind 0, which no target accepts. Selecting it tells its
    listeners, which it observes. Message thread only, like every tree item. */
class VTreeLeafItem : public juce::TreeViewItem
{
public:
    VTreeLeafItem(int32_t dragKind, int32_t tooltipId);
    ~VTreeLeafItem() override;

    void VsetText(const juce::String& newText) { text = newText; }
    const juce::String& VgetText() const noexcept { return text; }

    /** The text colours of an enabled and of a disabled leaf. */
    void VsetColours(juce::Colour enabledColour, juce::Colour disabledColour) noexcept;
    juce::Colour VgetEnabledColour() const noexcept { return enabledColour; }
    juce::Colour VgetDisabledColour() const noexcept { return disabledColour; }

    /** The object the leaf stands for: a definition (the library's component branches) or a model object (a
        preset, a page); null until set. Setting one forgets the other. */
    void VsetItem(const VObjectDefinition* definition) noexcept;
    void VsetItem(VBaseObject* object) noexcept;

    /** What the leaf carries, when it is of that kind; null otherwise. */
    const VObjectDefinition* VgetDefinition() const noexcept { return carriedDefinition; }
    VBaseObject* VgetObject() const noexcept { return carriedObject; }

    /** The carried object as the drag payload gives it, whichever its kind; null when the leaf carries nothing.
        For telling leaves apart and for the drag description; read it typed through the two above. */
    void* VgetItem() const noexcept;

    /** A disabled leaf is drawn in the disabled colour and drags kind 0. */
    void VsetEnabled(bool isEnabled) noexcept { enabled = isEnabled; }
    bool VisEnabled() const noexcept { return enabled; }

    int32_t VgetDragKind() const noexcept { return dragKind; }
    int32_t VgetTooltipId() const noexcept { return tooltipId; }

    /** Adds the listener unless it is null or added already. */
    void VaddListener(VTreeItemListener* listener);

    // juce::TreeViewItem
    bool mightContainSubItems() override { return false; }
    int getItemWidth() const override { return -1; }
    int getItemHeight() const override { return 16; }
    void paintItem(juce::Graphics& g, int width, int height) override;
    void itemSelectionChanged(bool isNowSelected) override;
    juce::String getTooltip() override;
    juce::var getDragSourceDescription() override;

private:
    juce::String text;
    juce::Colour enabledColour { 0xFFFFFFFF };
    juce::Colour disabledColour { 0xFF808080 };
    int32_t dragKind = 0;
    int32_t tooltipId = 0;
    const VObjectDefinition* carriedDefinition = nullptr;
    VBaseObject* carriedObject = nullptr;
    bool enabled = true;
    juce::ListenerList<VTreeItemListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTreeLeafItem)
};
