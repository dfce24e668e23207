#pragma once

#include <cstdint>

/** The rows of the property sheet, 0 to 129. A row id is also the entry id of the property set: every object
    that fills or applies a property names it by this number, so the numbering is shared by the whole console.
    Several rows share a label; the section they stand in tells them apart. */
enum VPropertyID : int32_t
{
    vpropertyCompID = 0,
    vpropertyName = 1,
    vpropertyObjectType = 2,
    vpropertyX = 3,
    vpropertyY = 4,
    vpropertyWidth = 5,
    vpropertyHeight = 6,
    vpropertyCompColour = 7,
    vpropertyBorderColour = 8,
    vpropertyTextColour = 9,
    vpropertyInputChannels = 10,   // "# of Input"
    vpropertyOutputChannels = 11,  // "# of Output"
    vpropertyBandCount = 12,
    vpropertyDeviceName = 13,
    vpropertyModuleName = 14,
    vpropertyParameterName = 15,
    vpropertyModuleType = 16,
    vpropertyChannelID = 17,
    vpropertyAuxID = 18,
    vpropertyControlList = 19,
    vpropertyManufacturer = 20,
    vpropertyScreenName = 21,
    vpropertyFontSize = 22,
    vpropertyTargetValue = 23,
    vpropertyUIMaxValue = 24,
    vpropertyUIMinValue = 25,
    vpropertyUIStepSize = 26,
    vpropertyControlValue = 27,
    vpropertyLEDThreshold = 28,
    vpropertyLEDColour = 29,
    vpropertyImageFileName = 30,
    vpropertyInvert = 31,
    vpropertyLabelText = 32,
    vpropertyCableID = 33,
    vpropertySourceLabel = 34,
    vpropertyDestinationLabel = 35,
    vpropertyLinkPropagateLabel = 36, // "Propagate Label" of a link
    vpropertyCableType = 37,
    vpropertyCableLength = 38,
    vpropertyCableDescription = 39,
    vpropertyModel = 40,
    vpropertyActivatePreset = 41,
    vpropertyRecurringType = 42,
    vpropertyStartDate = 43,
    vpropertyTime = 44,
    vpropertyEndDate = 45,
    vpropertyContainerSize = 46,
    vpropertyCapability = 47,
    vpropertyContainerWidth = 48,
    vpropertyContainerHeight = 49,
    vpropertyMIPsUsage = 50,       // the device's resource usage, 50 to 53
    vpropertyDataMemoryUsage = 51,
    vpropertyProgramMemoryUsage = 52,
    vpropertyExternalMemoryUsage = 53,
    vpropertyModuleMIPsUsage = 54, // one module's share, 54 to 57
    vpropertyModuleDataMemoryUsage = 55,
    vpropertyModuleProgramMemoryUsage = 56,
    vpropertyModuleExternalMemoryUsage = 57,
    vpropertyPassword = 58,
    vpropertyLineThickness = 59,
    vpropertyFillArea = 60,
    vpropertyPointLabel = 61,
    vpropertyPointPropagateLabel = 62, // "Propagate Label" of an output point
    vpropertyLEDCount = 63,
    vpropertyMeterLEDColour = 64,
    vpropertyOnLabel = 65,
    vpropertyOffLabel = 66,
    vpropertyOnImageName = 67,
    vpropertyOffImageName = 68,
    vpropertyButtonLabel = 69,
    vpropertyButtonImageName = 70,
    vpropertyPageButtonType = 71,
    vpropertyDialType = 72,
    vpropertyMeterType = 73,
    vpropertyButtonType = 74,
    vpropertyLineType = 75,
    vpropertyMaxValueDisplay = 76,
    vpropertyMinValueDisplay = 77,
    vpropertyOptionValueDisplay = 78,
    vpropertyEthernetPorts = 79,   // the port and channel counts of a device, 79 to 94
    vpropertyRS232Ports = 80,
    vpropertyRS485Ports = 81,
    vpropertyPOTPorts = 82,
    vpropertyAnalogAudioInputs = 83,
    vpropertyAnalogAudioOutputs = 84,
    vpropertyLogicInputs = 85,
    vpropertyLogicOutputs = 86,
    vpropertyControlInputs = 87,
    vpropertyControlOutputs = 88,
    vpropertyDanteAudioInputs = 89,
    vpropertyDanteAudioOutputs = 90,
    vpropertyNetworkLogicInputs = 91,
    vpropertyNetworkLogicOutputs = 92,
    vpropertyNetworkControlInputs = 93,
    vpropertyNetworkControlOutputs = 94,
    vpropertyFirstCardSlot = 95,   // "Card Slot 1" to "Card Slot 8": 95 to 102
    vpropertyLastCardSlot = 102,
    vpropertyDeviceIP = 103,
    vpropertyPort = 104,
    vpropertyProtocol = 105,
    vpropertyKeepConnected = 106,
    vpropertyPeriodicRead = 107,
    vpropertyDecimalCount = 108,
    vpropertyDisplayUnit = 109,
    vpropertyDetailConfig = 110,
    vpropertyHomeURL = 111,
    vpropertyShowMenuBar = 112,
    vpropertyBackButton = 113,
    vpropertyForwardButton = 114,
    vpropertyReloadButton = 115,
    vpropertyAutoLogout = 116,
    vpropertyTimeoutLogout = 117,
    vpropertyBackgroundColour = 118,
    vpropertyBackgroundImage = 119,
    vpropertyDocumentTitle = 120,
    vpropertyDocumentNumber = 121,
    vpropertyDocumentDate = 122,
    vpropertyDocumentDetails = 123,
    vpropertyControlName = 124,
    vpropertyNetworkDelay = 125,
    vpropertyNonControllable = 126,
    vpropertyDanteOptionCard = 127,
    vpropertyParameterDescription = 128,
    vpropertyDisableTextInput = 129
};

/** The number of rows of the property sheet. */
inline constexpr int32_t vpropertyRowCount = 130;

/** The titled sections of the property sheet, 0 to 35, shown in this order; each row belongs to one. */
enum VPropertySectionID : int32_t
{
    vsectionComponent = 0,
    vsectionManufacturer = 1,
    vsectionPosition = 2,
    vsectionAppearance = 3,
    vsectionInputOutput = 4,
    vsectionFrequencyBands = 5,
    vsectionDeviceConnectivity = 6,
    vsectionDeviceInputConnection = 7,
    vsectionDeviceOutputConnection = 8,
    vsectionDeviceIOCards = 9,
    vsectionControlAppearance = 10,
    vsectionLabel = 11,
    vsectionControlButton = 12,
    vsectionLEDInformation = 13,
    vsectionControlMeter = 14,
    vsectionIndicatorStatus = 15,
    vsectionComponentRange = 16,
    vsectionIOPoint = 17,
    vsectionLinkInformation = 18,
    vsectionCableInformation = 19,
    vsectionModuleResourceUsage = 20,
    vsectionResourceUsage = 21,
    vsectionContainerInformation = 22,
    vsectionPanelPassword = 23,
    vsectionControlParameters = 24,
    vsectionMeterTarget = 25,
    vsectionSystemSchedule = 26,
    vsectionControlScreenName = 27,
    vsectionObjectImage = 28,
    vsectionDrawingElements = 29,
    vsectionThirdPartyDevice = 30,
    vsectionWebBrowser = 31,
    vsectionDocumentInformation = 32,
    vsectionThirdPartyControl = 33,
    vsectionPanelBackground = 34,
    vsectionSuperUser = 35
};

/** The number of sections of the property sheet. */
inline constexpr int32_t vpropertySectionCount = 36;

/** How a row is edited: the kind picks the input box that shows the row, the box's height and how the row's
    value is read. */
enum VPropertyRowKind : int32_t
{
    vrowKindText = 0,
    vrowKindMultilineText = 1,
    vrowKindInt32 = 2,
    vrowKindInt64 = 3,
    vrowKindColour = 4,
    vrowKindNumberChoice = 5,
    vrowKindStringChoice = 6,
    vrowKindBooleanChoice = 7,
    vrowKindCheckBox = 8,
    vrowKindDate = 9,
    vrowKindTime = 10,
    vrowKindFile = 11,
    vrowKindActionButton = 12,
    vrowKindActionList = 13,
    vrowKindPercentage = 14
};

/** The number of row kinds. */
inline constexpr int32_t vrowKindCount = 15;
