#include "devices/VPanelDeviceSupport.h"

#include "core/log/VDebugLog.h"
#include "core/resources/VNamedResource.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VDocumentTextParser.h"
#include "core/util/VFileHelpers.h"
#include "devices/VDeviceDownloadSupport.h"
#include "devices/VDiscoveredDevice.h"
#include "model/VControlPanelContainer.h"
#include "model/VControlPanelMiniContainer.h"
#include "model/VDSPDownloadImages.h"

bool vcreatePageEditors(VBaseContainer& device, bool (*isPage)(const VBaseObject*), int32_t editorID,
                        VBaseObject* owner, int32_t& multiPage, juce::Array<VBaseObject*>& editors)
{
    multiPage = 1;
    for (int32_t order = 0;; ++order)
    {
        int32_t counter = order;
        auto* child = device.VgetChildByDisplayOrder(counter);
        if (child == nullptr)
            break;
        if (isPage(child))
            if (auto* editor = VBaseObject::VcreateObject(editorID, owner, child))
                editors.add(editor);
    }
    return true;
}

VBaseObject* vcreatePageEditorForChild(const VBaseContainer& device, bool (*isPage)(const VBaseObject*),
                                       int32_t editorID, VBaseObject* owner, VBaseObject* child)
{
    int32_t index = 0;
    while (auto* candidate = device.VgetNextChild(index))
        if (candidate == child && isPage(candidate))
            return VBaseObject::VcreateObject(editorID, owner, candidate);
    return nullptr;
}

bool visPlainFileName(const juce::String& name)
{
    return name.isNotEmpty() && ! name.containsAnyOf("/\\") && ! name.contains("..");
}

juce::File vgetPanelTemplateFolder()
{
    const auto& dataFolder = VSystemSettings::getInstance().VgetDataFolder();
    if (dataFolder.isEmpty() || ! juce::File::isAbsolutePath(dataFolder))
        return {};
    return juce::File(dataFolder).getChildFile("ThirdPartyControlScreen");
}

VBaseObject* vaddPagesFromTemplate(VBaseContainer& device, VBaseObject* owner, const juce::String& templateName,
                                   const juce::File& folder, bool tryResource)
{
    if (! visPlainFileName(templateName))
        return nullptr;

    std::unique_ptr<juce::XmlElement> document;
    int32_t size = 0;
    const char* bytes = tryResource ? vgetNamedResource(vsanitizeName(templateName).toRawUTF8(), size) : nullptr;
    if (bytes != nullptr)
        document = vparseDocumentText(juce::String::fromUTF8(bytes, size));
    else if (folder != juce::File())
    {
        const auto file = folder.getChildFile(templateName);
        juce::String consoleApp, appVersion;
        int32_t oemID = 0;
        if (file.existsAsFile() && file.getParentDirectory() == folder
            && vreadFileHeader(file, consoleApp, appVersion, oemID) == vxmlTypeProject)
            document = vparseDocumentText(file.loadFileAsString());
    }
    if (document == nullptr)
        return nullptr;

    VBaseObject* lastPage = nullptr;
    for (auto* element : document->getChildWithTagNameIterator("TENORO_PANEL"))
    {
        auto page = vcreateObjectAs<VBaseObject>(130020, owner);
        if (page == nullptr || ! page->VloadXML(element) || ! device.VaddChild(page.get()))
            return nullptr;
        lastPage = page.release();
    }
    return lastPage;
}

// --- the ONLINE road of the panels --------------------------------------------------------------------------------

bool VfillMiniPanelConfigFromPages(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                   const VDeviceAttributeListMap& attributeLists, const VBaseContainer& device,
                                   const juce::String& deviceName, VDiscoveredDevice* physicalDevice,
                                   VCastorinMiniPanelConfig* configuration, int32_t& code, juce::String& message)
{
    if (physicalDevice == nullptr || physicalDevice->VgetDiscoveredKind() != VDiscoveredDevice::Kind::castorinMini)
    {
        message << vunmappedDeviceMessage(deviceName);
        return false;
    }
    int32_t index = 0;
    while (auto* child = device.VgetNextChild(index))
        if (auto* page = dynamic_cast<VControlPanelMiniContainer*>(child))
            if (! page->VgenerateMiniPanelConfig(deviceIDs, dspDeviceIDs, attributeLists, configuration, code, message))
                return false;
    return true;
}

bool vbuildMiniPanelImages(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                           const VDeviceAttributeListMap& attributeLists, const VBaseDevice& device,
                           const juce::String& deviceName,
                           VCastorinMiniPanelConfig::Ptr& configuration, VDSPCastorinSchematic::Ptr& panelSchematic,
                           int32_t& code, juce::String& message)
{
    configuration = new VCastorinMiniPanelConfig();
    panelSchematic = new VDSPCastorinSchematic();
    configuration->VsetDeviceID(device.VgetMappedDeviceID());
    panelSchematic->VsetDeviceID(device.VgetMappedDeviceID());
    if (VfillMiniPanelConfigFromPages(deviceIDs, dspDeviceIDs, attributeLists, device, deviceName,
                                      device.VgetPhysicalDevice(), configuration.get(), code, message))
        return true;
    configuration = nullptr;
    panelSchematic = nullptr;
    return false;
}

namespace
{
template <typename Load>
bool vloadPanel(const juce::String& deviceName, VDiscoveredDevice* physicalDevice, VDiscoveredDevice::Kind kind,
                bool imagesPresent, int32_t refusalMessageID, juce::Array<VDiscoveredDevice*>& loadedDevices,
                int32_t& code, juce::String& message, Load&& load)
{
    if (physicalDevice == nullptr || physicalDevice->VgetDiscoveredKind() != kind)
        return vfailWith(message, code, vunmappedDeviceMessage(deviceName));
    if (! imagesPresent)
        return vfailWith(message, code, vgetMessage(68) + deviceName + "\n");
    loadedDevices.add(physicalDevice);
    if (load(*physicalDevice))
        return true;
    return vfailWith(message, code, vgetMessage(refusalMessageID) + deviceName + "\n");
}
} // namespace

bool VloadTouchPanelToDevice(const juce::String& deviceName, VDiscoveredDevice* physicalDevice,
                             VCastorinPanelConfig* configuration, VCastorinPanelImageConfig* images,
                             juce::Array<VDiscoveredDevice*>& loadedDevices, int32_t& code, juce::String& message)
{
    return vloadPanel(
        deviceName, physicalDevice, VDiscoveredDevice::Kind::castorinTouch,
        configuration != nullptr && images != nullptr, 75, loadedDevices, code, message, [&](VDiscoveredDevice& panel) {
            configuration->VgenerateHash();
            return panel.VloadDevicePanelConfig(configuration, images, deviceName);
        });
}

bool VloadPCPanelToDevice(const juce::String& deviceName, VDiscoveredDevice* physicalDevice,
                          VCastorinPanelConfig* configuration, VCastorinPanelImageConfig* images,
                          juce::Array<VDiscoveredDevice*>& loadedDevices, int32_t& code, juce::String& message)
{
    return vloadPanel(
        deviceName, physicalDevice, VDiscoveredDevice::Kind::castorinPC, configuration != nullptr && images != nullptr,
        75, loadedDevices, code, message, [&](VDiscoveredDevice& panel) {
            configuration->VgenerateHash();
            return panel.VloadDevicePanelConfig(configuration, images, deviceName);
        });
}

bool VloadMiniPanelToDevice(const juce::String& deviceName, VDiscoveredDevice* physicalDevice,
                            VCastorinMiniPanelConfig* configuration, VDSPCastorinSchematic* panelSchematic,
                            juce::Array<VDiscoveredDevice*>& loadedDevices, int32_t& code, juce::String& message)
{
    return vloadPanel(
        deviceName, physicalDevice, VDiscoveredDevice::Kind::castorinMini,
        configuration != nullptr && panelSchematic != nullptr, 67, loadedDevices, code, message,
        [&](VDiscoveredDevice& panel) {
            configuration->VgenerateHash();
            return panel.VloadDeviceMiniPanelConfig(configuration, panelSchematic, deviceName);
        });
}

bool VloadTenoroControlPanelToDevice(const juce::String& deviceName, VDiscoveredDevice* physicalDevice,
                                     VCastorinPanelConfig* configuration,
                                     juce::Array<VDiscoveredDevice*>& loadedDevices, int32_t& code,
                                     juce::String& message)
{
    return vloadPanel(
        deviceName, physicalDevice, VDiscoveredDevice::Kind::tenoroControl, configuration != nullptr, 75, loadedDevices,
        code, message, [&](VDiscoveredDevice& panel) {
            configuration->VgenerateHash();
            return panel.VloadDevicePanelConfig(configuration, nullptr, deviceName);
        });
}

void vretargetPanelPages(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                         const VDeviceAttributeListMap& attributeLists, const VBaseContainer& device)
{
    int32_t code = 0;
    juce::String message;
    VretargetPanelPageControls(deviceIDs, dspDeviceIDs, attributeLists, device, code, message);
}

// --- re-targeting the pages' controls -------------------------------------------------------------------------

bool VretargetPanelPageControls(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                const VDeviceAttributeListMap& attributeLists, const VBaseContainer& children,
                                int32_t& code, juce::String& message)
{
    int32_t index = 0;
    while (auto* child = children.VgetNextChild(index))
        if (auto* page = dynamic_cast<VControlPanelContainer*>(child))
            if (! page->VupdateControlParameterTargets(deviceIDs, dspDeviceIDs, attributeLists, code, message))
                return false;
    return true;
}
