#pragma once

#include "VSetupFieldChecks.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

// The address fields that the network setup screens share: an editor, the value it was read into, and where the
// device's own value comes from when a typed text is refused. Message thread only.

struct VAddressField
{
    juce::TextEditor& editor;
    VIPBytes& value;
    std::function<const uint8_t*()> deviceValue;
};

/** Reads the editor's text into its value; a text that is no address is answered by message 53 and the field
    shows the device's value again (which becomes the value). */
bool vreadAddressField(const VAddressField& field);

/** Puts the device's value back into the field. */
void vrestoreAddressField(const VAddressField& field);

/** Reads address, mask and gateway in order, stopping at the first that is no address, then checks what they
    mean together (vcheckNetworkSettings): a problem is answered by its message and the field at fault set back.
    True when all three may be sent. */
bool vreadNetworkFields(const VAddressField& address, const VAddressField& mask, const VAddressField& gateway,
                        bool dhcp);

/** The question asked before new network settings go out: the message, the device's name, the warning when a
    static address leaves the console's subnet, then message 36. Without interfaces given, the host's own. */
juce::String vnetworkChangeQuestion(int32_t message, const juce::String& deviceName, const VIPBytes& address, bool dhcp,
                                    const std::optional<juce::Array<std::pair<VIPBytes, VIPBytes>>>& consoleInterfaces);
