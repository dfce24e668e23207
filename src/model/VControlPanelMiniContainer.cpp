#include "model/VControlPanelMiniContainer.h"

#include "core/text/VLocalisedText.h"
#include "model/VControlPanelScreenSizes.h"
#include "model/VDSPDownloadImages.h"
#include "model/VMiniPanelControl.h"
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

bool VControlPanelMiniContainer::VfillMiniPanelConfig(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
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
    configuration->usedLength = 0;
    configuration->secondCounter = 0;
    std::memset(configuration->VgetData(), 0xFF, VCastorinMiniPanelConfig::imageSize);

    constexpr auto imageEnd = static_cast<int32_t>(VCastorinMiniPanelConfig::imageSize);
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
    {
        if (configuration->usedLength >= imageEnd)
            break;
        auto* control = dynamic_cast<VMiniPanelControl*>(child);
        if (control == nullptr)
            continue;
        if (! control->VappendMiniPanelRecords(deviceIDs, dspDeviceIDs, attributeLists, *configuration))
        {
            message << vgetMessage(76) << "\n";
            code = 2;
            return false;
        }
    }
    return true;
}
