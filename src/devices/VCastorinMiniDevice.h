#pragma once

#include "devices/VCastorinDevice.h"
#include "model/VDSPDownloadImages.h"

/** A mini (wall) panel of the processor family. Its documents are VControlPanelMiniContainer pages (element MINI_PANEL, only that name is read), edited in one editor. Written as CASPANEL_MINI_DEVICE. Created by the object factory and owned by the project; message thread
    only. */
class VCastorinMiniDevice : public VCastorinDevice
{
public:
    explicit VCastorinMiniDevice(VDiscoveredDevice* mappedDevice = nullptr);

    /** "\n<CASPANEL_MINI_DEVICE", the element body, "\n</CASPANEL_MINI_DEVICE>"; the flags go to the pages unchanged. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** One editor (220005) for the first child, when it is the mini panel; multiPage 0; false without one. */
    bool VcreateObjectEditor(VBaseObject* owner, int32_t& multiPage, juce::Array<VBaseObject*>& editors) override;

    /** The editor of one of the device's pages; none for any other object. */
    VBaseObject* VcreateObjectEditorForChild(VBaseObject* owner, VBaseObject* child) override;

    /** The mini panel (130008) read from the embedded document that CHILD_CONTAINER_TEMPLATE names; none without
        a template or when it cannot be read. */
    VBaseObject* VcreateDefaultChild() override;

    /** The device element as the panel file of a download (XML_TYPE vxmlTypeMiniPanel), through the safe save. */
    bool VsaveMiniPanelDeviceXML(const juce::File& target) const;

    // --- the ONLINE road ------------------------------------------------------------------------------------

    /** Mapped to a mini panel (else the unmapped line, code 2, false): a new mini-panel configuration and a new,
        empty panel document image, the configuration filled from the pages (both released when that fails); an
        online panel adds its line to the load list. */
    bool VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                             const VDeviceAttributeListMap& attributeLists, int32_t& designState,
                                             juce::String& loadList, juce::String& sameDesignList, int32_t& code,
                                             juce::String& message) override;

    /** The two images of the push required (message 68 otherwise, no file written); the panel file written,
        read back into the panel document image and removed; both handed to the mini panel and released whatever
        happens; on success the Dante part of the current line follows. */
    bool VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                   juce::String& message) override;

    VCastorinMiniPanelConfig* VgetMiniPanelConfig() const noexcept { return miniPanelConfig.get(); }
    VDSPCastorinSchematic* VgetPanelSchematic() const noexcept { return panelSchematic.get(); }

private:
    void vreleasePanelImages();

    VCastorinMiniPanelConfig::Ptr miniPanelConfig;
    VDSPCastorinSchematic::Ptr panelSchematic;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinMiniDevice)
};
