#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** The payload of every drag and drop of the console: a kind code and a pointer to what is dragged, carried
    inside the drag's description (a juce::var holding the object) between views, library trees, page lists,
    editors and the Dante views. A target accepts only the kinds it knows and never converts one kind into
    another.

    Reference counted: the last holder (the drag description, usually) deletes it; the payload is not owned.
    Message thread only. */
class VDragAndDropData : public juce::ReferenceCountedObject
{
public:
    /** The kinds and what their payload points to. */
    static constexpr int32_t inertKind = 0;                   // a leaf whose dragging is off: accepted by nobody
    static constexpr int32_t deviceDefinitionKind = 1;        // a console-family device's VObjectDefinition
    static constexpr int32_t systemComponentDefinitionKind = 2; // a system component's VObjectDefinition
    static constexpr int32_t dspModuleDefinitionKind = 4;     // a DSP module's VObjectDefinition
    static constexpr int32_t panelControlDefinitionKind = 5;  // a panel control's VObjectDefinition
    static constexpr int32_t draggedViewsKind = 6;            // the dragged views (juce::Array<VGUIComponent*>)
    static constexpr int32_t draggedPinsKind = 7;             // the dragged pin views
    static constexpr int32_t danteOverviewTileKind = 8;       // a tile of the Dante overview
    static constexpr int32_t pageKind = 9;                    // a page of the page list
    static constexpr int32_t thirdPartyControlDefinitionKind = 10; // a 3rd-party control's VObjectDefinition
    static constexpr int32_t genericControlDefinitionKind = 11;    // a generic control's VObjectDefinition
    static constexpr int32_t projectPresetKind = 12;          // a VProjectPreset

    using Ptr = juce::ReferenceCountedObjectPtr<VDragAndDropData>;

    /** A payload of the kind, pointing nowhere yet. */
    explicit VDragAndDropData(int32_t kind);
    ~VDragAndDropData() override;

    int32_t VgetKind() const noexcept { return kind; }
    void* VgetPayload() const noexcept { return payload; }
    void VsetPayload(void* newPayload) noexcept { payload = newPayload; }

    /** The payload a drag description carries; null for a description that holds anything else. */
    static VDragAndDropData* VfromDescription(const juce::var& description);

    /** Whether the description carries a payload of the kind: the test of every drop target. */
    static bool VisOfKind(const juce::var& description, int32_t kind);

private:
    int32_t kind = inertKind;
    void* payload = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDragAndDropData)
};
