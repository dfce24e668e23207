#pragma once

#include "ui/views/VBaseTitleBarPanel.h"
#include "ui/views/VEditorPanel.h"
#include "ui/views/VNetworkViewDisplayListener.h"
#include "ui/views/VNetworkViewPanelListener.h"
#include "ui/views/VPanelListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <map>
#include <memory>

class VBaseContainer;
class VBaseObject;
class VNetworkViewDisplay;
class VSchematicContainer;

/** The top-level panel of the network view: without a title bar, it shows the scrolling display of device
    cards with three buttons over its top strip ("Create Project from Selected Device(s)", "Remove All Offline
    Devices" and refresh), and the read-only live design panels that a DSP processor's "Open Device" opens inside
    it, at most one per device. Refresh broadcasts a device information request; the answers come back the
    ordinary discovery way.

    Made once by the main component, which installs the display (not owned) and listens to the panel. The panel
    owns its design panels and the schematic each shows. Message thread only. */
class VNetworkViewPanel : public VBaseTitleBarPanel,
                          public VPanelListener,
                          public VNetworkViewDisplayListener,
                          public juce::Button::Listener
{
public:
    static constexpr int32_t designPanelWidth = 500;
    static constexpr int32_t designPanelHeight = 400;
    static constexpr float designPanelZoom = 0.7f;
    /** The line of the three buttons at the top (5 px above and below them); the design panels stay below it. */
    static constexpr int32_t buttonLineHeight = 30;

    VNetworkViewPanel();
    ~VNetworkViewPanel() override;

    /** Leaves the old display's listeners and shows the new one (null shows none). */
    void VsetDisplay(VNetworkViewDisplay* newDisplay);
    VNetworkViewDisplay* VgetDisplay() const noexcept { return display; }

    void VaddNetworkViewPanelListener(VNetworkViewPanelListener* listener);
    void VremoveNetworkViewPanelListener(VNetworkViewPanelListener* listener);

    // VNetworkViewDisplayListener
    void VdeviceSelectionChanged(bool anySelected) override;
    /** Opens the cached design of a DSP processor read-only at zoom 0.7, live on the device, maximised: it fills
        the view, and resumed it stands at (x, y), 500 x 400. Nothing when one is open for the device, or the
        device has no design cached or it does not parse. */
    void VopenDeviceDesign(VPhysicalDevice* device, int32_t x, int32_t y) override;

    // VPanelListener: a design panel's close button closes it; the rest does nothing.
    void VpanelSaveRequest(juce::Component*) override {}
    void VpanelCloseRequest(juce::Component* panel) override;
    void VpanelActivated(juce::Component*) override {}
    void VpanelPresetChanged(int32_t) override {}

    void buttonClicked(juce::Button* button) override;
    void resized() override;

    juce::TextButton& VgetCreateProjectButton() noexcept { return createProjectButton; }
    juce::TextButton& VgetRemoveOfflineButton() noexcept { return removeOfflineButton; }
    juce::ImageButton& VgetRefreshButton() noexcept { return refreshButton; }
    /** The design panel open for the device, or null. */
    VEditorPanel* VgetDesignPanel(int64_t deviceID) const;
    int32_t VgetDesignPanelCount() const noexcept { return static_cast<int32_t>(designPanels.size()); }

private:
    juce::TextButton createProjectButton;
    juce::TextButton removeOfflineButton;
    juce::ImageButton refreshButton;
    juce::ListenerList<VNetworkViewPanelListener> panelListeners;
    // Each design panel owns the editor it shows; the editor shows the container kept beside it. The panel goes
    // before its container.
    struct VDesignPanel
    {
        std::unique_ptr<VBaseContainer> container;
        std::unique_ptr<VEditorPanel> panel;
    };
    std::map<int64_t, VDesignPanel> designPanels;
    VNetworkViewDisplay* display = nullptr; // not owned

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VNetworkViewPanel)
};
