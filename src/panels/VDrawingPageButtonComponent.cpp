#include "panels/VDrawingPageButtonComponent.h"

#include "core/util/VXmlAttributes.h"
#include "model/VPropertySet.h"

VDrawingPageButtonComponent::VDrawingPageButtonComponent() = default;

VDrawingPageButtonComponent::~VDrawingPageButtonComponent() = default;

void VDrawingPageButtonComponent::VobjectInitialize()
{
    buttonType = vtextLabelButton;
    pageName.clear();
    label.clear();
    image.Vreset();
    VinitializeWithSize(80, 40);
}

void VDrawingPageButtonComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VDrawingComponent::VobjectClone(target, deep);
    if (auto* other = dynamic_cast<VDrawingPageButtonComponent*>(target))
    {
        other->buttonType = buttonType;
        other->pageName = pageName;
        other->label = label;
        other->image = image;
    }
}

bool VDrawingPageButtonComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VDrawingComponent::VloadXMLAttribute(element))
        return false;
    buttonType = vreadIntAttribute(*element, "BUTTON_TYPE", vtextLabelButton);
    pageName = vreadTextAttribute(*element, "PAGE_NAME");
    label = vreadTextAttribute(*element, "NAME");
    image.VloadXMLAttributes(*element);
    return true;
}

bool VDrawingPageButtonComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    return VDrawingComponent::VwriteXMLAttribute(stream, a, b)
           && (buttonType == 0 || vwriteAttribute(stream, "BUTTON_TYPE", buttonType))
           && (pageName.isEmpty() || vwriteAttribute(stream, "PAGE_NAME", pageName))
           && (label.isEmpty() || vwriteAttribute(stream, "NAME", label))
           && image.VwriteXMLAttributes(stream);
}

bool VDrawingPageButtonComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed,
                                                   bool displayEditable) const
{
    if (! VDrawingComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;
    const bool readOnly = VisRowReadOnly(editingAllowed, displayEditable);
    set->VaddValue(vpropertyPageButtonType, readOnly, buttonType);
    set->VaddValue(vpropertyScreenName, readOnly, pageName);
    if (buttonType == vtextLabelButton)
        set->VaddValue(vpropertyButtonLabel, readOnly, label);
    else if (buttonType == vimageButton)
        set->VaddValue(vpropertyButtonImageName, readOnly, image.imageName);
    return true;
}

bool VDrawingPageButtonComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VDrawingComponent::VsetPropertyValue(propertyID, value))
        return true;
    switch (propertyID)
    {
        case vpropertyScreenName: pageName = value.toString(); return VapplyRow();
        case vpropertyButtonLabel: label = value.toString(); return VapplyRow();
        case vpropertyButtonImageName:
            image.VsetChosenName(value.toString());
            return VapplyRow();
        case vpropertyPageButtonType:
        {
            const int32_t type = static_cast<int>(value);
            if (type == buttonType)
                return false;
            buttonType = type;
            return VapplyRow();
        }
        default: return false;
    }
}

bool VDrawingPageButtonComponent::VcollectPanelImages(VCastorinPanelImageConfig& images, int32_t& status,
                                                      juce::String& message)
{
    return image.VcollectPanelImage(images, status, message);
}
