#pragma once

#include "boxes/VModalDialogResultListener.h"
#include "ui/schematic/VGUIModuleConnectivityComponent.h"

class VDSPModuleComponent;
class VProjectPresetContainer;

/** The block of a DSP module: dark grey, dark red while the device model cannot run the module, a red dot while
    the module carries 3rd-party control configuration. Its popup stores the selection's values into a project
    preset (or a preset made for it in the new-preset dialog), removes them from the current preset, removes the
    module's 3rd-party control configuration, copies, pastes and resets the module's parameters, and copies,
    deletes and restacks the selection.

    Made by the object factory for the module, owned by the display that shows it; it is a dialog result
    listener only while its new-preset dialog is open. Message thread only. */
class VGUIDSPModuleComponent : public VGUIModuleConnectivityComponent,
                               public VModalDialogResultListener
{
public:
    // Popup item ids.
    static constexpr int32_t deleteItemID = 30;
    static constexpr int32_t copyItemID = 31;
    static constexpr int32_t moveToTopItemID = 32;
    static constexpr int32_t moveToBackItemID = 33;
    static constexpr int32_t removeFromCurrentPresetItemID = 80;
    static constexpr int32_t removeThirdPartyItemID = 81;
    static constexpr int32_t copyParametersItemID = 82;
    static constexpr int32_t pasteParametersItemID = 83;
    static constexpr int32_t resetParametersItemID = 84;
    static constexpr int32_t firstPresetItemID = 200; // 200 + preset number
    static constexpr int32_t createPresetItemID = 271;
    /** The id under which the new-preset dialog reports. */
    static constexpr int32_t newPresetDialogID = 1;

    static constexpr juce::uint32 validFillColour = 0xFF555555;
    static constexpr juce::uint32 invalidFillColour = 0xB35A0A0A;

    explicit VGUIDSPModuleComponent(VComponent* modelToShow);
    ~VGUIDSPModuleComponent() override;

    /** The block's initialisation, then a black border and the valid fill. */
    void VobjectInitialize() override;
    bool VaddPopupItems(juce::PopupMenu& menu) override;
    void VperformPopupAction(int32_t itemId) override;
    virtual bool VcanBeDeleted() const { return true; }
    virtual bool VcanBeCopied() const { return true; }

    /** The fill by the module's validity, the block, and in design mode the 3rd-party mark. */
    void paint(juce::Graphics& g) override;

    /** A preset made in the dialog (0 to 69, named in the list) gets the selection's values. */
    void VmodalDialogResultCallback(int32_t dialogId, int32_t result) override;

protected:
    /** A logic or control pin on a side that carries audio goes below the audio pins, where a block's logic and
        control pins go: the audio pins then stand on the rows of the blocks before and after, and their wires
        run straight. */
    bool VgoesLastOnItsSide(const VGUIIO& pin, bool input) const override;

    /** The model as a DSP module; null for another kind or none. */
    VDSPModuleComponent* VgetDSPModule() const noexcept;
    /** The preset list of the module's project; null without a project or list. */
    VProjectPresetContainer* VgetPresetList() const;

private:
    /** Whether the display that holds the block is a selectable display with exactly one component selected. */
    bool visOnlySelectedInDisplay();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIDSPModuleComponent)
};
