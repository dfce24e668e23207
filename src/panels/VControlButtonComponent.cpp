#include "panels/VControlButtonComponent.h"

#include "core/util/VTextHelpers.h"
#include "core/util/VXmlAttributes.h"
#include "model/VPropertySet.h"

namespace
{
/** The type an older file names by its definition; 0 for any other name. */
int32_t vbuttonTypeFromDefinitionName(const juce::String& name)
{
    static constexpr struct
    {
        const char* name;
        int32_t type;
    } names[] = { { "ActionButton", VControlButtonComponent::vpushButton },
                  { "ActionColourButton", VControlButtonComponent::vcolourPushButton },
                  { "ActionRoundButton", VControlButtonComponent::vroundColourPushButton },
                  { "ToggleButton", VControlButtonComponent::vtoggleButton },
                  { "ToggleColorButton", VControlButtonComponent::vcolourToggleButton },
                  { "ToggleRoundButton", VControlButtonComponent::vroundColourToggleButton } };
    for (const auto& entry : names)
        if (name == entry.name)
            return entry.type;
    return 0;
}

void vreadPicture(const juce::XmlElement& element, const char* nameAttribute, const char* dataAttribute,
                  const char* systemAttribute, VPanelImageSlot& picture)
{
    picture.imageName = vreadTextAttribute(element, nameAttribute);
    picture.VreadImageData(element, dataAttribute);
    picture.systemFlag = vreadFlagAttribute(element, systemAttribute);
}

/** The pictures of an image button in the file's order: the names, then the bytes (VPanelImageSlot's rule: not
    for a picture named by an embedded resource), then the system flags; the on picture only for the image
    toggle. */
bool vwritePictures(juce::OutputStream& stream, const VPanelImageSlot& off, const VPanelImageSlot* on)
{
    const auto name = [&stream](const char* attribute, const VPanelImageSlot* picture) {
        return picture == nullptr || picture->imageName.isEmpty() || vwriteAttribute(stream, attribute, picture->imageName);
    };
    const auto data = [&stream](const char* attribute, const VPanelImageSlot* picture) {
        return picture == nullptr || picture->VwriteImageData(stream, attribute);
    };
    const auto system = [&stream](const char* attribute, const VPanelImageSlot* picture) {
        return picture == nullptr || ! picture->systemFlag || vwriteFlagAttribute(stream, attribute, true);
    };
    return name("BUTTON_IMG_NAME", &off) && name("BUTTON_ON_IMG_NAME", on) && data("BUTTON_IMG_DATA", &off)
           && data("BUTTON_ON_IMG_DATA", on) && system("IMG_SYS", &off) && system("ON_IMG_SYS", on);
}
} // namespace

VControlButtonComponent::VControlButtonComponent() = default;

VControlButtonComponent::~VControlButtonComponent() = default;

void VControlButtonComponent::VobjectInitialize()
{
    buttonType = vpushButton;
    offLabel.clear();
    onLabel.clear();
    offPicture.Vreset();
    onPicture.Vreset();
    reverse = false;
    VControlBaseComponent::VobjectInitialize();
    VsetAlwaysSend(true);
    VsetEnabledFlag(false);
}

void VControlButtonComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VControlBaseComponent::VobjectClone(target, deep);
    if (auto* button = dynamic_cast<VControlButtonComponent*>(target); button != nullptr && button != this)
    {
        button->buttonType = buttonType;
        button->offLabel = offLabel;
        button->onLabel = onLabel;
        button->offPicture = offPicture;
        button->onPicture = onPicture;
        button->reverse = reverse;
    }
}

bool VControlButtonComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VControlBaseComponent::VloadXMLAttribute(element))
        return false;
    offLabel = vreadTextAttribute(*element, "BUTTON_TEXT");
    onLabel = vreadTextAttribute(*element, "BUTTON_ON_TEXT");
    vreadPicture(*element, "BUTTON_IMG_NAME", "BUTTON_IMG_DATA", "IMG_SYS", offPicture);
    vreadPicture(*element, "BUTTON_ON_IMG_NAME", "BUTTON_ON_IMG_DATA", "ON_IMG_SYS", onPicture);
    if (offLabel.isEmpty() && onLabel.isEmpty())
    {
        offLabel = vreadTextAttribute(*element, "NAME");
        onLabel = offLabel;
    }
    reverse = vreadFlagAttribute(*element, "REVERSE");
    buttonType = vreadIntAttribute(*element, "BUTTON_TYPE", 0);
    definitionName = vreadTextAttribute(*element, "DEF_NAME");
    if (buttonType == 0 && definitionName.isNotEmpty())
        buttonType = vbuttonTypeFromDefinitionName(definitionName);
    if (visPushType(buttonType))
        VsetAlwaysSend(true);
    return true;
}

bool VControlButtonComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    const bool imageType = buttonType == vimagePushButton || buttonType == vimageToggleButton;
    const auto text = [&stream](const char* name, const juce::String& value) {
        return value.isEmpty() || vwriteAttribute(stream, name, value);
    };
    return VControlBaseComponent::VwriteXMLAttribute(stream, a, b) && text("BUTTON_TEXT", offLabel)
           && text("BUTTON_ON_TEXT", onLabel)
           && (! imageType || vwritePictures(stream, offPicture, buttonType == vimageToggleButton ? &onPicture : nullptr))
           && (buttonType == 0 || vwriteAttribute(stream, "BUTTON_TYPE", buttonType))
           && (b == 0 || text("NAME", onLabel)) && (! reverse || vwriteFlagAttribute(stream, "REVERSE", true))
           && (b == 0 || text("DEF_NAME", definitionName));
}

bool VControlButtonComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VControlBaseComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;
    const bool readOnly = VisStandardRowReadOnly(editingAllowed, displayEditable);
    set->VaddValue(vrowButtonType, readOnly, buttonType);
    switch (buttonType)
    {
        case vimagePushButton:
            set->VaddValue(vrowOffImageName, readOnly, offPicture.imageName);
            break;
        case vimageToggleButton:
            set->VaddValue(vrowOnImageName, readOnly, onPicture.imageName);
            set->VaddValue(vrowOffImageName, readOnly, offPicture.imageName);
            break;
        case vtoggleButton:
        case vcolourToggleButton:
        case vroundColourToggleButton:
            set->VaddValue(vrowOnLabel, readOnly, onLabel);
            set->VaddValue(vrowOffLabel, readOnly, offLabel);
            break;
        default:
            set->VaddValue(vrowOffLabel, readOnly, offLabel);
            break;
    }
    set->VaddValue(vrowInvert, readOnly, reverse);
    if (VisPushType())
        set->VaddValue(vrowControlValue, readOnly, VgetValueText(VgetValueAttribute()));
    if (buttonType == vpushButton || buttonType == vtoggleButton)
        set->VresetEntry(vpropertyCompColour);
    return true;
}

bool VControlButtonComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VControlBaseComponent::VsetPropertyValue(propertyID, value))
        return true;
    switch (propertyID)
    {
        case vrowButtonType:
        {
            const int32_t type = static_cast<int>(value);
            if (type == buttonType)
                return false;
            buttonType = type;
            VsetAlwaysSend(visPushType(type));
            // A push button writes its VALUE and has no range of its own.
            if (visPushType(type))
                VclearRange();
            break;
        }
        case vrowOnLabel:
            onLabel = value.toString();
            break;
        case vrowOffLabel:
            offLabel = value.toString();
            break;
        case vrowOnImageName:
            onPicture.VsetChosenName(value.toString());
            break;
        case vrowOffImageName:
            offPicture.VsetChosenName(value.toString());
            break;
        case vrowInvert:
            reverse = static_cast<bool>(value);
            break;
        case vrowControlValue:
        {
            const auto text = value.toString();
            if (! visDecimalText(text))
                return false;
            const int32_t converted = VconvertDisplayToValue(text.getDoubleValue());
            if (converted == VgetValueAttribute())
                return false;
            VsetValueAttribute(converted);
            break;
        }
        default:
            return false;
    }
    VsetModified(true);
    return true;
}

bool VControlButtonComponent::VloadOnImage(juce::String& error)
{
    return onPicture.VloadImageData(error);
}

bool VControlButtonComponent::VloadOffImage(juce::String& error)
{
    return offPicture.VloadImageData(error);
}

bool VControlButtonComponent::VcollectPanelImages(VCastorinPanelImageConfig& images, int32_t& status,
                                                  juce::String& message)
{
    offPicture.VcollectPanelImage(images, status, message);
    onPicture.VcollectPanelImage(images, status, message);
    return true;
}
