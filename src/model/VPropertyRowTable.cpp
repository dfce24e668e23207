#include "model/VPropertyRowTable.h"

#include "core/text/VLocalisedText.h"

#include <array>

namespace
{
// text id, kind, section, fixed choices, multi-edit, fixed list; by row id.
constexpr std::array<VPropertyRowInfo, static_cast<size_t>(vpropertyRowCount)> vrows { {
    { 113, vrowKindInt32, vsectionComponent, false, true, 0 }, // 0
    { 114, vrowKindText, vsectionComponent, false, true, 0 }, // 1
    { 115, vrowKindText, vsectionComponent, false, true, 0 }, // 2
    { 116, vrowKindInt32, vsectionPosition, false, true, 0 }, // 3
    { 117, vrowKindInt32, vsectionPosition, false, true, 0 }, // 4
    { 118, vrowKindInt32, vsectionPosition, false, true, 0 }, // 5
    { 119, vrowKindInt32, vsectionPosition, false, true, 0 }, // 6
    { 121, vrowKindColour, vsectionAppearance, true, true, 0 }, // 7
    { 395, vrowKindColour, vsectionAppearance, true, true, 0 }, // 8
    { 120, vrowKindColour, vsectionAppearance, true, true, 0 }, // 9
    { 122, vrowKindNumberChoice, vsectionInputOutput, false, true, 0 }, // 10
    { 123, vrowKindNumberChoice, vsectionInputOutput, false, true, 0 }, // 11
    { 124, vrowKindNumberChoice, vsectionFrequencyBands, false, true, 0 }, // 12
    { 131, vrowKindText, vsectionControlParameters, false, true, 0 }, // 13
    { 130, vrowKindText, vsectionControlParameters, false, true, 0 }, // 14
    { 129, vrowKindText, vsectionControlParameters, false, true, 0 }, // 15
    { 126, vrowKindInt32, vsectionControlParameters, false, true, 0 }, // 16
    { 127, vrowKindInt32, vsectionControlParameters, false, true, 0 }, // 17
    { 128, vrowKindInt32, vsectionControlParameters, false, true, 0 }, // 18
    { 627, vrowKindActionList, vsectionControlParameters, false, false, 0 }, // 19
    { 134, vrowKindText, vsectionManufacturer, false, true, 0 }, // 20
    { 135, vrowKindText, vsectionControlScreenName, false, true, 0 }, // 21
    { 136, vrowKindNumberChoice, vsectionAppearance, true, true, 1 }, // 22
    { 137, vrowKindInt32, vsectionMeterTarget, false, true, 0 }, // 23
    { 138, vrowKindText, vsectionComponentRange, false, true, 0 }, // 24
    { 139, vrowKindText, vsectionComponentRange, false, true, 0 }, // 25
    { 140, vrowKindText, vsectionComponentRange, false, true, 0 }, // 26
    { 141, vrowKindText, vsectionComponentRange, false, true, 0 }, // 27
    { 142, vrowKindInt32, vsectionLEDInformation, false, true, 0 }, // 28
    { 143, vrowKindColour, vsectionLEDInformation, true, true, 0 }, // 29
    { 144, vrowKindFile, vsectionObjectImage, true, true, 0 }, // 30
    { 145, vrowKindBooleanChoice, vsectionIndicatorStatus, false, true, 0 }, // 31
    { 146, vrowKindMultilineText, vsectionLabel, false, true, 0 }, // 32
    { 147, vrowKindText, vsectionCableInformation, false, true, 0 }, // 33
    { 148, vrowKindText, vsectionLinkInformation, false, true, 0 }, // 34
    { 149, vrowKindText, vsectionLinkInformation, false, true, 0 }, // 35
    { 150, vrowKindText, vsectionLinkInformation, false, true, 0 }, // 36
    { 151, vrowKindText, vsectionCableInformation, false, true, 0 }, // 37
    { 447, vrowKindText, vsectionCableInformation, false, true, 0 }, // 38
    { 559, vrowKindText, vsectionCableInformation, false, true, 0 }, // 39
    { 152, vrowKindText, vsectionManufacturer, false, true, 0 }, // 40
    { 153, vrowKindStringChoice, vsectionSystemSchedule, false, true, 0 }, // 41
    { 154, vrowKindStringChoice, vsectionSystemSchedule, true, true, 2 }, // 42
    { 155, vrowKindDate, vsectionSystemSchedule, false, true, 0 }, // 43
    { 156, vrowKindTime, vsectionSystemSchedule, false, true, 0 }, // 44
    { 157, vrowKindDate, vsectionSystemSchedule, false, true, 0 }, // 45
    { 158, vrowKindStringChoice, vsectionContainerInformation, false, true, 0 }, // 46
    { 159, vrowKindBooleanChoice, vsectionContainerInformation, false, true, 0 }, // 47
    { 118, vrowKindInt32, vsectionContainerInformation, false, true, 0 }, // 48
    { 119, vrowKindInt32, vsectionContainerInformation, false, true, 0 }, // 49
    { 160, vrowKindPercentage, vsectionResourceUsage, false, true, 0 }, // 50
    { 161, vrowKindPercentage, vsectionResourceUsage, false, true, 0 }, // 51
    { 162, vrowKindPercentage, vsectionResourceUsage, false, true, 0 }, // 52
    { 163, vrowKindPercentage, vsectionResourceUsage, false, true, 0 }, // 53
    { 160, vrowKindPercentage, vsectionModuleResourceUsage, false, true, 0 }, // 54
    { 161, vrowKindPercentage, vsectionModuleResourceUsage, false, true, 0 }, // 55
    { 162, vrowKindPercentage, vsectionModuleResourceUsage, false, true, 0 }, // 56
    { 163, vrowKindPercentage, vsectionModuleResourceUsage, false, true, 0 }, // 57
    { 164, vrowKindText, vsectionPanelPassword, false, true, 0 }, // 58
    { 208, vrowKindNumberChoice, vsectionDrawingElements, true, true, 9 }, // 59
    { 399, vrowKindBooleanChoice, vsectionDrawingElements, false, true, 0 }, // 60
    { 112, vrowKindText, vsectionIOPoint, false, true, 0 }, // 61
    { 150, vrowKindText, vsectionIOPoint, false, true, 0 }, // 62
    { 295, vrowKindNumberChoice, vsectionControlMeter, true, true, 3 }, // 63
    { 143, vrowKindColour, vsectionControlMeter, false, true, 0 }, // 64
    { 296, vrowKindMultilineText, vsectionControlButton, false, true, 0 }, // 65
    { 297, vrowKindMultilineText, vsectionControlButton, false, true, 0 }, // 66
    { 527, vrowKindFile, vsectionControlButton, false, true, 0 }, // 67
    { 528, vrowKindFile, vsectionControlButton, false, true, 0 }, // 68
    { 529, vrowKindMultilineText, vsectionControlScreenName, false, true, 0 }, // 69
    { 530, vrowKindFile, vsectionControlScreenName, false, true, 0 }, // 70
    { 531, vrowKindNumberChoice, vsectionControlAppearance, true, true, 4 }, // 71
    { 322, vrowKindNumberChoice, vsectionControlAppearance, true, true, 5 }, // 72
    { 324, vrowKindNumberChoice, vsectionControlAppearance, true, true, 6 }, // 73
    { 325, vrowKindNumberChoice, vsectionControlAppearance, true, true, 7 }, // 74
    { 400, vrowKindNumberChoice, vsectionControlAppearance, true, true, 8 }, // 75
    { 535, vrowKindText, vsectionComponentRange, false, true, 0 }, // 76
    { 536, vrowKindText, vsectionComponentRange, false, true, 0 }, // 77
    { 537, vrowKindText, vsectionComponentRange, false, true, 0 }, // 78
    { 333, vrowKindNumberChoice, vsectionDeviceConnectivity, true, true, 11 }, // 79
    { 334, vrowKindNumberChoice, vsectionDeviceConnectivity, true, true, 10 }, // 80
    { 335, vrowKindNumberChoice, vsectionDeviceConnectivity, true, true, 10 }, // 81
    { 336, vrowKindNumberChoice, vsectionDeviceConnectivity, true, true, 10 }, // 82
    { 330, vrowKindNumberChoice, vsectionDeviceInputConnection, true, true, 10 }, // 83
    { 330, vrowKindNumberChoice, vsectionDeviceOutputConnection, true, true, 10 }, // 84
    { 331, vrowKindNumberChoice, vsectionDeviceInputConnection, true, true, 10 }, // 85
    { 331, vrowKindNumberChoice, vsectionDeviceOutputConnection, true, true, 10 }, // 86
    { 332, vrowKindNumberChoice, vsectionDeviceInputConnection, true, true, 10 }, // 87
    { 332, vrowKindNumberChoice, vsectionDeviceOutputConnection, true, true, 10 }, // 88
    { 327, vrowKindNumberChoice, vsectionDeviceInputConnection, true, true, 10 }, // 89
    { 327, vrowKindNumberChoice, vsectionDeviceOutputConnection, true, true, 10 }, // 90
    { 339, vrowKindNumberChoice, vsectionDeviceInputConnection, true, true, 10 }, // 91
    { 339, vrowKindNumberChoice, vsectionDeviceOutputConnection, true, true, 10 }, // 92
    { 340, vrowKindNumberChoice, vsectionDeviceInputConnection, true, true, 10 }, // 93
    { 340, vrowKindNumberChoice, vsectionDeviceOutputConnection, true, true, 10 }, // 94
    { 338, vrowKindStringChoice, vsectionDeviceIOCards, false, true, 0 }, // 95
    { 338, vrowKindStringChoice, vsectionDeviceIOCards, false, true, 0 }, // 96
    { 338, vrowKindStringChoice, vsectionDeviceIOCards, false, true, 0 }, // 97
    { 338, vrowKindStringChoice, vsectionDeviceIOCards, false, true, 0 }, // 98
    { 338, vrowKindStringChoice, vsectionDeviceIOCards, false, true, 0 }, // 99
    { 338, vrowKindStringChoice, vsectionDeviceIOCards, false, true, 0 }, // 100
    { 338, vrowKindStringChoice, vsectionDeviceIOCards, false, true, 0 }, // 101
    { 338, vrowKindStringChoice, vsectionDeviceIOCards, false, true, 0 }, // 102
    { 429, vrowKindText, vsectionThirdPartyDevice, false, true, 0 }, // 103
    { 430, vrowKindInt32, vsectionThirdPartyDevice, false, true, 0 }, // 104
    { 431, vrowKindNumberChoice, vsectionThirdPartyDevice, true, true, 12 }, // 105
    { 450, vrowKindCheckBox, vsectionThirdPartyDevice, false, true, 0 }, // 106
    { 646, vrowKindCheckBox, vsectionThirdPartyDevice, false, true, 0 }, // 107
    { 472, vrowKindNumberChoice, vsectionComponentRange, true, true, 13 }, // 108
    { 473, vrowKindText, vsectionComponentRange, false, true, 0 }, // 109
    { 470, vrowKindActionButton, vsectionThirdPartyDevice, false, false, 0 }, // 110
    { 539, vrowKindText, vsectionWebBrowser, false, true, 0 }, // 111
    { 540, vrowKindCheckBox, vsectionWebBrowser, false, true, 0 }, // 112
    { 542, vrowKindCheckBox, vsectionWebBrowser, false, true, 0 }, // 113
    { 543, vrowKindCheckBox, vsectionWebBrowser, false, true, 0 }, // 114
    { 541, vrowKindCheckBox, vsectionWebBrowser, false, true, 0 }, // 115
    { 561, vrowKindCheckBox, vsectionPanelPassword, false, true, 0 }, // 116
    { 562, vrowKindCheckBox, vsectionPanelPassword, false, true, 0 }, // 117
    { 649, vrowKindColour, vsectionPanelBackground, true, true, 0 }, // 118
    { 650, vrowKindFile, vsectionPanelBackground, false, true, 0 }, // 119
    { 574, vrowKindText, vsectionDocumentInformation, false, false, 0 }, // 120
    { 490, vrowKindText, vsectionDocumentInformation, false, false, 0 }, // 121
    { 572, vrowKindText, vsectionDocumentInformation, false, false, 0 }, // 122
    { 573, vrowKindActionButton, vsectionDocumentInformation, false, false, 0 }, // 123
    { 484, vrowKindText, vsectionThirdPartyControl, false, false, 0 }, // 124
    { 653, vrowKindInt32, vsectionSuperUser, false, true, 0 }, // 125
    { 655, vrowKindCheckBox, vsectionSuperUser, false, true, 0 }, // 126
    { 657, vrowKindStringChoice, vsectionDeviceIOCards, false, true, 0 }, // 127
    { 559, vrowKindText, vsectionControlParameters, false, true, 0 }, // 128
    { 658, vrowKindCheckBox, vsectionComponentRange, false, true, 0 }, // 129
} };

// The text id of each section's title, by section id; -1 for the one title that is the same in every language.
constexpr std::array<int32_t, static_cast<size_t>(vpropertySectionCount)> vsectionTextIDs {
    90, 111, 91, 92, 93, 94, 326, 328, 329, 337, 323, 112, 294, 95, 293, 96, 98, 292,
    99, 100, 101, 102, 103, 104, 106, 108, 110, 109, 97, 207, 427, 538, 571, 303, 648, -1
};

constexpr const char* vsuperUserTitle = "SuperUser";
constexpr int32_t vcardSlotTextID = 338;
constexpr int32_t vnoneTextID = 453; // "None"
constexpr int32_t vfixedListCount = 13;

struct VBuiltTexts
{
    bool built = false;
    std::array<juce::String, static_cast<size_t>(vpropertyRowCount)> labels;
    std::array<juce::String, static_cast<size_t>(vpropertySectionCount)> titles;
    std::array<VPropertyChoiceList, static_cast<size_t>(vfixedListCount)> lists; // list n at n - 1
};

VBuiltTexts& vbuiltTexts()
{
    static VBuiltTexts texts;
    return texts;
}

void vaddChoices(VPropertyChoiceList& list, std::initializer_list<std::pair<const char*, int32_t>> items)
{
    for (const auto& [text, value] : items)
    {
        list.texts.add(text);
        list.values.add(value);
    }
}

// Items "1" to "last", each standing for its number plus offset.
void vaddNumberedChoices(VPropertyChoiceList& list, int32_t last, int32_t offset)
{
    for (int32_t number = 1; number <= last; ++number)
    {
        list.texts.add(juce::String(number));
        list.values.add(number + offset);
    }
}

// Items shown as user-interface texts, each with the value it stands for; files store the values.
void vaddTextChoices(VPropertyChoiceList& list, std::initializer_list<std::pair<int32_t, int32_t>> items)
{
    for (const auto& [textID, value] : items)
    {
        list.texts.add(vgetText(textID));
        list.values.add(value);
    }
}

void vbuildFixedLists(std::array<VPropertyChoiceList, static_cast<size_t>(vfixedListCount)>& lists)
{
    vaddChoices(lists[0], { { "7", 7 }, { "8", 8 }, { "9", 9 }, { "10", 10 }, { "12", 12 }, { "14", 14 },
                            { "15", 15 }, { "16", 16 }, { "20", 20 }, { "24", 24 }, { "32", 32 }, { "48", 48 },
                            { "72", 72 } });
    // "One Time", "Daily", "Weekly", "Monthly", "Yearly"
    vaddTextChoices(lists[1], { { 792, 1 }, { 793, 2 }, { 794, 3 }, { 795, 4 }, { 796, 5 } });
    vaddChoices(lists[2], { { "8", 8 }, { "12", 12 }, { "16", 16 }, { "24", 24 }, { "32", 32 } });
    // "Text Label Button", "Image Button"
    vaddTextChoices(lists[3], { { 797, 1 }, { 798, 2 } });
    // The dial types are not listed in the order of their values: "Vertical Slider", "Horizontal Slider",
    // "Compact Dial", "Text Dial", "Round Dial", "Up/Down Dial", "Up/Down Dial with Scale", "Option Box".
    vaddTextChoices(lists[4], { { 799, 2 }, { 800, 3 }, { 801, 8 }, { 802, 4 }, { 803, 1 }, { 804, 5 }, { 805, 6 },
                                { 806, 7 } });
    // "Vertical Meter", "Horizontal Meter", "Vertical Peak Meter", "Horizontal Peak Meter"
    vaddTextChoices(lists[5], { { 807, 1 }, { 808, 2 }, { 809, 3 }, { 810, 4 } });
    // The push buttons, then the toggle buttons: plain, colour, round colour, image.
    vaddTextChoices(lists[6], { { 811, 1 }, { 812, 2 }, { 813, 3 }, { 814, 7 }, { 815, 4 }, { 816, 5 }, { 817, 6 },
                                { 818, 8 } });
    // Horizontal, vertical, upward and downward lines, each plain, with a left (up, left, left) arrow, with a
    // right (down, right, right) arrow and with arrows at both ends: texts 819 to 834 for the values 1 to 16.
    for (int32_t value = 1; value <= 16; ++value)
        vaddTextChoices(lists[7], { { 818 + value, value } });
    vaddNumberedChoices(lists[8], 10, 0);
    // A port or channel count is stored as the count plus one: "None" is 1.
    vaddTextChoices(lists[9], { { vnoneTextID, 1 } });
    vaddNumberedChoices(lists[9], 64, 1);
    vaddTextChoices(lists[10], { { vnoneTextID, 1 } });
    vaddNumberedChoices(lists[10], 8, 1);
    vaddChoices(lists[11], { { "TCP/IP", 1 }, { "UDP/IP", 2 } });
    vaddTextChoices(lists[12], { { vnoneTextID, 1 } });
    vaddChoices(lists[12], { { "1", 2 }, { "2", 3 }, { "3", 4 } });
}

const juce::String& vemptyText()
{
    static const juce::String empty;
    return empty;
}
} // namespace

const VPropertyRowInfo& VPropertyRowTable::VgetRow(int32_t id) noexcept
{
    return vrows[static_cast<size_t>(VisValidRow(id) ? id : 0)];
}

int32_t VPropertyRowTable::VgetSectionTextID(int32_t section) noexcept
{
    if (section < 0 || section >= vpropertySectionCount)
        return -1;
    return vsectionTextIDs[static_cast<size_t>(section)];
}

void VPropertyRowTable::VbuildTexts()
{
    auto& texts = vbuiltTexts();
    if (texts.built)
        return;

    for (int32_t id = 0; id < vpropertyRowCount; ++id)
    {
        auto& label = texts.labels[static_cast<size_t>(id)];
        if (id >= vpropertyFirstCardSlot && id <= vpropertyLastCardSlot)
            // The slot number follows the text directly: the text brings its own trailing blank, if any.
            label = vgetText(vcardSlotTextID) + juce::String(id - vpropertyFirstCardSlot + 1);
        else
            label = vgetText(VgetRow(id).textID);
    }
    for (int32_t section = 0; section < vpropertySectionCount; ++section)
    {
        const auto textID = VgetSectionTextID(section);
        texts.titles[static_cast<size_t>(section)] = textID < 0 ? juce::String(vsuperUserTitle) : vgetText(textID);
    }
    vbuildFixedLists(texts.lists);
    texts.built = true;
}

bool VPropertyRowTable::VareTextsBuilt() noexcept
{
    return vbuiltTexts().built;
}

const juce::String& VPropertyRowTable::VgetRowLabel(int32_t id)
{
    if (! VisValidRow(id))
        return vemptyText();
    VbuildTexts();
    return vbuiltTexts().labels[static_cast<size_t>(id)];
}

const juce::String& VPropertyRowTable::VgetSectionTitle(int32_t section)
{
    if (section < 0 || section >= vpropertySectionCount)
        return vemptyText();
    VbuildTexts();
    return vbuiltTexts().titles[static_cast<size_t>(section)];
}

const VPropertyChoiceList* VPropertyRowTable::VgetFixedChoices(int32_t id)
{
    if (! VisValidRow(id))
        return nullptr;
    const auto list = VgetRow(id).choiceList;
    if (list < 1 || list > vfixedListCount)
        return nullptr;
    VbuildTexts();
    return &vbuiltTexts().lists[static_cast<size_t>(list - 1)];
}
