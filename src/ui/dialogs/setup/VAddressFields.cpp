#include "VAddressFields.h"

#include "boxes/VMessageBoxes.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"

namespace
{
constexpr int32_t outsideSubnetMessage = 258;
} // namespace

void vrestoreAddressField(const VAddressField& field)
{
    field.value = vtoIPBytes(field.deviceValue != nullptr ? field.deviceValue() : nullptr);
    field.editor.setText(vipToText(field.value.data()), true);
}

bool vreadAddressField(const VAddressField& field)
{
    VIPBytes parsed {};
    if (vtextToIP(field.editor.getText(), parsed.data()))
    {
        field.value = parsed;
        return true;
    }
    vshowWarningBox(vgetMessage(53));
    vrestoreAddressField(field);
    return false;
}

bool vreadNetworkFields(const VAddressField& address, const VAddressField& mask, const VAddressField& gateway,
                        bool dhcp)
{
    if (! vreadAddressField(address) || ! vreadAddressField(mask) || ! vreadAddressField(gateway))
        return false;
    const auto problem = vcheckNetworkSettings(address.value, mask.value, gateway.value, dhcp);
    if (problem == VAddressProblem::none)
        return true;
    vshowWarningBox(vgetMessage(vmessageForAddressProblem(problem)));
    if (problem == VAddressProblem::badMask)
        vrestoreAddressField(mask);
    else if (problem == VAddressProblem::badGateway)
        vrestoreAddressField(gateway);
    else
        vrestoreAddressField(address);
    return false;
}

juce::String vnetworkChangeQuestion(int32_t message, const juce::String& deviceName, const VIPBytes& address, bool dhcp,
                                    const std::optional<juce::Array<std::pair<VIPBytes, VIPBytes>>>& consoleInterfaces)
{
    juce::String question = vgetMessage(message) + deviceName;
    const auto interfaces = consoleInterfaces.has_value() ? *consoleInterfaces : vgetConsoleInterfaces();
    if (! dhcp && ! visInConsoleSubnet(address, interfaces))
        question << vgetMessage(outsideSubnetMessage);
    return question + vgetMessage(36);
}
