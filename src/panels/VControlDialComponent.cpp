#include "panels/VControlDialComponent.h"

#include "core/util/VXmlAttributes.h"
#include "model/VPropertySet.h"

#include <array>
#include <utility>

VControlDialComponent::VControlDialComponent() = default;

VControlDialComponent::~VControlDialComponent() = default;

void VControlDialComponent::VobjectInitialize()
{
    // Every new dial is a vertical slider, whichever definition made it, until a file or the sheet says otherwise.
    dialType = vdialTypeVerticalSlider;
    maxLabel.clear();
    minLabel.clear();
    optionLabel.clear();
    noTextInput = false;
    VControlBaseComponent::VobjectInitialize();
    VsetEnabledFlag(false);
    VsetSize(50, 100);
}

void VControlDialComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VControlBaseComponent::VobjectClone(target, deep);
    auto* dial = dynamic_cast<VControlDialComponent*>(target);
    if (dial == nullptr || dial == this)
        return;
    dial->dialType = dialType;
    dial->maxLabel = maxLabel;
    dial->minLabel = minLabel;
    dial->optionLabel = optionLabel;
    dial->noTextInput = noTextInput;
}

int32_t VControlDialComponent::vdialTypeForDefinitionName(const juce::String& name)
{
    // The names of the older files, compared case-sensitively; the compact dial has none.
    static const std::array<std::pair<const char*, int32_t>, 7> names { {
        { "Dial", vdialTypeRound },
        { "VerticalSlider", vdialTypeVerticalSlider },
        { "HorizontalSlider", vdialTypeHorizontalSlider },
        { "TextDial", vdialTypeText },
        { "UpDownDial", vdialTypeUpDown },
        { "UpDownScaleDial", vdialTypeUpDownScale },
        { "OptionDial", vdialTypeOptionBox },
    } };
    for (const auto& [text, type] : names)
        if (name == text)
            return type;
    return vdialTypeNone;
}

bool VControlDialComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VControlBaseComponent::VloadXMLAttribute(element))
        return false;
    dialType = vreadIntAttribute(*element, "DIAL_TYPE", vdialTypeNone);
    maxLabel = vreadTextAttribute(*element, "MAX_LABEL");
    minLabel = vreadTextAttribute(*element, "MIN_LABEL");
    optionLabel = vreadTextAttribute(*element, "OPTION_LABEL");
    noTextInput = vreadFlagAttribute(*element, "NO_TEXT_INPUT");
    definitionName = vreadTextAttribute(*element, "DEF_NAME");
    if (dialType == vdialTypeNone && definitionName.isNotEmpty())
        dialType = vdialTypeForDefinitionName(definitionName);
    return true;
}

bool VControlDialComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VControlBaseComponent::VwriteXMLAttribute(stream, a, b))
        return false;
    const auto text = [&stream](const char* name, const juce::String& value) {
        return value.isEmpty() || vwriteAttribute(stream, name, value);
    };
    // DEF_NAME is escaped like every other text: a name from an older file must not break the element.
    return (dialType == vdialTypeNone || vwriteAttribute(stream, "DIAL_TYPE", dialType))
           && text("MAX_LABEL", maxLabel) && text("MIN_LABEL", minLabel) && text("OPTION_LABEL", optionLabel)
           && (! noTextInput || vwriteFlagAttribute(stream, "NO_TEXT_INPUT", true))
           && (b == 0 || text("DEF_NAME", definitionName));
}

bool VControlDialComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VControlBaseComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;
    const bool readOnly = VisStandardRowReadOnly(editingAllowed, displayEditable);
    set->VaddValue(vpropertyDialType, readOnly, dialType);
    set->VaddValue(vpropertyMaxLabel, readOnly, maxLabel);
    set->VaddValue(vpropertyMinLabel, readOnly, minLabel);
    if (dialType != vdialTypeOptionBox)
        set->VaddValue(vpropertyNoTextInput, readOnly, noTextInput);
    else if (VisThirdPartyControl() || VisGenericControl())
        set->VaddValue(vpropertyOptionLabel, readOnly, optionLabel);
    return true;
}

bool VControlDialComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VControlBaseComponent::VsetPropertyValue(propertyID, value))
        return true;
    const auto change = [this](auto& field, const auto& newValue) {
        if (field == newValue)
            return false;
        field = newValue;
        VsetModified(true);
        return true;
    };
    switch (propertyID)
    {
        case vpropertyDialType:
            return change(dialType, static_cast<int32_t>(static_cast<int>(value)));
        case vpropertyMaxLabel:
            return change(maxLabel, value.toString());
        case vpropertyMinLabel:
            return change(minLabel, value.toString());
        case vpropertyOptionLabel:
            return change(optionLabel, value.toString());
        case vpropertyNoTextInput:
            return change(noTextInput, static_cast<bool>(value));
        default:
            return false;
    }
}
