#pragma once

#include <cstdint>

// Every class that the object factory can build, one enumerator per class and named exactly like it. The
// factory's type table maps type ids to these; a subsystem registers one creator per enumerator of the
// classes it owns (VObjectFactory::VregisterCreator). The list is complete from the start, so that a class of
// a later subsystem is already known by name: until its subsystem registers its creator, the factory refuses
// its ids like unknown ones.
#define TENORO_OBJECT_CLASSES(X)                                                                             \
    /* DSP schematic modules */                                                                            \
    X(VDSPCompilableComponent) X(VDSPAudioIOModuleComponent) X(VDSPNetworkIOModuleComponent)                 \
    X(VDSPLogicIOModuleComponent)                                                                          \
    /* system view, presets, base points and links */                                                     \
    X(VSystemComponent) X(VDrawingLabelComponent) X(VDrawingRectangleComponent) X(VDrawingImageComponent)    \
    X(VDrawingLineComponent) X(VDrawingEllipseComponent) X(VProjectPresetContainer) X(VProjectPreset)        \
    X(VIO) X(VDSPIO) X(VSystemIO) X(VLink) X(VDSPLink) X(VSystemLink)                                        \
    /* connection points, by point type 0 to 13 */                                                        \
    X(VDSPLocalAudioIO) X(VDSPLocalLogicIO) X(VSystemNetworkAudioIO) X(VSystemNetworkLogicIO)                \
    X(VSystemAudioIO) X(VSystemLogicIO) X(VDSPLocalControlIO) X(VSystemNetworkControlIO) X(VSystemControlIO) \
    X(VSystemEthernetIO) X(VSystemRS232IO) X(VSystemRS485IO) X(VSystemPotIO) X(VSystemDanteConnectionDetailIO) \
    /* links, by point type 0 to 13 */                                                                    \
    X(VDSPLocalAudioLink) X(VDSPLocalLogicLink) X(VSystemNetworkAudioLink) X(VSystemNetworkLogicLink)        \
    X(VSystemAudioLink) X(VSystemLogicLink) X(VDSPLocalControlLink) X(VSystemNetworkControlLink)             \
    X(VSystemControlLink) X(VSystemEthernetLink) X(VSystemRS232Link) X(VSystemRS485Link) X(VSystemPotLink)   \
    X(VSystemDanteConnectionDetailLink)                                                                    \
    /* panel controls and drawings */                                                                     \
    X(VControlDialComponent) X(VControlMeterComponent) X(VControlButtonComponent) X(VControlLedComponent)    \
    X(VControlGraphComponent) X(VControlPresetButtonComponent) X(VControlPresetUpdateComponent)             \
    X(VDrawingPageButtonComponent) X(VDrawingWebBrowserComponent) X(VControlMiniButtonComponent)            \
    X(VControlMiniDialComponent) X(VControlTextBoxComponent)                                               \
    /* containers, editors and other document objects */                                                  \
    X(VProjectContainer) X(VControlPanelPCContainer) X(VControlPanelMiniContainer) X(VSchematicContainer)    \
    X(VControlPanelTouchContainer) X(VControlPanelWebContainer) X(VTenoroControlPanelContainer)             \
    X(VExpandableControlPanelContainer) X(VControlDisplay) X(VProjectEditor) X(VSchematicEditor)            \
    X(VControlPanelEditor) X(VMiniControlPanelEditor) X(VDSPModulePreset) X(VDSP3rdPartyControlList)        \
    X(VComponentEditingAttributes) X(VContainerEditingAttributes) X(VDSPComponentEditingAttributes)         \
    X(VDeviceIOCard)                                                                                       \
    /* project devices */                                                                                 \
    X(VCasConsoleDevice) X(VCastorinDSPDevice) X(VCastorinMiniDevice) X(VCastorinTouchDevice)                \
    X(VCastorinPCDevice) X(VCastorinSMDevice) X(VDanteDevice) X(VTenoroDSPDevice) X(VTenoroControlDevice)    \
    X(V3rdPartyDevice) X(VGenericDevice) X(VDanteConnectionDetailDevice)                                    \
    /* device proxies and DSP parameter proxies */                                                        \
    X(VDeviceProxy) X(VCastorinDeviceProxy) X(VCastorinDSPDeviceProxy) X(VCastorinMiniDeviceProxy)           \
    X(VCastorinTouchDeviceProxy) X(VCastorinPCDeviceProxy) X(VDanteDeviceProxy) X(VTenoroDSPDeviceProxy)     \
    X(VCastorinSMDeviceProxy) X(VTenoroControlDeviceProxy) X(VIP232DeviceProxy) X(VDSPCastorinProxy)        \
    X(VDSP3rdPartyProxy) X(VDSPGenericProxy)                                                               \
    /* physical devices */                                                                                \
    X(VPhysicalDevice) X(VCastorinPhysicalDevice) X(VCastorinDSPPhysicalDevice) X(VCastorinMiniPhysicalDevice) \
    X(VCastorinTouchPhysicalDevice) X(VCastorinPCPhysicalDevice) X(VDantePhysicalDevice)                    \
    X(VTenoroDSPPhysicalDevice) X(VTenoroControlPhysicalDevice) X(VIP232PhysicalDevice)                     \
    /* project-view device blocks */                                                                      \
    X(VDeviceGUIComponent) X(VCastorinDeviceGUIComponent) X(VCastorinDSPDeviceGUIComponent)                 \
    X(VCastorinMiniDeviceGUIComponent) X(VCastorinTouchDeviceGUIComponent) X(VCastorinPCDeviceGUIComponent) \
    X(VCastorinSMDeviceGUIComponent) X(VDanteDeviceGUIComponent) X(VTenoroDSPDeviceGUIComponent)            \
    X(VTenoroControlDeviceGUIComponent) X(V3rdPartyDeviceGUIComponent) X(VIP232DeviceGUIComponent)          \
    X(VGenericDeviceGUIComponent)                                                                          \
    /* network-view cards */                                                                              \
    X(VNVDeviceGUIComponent) X(VNVCastorinDeviceGUIComponent) X(VNVCastorinDSPDeviceGUIComponent)           \
    X(VNVCastorinMiniDeviceGUIComponent) X(VNVCastorinTouchDeviceGUIComponent)                              \
    X(VNVCastorinPCDeviceGUIComponent) X(VNVCastorinSMDeviceGUIComponent) X(VNVDanteDeviceGUIComponent)     \
    X(VNVTenoroDSPDeviceGUIComponent) X(VNVTenoroControlDeviceGUIComponent) X(VNVIP232DeviceGUIComponent)   \
    /* Dante-view tiles */                                                                                \
    X(VDVDanteOverviewGUIComponent) X(VDVDanteDetailGUIComponent) X(VDVDanteHorTransmitterGUIComponent)     \
    X(VDVDanteVerReceiverGUIComponent)                                                                     \
    /* schematic views */                                                                                 \
    X(VGUIDSPModuleComponent) X(VGUIDSPIOModuleComponent) X(VGUIIO) X(VGUIDSPIO) X(VGUIDSPLocalAudioIO)      \
    X(VGUIDSPLocalLogicIO) X(VGUIDSPLocalControlIO) X(VGUILink) X(VGUIDSPLink) X(VGUIDSPLocalAudioLink)      \
    X(VGUIDSPLocalLogicLink) X(VGUIDSPLocalControlLink)                                                    \
    /* system-view views */                                                                               \
    X(VGUISystemComponent) X(VGUISystemIO) X(VGUISystemAudioIO) X(VGUISystemLogicIO) X(VGUISystemControlIO)  \
    X(VGUISystemNetworkAudioIO) X(VGUISystemNetworkLogicIO) X(VGUISystemNetworkControlIO)                   \
    X(VGUISystemRS232IO) X(VGUISystemRS485IO) X(VGUISystemPotIO) X(VGUISystemEthernetIO)                    \
    X(VGUISystemDanteConnectionDetailIO) X(VGUISystemLink) X(VGUISystemAudioLink) X(VGUISystemLogicLink)    \
    X(VGUISystemControlLink) X(VGUISystemNetworkAudioLink) X(VGUISystemNetworkLogicLink)                    \
    X(VGUISystemNetworkControlLink) X(VGUISystemRS232Link) X(VGUISystemRS485Link) X(VGUISystemPotLink)      \
    X(VGUISystemEthernetLink) X(VGUISystemDanteConnectionDetailLink)                                       \
    /* panel views */                                                                                     \
    X(VGUIControlDialComponent) X(VGUIControlMeterComponent) X(VGUIControlButtonComponent)                  \
    X(VGUIDrawingLabelComponent) X(VGUIDrawingImageComponent) X(VGUIControlLedComponent)                    \
    X(VGUIDrawingPageButtonComponent) X(VGUIControlPresetButtonComponent) X(VGUIControlGraphComponent)      \
    X(VGUIControlPresetUpdateComponent) X(VGUIDrawingRectangleComponent) X(VGUIControlMiniButtonComponent)  \
    X(VGUIControlMiniDialComponent) X(VGUIDrawingLineComponent) X(VGUIDrawingEllipseComponent)              \
    X(VGUIDrawingWebBrowserComponent) X(VGUIControlTextBoxComponent)

/** The classes the object factory builds. */
enum class VObjectClass : int32_t
{
#define TENORO_OBJECT_CLASS_ENUMERATOR(name) name,
    TENORO_OBJECT_CLASSES(TENORO_OBJECT_CLASS_ENUMERATOR)
#undef TENORO_OBJECT_CLASS_ENUMERATOR
};

/** The number of enumerators of VObjectClass. */
inline constexpr int32_t vobjectClassCount = 0
#define TENORO_OBJECT_CLASS_COUNT(name) +1
    TENORO_OBJECT_CLASSES(TENORO_OBJECT_CLASS_COUNT)
#undef TENORO_OBJECT_CLASS_COUNT
    ;

/** The class's name as written in the code ("VProjectContainer"); "" for a value outside the enumeration. */
const char* vgetObjectClassName(VObjectClass objectClass) noexcept;
