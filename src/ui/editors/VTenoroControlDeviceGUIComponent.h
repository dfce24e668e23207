#pragma once

#include "ui/editors/VDeviceGUIComponent.h"


/** The block of a Tenoro control device: the mapping menu by model name and, for a super user, the export of
    the universal control panel to a file. Made by the object factory, owned by the display; message thread
    only. */
class VTenoroControlDeviceGUIComponent : public VDeviceGUIComponent
{
public:
    static constexpr int32_t exportPanelItemID = 61;

    explicit VTenoroControlDeviceGUIComponent(VComponent* modelToShow);
    ~VTenoroControlDeviceGUIComponent() override;

    bool VaddPopupItems(juce::PopupMenu& menu) override;
    void VperformPopupAction(int32_t itemId) override;

    /** The chooser's answer: the panel written to the file, then the warning or the information box. */
    void VexportPanelToFile(const juce::File& target);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTenoroControlDeviceGUIComponent)
};
