#include "core/definitions/VDeviceDefinitionFields.h"

#include "core/definitions/VDefinitionAttributes.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VDeviceModelDefinition.h"
#include "core/log/VDebugLog.h"
#include "core/util/VAttributeIndex.h"
#include "core/util/VXmlAttributes.h"

namespace
{
const juce::Identifier supportFwtypeName { "SUPPORT_FWTYPE" };
const juce::Identifier physicalModelName { "PHYSICAL_MODEL" };
const juce::Identifier bootIdName { "BOOT_ID" };
const juce::Identifier childContainerTemplateName { "CHILD_CONTAINER_TEMPLATE" };
const juce::Identifier numInName { "NUM_IN" };
const juce::Identifier numOutName { "NUM_OUT" };
const juce::Identifier numNetInName { "NUM_NET_IN" };
const juce::Identifier numNetOutName { "NUM_NET_OUT" };
const juce::Identifier numLogInName { "NUM_LOG_IN" };
const juce::Identifier numLogOutName { "NUM_LOG_OUT" };
const juce::Identifier maxHwChnlName { "MAX_HW_CHNL" };
const juce::Identifier hwPanelNameName { "HW_PANEL_NAME" };
const juce::Identifier maxSysChnlName { "MAX_SYS_CHNL" };
const juce::Identifier sysPanelNameName { "SYS_PANEL_NAME" };
const juce::Identifier maxCpuChnlName { "MAX_CPU_CHNL" };
const juce::Identifier cpuPanelNameName { "CPU_PANEL_NAME" };
const juce::Identifier onlineCheckSchematicName { "ONLINE_CHECK_SCHEMATIC" };
const juce::Identifier onlineCheckMiniName { "ONLINE_CHECK_MINI" };
const juce::Identifier onlineCheckTouchName { "ONLINE_CHECK_TOUCH" };
const juce::Identifier onlineCheckClockName { "ONLINE_CHECK_CLOCK" };
const juce::Identifier deviceNeedInitializationName { "DEVICE_NEED_INITIALIZATION" };
const juce::Identifier danteName { "DANTE" };
const juce::Identifier fixedArchitectureName { "FIXED_ARCHITECTURE" };
const juce::Identifier deviceChildDragTypeName { "DEVICE_CHILD_DRAG_TYPE" };
const juce::Identifier modelBaseNameName { "MODEL_BASE_NAME" };
const juce::Identifier hideMipsName { "HIDE_MIPS" };
const juce::Identifier supportClearAllUserDataName { "SUPPORT_CLEAR_ALL_USER_DATA" };
const juce::Identifier supportExportDesignName { "SUPPORT_EXPORT_DESIGN" };
const juce::Identifier supportImportDesignName { "SUPPORT_IMPORT_DESIGN" };
const juce::Identifier supportFlashName { "SUPPORT_FLASH" };
const juce::Identifier supportMuteName { "SUPPORT_MUTE" };
const juce::Identifier supportFwupgradeName { "SUPPORT_FWUPGRADE" };
const juce::Identifier supportSetNetworkName { "SUPPORT_SET_NETWORK" };
const juce::Identifier supportNetworkTestName { "SUPPORT_NETWORK_TEST" };
const juce::Identifier supportSetNameName { "SUPPORT_SET_NAME" };
const juce::Identifier supportPasswordName { "SUPPORT_PASSWORD" };
const juce::Identifier supportRemoteResetName { "SUPPORT_REMOTE_RESET" };
const juce::Identifier supportConfigMappingName { "SUPPORT_CONFIG_MAPPING" };
const juce::Identifier supportControlMappingName { "SUPPORT_CONTROL_MAPPING" };
const juce::Identifier controlProtocolName { "CONTROL_PROTOCOL" };

int32_t vreadFirmwareType(const VAttributeIndex& attributes)
{
    const auto text = attributes.VgetText(supportFwtypeName);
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

void VDeviceDefinitionFields::vreadDeviceFields(const VAttributeIndex& attributes,
                                                const juce::Identifier& tenoroControlAttribute)
{
    physicalModel = attributes.VgetText(physicalModelName);
    bootID = vparseBootID(attributes.VgetText(bootIdName));
    childContainerTemplate = attributes.VgetText(childContainerTemplateName);
    numIn = attributes.VgetInt16(numInName);
    numOut = attributes.VgetInt16(numOutName);
    numNetIn = attributes.VgetInt16(numNetInName);
    numNetOut = attributes.VgetInt16(numNetOutName);
    numLogIn = attributes.VgetInt16(numLogInName);
    numLogOut = attributes.VgetInt16(numLogOutName);
    maxHWChannel = attributes.VgetInt16(maxHwChnlName);
    hwPanelName = attributes.VgetText(hwPanelNameName);
    maxSysChannel = attributes.VgetInt16(maxSysChnlName);
    sysPanelName = attributes.VgetText(sysPanelNameName);
    maxCPUChannel = attributes.VgetInt16(maxCpuChnlName);
    cpuPanelName = attributes.VgetText(cpuPanelNameName);
    onlineCheckSchematic = attributes.VisTrue(onlineCheckSchematicName);
    onlineCheckMini = attributes.VisTrue(onlineCheckMiniName);
    onlineCheckTouch = attributes.VisTrue(onlineCheckTouchName);
    onlineCheckClock = attributes.VisTrue(onlineCheckClockName);
    deviceNeedInitialization = attributes.VisTrue(deviceNeedInitializationName);
    dante = attributes.VisTrue(danteName);
    fixedArchitecture = attributes.VisTrue(fixedArchitectureName);
    deviceChildDragType = attributes.VgetText(deviceChildDragTypeName);
    modelBaseName = attributes.VgetText(modelBaseNameName);
    hideMIPS = attributes.VisTrue(hideMipsName);
    supportClearAllUserData = attributes.VisTrue(supportClearAllUserDataName);
    supportExportDesign = attributes.VisTrue(supportExportDesignName);
    supportImportDesign = attributes.VisTrue(supportImportDesignName);
    supportFlash = attributes.VisTrue(supportFlashName);
    supportMute = attributes.VisTrue(supportMuteName);
    supportFWUpgrade = attributes.VisTrue(supportFwupgradeName);
    supportSetNetwork = attributes.VisTrue(supportSetNetworkName);
    supportNetworkTest = attributes.VisTrue(supportNetworkTestName);
    supportSetName = attributes.VisTrue(supportSetNameName);
    supportPassword = attributes.VisTrue(supportPasswordName);
    supportRemoteReset = attributes.VisTrue(supportRemoteResetName);
    tenoroControl = attributes.VisTrue(tenoroControlAttribute);
    supportFWType = vreadFirmwareType(attributes);
    supportConfigMapping = attributes.VisTrue(supportConfigMappingName);
    supportControlMapping = attributes.VisTrue(supportControlMappingName);
    controlProtocol = attributes.VgetInteger(controlProtocolName, noControlProtocol);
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
