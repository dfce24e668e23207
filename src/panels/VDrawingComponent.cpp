#include "panels/VDrawingComponent.h"

#include "core/util/VDrawingHelpers.h"
#include "core/util/VXmlEnvelope.h"

VDrawingComponent::VDrawingComponent() = default;

VDrawingComponent::~VDrawingComponent() = default;

bool VDrawingComponent::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return vwriteToStream(stream, "\n<COMPONENT") && VDragableComponent::VwriteXML(stream, full, a, b)
           && vwriteToStream(stream, "\n</COMPONENT>");
}

bool VDrawingComponent::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                                          int32_t* handle) const
{
    juce::ignoreUnused(drawing, origin, extent, handle);
    return true;
}

void VDrawingComponent::VinitializeWithSize(int32_t width, int32_t height)
{
    VDragableComponent::VobjectInitialize();
    VsetSize(width, height);
}

bool VDrawingComponent::VisRowReadOnly(bool editingAllowed, bool displayEditable) const noexcept
{
    return ! (editingAllowed && displayEditable && ! VisNonEditable());
}

bool VDrawingComponent::VapplyRow()
{
    VsetModified(true);
    return true;
}

juce::Point<int32_t> VDrawingComponent::VgetDXFCorner(juce::Point<int> origin) const noexcept
{
    return { origin.x + VgetX(), origin.y - VgetY() };
}

uint32_t VDrawingComponent::VgetDXFColour(const juce::String& colourName)
{
    return vgetNamedColour(colourName) & 0xFFFFFFu;
}
