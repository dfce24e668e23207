#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

class VDeviceGenericParameterID;
struct VGenericParameterDeclaration;

/** The rows of typed parameter values on a console dialog screen (device parameters, key parameters): per
    declared parameter its name with " :", the name of its data type and an editor for the value of the typed
    list's entry of the same index. Values are shown and taken through the typed-value codec.

    Owned by its screen, which holds the row widgets as children and listens to the editors; the declarations
    belong to a protocol definition that outlives the rows. Message thread only. */
class VTypedParameterRows
{
public:
    static constexpr int32_t rowHeight = 25;

    VTypedParameterRows(juce::Component& screen, juce::TextEditor::Listener& listener);
    ~VTypedParameterRows();

    /** One row per declaration (null: none), reusing the rows shown before and deleting the rest. */
    void VsetParameters(const std::vector<VGenericParameterDeclaration>* declarations);
    int32_t VgetRowCount() const noexcept { return static_cast<int32_t>(valueEditors.size()); }

    /** Each editor shows its entry of the list; an entry that is missing or of another type shows nothing. */
    void VshowValues(const VDeviceGenericParameterID& list);
    /** The row whose editor this is; -1 for another editor. */
    int32_t VfindRow(const juce::TextEditor& editor) const;
    /** Reads the row's editor by its type into the list's entry: a text outside the type is refused with its
        message in a warning box, and so is a value the list has no room left for (message 270); a missing entry
        or one of another type takes nothing. */
    void VstoreValue(int32_t row, VDeviceGenericParameterID& list) const;

    /** Row i at y = top + 25 i: name at x 70 (100 wide), type at 175 (150 wide), value at 345. */
    void VsetBounds(int32_t top, int32_t valueWidth);

    juce::TextEditor* VgetValueEditor(int32_t row) const;
    const juce::Label* VgetNameLabel(int32_t row) const;
    const juce::Label* VgetTypeLabel(int32_t row) const;

private:
    int32_t vtypeOf(size_t row) const;

    juce::Component& screen;
    juce::TextEditor::Listener& listener;
    const std::vector<VGenericParameterDeclaration>* declarations = nullptr;
    std::vector<std::unique_ptr<juce::Label>> nameLabels;
    std::vector<std::unique_ptr<juce::Label>> typeLabels;
    std::vector<std::unique_ptr<juce::TextEditor>> valueEditors;

    JUCE_DECLARE_NON_COPYABLE(VTypedParameterRows)
};
