#pragma once

#include "devices/VCastorinDevice.h"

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

    /** Sets the code to 0 and answers true: a panel has nothing to validate. */
    bool VvalidateDesign(int32_t& code, juce::String& message) override;

    /** The device element as the panel file of a download (XML_TYPE vxmlTypePanelPages), through the safe save. */
    bool VsaveTouchDeviceXML(const juce::File& target) const;

    // --- re-targeting the pages' controls ---
    /** Points the controls of every page at the project's devices (VretargetPanelPageControls); the code, the
        text and the answer are dropped. */
    void VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                        const VDeviceAttributeListMap& attributeLists) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinTouchDevice)
};
