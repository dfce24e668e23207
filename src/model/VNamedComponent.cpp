#include "model/VNamedComponent.h"
#include "model/VAttributeReader.h"

#include "boxes/VMessageBoxes.h"
#include "core/drawing/VDXFDrawing.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VDrawingHelpers.h"
#include "core/util/VUniqueName.h"
#include "core/util/VXmlAttributes.h"
#include "model/VBaseContainer.h"
#include "model/VPropertySet.h"

namespace
{
const juce::Identifier vattributeName { "NAME" };
constexpr int32_t vmessageEmptyName = 90;
constexpr int32_t vmessageNameInUse = 155;
} // namespace

VNamedComponent::VNamedComponent() = default;
VNamedComponent::~VNamedComponent() = default;

void VNamedComponent::VobjectInitialize()
{
    name = "Name";
    VSizableComponent::VobjectInitialize();
}

void VNamedComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VSizableComponent::VobjectClone(target, deep);

    auto* named = dynamic_cast<VNamedComponent*>(target);
    if (named == nullptr)
    {
        VDEBUG_LOG(error, juce::String("VNamedComponent::VobjectClone: Invalid object type!"));
        return;
    }
    named->name = name;
}

bool VNamedComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    const VAttributeReader attributes(*element);
    if (! VSizableComponent::VloadXMLAttribute(element))
        return false;
    name = attributes.VreadText(vattributeName);
    return true;
}

bool VNamedComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VSizableComponent::VwriteXMLAttribute(stream, a, b))
        return false;
    return name.isEmpty() || vwriteAttribute(stream, "NAME", name);
}

bool VNamedComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VSizableComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set != nullptr)
        set->VaddValue(vpropertyName, ! (editingAllowed && displayEditable && ! VisNonEditable()), name);
    return true;
}

bool VNamedComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VSizableComponent::VsetPropertyValue(propertyID, value))
        return true;
    if (propertyID != vpropertyName)
        return false;

    const auto newName = value.toString();
    if (newName == name)
        return false;
    if (newName.isEmpty())
    {
        vshowWarningBox(vgetMessage(vmessageEmptyName));
        return false;
    }
    if (! VreplaceName(newName))
    {
        vshowWarningBox(vgetMessage(vmessageNameInUse));
        return false;
    }
    VsetModified(true);
    return true;
}

bool VNamedComponent::VreplaceName(const juce::String& newName)
{
    if (newName == name)
        return true;

    auto* container = dynamic_cast<VBaseContainer*>(VgetOwner());
    if (container == nullptr)
    {
        VDEBUG_LOG(error, juce::String("VNamedComponent::VreplaceName: Error container is null"));
        return false;
    }

    if (container->VhasNameRegistry())
    {
        // The registry compares without regard to case, so a change of letter case keeps the registered name;
        // it still has to be this object's registered name.
        const bool caseChangeOnly = VUniqueName::VgetNameKey(newName) == VUniqueName::VgetNameKey(name);
        if (caseChangeOnly)
        {
            if (! container->VisNameTaken(name))
            {
                VDEBUG_LOG(error, "VNamedComponent::VreplaceName: Cannot release name :" + name + " in container");
                return false;
            }
        }
        else
        {
            if (! container->VclaimName(newName))
            {
                VDEBUG_LOG(error, "VNamedComponent::VreplaceName: Cannot use name :" + newName + " in container");
                return false;
            }
            if (! container->VreleaseName(name))
            {
                // A failed rename leaves the registry as it was: the new name goes out again.
                container->VreleaseName(newName);
                VDEBUG_LOG(error, "VNamedComponent::VreplaceName: Cannot release name :" + name + " in container");
                return false;
            }
        }
    }

    name = newName;
    return true;
}

bool VNamedComponent::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin,
                                        juce::Point<int> extent, int32_t* handle) const
{
    if (! VSizableComponent::VwriteDXFEntities(drawing, origin, extent, handle))
        return false;
    if (auto* container = dynamic_cast<const VBaseContainer*>(this))
        if (container->VdrawsChildren())
            return true;

    if (handle == nullptr)
        return false;

    juce::String barColour, outlineColour, nameColour;
    VgetColours(barColour, outlineColour, nameColour);
    const int32_t left = origin.x + VgetX() + 3;
    const int32_t top = origin.y - VgetY() - 2;
    const int32_t barWidth = VgetWidth() - 6;
    return drawing.VwriteRoundedRectangleHatch(handle, left, top, barWidth, 15, 4,
                                               vgetNamedColour(barColour) & 0xFFFFFFu)
           && drawing.VwriteText(handle, name, barWidth, 15, static_cast<float>(VgetFontSize() / 2),
                                 5, vgetNamedColour(nameColour) & 0xFFFFFFu, left, top);
}

void VNamedComponent::VfillBOMList(VBOMData* record, bool include, bool& added, VBOMList& list, bool primary,
                                   int32_t& itemCounter, int32_t& cableCounter)
{
    if (record == nullptr)
        return;
    record->deviceName = &name;
    VSizableComponent::VfillBOMList(record, include, added, list, primary, itemCounter, cableCounter);
}
