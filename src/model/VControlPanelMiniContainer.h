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

    /** The wall panel's configuration image of a download: cleared (no entries, every byte 0xFF), then every item
        in child order, while the image has room, points its identities at the devices of the download and writes
        its records (VComponent::VappendMiniPanelRecords, over the devices of the all-device map, each once);
        items that are not mini controls write nothing. Records that find no room are not silent: code 1 (when
        it was 0) and message 76 once; the walk goes on and the image keeps what fitted. Without a configuration
        (message 71 "MINI0001"), or when an item fails with room left (message 76), code 2 and false. */
    virtual bool VgenerateMiniPanelConfig(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                          const VDeviceAttributeListMap& attributeLists,
                                          VCastorinMiniPanelConfig* configuration, int32_t& code,
                                          juce::String& message);

    /** The MINI_PANEL element of the embedded document of that name; false when there is none or it does not
        parse. */
    bool VloadContainerXMLFromResource(const juce::String& resourceName) override;
};
