#pragma once

#include "boxes/VModalDialogResultListener.h"
#include "ui/editors/VDeviceGUIComponent.h"


class VDSPBaseDevice;
class VProjectContainer;

/** The block of a processor-family device (processors, touch, mini and PC panels, site masters, the older
    console device). For a device that holds a DSP schematic its popup offers the project presets (copy the
    selection's values into a preset, create one, remove the selection from the current one), the removal of
    all 3rd-party control configurations and the import and export of the design as a "*.sxml" file; for every
    device that can be mapped, the mapping menu by model name; then the editing commands.

    Made by the object factory, owned by the display; registered for modal dialog results only while its
    new-preset dialog is open. Message thread only. */
class VCastorinDeviceGUIComponent : public VDeviceGUIComponent,
                                    public VModalDialogResultListener
{
public:
    static constexpr int32_t firstPresetItemID = 200;
    static constexpr int32_t newPresetItemID = 271;
    static constexpr int32_t removeFromPresetItemID = 50;
    static constexpr int32_t removeThirdPartyItemID = 51;
    static constexpr int32_t importDesignItemID = 52;
    static constexpr int32_t exportDesignItemID = 54;
    /** The id under which the block opens the new-preset dialog. */
    static constexpr int32_t newPresetDialogID = 1;

    explicit VCastorinDeviceGUIComponent(VComponent* modelToShow);
    ~VCastorinDeviceGUIComponent() override;

    bool VaddPopupItems(juce::PopupMenu& menu) override;
    void VperformPopupAction(int32_t itemId) override;

    /** Every module of a DSP-capable device stores its current values into the preset; false otherwise. */
    bool VsaveToPreset(int32_t presetId);
    /** Every module of a DSP-capable device forgets the preset; false otherwise. */
    bool VremoveFromPreset(int32_t presetId);

    /** The new-preset dialog closed: with a preset made (0 to 69), the selection's values go into it. */
    void VmodalDialogResultCallback(int32_t dialogId, int32_t result) override;

    /** The chooser's answer for an import: a fixed-architecture device takes only a file whose hash is
        intact; the block's editor is closed, then the design is read (the old one stays on failure). */
    void VimportDesignFromFile(const juce::File& source);
    /** The chooser's answer for an export: the design written through the safe save. */
    void VexportDesignToFile(const juce::File& target);

protected:
    /** The model as a schematic-holding device that reports itself as DSP; null otherwise. */
    VDSPBaseDevice* VgetDSPCapableDevice() const;
    VProjectContainer* VgetProject() const;

private:
    void vaddPresetItems(juce::PopupMenu& menu, VDSPBaseDevice& dsp);
    void vopenNewPresetDialog();
    void vaskForImport();
    void vaskForExport();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinDeviceGUIComponent)
};
