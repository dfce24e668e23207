#include "model/VDocumentContainer.h"
#include "model/VAttributeReader.h"

#include "core/drawing/VDXFDrawing.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VXmlAttributes.h"
#include "model/VProjectContainer.h"
#include "model/VPropertySet.h"

#include <limits>

namespace
{
const juce::Identifier vattributeDocumentTitle { "DOC_TITLE" };
const juce::Identifier vattributeDocumentNumber { "DOC_NUMBER" };
const juce::Identifier vattributeDocumentDate { "DOC_DATE" };
constexpr int32_t vroomRight = 300;
constexpr int32_t vroomBelow = 200;
constexpr uint32_t vblack = 0x000000u;

// The title block: 300 x 200 in the frame's lower right corner, four labelled rows below the company texts.
constexpr int32_t vblockWidth = 300;
constexpr int32_t vblockHeight = 200;
constexpr int32_t vrowOffsets[] = { 120, 140, 160, 180 };
constexpr int32_t vrowLabelTexts[] = { 396, 397, 401, 398 }; // "Title :", "Number :", "Author :", "Date :"
} // namespace

VDocumentContainer::VDocumentContainer() = default;
VDocumentContainer::~VDocumentContainer() = default;

bool VDocumentContainer::VaddChild(VBaseObject* child)
{
    if (! VUndoableContainer::VaddChild(child))
        return false;
    if (! VisReadingChildren())
        VfitSizeToChildren();
    return true;
}

bool VDocumentContainer::VloadContainerXML(const juce::XmlElement* element)
{
    // One refit after all children are in, to the size that a refit after each of them would end with; a
    // document read without children keeps the size its file gives.
    const bool read = VUndoableContainer::VloadContainerXML(element);
    if (VgetChildCount() > 0)
        VfitSizeToChildren();
    return read;
}

bool VDocumentContainer::VremoveChild(VBaseObject* child)
{
    if (! VUndoableContainer::VremoveChild(child))
        return false;
    VfitSizeToChildren();
    return true;
}

void VDocumentContainer::VobjectClone(VBaseObject* target, bool deep) const
{
    VUndoableContainer::VobjectClone(target, deep);
    if (auto* document = dynamic_cast<VDocumentContainer*>(target))
    {
        document->documentTitle = documentTitle;
        document->documentNumber = documentNumber;
        document->documentDate = documentDate;
    }
}

bool VDocumentContainer::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    const VAttributeReader attributes(*element);
    if (! VNamedComponent::VloadXMLAttribute(element))
        return false;
    documentTitle = attributes.VreadText(vattributeDocumentTitle);
    documentNumber = attributes.VreadText(vattributeDocumentNumber);
    documentDate = attributes.VreadText(vattributeDocumentDate);
    return true;
}

bool VDocumentContainer::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VNamedComponent::VwriteXMLAttribute(stream, a, b))
        return false;
    if (documentTitle.isNotEmpty() && ! vwriteAttribute(stream, "DOC_TITLE", documentTitle))
        return false;
    if (documentNumber.isNotEmpty() && ! vwriteAttribute(stream, "DOC_NUMBER", documentNumber))
        return false;
    return documentDate.isEmpty() || vwriteAttribute(stream, "DOC_DATE", documentDate);
}

bool VDocumentContainer::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VNamedComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;

    for (const int32_t row : { vpropertyCompID, vpropertyName, vpropertyX, vpropertyY, vpropertyWidth, vpropertyHeight,
                               vpropertyCompColour, vpropertyBorderColour, vpropertyTextColour, vpropertyFontSize })
        set->VresetEntry(row);

    const bool readOnly = ! editingAllowed;
    set->VaddValue(vpropertyDocumentTitle, readOnly, documentTitle);
    set->VaddValue(vpropertyDocumentNumber, readOnly, documentNumber);
    set->VaddValue(vpropertyDocumentDate, readOnly, documentDate);
    return true;
}

bool VDocumentContainer::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VNamedComponent::VsetPropertyValue(propertyID, value))
        return true;

    switch (propertyID)
    {
        case vpropertyDocumentTitle:
            documentTitle = value.toString();
            break;
        case vpropertyDocumentNumber:
            documentNumber = value.toString();
            break;
        case vpropertyDocumentDate:
            documentDate = value.toString();
            break;
        default:
            return false;
    }
    VsetModified(true);
    return true;
}

bool VDocumentContainer::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin,
                                           juce::Point<int> extent, int32_t* handle) const
{
    if (! VNamedComponent::VwriteDXFEntities(drawing, origin, extent, handle))
        return false;

    if (handle == nullptr)
        return false;
    auto* counter = handle;

    const int32_t frameWidth = VgetContainerWidth();
    const int32_t frameHeight = VgetContainerHeight();
    // The origin given is the document's top left corner, from which its children extend downwards (y grows
    // upwards in the drawing): the frame starts there, so that the drawing lies inside it.
    const int32_t frameLeft = origin.x;
    const int32_t frameTop = origin.y;
    if (! drawing.VwriteRoundedRectangle(counter, frameLeft, frameTop, frameWidth, frameHeight, 0, vblack))
        return false;

    const int32_t blockLeft = frameLeft + frameWidth - vblockWidth;
    const int32_t blockTop = frameTop - frameHeight + vblockHeight;
    if (! drawing.VwriteRoundedRectangle(counter, blockLeft, blockTop, vblockWidth, vblockHeight, 0, vblack))
        return false;

    for (const int32_t offset : vrowOffsets)
        if (! drawing.VwriteLine(counter, blockLeft, blockTop - offset, blockLeft + vblockWidth,
                                 blockTop - offset, vblack))
            return false;

    for (size_t row = 0; row < std::size(vrowOffsets); ++row)
        if (! drawing.VwriteText(counter, vgetText(vrowLabelTexts[row]), 50, 20, 7.0f, 4, vblack,
                                 blockLeft + 5, blockTop - vrowOffsets[row]))
            return false;

    // A document exported on its own (a schematic outside a project) shows no values.
    auto* project = dynamic_cast<VProjectContainer*>(VgetProjectContainer());
    if (project == nullptr)
        return true;

    const auto company = project->VgetCompanyName().isNotEmpty() ? project->VgetCompanyName() : project->VgetName();
    if (! drawing.VwriteText(counter, company, 290, 30, 10.0f, 5, vblack, blockLeft + 5, blockTop)
        || ! drawing.VwriteText(counter, project->VgetCompanyAddress(), 290, 90, 8.0f, 5, vblack,
                                blockLeft + 5, blockTop - 30))
        return false;

    const juce::String values[] = { documentTitle, documentNumber, project->VgetAuthor(), documentDate };
    for (size_t row = 0; row < std::size(vrowOffsets); ++row)
        if (! drawing.VwriteText(counter, values[row], 235, 20, 8.0f, 4, vblack, blockLeft + 60,
                                 blockTop - vrowOffsets[row]))
            return false;
    return true;
}

void VDocumentContainer::VfitSizeToChildren()
{
    int32_t extentWidth = 0;
    int32_t extentHeight = 0;
    VgetChildrenExtent(extentWidth, extentHeight);
    const auto fitted = [](int32_t minimum, int32_t extent, int32_t room) {
        const auto wanted = std::max<int64_t>(minimum, static_cast<int64_t>(extent) + room);
        return static_cast<int32_t>(std::min<int64_t>(wanted, std::numeric_limits<int32_t>::max()));
    };
    VsetContainerSize(fitted(minimumWidth, extentWidth, vroomRight), fitted(minimumHeight, extentHeight, vroomBelow));
}

void VDocumentContainer::VsetMinimumSize(int32_t newMinimumWidth, int32_t newMinimumHeight)
{
    minimumWidth = std::max(minimumWidth, newMinimumWidth);
    minimumHeight = std::max(minimumHeight, newMinimumHeight);
    VfitSizeToChildren();
}
