#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The fixed texts and small tables that code in many places shares: the entities of the XML escaper, the
// character sets of the input checks, the addresses the local address lists leave out, the named colours,
// the names of the control-parameter data types and a few separators. All are compile-time constants, so
// they exist before any static initialiser runs and any thread may read them without a lock.

// --- XML escaping (vescapeXml) ------------------------------------------------------------------------
inline constexpr std::string_view vxmlEntityQuote = "&quot;";
inline constexpr std::string_view vxmlEntityAmpersand = "&amp;";
inline constexpr std::string_view vxmlEntityApostrophe = "&apos;";
inline constexpr std::string_view vxmlEntityLessThan = "&lt;";
inline constexpr std::string_view vxmlEntityGreaterThan = "&gt;";

// --- character sets and marker texts of the input checks -------------------------------------------------
/** The characters of one part of a dotted IPv4 address (vtextToIP). */
inline constexpr std::string_view vsignedDigits = "0123456789-";
/** The characters of a decimal number typed by the user (visDecimalText). */
inline constexpr std::string_view vdecimalCharacters = "0123456789.-";
inline constexpr std::string_view vhexDigits = "0123456789AaBbCcDdEeFf";
inline constexpr std::string_view vminusSign = "-";
inline constexpr std::string_view vpoint = ".";
/** The characters allowed between the pairs of a MAC address text (vtextToMac). */
inline constexpr std::string_view vmacSeparators = ":-";
/** The characters of a device name (vfindInvalidNameCharacters). The upper-case run reads "LMONP"; the set
    still holds all 26 letters. */
inline constexpr std::string_view vnameCharacters =
    "ABCDEFGHIJKLMONPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-0123456789";
/** The characters a 3rd-party control element name must not hold, in the order they are reported. */
inline constexpr std::string_view vforbiddenNameCharacters = "=\" ";
/** The characters that separate the numbers of a version text. */
inline constexpr std::string_view vversionSeparators = " .-_";
/** The IPv4 texts that the local address list leaves out. */
inline constexpr std::array<std::string_view, 2> vexcludedIPTexts { "127.0.0.1", "0.0.0.0" };
/** The MAC text that the local MAC list leaves out. */
inline constexpr std::string_view vexcludedMacText = "00-00-00-00-00-00";
/** The attribute name that marks the stored hash of an exported schematic file (vverifyFileHash). */
inline constexpr std::string_view vfileHashMarker = "FILE_HASH";
/** What the stored hash is replaced by before the file's hash is computed: 32 blanks. */
inline constexpr std::string_view vhashBlank = "                                ";

// --- named colours -----------------------------------------------------------------------------------
/** One row of the named-colour table: the id under which the property sheet's colour box offers the name,
    the name and the colour as ARGB (alpha in the top byte). */
struct VNamedColour
{
    int32_t itemId;
    std::string_view name;
    uint32_t argb;
};

/** The 29 named colours in the order the colour box offers them. "TransparentBlack" carries opaque white,
    the same value vgetNamedColour gives for a name that is not in the table. */
inline constexpr std::array<VNamedColour, 29> VColourNameTable { {
    { 1, "TransparentBlack", 0xFFFFFFFFu },
    { 2, "Black", 0xFF000000u },
    { 3, "White", 0xFFFFFFFFu },
    { 4, "Grey", 0xFF808080u },
    { 5, "DarkGrey", 0xFF555555u },
    { 6, "DarkSlateGrey", 0xFF2F4F4Fu },
    { 7, "DimGrey", 0xFF696969u },
    { 8, "LightGrey", 0xFFD3D3D3u },
    { 9, "Red", 0xFFFF0000u },
    { 10, "DarkRed", 0xFF8B0000u },
    { 11, "Pink", 0xFFFFC0CBu },
    { 12, "Green", 0xFF008000u },
    { 13, "DarkGreen", 0xFF006400u },
    { 14, "LightGreen", 0xFF90EE90u },
    { 15, "Blue", 0xFF0000FFu },
    { 16, "DarkBlue", 0xFF00008Bu },
    { 17, "BlueViolet", 0xFF8A2BE2u },
    { 18, "LightSkyBlue", 0xFF87CEFAu },
    { 19, "LightBlue", 0xFFADD8E6u },
    { 20, "Yellow", 0xFFFFFF00u },
    { 21, "YellowGreen", 0xFF9ACD32u },
    { 22, "LightYellow", 0xFFFFFFE0u },
    { 23, "Brown", 0xFFA52A2Au },
    { 24, "Coral", 0xFFFF7F50u },
    { 25, "Cyan", 0xFF00FFFFu },
    { 26, "Gold", 0xFFFFD700u },
    { 27, "Lime", 0xFF00FF00u },
    { 28, "LimeGreen", 0xFF32CD32u },
    { 29, "Purple", 0xFF800080u },
} };

/** The colour vgetNamedColour gives for a name that is not in the table. */
inline constexpr uint32_t vunknownColour = 0xFFFFFFFFu;

// --- control-parameter data types ------------------------------------------------------------------------
/** The names of the data types of control parameters, indexed by the type code 0 to 12. */
inline constexpr std::array<std::string_view, 13> vdataTypeNames {
    "Unknown",
    "Binary Data (Hex)",
    "Unsigned 8 bit Integer",
    "Unsigned 16 bit Integer",
    "Unsigned 32 bit Integer",
    "Unsigned 64 bit Integer",
    "Signed 8 bit Integer",
    "Signed 16 bit Integer",
    "Signed 32 bit Integer",
    "Signed 64 bit Integer",
    "Double 64 bit",
    "Boolean 8 bit",
    "String",
};

// --- separators and prefixes ------------------------------------------------------------------------------
inline constexpr std::string_view vlistSeparator = ",";
inline constexpr std::string_view vblank = " ";
inline constexpr std::string_view vemptyText = "";
/** What VBaseObject::VwriteXMLAttribute writes before the decimal definition id and a closing quote. */
inline constexpr std::string_view vdefinitionIdAttributePrefix = " DEF_ID=\"";

// --- response graphs ----------------------------------------------------------------------------------------
/** The decimal logarithm of 20000 Hz, the upper end of the response graphs' frequency axis. */
inline constexpr double vupperFrequencyExponent = 4.30102999566398119521;
