#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class VAttributeIndex;

class VDeviceModelDefinition;

/** The device part that the legacy (Castorin) and the current (Tenoro) device definitions share: the physical
    model, the boot id and the device model it selects, the template of a new device's child document, the
    I/O counts, the hardware, system and CPU module channels and panels, what going ONLINE checks, and the
    feature flags. Both definition classes inherit it beside their definition base and read it with
    vreadDeviceFields. Read-only after loading. */
class VDeviceDefinitionFields
{
public:
    /** SUPPORT_FWTYPE codes. */
    enum FirmwareType : int32_t
    {
        firmwareNone = 0,
        firmwareCastorinImage = 1, // "Castorin_img"
        firmwareCastorinZip = 2,   // "Castorin_zip"
        firmwareAndroidZip = 3     // "Android_zip"
    };

    /** CONTROL_PROTOCOL when the device is driven by no generic protocol. */
    static constexpr int32_t noControlProtocol = 9999999;

    const juce::String& VgetPhysicalModel() const noexcept { return physicalModel; }
    uint16_t VgetBootID() const noexcept { return bootID; }
    const juce::String& VgetChildContainerTemplate() const noexcept { return childContainerTemplate; }
    int16_t VgetNumIn() const noexcept { return numIn; }
    int16_t VgetNumOut() const noexcept { return numOut; }
    int16_t VgetNumNetIn() const noexcept { return numNetIn; }
    int16_t VgetNumNetOut() const noexcept { return numNetOut; }
    int16_t VgetNumLogIn() const noexcept { return numLogIn; }
    int16_t VgetNumLogOut() const noexcept { return numLogOut; }
    int16_t VgetMaxHWChannel() const noexcept { return maxHWChannel; }
    const juce::String& VgetHWPanelName() const noexcept { return hwPanelName; }
    int16_t VgetMaxSysChannel() const noexcept { return maxSysChannel; }
    const juce::String& VgetSysPanelName() const noexcept { return sysPanelName; }
    int16_t VgetMaxCPUChannel() const noexcept { return maxCPUChannel; }
    const juce::String& VgetCPUPanelName() const noexcept { return cpuPanelName; }
    bool VisOnlineCheckSchematic() const noexcept { return onlineCheckSchematic; }
    bool VisOnlineCheckMini() const noexcept { return onlineCheckMini; }
    bool VisOnlineCheckTouch() const noexcept { return onlineCheckTouch; }
    bool VisOnlineCheckClock() const noexcept { return onlineCheckClock; }
    bool VisDeviceNeedInitialization() const noexcept { return deviceNeedInitialization; }
    bool VisDante() const noexcept { return dante; }
    bool VisFixedArchitecture() const noexcept { return fixedArchitecture; }
    const juce::String& VgetDeviceChildDragType() const noexcept { return deviceChildDragType; }
    const juce::String& VgetModelBaseName() const noexcept { return modelBaseName; }
    bool VisHideMIPS() const noexcept { return hideMIPS; }
    bool VisSupportClearAllUserData() const noexcept { return supportClearAllUserData; }
    bool VisSupportExportDesign() const noexcept { return supportExportDesign; }
    bool VisSupportImportDesign() const noexcept { return supportImportDesign; }
    bool VisSupportFlash() const noexcept { return supportFlash; }
    bool VisSupportMute() const noexcept { return supportMute; }
    bool VisSupportFWUpgrade() const noexcept { return supportFWUpgrade; }
    bool VisSupportSetNetwork() const noexcept { return supportSetNetwork; }
    bool VisSupportNetworkTest() const noexcept { return supportNetworkTest; }
    bool VisSupportSetName() const noexcept { return supportSetName; }
    bool VisSupportPassword() const noexcept { return supportPassword; }
    bool VisSupportRemoteReset() const noexcept { return supportRemoteReset; }
    /** The device's panels accept control elements (TENORO_CONTROL on legacy definitions,
        SUPPORT_TENORO_CONTROL_ELEMENT on current ones). */
    bool VisTenoroControl() const noexcept { return tenoroControl; }
    int32_t VgetSupportFWType() const noexcept { return supportFWType; }
    bool VisSupportConfigMapping() const noexcept { return supportConfigMapping; }
    bool VisSupportControlMapping() const noexcept { return supportControlMapping; }
    /** The ID of the generic protocol definition that drives the device; noControlProtocol when absent. */
    int32_t VgetControlProtocol() const noexcept { return controlProtocol; }

    /** The device model found through BOOT_ID, or null (no BOOT_ID, or none with it). */
    const VDeviceModelDefinition* VgetDeviceModelDefinition() const noexcept { return deviceModel; }

    /** The device model's NV_GUI_COMPONENT; 410000, the generic network-view card, without a device model. */
    int32_t VgetNetworkViewGUIObjectID() const noexcept;

protected:
    VDeviceDefinitionFields() = default;
    ~VDeviceDefinitionFields() = default;

    /** Reads the shared device part; tenoroControlAttribute names the attribute of the control-element flag. */
    void vreadDeviceFields(const VAttributeIndex& attributes, const juce::Identifier& tenoroControlAttribute);

    /** Finds the device model by BOOT_ID when it is not 0 (the device model library is loaded first); when
        there is none, forms the diagnostic of the reading class (readerName) and leaves the model empty. */
    void vlookUpDeviceModel(int32_t definitionID, const char* readerName);

private:
    juce::String physicalModel;
    uint16_t bootID = 0;
    juce::String childContainerTemplate;
    int16_t numIn = 0;
    int16_t numOut = 0;
    int16_t numNetIn = 0;
    int16_t numNetOut = 0;
    int16_t numLogIn = 0;
    int16_t numLogOut = 0;
    int16_t maxHWChannel = 0;
    juce::String hwPanelName;
    int16_t maxSysChannel = 0;
    juce::String sysPanelName;
    int16_t maxCPUChannel = 0;
    juce::String cpuPanelName;
    bool onlineCheckSchematic = false;
    bool onlineCheckMini = false;
    bool onlineCheckTouch = false;
    bool onlineCheckClock = false;
    bool deviceNeedInitialization = false;
    bool dante = false;
    bool fixedArchitecture = false;
    juce::String deviceChildDragType;
    juce::String modelBaseName;
    bool hideMIPS = false;
    bool supportClearAllUserData = false;
    bool supportExportDesign = false;
    bool supportImportDesign = false;
    bool supportFlash = false;
    bool supportMute = false;
    bool supportFWUpgrade = false;
    bool supportSetNetwork = false;
    bool supportNetworkTest = false;
    bool supportSetName = false;
    bool supportPassword = false;
    bool supportRemoteReset = false;
    bool tenoroControl = false;
    int32_t supportFWType = firmwareNone;
    bool supportConfigMapping = false;
    bool supportControlMapping = false;
    int32_t controlProtocol = noControlProtocol;
    const VDeviceModelDefinition* deviceModel = nullptr;

    JUCE_DECLARE_NON_COPYABLE(VDeviceDefinitionFields)
};
