#include "core/definitions/VDeviceDefinitionFields.h"

#include "core/definitions/VDefinitionAttributes.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VDeviceModelDefinition.h"
#include "core/log/VDebugLog.h"
#include "core/util/VXmlAttributes.h"

namespace
{
int32_t vreadFirmwareType(const juce::XmlElement& element)
{
    const auto text = vreadTextAttribute(element, "SUPPORT_FWTYPE");
    if (text == "Castorin_img")
        return VDeviceDefinitionFields::firmwareCastorinImage;
    if (text == "Castorin_zip")
        return VDeviceDefinitionFields::firmwareCastorinZip;
    if (text == "Android_zip")
        return VDeviceDefinitionFields::firmwareAndroidZip;
    return VDeviceDefinitionFields::firmwareNone;
}
} // namespace

int32_t VDeviceDefinitionFields::VgetNetworkViewGUIObjectID() const noexcept
{
    return deviceModel != nullptr ? deviceModel->VgetNetworkViewGUIObjectID() : 410000;
}

void VDeviceDefinitionFields::vreadDeviceFields(const juce::XmlElement& element,
                                                juce::StringRef tenoroControlAttribute)
{
    physicalModel = vreadTextAttribute(element, "PHYSICAL_MODEL");
    bootID = vparseBootID(vreadTextAttribute(element, "BOOT_ID"));
    childContainerTemplate = vreadTextAttribute(element, "CHILD_CONTAINER_TEMPLATE");
    numIn = vreadInt16Attribute(element, "NUM_IN");
    numOut = vreadInt16Attribute(element, "NUM_OUT");
    numNetIn = vreadInt16Attribute(element, "NUM_NET_IN");
    numNetOut = vreadInt16Attribute(element, "NUM_NET_OUT");
    numLogIn = vreadInt16Attribute(element, "NUM_LOG_IN");
    numLogOut = vreadInt16Attribute(element, "NUM_LOG_OUT");
    maxHWChannel = vreadInt16Attribute(element, "MAX_HW_CHNL");
    hwPanelName = vreadTextAttribute(element, "HW_PANEL_NAME");
    maxSysChannel = vreadInt16Attribute(element, "MAX_SYS_CHNL");
    sysPanelName = vreadTextAttribute(element, "SYS_PANEL_NAME");
    maxCPUChannel = vreadInt16Attribute(element, "MAX_CPU_CHNL");
    cpuPanelName = vreadTextAttribute(element, "CPU_PANEL_NAME");
    onlineCheckSchematic = vreadFlagAttribute(element, "ONLINE_CHECK_SCHEMATIC");
    onlineCheckMini = vreadFlagAttribute(element, "ONLINE_CHECK_MINI");
    onlineCheckTouch = vreadFlagAttribute(element, "ONLINE_CHECK_TOUCH");
    onlineCheckClock = vreadFlagAttribute(element, "ONLINE_CHECK_CLOCK");
    deviceNeedInitialization = vreadFlagAttribute(element, "DEVICE_NEED_INITIALIZATION");
    dante = vreadFlagAttribute(element, "DANTE");
    fixedArchitecture = vreadFlagAttribute(element, "FIXED_ARCHITECTURE");
    deviceChildDragType = vreadTextAttribute(element, "DEVICE_CHILD_DRAG_TYPE");
    modelBaseName = vreadTextAttribute(element, "MODEL_BASE_NAME");
    hideMIPS = vreadFlagAttribute(element, "HIDE_MIPS");
    supportClearAllUserData = vreadFlagAttribute(element, "SUPPORT_CLEAR_ALL_USER_DATA");
    supportExportDesign = vreadFlagAttribute(element, "SUPPORT_EXPORT_DESIGN");
    supportImportDesign = vreadFlagAttribute(element, "SUPPORT_IMPORT_DESIGN");
    supportFlash = vreadFlagAttribute(element, "SUPPORT_FLASH");
    supportMute = vreadFlagAttribute(element, "SUPPORT_MUTE");
    supportFWUpgrade = vreadFlagAttribute(element, "SUPPORT_FWUPGRADE");
    supportSetNetwork = vreadFlagAttribute(element, "SUPPORT_SET_NETWORK");
    supportNetworkTest = vreadFlagAttribute(element, "SUPPORT_NETWORK_TEST");
    supportSetName = vreadFlagAttribute(element, "SUPPORT_SET_NAME");
    supportPassword = vreadFlagAttribute(element, "SUPPORT_PASSWORD");
    supportRemoteReset = vreadFlagAttribute(element, "SUPPORT_REMOTE_RESET");
    tenoroControl = vreadFlagAttribute(element, tenoroControlAttribute);
    supportFWType = vreadFirmwareType(element);
    supportConfigMapping = vreadFlagAttribute(element, "SUPPORT_CONFIG_MAPPING");
    supportControlMapping = vreadFlagAttribute(element, "SUPPORT_CONTROL_MAPPING");
    controlProtocol = vreadIntAttribute(element, "CONTROL_PROTOCOL", noControlProtocol);
}

void VDeviceDefinitionFields::vlookUpDeviceModel(int32_t definitionID, const char* readerName)
{
    deviceModel = nullptr;
    if (bootID == 0)
        return;

    deviceModel = VDefinitionLibraryManager::VgetInstance().VgetDeviceModelDefinitionByBootID(
        static_cast<int16_t>(bootID));
    if (deviceModel == nullptr)
    {
        VDEBUG_LOG(error, juce::String(readerName) + "->VloadXML: cannot locate BootID for device= "
                          + juce::String(definitionID) + " ID=" + juce::String(bootID));
    }
}
