#pragma once

#include "devices/VCastorinDevice.h"
#include "model/VDSPDownloadImages.h"

/** A PC panel of the processor family. Its documents are VControlPanelPCContainer pages (element PC_PANEL, only that name is read), edited one editor per page in
    display order. Written as CASPANEL_PC_DEVICE. Created by the object factory and owned by the project; message thread
    only. */
class VCastorinPCDevice : public VCastorinDevice
{
public:
    explicit VCastorinPCDevice(VPhysicalDevice* mappedDevice = nullptr);

    /** "\n<CASPANEL_PC_DEVICE", the element body, "\n</CASPANEL_PC_DEVICE>"; the flags go to the pages unchanged. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** One editor (220004) per page in display order, up to the first gap; multiPage 1; true. */
    bool VcreateObjectEditor(VBaseObject* owner, int32_t& multiPage, juce::Array<VBaseObject*>& editors) override;

    /** The editor of one of the device's pages; none for any other object. */
    VBaseObject* VcreateObjectEditorForChild(VBaseObject* owner, VBaseObject* child) override;

    /** The first page (130007), named "Page 1". */
    VBaseObject* VcreateDefaultChild() override;

    /** The device element as the panel file of a download (XML_TYPE vxmlTypePanelPages), through the safe save. */
    bool VsavePCDeviceXML(const juce::File& target) const;

    // --- the ONLINE road ------------------------------------------------------------------------------------

    /** Mapped to a PC panel (else the unmapped line, code 2, false): a new, empty page image list (a PC panel
        collects no page images) and the pages' controls re-targeted; an online panel adds its line to the load
        list. */
    bool VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                             const VDeviceAttributeListMap& attributeLists, int32_t& designState,
                                             juce::String& loadList, juce::String& sameDesignList, int32_t& code,
                                             juce::String& message) override;

    /** As the touch panel's, to a PC panel; the (empty) image list stays until the next push. */
    bool VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                   juce::String& message) override;

    VCastorinPanelConfig* VgetPanelConfig() const noexcept { return panelConfig.get(); }
    VCastorinPanelImageConfig* VgetPanelImageConfig() const noexcept { return panelImageConfig.get(); }

    // --- re-targeting the pages' controls ---
    /** Points the controls of every page at the project's devices (VretargetPanelPageControls); the code, the
        text and the answer are dropped. */
    void VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                        const VDeviceAttributeListMap& attributeLists) override;

private:
    VCastorinPanelConfig::Ptr panelConfig;
    VCastorinPanelImageConfig::Ptr panelImageConfig;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinPCDevice)
};
