#pragma once

#include "model/VControlPanelContainer.h"

class VCastorinMiniPanelConfig;

/** The single page of a mini (wall) panel (MINI_PANEL), read from an embedded template. */
class VControlPanelMiniContainer : public VControlPanelContainer
{
public:
    VControlPanelMiniContainer();
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;
    bool VisContainerKind(int32_t mask) const override { return (mask & 0x20) != 0; }

    /** The page's rows without the password row. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The wall panel's configuration image of a download: cleared (no entries, every byte 0xFF), then every mini
        control in child order, while the image has room, points its identities at the devices of the download
        (VMiniPanelControl::VappendMiniPanelRecords) and writes its records. Without a configuration, or when a
        control fails, code 2 with the line of the failure and false. */
    bool VfillMiniPanelConfig(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                              const VDeviceAttributeListMap& attributeLists, VCastorinMiniPanelConfig* configuration,
                              int32_t& code, juce::String& message);

    /** The MINI_PANEL element of the embedded document of that name; false when there is none or it does not
        parse. */
    bool VloadContainerXMLFromResource(const juce::String& resourceName) override;
};
