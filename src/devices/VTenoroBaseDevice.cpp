#include "devices/VTenoroBaseDevice.h"

#include "core/definitions/VDeviceProcessorDefinition.h"
#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/util/VXmlEnvelope.h"
#include "devices/VDiscoveredDevice.h"
#include "model/VBOMData.h"

namespace
{
// The point type of Dante audio points.
constexpr int32_t vdanteAudioPointType = 2;
} // namespace

VTenoroBaseDevice::VTenoroBaseDevice(VDiscoveredDevice* mappedDevice) : VBaseDevice(mappedDevice)
{
    VsetDeviceBlock(*this);
}

// The device base unmaps as it goes, without marking anything modified: the project is going too, or the
// device is leaving it.
VTenoroBaseDevice::~VTenoroBaseDevice() = default;

const VTenoroDeviceDefinition* VTenoroBaseDevice::VgetTenoroDeviceDefinition() const
{
    return dynamic_cast<const VTenoroDeviceDefinition*>(VgetObjectDefinition());
}

void VTenoroBaseDevice::VobjectInitialize()
{
    VCardConnectivityComponent::VobjectInitialize();
    VsetSize(defaultWidth, defaultHeight);
    VuseSystemPointElementNames();
}

// --- the element -------------------------------------------------------------------------------------------------

bool VTenoroBaseDevice::VloadXML(const juce::XmlElement* element)
{
    if (! VCardConnectivityComponent::VloadXML(element))
        return false;
    VmapAfterLoad();
    return true;
}

bool VTenoroBaseDevice::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VCardConnectivityComponent::VloadXMLAttribute(element))
        return false;
    VreadMappingAttributes(*element);
    return true;
}

bool VTenoroBaseDevice::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    return VCardConnectivityComponent::VwriteXMLAttribute(stream, a, b) && VwriteMappingAttributes(stream);
}

bool VTenoroBaseDevice::VwriteDeviceElement(juce::OutputStream& stream, const char* tag, bool full, int32_t a,
                                            int32_t b) const
{
    return vwriteToStream(stream, juce::String("\n<") + tag)
           && VCardConnectivityComponent::VwriteXML(stream, full, a, b)
           && vwriteToStream(stream, juce::String("\n</") + tag + ">");
}

bool VTenoroBaseDevice::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VCardConnectivityComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set != nullptr)
        VaddDeviceMakerAndModelRows(*set);
    return true;
}

bool VTenoroBaseDevice::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                                  int32_t* handle) const
{
    return VCardConnectivityComponent::VwriteDXFEntities(drawing, origin, extent, handle)
           && VwriteDeviceIconDXF(drawing, handle, *this, VgetDeviceIconName(), origin);
}

void VTenoroBaseDevice::VfillBOMList(VBOMData* record, bool include, bool& added, VBOMList& list, bool primary,
                                  int32_t& itemCounter, int32_t& cableCounter)
{
    if (record == nullptr)
        return;
    VfillDeviceBOMNames(*record);
    VCardConnectivityComponent::VfillBOMList(record, include, added, list, primary, itemCounter, cableCounter);
}

bool VTenoroBaseDevice::VsetModifiedRecursive(bool value)
{
    VCardConnectivityComponent::VsetModifiedRecursive(value);
    VsetChildrenModified(value);
    return true;
}

// --- labels ------------------------------------------------------------------------------------------------------

bool VTenoroBaseDevice::VvalidateLabelChange(bool propagate, VIO* source, const juce::String& text,
                                             juce::String& errorText)
{
    return VcheckDanteOutputLabel(*this, source, text, errorText)
           && VCardConnectivityComponent::VvalidateLabelChange(propagate, source, text, errorText);
}

bool VTenoroBaseDevice::VapplyLabelChange(bool propagate, VIO* source, int32_t value, const juce::String& text)
{
    juce::ignoreUnused(propagate, source, value, text);
    return true;
}

bool VTenoroBaseDevice::VnotifyLabelChange(bool propagate, VIO* source, const juce::String& text)
{
    juce::ignoreUnused(propagate, source, text);
    return true;
}

// --- device questions --------------------------------------------------------------------------------------------

bool VTenoroBaseDevice::VsupportConfigMapping() const
{
    const auto* definition = VgetTenoroDeviceDefinition();
    return VBaseDevice::VsupportConfigMapping()
           || (definition != nullptr && definition->VisDanteOptionAvailable() && VhasDanteOptionCard());
}

juce::String VTenoroBaseDevice::VgetDeviceIconName() const
{
    if (VgetPhysicalDevice() != nullptr)
        return VgetPhysicalDevice()->VgetDeviceIconName();
    if (const auto* definition = VgetTenoroDeviceDefinition(); definition != nullptr && definition->VgetImage().isNotEmpty())
        return definition->VgetImage();
    return "device_default_png";
}

// The counts the card block made for the point types 4 (system audio), 2 (network audio) and 5 (system logic).
int32_t VTenoroBaseDevice::VgetNumInputs() const { return VgetPointCount(4, VIO::input); }
int32_t VTenoroBaseDevice::VgetNumOutputs() const { return VgetPointCount(4, VIO::output); }
int32_t VTenoroBaseDevice::VgetNumNetworkInputs() const { return VgetPointCount(vdanteAudioPointType, VIO::input); }
int32_t VTenoroBaseDevice::VgetNumNetworkOutputs() const { return VgetPointCount(vdanteAudioPointType, VIO::output); }
int32_t VTenoroBaseDevice::VgetNumLogicInputs() const { return VgetPointCount(5, VIO::input); }
int32_t VTenoroBaseDevice::VgetNumLogicOutputs() const { return VgetPointCount(5, VIO::output); }

const VProcessorBudgetFields* VTenoroBaseDevice::VgetProcessorBudget() const
{
    const auto* definition = VgetTenoroDeviceDefinition();
    return definition != nullptr ? definition->VgetDeviceProcessorDefinition() : nullptr;
}

bool VTenoroBaseDevice::VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                                  juce::String& message)
{
    juce::ignoreUnused(loadedDevices, reload, code, message);
    VdownloadDanteSettings(*this, true);
    return true;
}

int32_t VTenoroBaseDevice::VgetDeviceFirmwareState() const
{
    const auto* device = VgetPhysicalDevice();
    if (device != nullptr && device->VisProcessorFamily())
        return VgetCastorinFirmwareState();
    return device != nullptr && device->VgetDiscoveredKind() == VDiscoveredDevice::Kind::dante ? 2 : 0;
}

bool VTenoroBaseDevice::VisDevicePasswordProtected() const
{
    return VisCastorinPasswordProtected();
}

bool VTenoroBaseDevice::VisDeviceLoggedIn() const
{
    return VisCastorinLoggedIn();
}

int32_t VTenoroBaseDevice::VgetControlProtocolID() const
{
    const auto* definition = VgetTenoroDeviceDefinition();
    return definition != nullptr ? definition->VgetControlProtocol() : 9999999;
}
