#pragma once

#include "devices/VCastorinDevice.h"
#include "model/VDSPDownloadImages.h"

/** A touch panel of the processor family. Its documents are VControlPanelTouchContainer pages (element TOUCH_PANEL, only that name is read), edited one editor per page in
    display order. Written as CASPANEL_TOUCH_DEVICE. Created by the object factory and owned by the project; message thread
    only. */
class VCastorinTouchDevice : public VCastorinDevice
{
public:
    explicit VCastorinTouchDevice(VPhysicalDevice* mappedDevice = nullptr);

    /** "\n<CASPANEL_TOUCH_DEVICE", the element body, "\n</CASPANEL_TOUCH_DEVICE>"; the flags go to the pages unchanged. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** One editor (220011) per page in display order, up to the first gap; multiPage 1; true. */
    bool VcreateObjectEditor(VBaseObject* owner, int32_t& multiPage, juce::Array<VBaseObject*>& editors) override;

    /** The editor of one of the device's pages; none for any other object. */
    VBaseObject* VcreateObjectEditorForChild(VBaseObject* owner, VBaseObject* child) override;

    /** The first page (130013), named "Page 1". */
    VBaseObject* VcreateDefaultChild() override;

    /** The device element as the panel file of a download (XML_TYPE vxmlTypePanelPages), through the safe save. */
    bool VsaveTouchDeviceXML(const juce::File& target) const;

    // --- the ONLINE road ------------------------------------------------------------------------------------

    /** Mapped to a touch panel (else the unmapped line, code 2, false): a new, empty page image list, the pages'
        controls re-targeted to the project's devices and the page images collected; an online panel adds its
        line to the load list. Nothing is compared: an online panel is always loaded. */
    bool VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                             const VDeviceAttributeListMap& attributeLists, int32_t& designState,
                                             juce::String& loadList, juce::String& sameDesignList, int32_t& code,
                                             juce::String& message) override;

    /** The panel file written into the data folder, read back into a new panel configuration and removed; the
        configuration and the page images handed to the touch panel and released whatever happens; on success the
        Dante part of the current line follows. */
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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinTouchDevice)
};
