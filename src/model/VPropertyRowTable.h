#pragma once

#include "model/VPropertyID.h"

#include <juce_core/juce_core.h>

#include <cstdint>

/** A fixed choice list of the property sheet: texts and the 32-bit value each one stands for, in the order
    shown. The texts are in the language of the labels (numbers and protocol names read the same in every
    language); a file stores the value, never the text. */
struct VPropertyChoiceList
{
    juce::StringArray texts;
    juce::Array<int32_t> values;
};

/** What the sheet knows of one row before any object fills it. */
struct VPropertyRowInfo
{
    int32_t textID;       // the label's user-interface text
    VPropertyRowKind kind;
    VPropertySectionID section;
    bool fixedChoices;    // for the choice kinds: the items come from the row's fixed list, not from the objects
    bool multiEdit;       // the row may be edited while it stands for several objects
    int32_t choiceList;   // 1 to 13 for a row with a fixed list, else 0
};

/** The static tables of the property sheet: the 130 rows with their kind, section and flags, the 36 sections,
    the row labels and section titles, and the 13 fixed choice lists.

    The kinds, sections and flags are constant. The texts and lists are built once, together, by VbuildTexts
    (the first property sheet calls it), in the language current then, and kept until the process ends; a
    later change of language shows after a restart. Read-only after they are built; message thread only while they are built. */
class VPropertyRowTable
{
public:
    /** The row; the row of id 0 for an id outside 0 to 129. */
    static const VPropertyRowInfo& VgetRow(int32_t id) noexcept;
    static bool VisValidRow(int32_t id) noexcept { return id >= 0 && id < vpropertyRowCount; }

    /** The user-interface text of the section's title; -1 for the section with a fixed title. */
    static int32_t VgetSectionTextID(int32_t section) noexcept;

    /** Builds the labels, titles and fixed lists unless they were built already. */
    static void VbuildTexts();
    static bool VareTextsBuilt() noexcept;

    /** The row's label and the section's title (built on first use when no sheet has built them yet); an
        empty text for an id out of range. */
    static const juce::String& VgetRowLabel(int32_t id);
    static const juce::String& VgetSectionTitle(int32_t section);

    /** The fixed list of the row; null for a row without one. */
    static const VPropertyChoiceList* VgetFixedChoices(int32_t id);

private:
    VPropertyRowTable() = delete;
};
