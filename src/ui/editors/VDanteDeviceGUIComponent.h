#pragma once

#include "boxes/VModalDialogResultListener.h"
#include "ui/editors/VDeviceGUIComponent.h"

/** The block of a Dante device: the base block, whose mapping menu offers the discovered Dante devices with the
    device's receive and transmit channel counts, and the setup of the control IP in the device IP mapping
    dialog, which keeps asking until the address is valid and used by no other device of the project, empty,
    unchanged, or the dialog is cancelled. The blocks of the Dante connection views derive from it.

    Made by the object factory, owned by the display; registered for modal dialog results only while its
    dialog is open. Message thread only. */
class VDanteDeviceGUIComponent : public VDeviceGUIComponent,
                                 public VModalDialogResultListener
{
public:
    static constexpr int32_t controlIPItemID = 999;
    static constexpr int32_t controlIPDialogID = 100;
    static constexpr int32_t dialogWidth = 640;

    explicit VDanteDeviceGUIComponent(VComponent* modelToShow);
    ~VDanteDeviceGUIComponent() override;

    bool VaddPopupItems(juce::PopupMenu& menu) override;
    void VperformPopupAction(int32_t itemId) override;

    /** The control-IP dialog closed: the entered address is taken, or refused with a warning and asked again. */
    void VmodalDialogResultCallback(int32_t dialogId, int32_t result) override;

    /** The dialog's height for a protocol with that many device parameters (130 without any). */
    static int32_t VgetDialogHeight(int32_t parameterCount) noexcept;

private:
    /** The dialog filled with the device's control IP and parameters, sized, and shown; the block listens. */
    void vshowControlIPDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteDeviceGUIComponent)
};
