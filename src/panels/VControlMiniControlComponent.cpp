#include "panels/VControlMiniControlComponent.h"

#include "core/util/VXmlAttributes.h"
#include "identities/VDSPParameterID.h"
#include "model/VDSPDownloadImages.h"
#include "model/VDSPImageBytes.h"
#include "model/VPropertySet.h"

#include <cstring>

namespace
{
constexpr int32_t vimageEnd = static_cast<int32_t>(VCastorinMiniPanelConfig::imageSize);
} // namespace

VControlMiniControlComponent::VControlMiniControlComponent() = default;

VControlMiniControlComponent::~VControlMiniControlComponent() = default;

void VControlMiniControlComponent::VobjectInitialize()
{
    reverse = 0;
    controllerID = 0;
    VControlBaseComponent::VobjectInitialize();
}

void VControlMiniControlComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VControlBaseComponent::VobjectClone(target, deep);
    if (auto* mini = dynamic_cast<VControlMiniControlComponent*>(target))
    {
        mini->reverse = reverse;
        mini->controllerID = controllerID;
        mini->miniLabel = miniLabel;
    }
}

bool VControlMiniControlComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VControlBaseComponent::VloadXMLAttribute(element))
        return false;
    controllerID = static_cast<uint8_t>(vreadIntAttribute(*element, "CONTROLLER_ID", 0) & 0xFF);
    miniLabel = vreadTextAttribute(*element, "MINI_LABEL");
    return true;
}

bool VControlMiniControlComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VControlBaseComponent::VwriteXMLAttribute(stream, a, b))
        return false;
    if (controllerID != 0 && ! vwriteAttribute(stream, "CONTROLLER_ID", static_cast<int32_t>(controllerID)))
        return false;
    // Escaped like every other text: a label holding a quote or "<" must not break the page's element.
    return miniLabel.isEmpty() || vwriteAttribute(stream, "MINI_LABEL", miniLabel);
}

bool VControlMiniControlComponent::VappendMiniPanelRecords(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& allDeviceIDMap,
                                                           const VDeviceAttributeListMap& attributeLists,
                                                           const juce::Array<int64_t>& distinctDevices,
                                                           VCastorinMiniPanelConfig& image)
{
    VupdateParameterTargets(deviceIDs, allDeviceIDMap, attributeLists);
    return VgenerateMiniPanelRecords(distinctDevices, image);
}

bool VControlMiniControlComponent::VgenerateMiniPanelRecords(const juce::Array<int64_t>& devices,
                                                             VCastorinMiniPanelConfig& image) const
{
    // VappendEntry refuses a full image: a record that finds no room is dropped and the answer is false, so
    // that the page reports the overflow.
    if (! VhasParameterIDs())
    {
        auto* record = image.VappendEntry();
        if (record == nullptr)
            return false;
        std::memset(record, 0xFF, VCastorinMiniPanelConfig::entrySize);
        return image.usedLength <= vimageEnd;
    }

    const int32_t deviceCount = VisToAllDevices() ? devices.size() : 1;
    for (int32_t device = 0; device < deviceCount; ++device)
    {
        const int64_t listedDevice = VisToAllDevices() ? devices[device] : 0;
        for (const auto* identity : VgetParameterIDs())
        {
            if (identity == nullptr)
                continue;
            auto* record = image.VappendEntry();
            if (record == nullptr)
                return false;
            // Each record names the device its identity addresses, unless the control lists the devices.
            const int64_t deviceID = listedDevice != 0 ? listedDevice : identity->VgetDevicePhysicalID();
            vputU32(record, static_cast<uint32_t>(static_cast<uint64_t>(deviceID) >> 32));
            vputU32(record + 4, static_cast<uint32_t>(deviceID));
            vputU16(record + 8, identity->VgetModuleID());
            record[10] = identity->VgetModuleType();
            std::memset(record + 11, 0, 8);
            const auto name = identity->VgetModuleName().toRawUTF8();
            std::memcpy(record + 11, name, std::min<size_t>(8, std::strlen(name)));
            record[19] = identity->VgetChannel();
            record[20] = identity->VgetAux();
            record[21] = identity->VgetParam();
            // The range the panel enforces is the one the parameter allows.
            vputU32(record + 22, static_cast<uint32_t>(VgetEffectiveMax()));
            vputU32(record + 26, static_cast<uint32_t>(VgetEffectiveMin()));
            vputU32(record + 30, static_cast<uint32_t>(VgetEffectiveStep()));
            vputU32(record + 34, static_cast<uint32_t>(VgetValue()));
            record[38] = controllerID;
            record[39] = reverse;
        }
    }
    return true;
}

bool VControlMiniControlComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VControlBaseComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set != nullptr)
        set->VaddValue(vpropertyMiniLabel, ! (editingAllowed && displayEditable), miniLabel);
    return true;
}

bool VControlMiniControlComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VControlBaseComponent::VsetPropertyValue(propertyID, value))
        return true;
    if (propertyID != vpropertyMiniLabel)
        return false;
    miniLabel = value.toString();
    VsetModified(true);
    return true;
}
