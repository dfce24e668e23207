#pragma once

#include "devices/VTenoroBaseDevice.h"
#include "model/VDSPDownloadImages.h"

/** A control device of the current line. Its documents are VTenoroControlPanelContainer pages (element TENORO_PANEL, only that name is read), edited one editor per page in
    display order. Written as TENORO_CONTROL_DEVICE. Created by the object factory and owned by the project; message thread
    only. */
class VTenoroControlDevice : public VTenoroBaseDevice
{
public:
    explicit VTenoroControlDevice(VPhysicalDevice* mappedDevice = nullptr);

    /** "\n<TENORO_CONTROL_DEVICE", the element body, "\n</TENORO_CONTROL_DEVICE>"; the flags go to the pages unchanged. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** One editor (220011) per page in display order, up to the first gap; multiPage 1; true. */
    bool VcreateObjectEditor(VBaseObject* owner, int32_t& multiPage, juce::Array<VBaseObject*>& editors) override;

    /** The editor of one of the device's pages; none for any other object. */
    VBaseObject* VcreateObjectEditorForChild(VBaseObject* owner, VBaseObject* child) override;

    /** The first page (130020), named "Page 1". */
    VBaseObject* VcreateDefaultChild() override;

    /** The device element as the panel file of a download (XML_TYPE vxmlTypePanelPages), through the safe save. */
    bool VsaveTenoroControlDeviceXML(const juce::File& target) const;

    /** The device's pages alone (and the editing attributes), without the device element, as a universal control
        design file (XML_TYPE 3); the modified flags stay as they are. */
    bool VexportUniversalControlDesign(const juce::File& target) const;

    // --- the ONLINE road ------------------------------------------------------------------------------------

    /** Mapped to a control device (else the unmapped line, code 2, false): the pages' controls re-targeted; an
        online device adds its line to the load list. */
    bool VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                             const VDeviceAttributeListMap& attributeLists, int32_t& designState,
                                             juce::String& loadList, juce::String& sameDesignList, int32_t& code,
                                             juce::String& message) override;

    /** As the touch panel's, without page images, to a control device. */
    bool VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                   juce::String& message) override;

    VCastorinPanelConfig* VgetPanelConfig() const noexcept { return panelConfig.get(); }

    // --- re-targeting the pages' controls ---
    /** Points the controls of every page at the project's devices (VretargetPanelPageControls); the code, the
        text and the answer are dropped. */
    void VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                        const VDeviceAttributeListMap& attributeLists) override;

private:
    VCastorinPanelConfig::Ptr panelConfig;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTenoroControlDevice)
};
