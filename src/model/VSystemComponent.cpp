#include "model/VSystemComponent.h"

#include "core/definitions/VSystemComponentDefinition.h"
#include "core/drawing/VDXFDrawing.h"
#include "core/util/VXmlEnvelope.h"
#include "model/VPropertySet.h"

VSystemComponent::VSystemComponent() = default;
VSystemComponent::~VSystemComponent() = default;

void VSystemComponent::VobjectInitialize()
{
    VModuleConnectivityComponent::VobjectInitialize();
    VuseSystemPointElementNames();
}

bool VSystemComponent::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return vwriteToStream(stream, "\n<COMPONENT") && VModuleConnectivityComponent::VwriteXML(stream, full, a, b)
           && vwriteToStream(stream, "\n</COMPONENT>");
}

bool VSystemComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VModuleConnectivityComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set != nullptr)
    {
        set->VaddValue(vpropertyManufacturer, ! editingAllowed, VgetManufacturerText());
        set->VaddValue(vpropertyModel, ! editingAllowed, VgetModelText());
    }
    return true;
}

juce::String VSystemComponent::VgetImageName() const
{
    if (const auto* definition = dynamic_cast<const VSystemComponentDefinition*>(VgetObjectDefinition()))
        return definition->VgetImage();
    return {};
}

bool VSystemComponent::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin,
                                         juce::Point<int> extent, int32_t* handle) const
{
    if (! VNamedComponent::VwriteDXFEntities(drawing, origin, extent, handle))
        return false;
    // An empty name is the writer's to judge, like any other.
    const auto* image = drawing.VaddImageName(VgetImageName(), handle);
    return image != nullptr
           && drawing.VwriteImage(handle, VgetWidth() - 4, *image, origin.x + VgetX() + 3,
                                  origin.y - VgetY() - 19);
}

void VSystemComponent::VfillBOMList(VBOMData* record, bool include, bool& added, VBOMList& list, bool primary,
                                    int32_t& itemCounter, int32_t& cableCounter)
{
    if (record == nullptr)
        return;
    record->manufacturer = &VgetManufacturerText();
    record->model = &VgetModelText();
    VModuleConnectivityComponent::VfillBOMList(record, include, added, list, primary, itemCounter, cableCounter);
}
