#pragma once

#include "ui/editors/VCastorinDeviceGUIComponent.h"

/** The block of a site master: the family's block, with three disabled "Coming Soon" items above its popup.
    Made by the object factory, owned by the display; message thread only. */
class VCastorinSMDeviceGUIComponent : public VCastorinDeviceGUIComponent
{
public:
    static constexpr int32_t webInterfaceItemID = 70;
    static constexpr int32_t controlManagementItemID = 71;
    static constexpr int32_t schedulerItemID = 72;

    using VCastorinDeviceGUIComponent::VCastorinDeviceGUIComponent;

    bool VaddPopupItems(juce::PopupMenu& menu) override;
    void VperformPopupAction(int32_t itemId) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinSMDeviceGUIComponent)
};
