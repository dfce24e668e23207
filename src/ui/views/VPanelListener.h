#pragma once

#include <cstdint>

namespace juce
{
class Component;
}

/** Told by a title-bar panel of the requests its title bar and its display make: save, close, activation and a
    changed preset. The owner of the panel implements it (the main component for top-level panels, an editor panel
    for its sub-panels). Called on the message thread, the last added first; the panel argument is the panel's
    juce::Component part. */
class VPanelListener
{
public:
    virtual ~VPanelListener() = default;

    virtual void VpanelSaveRequest(juce::Component* panel) = 0;
    virtual void VpanelCloseRequest(juce::Component* panel) = 0;
    virtual void VpanelActivated(juce::Component* panel) = 0;
    virtual void VpanelPresetChanged(int32_t presetId) = 0;
};
