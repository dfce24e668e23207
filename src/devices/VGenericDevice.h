#pragma once

#include "devices/VTenoroBaseDevice.h"

/** A device without a DSP schematic or panel of the program's own: the user-defined device (701004) and the models 701006 and 701007. Written as GENERIC_DEVICE. Created by the object factory and owned by the project; message thread only. */
class VGenericDevice : public VTenoroBaseDevice
{
public:
    explicit VGenericDevice(VDiscoveredDevice* mappedDevice = nullptr);

    /** "\n<GENERIC_DEVICE", the element body, "\n</GENERIC_DEVICE>". */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** Creates nothing and answers true. */
    bool VcreateObjectControlPanel(VBaseObject* displayOwner, juce::Array<VBaseObject*>& displays,
                                   juce::StringArray& names) override;

    /** Always the generic network-view card, whatever the model. */
    int32_t VgetNetworkViewGUIObjectID() const override { return 410000; }

    /** Control panel pages from the model's CHILD_CONTAINER_TEMPLATE: only the file of that name in the
        user's template folder; the last page made, or none. A template name with a path separator or ".." is
        refused. */
    VBaseObject* VcreateDefaultChild() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGenericDevice)
};
