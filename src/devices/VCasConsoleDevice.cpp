#include "devices/VCasConsoleDevice.h"

#include "core/definitions/VCastorinDeviceDefinition.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VFileHelpers.h"
#include "core/util/VUniqueName.h"
#include "core/util/VXmlEnvelope.h"
#include "devices/VPanelDeviceSupport.h"
#include "devices/VSchematicFile.h"
#include "model/VIO.h"
#include "core/log/VDebugLog.h"
#include "model/VProjectContainer.h"
#include "proxy/VCastorinDSPPhysicalDevice.h"
#include "proxy/VPhysicalDevice.h"

namespace
{
constexpr int32_t vmaxPointsWritten = 128;
}

VCasConsoleDevice::VCasConsoleDevice(VPhysicalDevice* mappedDevice)
    : VCastorinBaseDevice(mappedDevice), thirdPartyConfigNames(std::make_unique<VUniqueName>())
{
}

VCasConsoleDevice::~VCasConsoleDevice() = default;

void VCasConsoleDevice::VobjectInitialize()
{
    VCastorinBaseDevice::VobjectInitialize();
    VsetSize(250, 120);
}

VCasConsoleDevice::Kind VCasConsoleDevice::VgetKind() const
{
    const auto* definition = VgetCastorinDeviceDefinition();
    if (definition == nullptr)
        return Kind::none;
    switch (definition->VgetCompileType())
    {
        case VCastorinDeviceDefinition::compileCastorinDSP: return Kind::processor;
        case VCastorinDeviceDefinition::compileCastorinTouch: return Kind::touch;
        case VCastorinDeviceDefinition::compileCastorinMini: return Kind::mini;
        case VCastorinDeviceDefinition::compileCastorinPC: return Kind::pc;
        case VCastorinDeviceDefinition::compileCastorinSiteManager: return Kind::siteMaster;
        case VCastorinDeviceDefinition::compileTenoroControl: return Kind::control;
        default: return Kind::none;
    }
}

// --- the element -------------------------------------------------------------------------------------------------

bool VCasConsoleDevice::VloadXML(const juce::XmlElement* element)
{
    if (! VCastorinBaseDevice::VloadXML(element))
        return false;
    thirdPartyConfigCount = 0;
    VcountThirdPartyConfigs(thirdPartyConfigCount);
    VrebuildThirdPartyConfigNames();
    return true;
}

bool VCasConsoleDevice::vwriteBody(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    if (! VwriteXMLAttribute(stream, a, b) || ! vwriteToStream(stream, ">") || ! VwriteContainerXML(stream, full, a, b))
        return false;
    for (const bool inputs : { true, false })
    {
        const auto count = juce::jmin(inputs ? VgetNumInIO() : VgetNumOutIO(), vmaxPointsWritten);
        for (int32_t index = 0; index < count; ++index)
            if (auto* point = inputs ? VgetInputPoint(index) : VgetOutputPoint(index))
                if (! point->VwriteXML(stream, full, a, b))
                    return false;
    }
    return true;
}

bool VCasConsoleDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return vwriteToStream(stream, "\n<CASCONSOLE_DEVICE") && vwriteBody(stream, full, a, b)
           && vwriteToStream(stream, "\n</CASCONSOLE_DEVICE>");
}

bool VCasConsoleDevice::VwriteXMLAsElement(juce::OutputStream* stream, const juce::String& elementName,
                                           bool withDisplayMapping) const
{
    if (stream == nullptr)
        return false;
    return vwriteToStream(*stream, "\n<" + elementName) && vwriteBody(*stream, false, withDisplayMapping ? 1 : 0, 1)
           && vwriteToStream(*stream, "\n</" + elementName + ">");
}

// --- device questions --------------------------------------------------------------------------------------------

VBaseObject* VCasConsoleDevice::VcreateDefaultChild()
{
    const auto* definition = VgetCastorinDeviceDefinition();
    if (definition == nullptr)
        return nullptr;
    switch (VgetKind())
    {
        case Kind::touch: return vaddFirstPage(*this, 130013, "Page 1");
        case Kind::pc: return vaddFirstPage(*this, 130007, "Page 1");
        case Kind::control: return vaddFirstPage(*this, 130020, "Page 1");
        case Kind::processor:
        case Kind::mini:
        {
            const auto templateName = definition->VgetChildContainerTemplate();
            auto child = vcreateObjectAs<VBaseObject>(VgetKind() == Kind::processor ? VTypeID::schematic : 130008, this);
            auto* container = dynamic_cast<VBaseContainer*>(child.get());
            if (container == nullptr || templateName.isEmpty()
                || ! container->VloadContainerXMLFromResource(vsanitizeName(templateName)) || ! VaddChild(child.get()))
                return nullptr;
            return child.release();
        }
        case Kind::siteMaster:
        case Kind::none: break;
    }
    return nullptr;
}

juce::String VCasConsoleDevice::VgetManufacturerName() const
{
    const auto* definition = VgetCastorinDeviceDefinition();
    return definition != nullptr ? definition->VgetManufacturer() : juce::String("Vorlan");
}

juce::String VCasConsoleDevice::VgetDeviceIconName() const
{
    if (VgetPhysicalDevice() != nullptr)
        return VgetPhysicalDevice()->getIconName();
    if (const auto* definition = VgetCastorinDeviceDefinition(); definition != nullptr && definition->VgetImage().isNotEmpty())
        return definition->VgetImage();
    return "device_default_png";
}

bool VCasConsoleDevice::VvalidateDesign(int32_t& code, juce::String& message)
{
    if (VgetCastorinDeviceDefinition() == nullptr)
    {
        message << vgetMessage(71) << "VAL0001" << "\n";
        code = 2;
        return false;
    }
    switch (VgetKind())
    {
        case Kind::none: return true;
        case Kind::processor: return true; // the pre-compile of its schematics comes with the compiler
        default:
            // A site master has no design to check, like a panel: a project holding one can be saved, and an
            // earlier device's code does not survive into this answer.
            code = 0;
            return true;
    }
}

bool VCasConsoleDevice::VapplyLabelChange(bool propagate, VIO* source, int32_t value, const juce::String& text)
{
    juce::ignoreUnused(propagate);
    if (VgetKind() != Kind::processor || source == nullptr
        || (source->VgetDirection() != VIO::input && source->VgetDirection() != VIO::output))
        return false;
    const bool input = source->VgetDirection() == VIO::input;
    const auto count = input ? VgetNumInIO() : VgetNumOutIO();
    VIO* target = nullptr;
    if (value == 0)
        target = input ? VgetInputPoint(source->VgetIndex()) : VgetOutputPoint(source->VgetIndex());
    else
        for (int32_t index = 0, ordinal = 0; index < count && target == nullptr; ++index)
        {
            auto* point = input ? VgetInputPoint(index) : VgetOutputPoint(index);
            if (point != nullptr && point->VgetPointType() == source->VgetPointType())
                if (ordinal++ == source->VgetIndex())
                    target = point;
        }
    if (target == nullptr)
        return false;
    target->VsetLabel(text);
    sendChangeMessage();
    return true;
}

bool VCasConsoleDevice::VnotifyLabelChange(bool propagate, VIO* source, const juce::String& text)
{
    // The schematic's I/O modules take the label with the compiler's schematic class.
    juce::ignoreUnused(propagate, source, text);
    return VgetKind() == Kind::processor;
}

// --- the DSP-device operations -----------------------------------------------------------------------------------

VBaseObject* VCasConsoleDevice::VgetSchematic() const
{
    int32_t index = 0;
    auto* child = VgetNextChild(index);
    return child != nullptr && child->VgetDefinitionID() == VTypeID::schematic ? child : nullptr;
}

bool VCasConsoleDevice::VsaveSchematicToFile(const juce::String& path)
{
    const auto* schematic = VisDSPDevice() ? VgetSchematic() : nullptr;
    return schematic != nullptr && vsaveSchematicFile(*schematic, path);
}

bool VCasConsoleDevice::VloadSchematicFromFile(const juce::String& path)
{
    if (! VisDSPDevice())
        return false;
    auto schematic = vreadSchematicFile(path, this);
    if (schematic == nullptr)
    {
        VDEBUG_LOG(error, "VCasConsoleDevice::VloadSchematicFromFile: schematic not read, design kept: " + path);
        return false;
    }
    VremoveAllChildren();
    if (! VaddChild(schematic.get()))
        return false;
    schematic.release();
    if (auto* project = dynamic_cast<VProjectContainer*>(VgetProjectContainer()))
        project->vsyncProjectPresets();
    return true;
}

juce::String VCasConsoleDevice::VgetDSPModuleName(uint16_t moduleCompID)
{
    auto* schematic = VisDSPDevice() ? dynamic_cast<VBaseContainer*>(VgetSchematic()) : nullptr;
    return schematic != nullptr ? schematic->VgetChildNameByCompID(moduleCompID) : juce::String();
}

juce::String VCasConsoleDevice::VgetDSPParameterName(uint16_t moduleCompID, int32_t parameterID)
{
    juce::ignoreUnused(moduleCompID, parameterID);
    return {};
}

bool VCasConsoleDevice::VapplyPreset(bool onDevice, int32_t presetID)
{
    if (! VisDSPDevice() || ! onDevice)
        return true;
    auto* device = dynamic_cast<VCastorinDSPPhysicalDevice*>(VgetPhysicalDevice());
    return device != nullptr && device->VrecallDevicePreset(static_cast<uint16_t>(presetID));
}

bool VCasConsoleDevice::VhasPreset(uint16_t presetID)
{
    juce::ignoreUnused(presetID);
    return false;
}

bool VCasConsoleDevice::VsetCurrentValueToPreset(int32_t presetID)
{
    juce::ignoreUnused(presetID);
    return VisDSPDevice();
}

bool VCasConsoleDevice::VcopyPreset(int32_t fromPresetID, int32_t toPresetID)
{
    juce::ignoreUnused(fromPresetID, toPresetID);
    return VisDSPDevice();
}

bool VCasConsoleDevice::VdeletePreset(uint16_t presetID)
{
    juce::ignoreUnused(presetID);
    return VisDSPDevice();
}

bool VCasConsoleDevice::VisThirdPartyConfigNameFree(const juce::String& configName)
{
    return VisDSPDevice() && ! thirdPartyConfigNames->VhasName(configName);
}

void VCasConsoleDevice::VcountThirdPartyConfigs(uint8_t& counter)
{
    juce::ignoreUnused(counter);
}

void VCasConsoleDevice::VrebuildThirdPartyConfigNames()
{
    if (VisDSPDevice())
        thirdPartyConfigNames = std::make_unique<VUniqueName>();
}

void VCasConsoleDevice::VcollectThirdPartyControlConfigs(juce::Array<VDSP3rdPartyParameterID*>& configurations)
{
    juce::ignoreUnused(configurations);
}

void VCasConsoleDevice::VcollectPresetValues(juce::Array<VPresetDetailRow*>& rows, uint16_t presetID)
{
    juce::ignoreUnused(rows, presetID);
}

uint8_t VCasConsoleDevice::VgetThirdPartyConfigCount()
{
    return VisDSPDevice() ? thirdPartyConfigCount : 0;
}

bool VCasConsoleDevice::VaddThirdPartyControlConfig(VDSP3rdPartyParameterID* configuration, uint16_t moduleCompID,
                                                    int32_t further)
{
    juce::ignoreUnused(configuration, moduleCompID, further);
    return false;
}

bool VCasConsoleDevice::VremoveThirdPartyControlConfig(int32_t configurationKey, uint16_t moduleCompID)
{
    juce::ignoreUnused(configurationKey, moduleCompID);
    return false;
}
