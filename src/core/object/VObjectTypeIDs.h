#pragma once

#include <cstdint>

// The type ids (definition IDs) that the console's code names, in one place beside the type table
// (VObjectTypeTable.cpp), which builds its rows for these ids from the same constants. Ids that only the
// table lists (module, device and view ranges) stay table data.
namespace VTypeID
{
// Drawing elements of the system view; older files also stored both Dante I/O blocks under these two ids.
inline constexpr int32_t drawingImage = 70015;
inline constexpr int32_t drawingLine = 70016;
inline constexpr int32_t danteIOTransmitter = 70019;
inline constexpr int32_t danteIOReceiver = 70020;

inline constexpr int32_t projectPresetList = 78100;
inline constexpr int32_t projectPreset = 78101;

// The three base kinds of points and of links.
inline constexpr int32_t genericPoint = 80000;
inline constexpr int32_t dspPoint = 80001;
inline constexpr int32_t systemPoint = 80002;
inline constexpr int32_t genericLink = 90000;
inline constexpr int32_t dspLink = 90001;
inline constexpr int32_t systemLink = 90002;

// One point kind and one link kind per point type PT (0 to 13): 280000 + PT and 290000 + PT.
inline constexpr int32_t firstPointKind = 280000;
inline constexpr int32_t firstLinkKind = 290000;
inline constexpr int32_t pointKindCount = 14;
constexpr int32_t pointKind(int32_t pointType) noexcept { return firstPointKind + pointType; }
constexpr int32_t linkKind(int32_t pointType) noexcept { return firstLinkKind + pointType; }
constexpr bool isPointKind(int32_t typeID) noexcept
{
    return typeID >= firstPointKind && typeID < firstPointKind + pointKindCount;
}

inline constexpr int32_t project = 130001;
inline constexpr int32_t schematic = 130005;
inline constexpr int32_t projectEditor = 220000;

// The editors of a device's documents: a schematic, and the pages of each panel kind (control pages share the
// touch panel's editor).
inline constexpr int32_t schematicEditor = 220001;
inline constexpr int32_t pcPanelEditor = 220004;
inline constexpr int32_t miniPanelEditor = 220005;
inline constexpr int32_t touchPanelEditor = 220011;
inline constexpr int32_t webPanelEditor = 220013;

inline constexpr int32_t componentEditingAttributes = 231000;
inline constexpr int32_t containerEditingAttributes = 231001;
inline constexpr int32_t dspComponentEditingAttributes = 231002;

// The physical devices, one kind per class (320000 + the kind's place in the type table).
inline constexpr int32_t physicalDevice = 320000;
inline constexpr int32_t castorinPhysicalDevice = 320001;
inline constexpr int32_t castorinDSPPhysicalDevice = 320002;
inline constexpr int32_t castorinMiniPhysicalDevice = 320003;
inline constexpr int32_t castorinTouchPhysicalDevice = 320004;
inline constexpr int32_t castorinPCPhysicalDevice = 320005;
inline constexpr int32_t dantePhysicalDevice = 320006;
inline constexpr int32_t tenoroDSPPhysicalDevice = 320007;
inline constexpr int32_t tenoroControlPhysicalDevice = 320008;
inline constexpr int32_t ip232PhysicalDevice = 320009;

// The I/O-card configuration whose counts a device sets itself.
inline constexpr int32_t customMasterCard = 600000;
} // namespace VTypeID
