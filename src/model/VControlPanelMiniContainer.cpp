#include "model/VControlPanelMiniContainer.h"

#include "core/text/VLocalisedText.h"
#include "model/VControlPanelScreenSizes.h"
#include "model/VDSPDownloadImages.h"
#include "model/VPropertySet.h"

#include <cstring>

VControlPanelMiniContainer::VControlPanelMiniContainer() : VControlPanelContainer(vbasePanelSizes, 3, true, 800, 600) {}

bool VControlPanelMiniContainer::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwritePageElement(stream, "MINI_PANEL", full, a, b);
}

bool VControlPanelMiniContainer::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VControlPanelContainer::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set != nullptr)
        set->VresetEntry(vrowPassword);
    return true;
}

bool VControlPanelMiniContainer::VloadContainerXMLFromResource(const juce::String& resourceName)
{
    return VloadPageFromResource(resourceName, "MINI_PANEL", "VControlPanelMiniContainer");
}

bool VControlPanelMiniContainer::VgenerateMiniPanelConfig(const VDeviceIDMap& deviceIDs,
                                                          const VDeviceIDMap& dspDeviceIDs,
                                                          const VDeviceAttributeListMap& attributeLists,
                                                          VCastorinMiniPanelConfig* configuration, int32_t& code,
                                                          juce::String& message)
{
    if (configuration == nullptr)
    {
        message << vgetMessage(71) << "MINI0001" << "\n";
        code = 2;
        return false;
    }
    juce::Array<int64_t> distinctDevices;
    for (VDeviceIDMap::Iterator entry(dspDeviceIDs); entry.next();)
        distinctDevices.addIfNotAlreadyThere(entry.getValue());

    configuration->usedLength = 0;
    configuration->secondCounter = 0;
    std::memset(configuration->VgetData(), 0xFF, VCastorinMiniPanelConfig::imageSize);

    // A mini control that finds the image full answers false with nothing written; any other item writes
    // nothing and answers true. So a full image is still offered to every item, and a refusal tells which.
    constexpr auto imageEnd = static_cast<int32_t>(VCastorinMiniPanelConfig::imageSize);
    bool overflowed = false;
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
    {
        auto* item = dynamic_cast<VComponent*>(child);
        if (item == nullptr
            || item->VappendMiniPanelRecords(deviceIDs, dspDeviceIDs, attributeLists, distinctDevices, *configuration))
            continue;
        if (configuration->usedLength >= imageEnd)
        {
            overflowed = true;
            continue;
        }
        message << vgetMessage(76) << "\n";
        code = 2;
        return false;
    }
    if (overflowed)
    {
        message << vgetMessage(76) << "\n";
        if (code == 0)
            code = 1;
    }
    return true;
}
