#pragma once

#include "ui/views/VBaseTitleBarPanel.h"

#include <cstdint>
#include <memory>

class VControlDisplay;

/** A child panel of an editor panel that shows one run-time control page (a DSP module's parameter page) fitted
    to the panel at a zoom between 0.3 and 1.0; in ONLINE mode every control on it is bound to the panel's device.

    Owned by its editor panel; it owns the display handed to VsetDisplay (a multi-page panel's pages are owned by
    the multi-page panel instead) and observes the page the display shows. Message thread only. */
class VControlPanel : public VBaseTitleBarPanel
{
public:
    explicit VControlPanel(VBaseTitleBarPanel* parentPanel);
    ~VControlPanel() override;

    /** Shows the display in place of the one shown: the old one is let go (and deleted when the panel owns it),
        the new one is listened to, shown, rebuilt from its page when owned and, in design mode, scaled by the
        stored SCALE. Null only empties the panel. */
    virtual void VsetDisplay(VControlDisplay* newDisplay);
    VControlDisplay* VgetDisplay() const noexcept { return display; }

    void VactivatePanel(VBaseTitleBarPanel* panel) override;
    void VmarkComponentsInPreset(int presetId) override;
    void VmarkComponentsWith3rdPartyControl() override;
    void VsetDisplayMode(int mode, uint64_t deviceID, VDeviceGenericParameterID* deviceParameters) override;
    /** Marks every element the page's expansion made modified. */
    void VmarkDisplayedDocumentModified() override;
    void VsetZoom(float zoom) override;
    /** Refits the page to the panel: the fit zoom is shown and, in design mode, stored as SCALE. */
    void resized() override;

protected:
    /** A panel whose displays belong to someone else. */
    VControlPanel(VBaseTitleBarPanel* parentPanel, bool ownsShownDisplay);

    /** The display's page size (0 x 0 without a display or page). */
    juce::Point<int> vpageSize(const VControlDisplay& shown) const;
    /** The display at (0, 0) of its page's size, scaled by the zoom. */
    static void vscaleDisplay(VControlDisplay& shown, float zoom);
    /** The binding key of a display mode: the device in ONLINE mode, 0 (offline) otherwise. */
    static void vbindDisplay(VControlDisplay& shown, int mode, uint64_t deviceID,
                             VDeviceGenericParameterID* deviceParameters);

private:
    void vreleaseDisplay();

    VControlDisplay* display = nullptr;
    std::unique_ptr<VControlDisplay> ownedDisplay;
    const bool ownsDisplay;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlPanel)
};
