#include "core/object/VBaseObject.h"

#include "core/object/VObjectFactory.h"
#include "core/object/VObjectTypeTable.h"
#include "core/util/VConstants.h"
#include "core/util/VNumberText.h"
#include "core/util/VXmlEnvelope.h"

#include <atomic>

namespace
{
std::atomic<VBaseObject::PropertyValueWriter> vpropertyValueWriter { nullptr };
} // namespace

void VBaseObject::VobjectInitialize()
{
    viewDefinitionID = vnoDefinitionID;
    VsetDisplayOrder(-1);
    undoHeld = false;
}

void VBaseObject::VobjectClone(VBaseObject* target, bool deep) const
{
    juce::ignoreUnused(deep);
    if (target == nullptr)
        return;

    target->viewDefinitionID = viewDefinitionID;
    target->compID = compID;
    target->VsetDisplayOrder(VgetDisplayOrder());
}

bool VBaseObject::VloadXML(const juce::XmlElement* element)
{
    return VloadXMLAttribute(element);
}

bool VBaseObject::VloadXMLAttribute(const juce::XmlElement* element)
{
    juce::ignoreUnused(element);
    return true;
}

bool VBaseObject::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    juce::ignoreUnused(full);
    if (! VwriteXMLAttribute(stream, a, b))
        return false;
    return vwriteToStream(stream, ">");
}

bool VBaseObject::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    juce::ignoreUnused(a, b);
    const juce::String prefix(vdefinitionIdAttributePrefix.data(), vdefinitionIdAttributePrefix.size());
    return vwriteToStream(stream, prefix + juce::String(definitionID) + "\"");
}

bool VBaseObject::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    juce::ignoreUnused(editingAllowed, displayEditable);
    if (set != nullptr)
        if (auto writer = vpropertyValueWriter.load())
            writer(*set, 0, true, juce::var(static_cast<int>(compID)));
    return true;
}

bool VBaseObject::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    juce::ignoreUnused(propertyID, value);
    return false;
}

bool VBaseObject::VwriteDXF(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                            int32_t* handle) const
{
    return VwriteDXFEntities(drawing, origin, extent, handle);
}

bool VBaseObject::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                                    int32_t* handle) const
{
    juce::ignoreUnused(drawing, origin, extent, handle);
    return true;
}

VBaseObject* VBaseObject::VcreateObject(int32_t objectID, VBaseObject* owner, void* subject, juce::String* diagnostic)
{
    return VObjectFactory::VgetInstance().VcreateObject(objectID, owner, subject, diagnostic);
}

VBaseObject* VBaseObject::VcreateGUIComponent(VBaseObject* viewOwner)
{
    return VObjectFactory::VgetInstance().VcreateGUIComponent(*this, viewOwner);
}

int32_t VBaseObject::VreadDefinitionID(const juce::XmlElement* element)
{
    if (element == nullptr || ! element->hasAttribute("DEF_ID"))
        return vnoDefinitionID;
    return vparseDecimal(element->getStringAttribute("DEF_ID"));
}

void VBaseObject::VregisterPropertyValueWriter(PropertyValueWriter writer) noexcept
{
    vpropertyValueWriter.store(writer);
}
