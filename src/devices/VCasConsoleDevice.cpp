#include "devices/VCasConsoleDevice.h"

#include "core/definitions/VCastorinDeviceDefinition.h"
#include "core/log/VDebugLog.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VFileHelpers.h"
#include "core/util/VSafeFileSave.h"
#include "core/util/VUniqueName.h"
#include "core/util/VXmlEnvelope.h"
#include "devices/VDeviceDownloadSupport.h"
#include "devices/VDiscoveredDevice.h"
#include "devices/VPanelDeviceSupport.h"
#include "model/VIO.h"
#include "model/VProjectContainer.h"

namespace
{
constexpr int32_t vmaxPointsWritten = 128;
}

VCasConsoleDevice::VCasConsoleDevice(VDiscoveredDevice* mappedDevice)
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
    vrefitSchematics();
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
            VapplyDeviceDefinitionToSchematics();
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
        return VgetPhysicalDevice()->VgetDeviceIconName();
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
        case Kind::processor: return vdeviceDesign().VvalidateDesign(this, code, message);
        default:
            // A site master has no design to check, like a panel: a project holding one can be saved, and an
            // earlier device's code stands.
            return true;
    }
}

bool VCasConsoleDevice::VapplyLabelChange(bool propagate, VIO* source, int32_t value, const juce::String& text)
{
    juce::ignoreUnused(propagate);
    return VgetKind() == Kind::processor && vdeviceDesign().VcopyLabelToDevicePoint(*this, source, value != 0, text);
}

bool VCasConsoleDevice::VnotifyLabelChange(bool propagate, VIO* source, const juce::String& text)
{
    juce::ignoreUnused(propagate);
    return VgetKind() == Kind::processor && vdeviceDesign().VcopyLabelToSchematic(*this, source, text);
}

// --- the DSP-device operations -----------------------------------------------------------------------------------

VDocumentContainer* VCasConsoleDevice::VgetSchematic() const
{
    return VisDSPDevice() ? vdeviceDesign().VfindFirstSchematic(*this) : nullptr;
}

void VCasConsoleDevice::VapplyDeviceDefinitionToSchematics()
{
    if (VgetKind() == Kind::processor)
        vdeviceDesign().VapplyModelToSchematics(*this, *VgetCastorinDeviceDefinition(), VgetCastorinDeviceDefinition());
}

void VCasConsoleDevice::vrefitSchematics()
{
    VapplyDeviceDefinitionToSchematics();
    thirdPartyConfigCount = 0;
    VcountThirdPartyConfigs(thirdPartyConfigCount);
    VrebuildThirdPartyConfigNames();
}

bool VCasConsoleDevice::VsaveSchematicToFile(const juce::String& path)
{
    const auto* schematic = VgetSchematic();
    return schematic != nullptr && vdeviceDesign().VsaveSchematic(*schematic, path, true);
}

bool VCasConsoleDevice::VloadSchematicFromFile(const juce::String& path)
{
    if (! VisDSPDevice())
        return false;
    if (! vdeviceDesign().VreplaceSchematicFromFile(*this, *this, path, "VCasConsoleDevice::VloadSchematicFromFile"))
        return false;
    vrefitSchematics();
    if (auto* project = dynamic_cast<VProjectContainer*>(VgetProjectContainer()))
        project->vsyncProjectPresets();
    return true;
}

juce::String VCasConsoleDevice::VgetDSPModuleName(uint16_t moduleCompID)
{
    const auto* schematic = VgetSchematic();
    return schematic != nullptr ? schematic->VgetChildNameByCompID(moduleCompID) : juce::String();
}

juce::String VCasConsoleDevice::VgetDSPParameterName(uint16_t moduleCompID, int32_t parameterID)
{
    return VisDSPDevice() ? vdeviceDesign().VgetParameterName(*this, moduleCompID, parameterID) : juce::String();
}

bool VCasConsoleDevice::VapplyPreset(bool onDevice, int32_t presetID)
{
    if (! VisDSPDevice())
        return true;
    if (onDevice)
    {
        auto* device = VgetPhysicalDeviceOfKind(VDiscoveredDevice::Kind::castorinProcessor);
        return device != nullptr && device->VrecallDevicePreset(static_cast<uint16_t>(presetID));
    }
    vdeviceDesign().VrecallPreset(*this, presetID);
    return true;
}

bool VCasConsoleDevice::VhasPreset(uint16_t presetID)
{
    return VisDSPDevice() && vdeviceDesign().VhavePreset(*this, presetID);
}

bool VCasConsoleDevice::VhasThirdPartyControl()
{
    return VisDSPDevice() && vdeviceDesign().VhaveThirdPartyControl(*this);
}

bool VCasConsoleDevice::VsetCurrentValueToPreset(int32_t presetID)
{
    return VisDSPDevice() && vdeviceDesign().VstoreCurrentValues(*this, presetID);
}

bool VCasConsoleDevice::VcopyPreset(int32_t fromPresetID, int32_t toPresetID)
{
    return VisDSPDevice() && vdeviceDesign().VcopyPreset(*this, fromPresetID, toPresetID);
}

bool VCasConsoleDevice::VdeletePreset(uint16_t presetID)
{
    if (! VisDSPDevice())
        return false;
    vdeviceDesign().VdeletePreset(*this, presetID);
    return true;
}

bool VCasConsoleDevice::VisThirdPartyConfigNameFree(const juce::String& configName)
{
    return VisDSPDevice() && ! thirdPartyConfigNames->VhasName(configName);
}

void VCasConsoleDevice::VcountThirdPartyConfigs(uint8_t& counter)
{
    if (VisDSPDevice())
        vdeviceDesign().VcountThirdPartyConfigs(*this, counter);
}

void VCasConsoleDevice::VrebuildThirdPartyConfigNames()
{
    if (! VisDSPDevice())
        return;
    thirdPartyConfigNames = std::make_unique<VUniqueName>();
    vdeviceDesign().VregisterThirdPartyConfigNames(*this, *thirdPartyConfigNames);
}

void VCasConsoleDevice::VcollectThirdPartyControlConfigs(juce::Array<VDSP3rdPartyControlEntry*>& configurations)
{
    if (VisDSPDevice())
        vdeviceDesign().VcollectThirdPartyConfigs(*this, configurations, VgetCompID(), VgetName());
}

void VCasConsoleDevice::VcollectPresetValues(juce::Array<VPresetDetailRow*>& rows, uint16_t presetID)
{
    if (VisDSPDevice())
        vdeviceDesign().VcollectPresetValues(*this, rows, presetID, VgetName());
}

uint8_t VCasConsoleDevice::VgetThirdPartyConfigCount()
{
    return VisDSPDevice() ? thirdPartyConfigCount : 0;
}

bool VCasConsoleDevice::VaddThirdPartyControlConfig(uint32_t configurationKey, uint16_t moduleCompID,
                                                    const juce::String& configName)
{
    return VisDSPDevice()
           && vdeviceDesign().VaddThirdPartyConfig(*this, configurationKey, moduleCompID, configName,
                                                   *thirdPartyConfigNames, thirdPartyConfigCount);
}

// A module's request on its way up to the project: a processor-kind device puts its own COMP_ID into it; the
// other kinds answer with the defaults.

bool VCasConsoleDevice::VisDSP3rdPartyConfigNameFree(uint16_t, const juce::String& configName)
{
    return VisDSPDevice() && VCastorinBaseDevice::VisDSP3rdPartyConfigNameFree(VgetCompID(), configName);
}

int32_t VCasConsoleDevice::VgetDeviceDSP3rdPartyConfigCount(uint16_t)
{
    return VisDSPDevice() ? VCastorinBaseDevice::VgetDeviceDSP3rdPartyConfigCount(VgetCompID()) : 0;
}

bool VCasConsoleDevice::VaddDeviceDSP3rdPartyConfig(uint32_t configurationKey, uint16_t, uint16_t moduleCompID,
                                                    const juce::String& configName)
{
    return VisDSPDevice()
           && VCastorinBaseDevice::VaddDeviceDSP3rdPartyConfig(configurationKey, VgetCompID(), moduleCompID,
                                                               configName);
}

bool VCasConsoleDevice::VremoveDeviceDSP3rdPartyConfig(int32_t configurationKey, uint16_t, uint16_t moduleCompID)
{
    return VisDSPDevice()
           && VCastorinBaseDevice::VremoveDeviceDSP3rdPartyConfig(configurationKey, VgetCompID(), moduleCompID);
}

bool VCasConsoleDevice::VremoveThirdPartyControlConfig(int32_t configurationKey, uint16_t moduleCompID)
{
    return VisDSPDevice()
           && vdeviceDesign().VremoveThirdPartyConfig(*this, configurationKey, moduleCompID,
                                                      *thirdPartyConfigNames, thirdPartyConfigCount);
}

// --- the ONLINE road, by kind ------------------------------------------------------------------------------------

namespace
{
struct VPanelKindDocument
{
    const char* fileName;
    int32_t documentKind;
    const char* element;
    bool withDisplayMapping;
    int32_t loadLineMessageID;
};

const VPanelKindDocument* vpanelKindDocument(VCasConsoleDevice::Kind kind)
{
    static const VPanelKindDocument touch { "PanelDevice.xml", vxmlTypePanelPages, "CASPANEL_TOUCH_DEVICE", true,
                                            178 };
    static const VPanelKindDocument mini { "PanelSchematic.xml", vxmlTypeMiniPanel, "CASPANEL_MINI_DEVICE", false,
                                           175 };
    static const VPanelKindDocument pc { "PCPanelDevice.xml", vxmlTypePanelPages, "CASPANEL_PC_DEVICE", false, 176 };
    static const VPanelKindDocument control { "TenoroControlDevice.xml", vxmlTypePanelPages, "TENORO_CONTROL_DEVICE",
                                              true, 177 };
    switch (kind)
    {
        case VCasConsoleDevice::Kind::touch: return &touch;
        case VCasConsoleDevice::Kind::mini: return &mini;
        case VCasConsoleDevice::Kind::pc: return &pc;
        case VCasConsoleDevice::Kind::control: return &control;
        default: return nullptr;
    }
}
} // namespace

bool VCasConsoleDevice::VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs,
                                                            const VDeviceIDMap& dspDeviceIDs,
                                                            const VDeviceAttributeListMap& attributeLists,
                                                            int32_t& designState, juce::String& loadList,
                                                            juce::String& sameDesignList, int32_t& code,
                                                            juce::String& message)
{
    // The pages of an earlier push are not this push's: a push that fails leaves none for the download.
    downloadPages.reset();
    if (! VisMapped())
        return vfailWith(message, code, vunmappedDeviceMessage(VgetName()));
    if (VgetCastorinDeviceDefinition() == nullptr)
        return vfailWith(message, code, vgetMessage(71) + "COM0001\n");

    switch (const auto kind = VgetKind())
    {
        case Kind::none: return true;
        case Kind::siteMaster: return vfailWith(message, code, vgetMessage(71) + "COM0001\n");
        case Kind::processor:
            if (VgetPhysicalDeviceOfKind(VDiscoveredDevice::Kind::castorinProcessor) == nullptr)
                return vfailWith(message, code, vunmappedDeviceMessage(VgetName()));
            // The design is compared with the device's hashes whatever an earlier device found, as the
            // processor does: otherwise a device holding another design would count as holding this one.
            return vdeviceDesign().VpushDesign(*this, VgetName(), designImages, designState, loadList,
                                               sameDesignList, code, message);
        default:
            return vpushPanelKind(kind, deviceIDs, dspDeviceIDs, attributeLists, loadList, code, message);
    }
}

bool VCasConsoleDevice::vpushPanelKind(Kind kind, const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                       const VDeviceAttributeListMap& attributeLists, juce::String& loadList,
                                       int32_t& code, juce::String& message)
{
    const auto deviceID = VgetMappedDeviceID();
    if (kind == Kind::mini)
    {
        if (! vbuildMiniPanelImages(deviceIDs, dspDeviceIDs, attributeLists, *this, VgetName(),
                                    miniPanelConfig, miniSchematicImage, code, message))
        {
            code = 2;
            return false;
        }
    }
    else
    {
        panelConfig = new VCastorinPanelConfig();
        panelConfig->VsetDeviceID(deviceID);
        if (kind != Kind::control)
        {
            panelImageConfig = new VCastorinPanelImageConfig();
        }
        if (! VretargetPanelPageControls(deviceIDs, dspDeviceIDs, attributeLists, *this, code, message))
        {
            vreleaseKindImages(kind);
            return false;
        }
        if (kind != Kind::control)
        {
            auto pages = std::make_unique<VDownloadPages>();
            if (! pages->VcopyPages(*this))
            {
                vreleaseKindImages(kind);
                return vfailWith(message, code, vgetMessage(71) + "PSH0002\n");
            }
            if (! pages->VcollectPanelImages(*panelImageConfig, code, message))
            {
                vreleaseKindImages(kind);
                return false;
            }
            downloadPages = std::move(pages);
        }
    }
    const auto* panel = VgetPhysicalDevice();
    if (panel != nullptr && panel->VisProcessorFamily() && panel->VisOnline())
        loadList << vdeviceLoadLine(vpanelKindDocument(kind)->loadLineMessageID, VgetName(), *panel);
    return true;
}

void VCasConsoleDevice::vreleaseKindImages(Kind kind)
{
    switch (kind)
    {
        case Kind::processor:
            designImages.reset();
            break;
        case Kind::touch:
        case Kind::pc:
            panelConfig = nullptr;
            panelImageConfig = nullptr;
            downloadPages.reset();
            break;
        case Kind::mini:
            miniPanelConfig = nullptr;
            miniSchematicImage = nullptr;
            break;
        case Kind::control: panelConfig = nullptr; break;
        default: break;
    }
}

bool VCasConsoleDevice::VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                                  juce::String& message)
{
    if (! VisMapped())
        return vfailWith(message, code, vunmappedDeviceMessage(VgetName()));
    if (VgetCastorinDeviceDefinition() == nullptr)
        return vfailWith(message, code, vgetMessage(71) + "PSH0001\n");

    bool done = true;
    switch (const auto kind = VgetKind())
    {
        case Kind::none: break;
        case Kind::siteMaster: return false;
        case Kind::processor:
            done = vdeviceDesign().VdownloadDesign(VgetName(), *this, VgetPhysicalDevice(), designImages.get(),
                                                   loadedDevices, reload, code, message);
            vreleaseKindImages(kind);
            break;
        default: done = vdownloadPanelKind(kind, loadedDevices, code, message); break;
    }
    if (! done)
        return false;
    return VCastorinBaseDevice::VdownloadToPhysicalDevice(loadedDevices, reload, code, message);
}

bool VCasConsoleDevice::vdownloadPanelKind(Kind kind, VLoadedDeviceList& loadedDevices, int32_t& code,
                                           juce::String& message)
{
    const bool present = kind == Kind::mini ? miniPanelConfig != nullptr && miniSchematicImage != nullptr
                                            : panelConfig != nullptr
                                                  && (kind == Kind::control || panelImageConfig != nullptr);
    if (! present)
    {
        vreleaseKindImages(kind);
        return vfailWith(message, code, vgetMessage(68) + VgetName() + "\n");
    }

    const auto& document = *vpanelKindDocument(kind);
    juce::MemoryBlock bytes;
    const auto state = vwriteDownloadFile(
        VgetMappedDeviceID(), document.fileName, [this, &document](const juce::File& target) {
            const auto write = [&] {
                return vsaveXmlDocument(target, document.fileName, document.documentKind,
                                        [&](juce::OutputStream& stream) {
                                            return VwriteXMLAsElement(&stream, document.element,
                                                                      document.withDisplayMapping);
                                        });
            };
            // The touch and PC kinds' file holds the copies the push collected the pictures from.
            return downloadPages != nullptr ? downloadPages->VwriteWith(*this, write) : write();
        },
        bytes);
    bool filled = false;
    if (state == VDownloadFileState::notWritten || state == VDownloadFileState::vanished)
    {
        // A document that could not be written is not read back either: both lines.
        message << vgetMessage(70) << VgetName() << "\n" << vgetMessage(68) << VgetName() << "\n";
        code = 2;
    }
    else if (state == VDownloadFileState::read
             && (kind == Kind::mini ? vbytesIntoImage(bytes, *miniSchematicImage)
                                    : vbytesIntoImage(bytes, *panelConfig)))
        filled = true;
    else
        vfailWith(message, code, vgetMessage(68) + VgetName() + "\n");

    bool loaded = false;
    if (filled)
    {
        auto* panel = VgetPhysicalDevice();
        switch (kind)
        {
            case Kind::touch:
                loaded = VloadTouchPanelToDevice(VgetName(), panel, panelConfig.get(), panelImageConfig.get(),
                                                 loadedDevices, code, message);
                break;
            case Kind::pc:
                loaded = VloadPCPanelToDevice(VgetName(), panel, panelConfig.get(), panelImageConfig.get(),
                                              loadedDevices, code, message);
                break;
            case Kind::mini:
                loaded = VloadMiniPanelToDevice(VgetName(), panel, miniPanelConfig.get(), miniSchematicImage.get(),
                                                loadedDevices, code, message);
                break;
            default:
                loaded = VloadTenoroControlPanelToDevice(VgetName(), panel, panelConfig.get(), loadedDevices,
                                                         code, message);
                break;
        }
    }
    vreleaseKindImages(kind);
    return loaded;
}

bool VCasConsoleDevice::VreGenerateCurrentValueLists(int32_t& code, juce::String& message)
{
    juce::ignoreUnused(code, message);
    if (VgetKind() != Kind::processor)
        return true;
    return vdeviceDesign().VregenerateCurrentValues(*this, VgetPhysicalDevice(), VgetMappedDeviceID());
}

// --- re-targeting the pages' controls ---

void VCasConsoleDevice::VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                                       const VDeviceAttributeListMap& attributeLists)
{
    const auto kind = VgetKind();
    if (kind != Kind::touch && kind != Kind::pc && kind != Kind::control)
        return;
    vretargetPanelPages(deviceIDs, dspDeviceIDs, attributeLists, *this);
}
