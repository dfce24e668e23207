#pragma once

#include "model/VComponentDestroyedListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

class VDanteConnectionDetailDevice;

/** The base of every setup screen that works on a Dante device object of the connection-detail model. The
    dialog attaches the object of the tab being shown and detaches it when the tab changes or the dialog
    closes; the object's destruction detaches the screen, and so does the screen's own destruction, so that no
    object is left holding a screen that is gone. Never owns the object. Message thread only. */
class VDanteDeviceSetupScreen : public VComponentDestroyedListener,
                                public juce::Component,
                                public juce::ChangeListener,
                                public juce::Button::Listener
{
public:
    VDanteDeviceSetupScreen() = default;
    ~VDanteDeviceSetupScreen() override;

    /** Any destruction notice detaches the screen (the screen listens to its one object only). */
    void VcomponentDestroyed(VComponent* component) override;

    /** Detaches the previous object first (also the same one), then listens to the new one's destruction and
        changes. The stand-alone flag is for the derived screens. */
    virtual void VsetDanteDevice(VDanteConnectionDetailDevice* device, bool standAlone);
    virtual void VreleaseDanteDevice();

    VDanteConnectionDetailDevice* VgetDanteDevice() const noexcept { return danteDevice; }

    void changeListenerCallback(juce::ChangeBroadcaster*) override {}
    void buttonClicked(juce::Button*) override {}

private:
    void vdetach();

    VDanteConnectionDetailDevice* danteDevice = nullptr; // not owned

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteDeviceSetupScreen)
};
