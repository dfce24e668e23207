#include "model/VSizableComponent.h"
#include "model/VAttributeReader.h"

#include "core/drawing/VDXFDrawing.h"
#include "core/log/VDebugLog.h"
#include "core/util/VDrawingHelpers.h"
#include "core/util/VXmlAttributes.h"
#include "model/VBaseContainer.h"
#include "model/VPropertySet.h"
#include "model/VUndoableContainer.h"

#include <algorithm>

namespace
{
const juce::Identifier vattributeX { "X" };
const juce::Identifier vattributeY { "Y" };
const juce::Identifier vattributeWidth { "WIDTH" };
const juce::Identifier vattributeHeight { "HEIGHT" };
const juce::Identifier vattributeCompColour { "COMP_COLOR" };
const juce::Identifier vattributeBorderColour { "BORDER_COLOR" };
const juce::Identifier vattributeTextColour { "TEXT_COLOR" };
const juce::Identifier vattributeFontSize { "F_SIZE" };
const juce::Identifier vattributeContainerWidth { "CONTAINER_WIDTH" };
const juce::Identifier vattributeContainerHeight { "CONTAINER_HEIGHT" };
constexpr const char* vdefaultCompColour = "black";
constexpr const char* vdefaultBorderColour = "darkslategrey";
constexpr const char* vdefaultTextColour = "white";
constexpr int32_t vdefaultFontSize = 15;
constexpr int32_t vminimumEditedSize = 10;
constexpr int32_t vmaximumEditedSize = 3000;
// The largest font size a file may give: far above any caption, and small enough that the views' text heights,
// which multiply it, stay inside 32 bits.
constexpr int32_t vmaximumFontSize = 1000;


// An edited coordinate snaps to the 10-pixel grid, truncating toward zero (-9 to 9 give 0).
int32_t vsnapEditedValue(int32_t value)
{
    return value / vgridPitch * vgridPitch;
}
} // namespace

VSizableComponent::VSizableComponent() = default;
VSizableComponent::~VSizableComponent() = default;

void VSizableComponent::VobjectInitialize()
{
    vchangeBounds([this] {
        compX = 0;
        compY = 0;
        compWidth = 10;
        compHeight = 10;
    });
    fontSize = vdefaultFontSize;
    compColourName = vdefaultCompColour;
    borderColourName = vdefaultBorderColour;
    textColourName = vdefaultTextColour;
    VComponent::VobjectInitialize();
}

void VSizableComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VComponent::VobjectClone(target, deep);

    auto* sizable = dynamic_cast<VSizableComponent*>(target);
    if (sizable == nullptr)
    {
        VDEBUG_LOG(error, juce::String("VSizableComponent::VobjectClone: Invalid object type!"));
        return;
    }

    sizable->vchangeBounds([this, sizable] {
        sizable->compX = compX;
        sizable->compY = compY;
        sizable->compWidth = compWidth;
        sizable->compHeight = compHeight;
    });
    sizable->compColourName = compColourName;
    sizable->borderColourName = borderColourName;
    sizable->textColourName = textColourName;
    sizable->fontSize = fontSize;
}

bool VSizableComponent::VloadXML(const juce::XmlElement* element)
{
    // A document read from a file starts with an empty undo history.
    auto* undoable = dynamic_cast<VUndoableContainer*>(this);
    if (undoable != nullptr)
        undoable->VdisableUndoRecording();

    bool loaded = VloadXMLAttribute(element);
    if (loaded)
        if (auto* container = dynamic_cast<VBaseContainer*>(this))
            loaded = container->VloadContainerXML(element);

    if (undoable != nullptr)
        undoable->VenableUndoRecording();
    return loaded;
}

bool VSizableComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    const VAttributeReader attributes(*element);
    if (! VComponent::VloadXMLAttribute(element))
        return false;

    const auto textOr = [&attributes](const juce::Identifier& name, const char* absentValue) {
        const auto* value = attributes.VfindValue(name);
        return value != nullptr ? *value : juce::String(absentValue);
    };
    // Geometry beyond any design (a damaged or hostile file) is bounded here, so that no view adds or
    // multiplies its way out of 32 bits.
    constexpr const char* reader = "VSizableComponent::VloadXMLAttribute";
    vchangeBounds([this, &attributes] {
        compX = attributes.VreadCoordinate(vattributeX, reader);
        compY = attributes.VreadCoordinate(vattributeY, reader);
        compWidth = attributes.VreadCoordinate(vattributeWidth, reader);
        compHeight = attributes.VreadCoordinate(vattributeHeight, reader);
    });
    compColourName = textOr(vattributeCompColour, vdefaultCompColour);
    borderColourName = textOr(vattributeBorderColour, vdefaultBorderColour);
    textColourName = textOr(vattributeTextColour, vdefaultTextColour);
    fontSize = attributes.VreadInt(vattributeFontSize, vdefaultFontSize);
    if (const auto limited = std::clamp(fontSize, 0, vmaximumFontSize); limited != fontSize)
    {
        VDEBUG_LOG(warning, juce::String(reader) + ": F_SIZE " + juce::String(fontSize) + " read as " + juce::String(limited));
        fontSize = limited;
    }

    if (auto* container = dynamic_cast<VBaseContainer*>(this))
        container->VstoreContainerSize(attributes.VreadCoordinate(vattributeContainerWidth, reader),
                                       attributes.VreadCoordinate(vattributeContainerHeight, reader));
    return true;
}

bool VSizableComponent::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    if (! VwriteXMLAttribute(stream, a, b) || ! vwriteToStream(stream, ">"))
        return false;
    if (auto* container = dynamic_cast<const VBaseContainer*>(this))
        return container->VwriteContainerXML(stream, full, a, b);
    return true;
}

bool VSizableComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VComponent::VwriteXMLAttribute(stream, a, b))
        return false;
    if (! vwriteAttribute(stream, "X", compX) || ! vwriteAttribute(stream, "Y", compY)
        || ! vwriteAttribute(stream, "WIDTH", compWidth) || ! vwriteAttribute(stream, "HEIGHT", compHeight))
        return false;

    // Colour names are escaped like any text: a file may hold any text there, and it must read back unchanged.
    if (compColourName.isNotEmpty() && ! vwriteAttribute(stream, "COMP_COLOR", compColourName))
        return false;
    if (borderColourName.isNotEmpty() && ! vwriteAttribute(stream, "BORDER_COLOR", borderColourName))
        return false;
    if (textColourName.isNotEmpty() && ! vwriteAttribute(stream, "TEXT_COLOR", textColourName))
        return false;
    if (fontSize != vdefaultFontSize && ! vwriteAttribute(stream, "F_SIZE", fontSize))
        return false;

    if (auto* container = dynamic_cast<const VBaseContainer*>(this))
        if (! vwriteAttribute(stream, "CONTAINER_WIDTH", container->VgetContainerWidth())
            || ! vwriteAttribute(stream, "CONTAINER_HEIGHT", container->VgetContainerHeight()))
            return false;
    return true;
}

bool VSizableComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;

    const bool readOnly = ! (editingAllowed && displayEditable && ! VisNonEditable());
    set->VaddValue(vpropertyX, readOnly, compX);
    set->VaddValue(vpropertyY, readOnly, compY);
    set->VaddValue(vpropertyWidth, readOnly, compWidth);
    set->VaddValue(vpropertyHeight, readOnly, compHeight);
    set->VaddValue(vpropertyTextColour, readOnly, textColourName);
    set->VaddValue(vpropertyBorderColour, readOnly, borderColourName);
    set->VaddValue(vpropertyCompColour, readOnly, compColourName);
    set->VaddValue(vpropertyFontSize, readOnly, fontSize);
    return true;
}

bool VSizableComponent::vsnapInsideContainer(bool horizontal, int32_t& value, int32_t& limit) const
{
    auto* container = dynamic_cast<VBaseContainer*>(VgetContainerReference());
    if (container == nullptr)
        return false;
    value = vsnapEditedValue(value);
    limit = horizontal ? container->VgetContainerWidth() : container->VgetContainerHeight();
    return value >= 0 && value <= limit;
}

bool VSizableComponent::vsetPositionRow(bool horizontal, int32_t value)
{
    int32_t limit = 0;
    if (! vsnapInsideContainer(horizontal, value, limit))
        return false;

    // The object stays inside the drawing area: it moves back by the overhang.
    const int32_t extent = horizontal ? compWidth : compHeight;
    if (static_cast<int64_t>(value) + extent > limit)
        value = limit - extent;
    vchangeBounds([&] { (horizontal ? compX : compY) = value; });
    VsetModified(true);
    return true;
}

bool VSizableComponent::vsetSizeRow(bool horizontal, int32_t value)
{
    int32_t limit = 0;
    if (! vsnapInsideContainer(horizontal, value, limit))
        return false;

    const int32_t position = horizontal ? compX : compY;
    if (limit < static_cast<int64_t>(position) + value)
        value = limit - position;
    vchangeBounds([&] { (horizontal ? compWidth : compHeight) = juce::jlimit(vminimumEditedSize, vmaximumEditedSize, value); });
    VsetModified(true);
    return true;
}

bool VSizableComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VComponent::VsetPropertyValue(propertyID, value))
        return true;

    switch (propertyID)
    {
        case vpropertyX:
        case vpropertyY:
            return vsetPositionRow(propertyID == vpropertyX, static_cast<int32_t>(static_cast<int>(value)));
        case vpropertyWidth:
        case vpropertyHeight:
            return vsetSizeRow(propertyID == vpropertyWidth, static_cast<int32_t>(static_cast<int>(value)));
        case vpropertyCompColour:
            compColourName = value.toString();
            break;
        case vpropertyBorderColour:
            borderColourName = value.toString();
            break;
        case vpropertyTextColour:
            textColourName = value.toString();
            break;
        case vpropertyFontSize:
            fontSize = static_cast<int32_t>(static_cast<int>(value));
            break;
        default:
            return false;
    }
    VsetModified(true);
    return true;
}

bool VSizableComponent::VwriteDXF(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                                  int32_t* handle) const
{
    if (! VwriteDXFEntities(drawing, origin, extent, handle))
        return false;
    if (auto* container = dynamic_cast<const VBaseContainer*>(this))
        if (container->VdrawsChildren())
            return container->VwriteChildrenDXF(drawing, origin, extent, handle);
    return true;
}

bool VSizableComponent::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin,
                                          juce::Point<int> extent, int32_t* handle) const
{
    juce::ignoreUnused(extent);
    if (auto* container = dynamic_cast<const VBaseContainer*>(this))
        if (container->VdrawsChildren())
            return true;

    if (handle == nullptr)
        return false;

    const int32_t left = origin.x + compX;
    const int32_t top = origin.y - compY;
    return drawing.VwriteRoundedRectangleHatch(handle, left, top, compWidth, compHeight, 5,
                                               VgetDrawingFillColour())
           && drawing.VwriteRoundedRectangle(handle, left, top, compWidth, compHeight, 5,
                                             vgetNamedColour(borderColourName) & 0xFFFFFFu);
}

void VSizableComponent::VsendChangeNotification()
{
    sendChangeMessage();
}

VComponent* VSizableComponent::VgetContainingComponent() const
{
    return dynamic_cast<VComponent*>(VgetOwner());
}

uint32_t VSizableComponent::VgetDrawingFillColour() const
{
    return dynamic_cast<const VBaseContainer*>(this) != nullptr ? 0xC0C0C0u : 0x808080u;
}

void VSizableComponent::VsetPosition(int32_t newX, int32_t newY) noexcept
{
    vchangeBounds([&] {
        compX = newX;
        compY = newY;
    });
}

void VSizableComponent::VsetSize(int32_t newWidth, int32_t newHeight) noexcept
{
    vchangeBounds([&] {
        compWidth = newWidth;
        compHeight = newHeight;
    });
}

void VSizableComponent::VsetBounds(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight) noexcept
{
    VsetPosition(newX, newY);
    VsetSize(newWidth, newHeight);
}

void VSizableComponent::VgetColours(juce::String& compColourOut, juce::String& borderColourOut,
                                    juce::String& textColourOut) const
{
    compColourOut = compColourName;
    borderColourOut = borderColourName;
    textColourOut = textColourName;
}
