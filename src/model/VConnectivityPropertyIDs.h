#pragma once

#include <cstdint>

// The property-sheet rows that points, links, cables and blocks with points fill (the rows of the base classes
// are in VPropertySet.h).
inline constexpr int32_t vpropertyInputChannels = 10;   // "# of Input"
inline constexpr int32_t vpropertyOutputChannels = 11;  // "# of Output"
inline constexpr int32_t vpropertyCableID = 33;         // "Cable ID"
inline constexpr int32_t vpropertySourceLabel = 34;     // "Source Label"
inline constexpr int32_t vpropertyDestinationLabel = 35; // "Dest. Label"
inline constexpr int32_t vpropertyLinkPropagateLabel = 36; // "Propagate Label" of a link
inline constexpr int32_t vpropertyCableType = 37;       // "Type"
inline constexpr int32_t vpropertyCableLength = 38;     // "Length"
inline constexpr int32_t vpropertyCableDescription = 39; // "Description"
inline constexpr int32_t vpropertyPointLabel = 61;      // "Label"
inline constexpr int32_t vpropertyPointPropagateLabel = 62; // "Propagate Label" of an output point
inline constexpr int32_t vpropertyFirstCardSlot = 95;   // "Card Slot 1" to "Card Slot 8": 95 to 102
inline constexpr int32_t vpropertyDanteOptionCard = 127; // "Dante Option Card"

/** The most points a block has in one direction (inputs with inouts, or outputs). */
inline constexpr int32_t vmaxPointsPerDirection = 128;
