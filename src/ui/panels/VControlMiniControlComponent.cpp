#include "ui/panels/VControlMiniControlComponent.h"

#include "compiler/VDSPDownloadImages.h"
#include "compiler/VDSPImageBytes.h"
#include "core/util/VXmlAttributes.h"
#include "devices/VDSPParameterID.h"

#include <cstring>

namespace
{
constexpr int32_t vimageEnd = static_cast<int32_t>(VCastorinMiniPanelConfig::imageSize);
constexpr int32_t vrecordSize = static_cast<int32_t>(VCastorinMiniPanelConfig::entrySize);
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

bool VControlMiniControlComponent::VgenerateMiniPanelRecords(const juce::Array<int64_t>& devices,
                                                             VCastorinMiniPanelConfig& image) const
{
    if (! VhasParameterIDs())
    {
        if (image.usedLength >= 0 && image.usedLength < vimageEnd)
        {
            std::memset(image.VgetData() + image.usedLength, 0xFF, VCastorinMiniPanelConfig::entrySize);
            image.usedLength += vrecordSize;
            image.secondCounter += vrecordSize;
        }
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
            if (image.usedLength < 0 || image.usedLength >= vimageEnd)
                continue; // the image is full: the remaining records are dropped
            // Each record names the device its identity addresses, unless the control lists the devices.
            const int64_t deviceID = listedDevice != 0 ? listedDevice : identity->VgetDevicePhysicalID();
            auto* record = image.VgetData() + image.usedLength;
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
            vputU32(record + 22, static_cast<uint32_t>(VgetMax()));
            vputU32(record + 26, static_cast<uint32_t>(VgetMin()));
            vputU32(record + 30, static_cast<uint32_t>(VgetStep()));
            vputU32(record + 34, static_cast<uint32_t>(VgetValue()));
            record[38] = controllerID;
            record[39] = reverse;
            image.usedLength += vrecordSize;
            image.secondCounter += vrecordSize;
            if (image.usedLength > vimageEnd)
                return false;
        }
    }
    return true;
}
