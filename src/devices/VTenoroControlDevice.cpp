#include "devices/VTenoroControlDevice.h"

#include "core/util/VXmlEnvelope.h"
#include "devices/VPanelDeviceSupport.h"

bool VTenoroControlDevice::VexportUniversalControlDesign(const juce::File& target) const
{
    return vsaveXmlDocument(target, "PanelDevice.xml", vxmlTypePanelPages,
                            [this](juce::OutputStream& stream) { return VwriteContainerXML(stream, false, 0, 0); });
}
