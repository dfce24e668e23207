#include "panels/VDrawingImageComponent.h"

#include "core/drawing/VDXFDrawing.h"
#include "core/util/VFileHelpers.h"
#include "core/util/VXmlAttributes.h"
#include "model/VPropertySet.h"

#include <juce_graphics/juce_graphics.h>

VDrawingImageComponent::VDrawingImageComponent() = default;

VDrawingImageComponent::~VDrawingImageComponent() = default;

void VDrawingImageComponent::VobjectInitialize()
{
    image.Vreset();
    VinitializeWithSize(60, 60);
}

void VDrawingImageComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VDrawingComponent::VobjectClone(target, deep);
    if (auto* other = dynamic_cast<VDrawingImageComponent*>(target))
        other->image = image;
}

bool VDrawingImageComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VDrawingComponent::VloadXMLAttribute(element))
        return false;
    image.VloadXMLAttributes(*element);
    return true;
}

bool VDrawingImageComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    return VDrawingComponent::VwriteXMLAttribute(stream, a, b)
           && image.VwriteXMLAttributes(stream);
}

bool VDrawingImageComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VDrawingComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set != nullptr)
        set->VaddValue(vpropertyImageFileName, VisRowReadOnly(editingAllowed, displayEditable), image.imageName);
    return true;
}

bool VDrawingImageComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VDrawingComponent::VsetPropertyValue(propertyID, value))
        return true;
    if (propertyID != vpropertyImageFileName)
        return false;
    image.VsetChosenName(value.toString());
    if (image.imageName.isEmpty())
    {
        image.reloadFlag = false;
        image.imageData.reset();
    }
    return VapplyRow();
}

bool VDrawingImageComponent::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                                               int32_t* handle) const
{
    juce::ignoreUnused(extent);
    // The picture file is named by the image's own file name alone, so that it lands in the drawing's picture
    // folder whatever path the name held; the writer adds ".png", so the bytes go out as PNG.
    const auto pictureName = vsanitizeName(vgetFileBaseName(image.imageName));
    auto* entry = drawing.VaddImageName(pictureName, handle);
    if (entry == nullptr)
        return false;
    if (entry->data == nullptr && image.imageData.getSize() > 0)
    {
        juce::PNGImageFormat png;
        juce::MemoryInputStream header(image.imageData, false);
        dxfPicture.reset();
        if (png.canUnderstand(header))
            dxfPicture = image.imageData;
        else if (const auto picture = juce::ImageFileFormat::loadFrom(image.imageData.getData(),
                                                                      image.imageData.getSize());
                 picture.isValid())
        {
            juce::MemoryOutputStream encoded(dxfPicture, false);
            png.writeImageToStream(picture, encoded);
        }
        if (dxfPicture.getSize() > 0)
            entry->data = &dxfPicture;
    }
    const auto corner = VgetDXFCorner(origin);
    return drawing.VwriteImage(handle, VgetWidth(), *entry, corner.x, corner.y);
}

bool VDrawingImageComponent::VcollectPanelImages(VCastorinPanelImageConfig& images, int32_t& status,
                                                 juce::String& message)
{
    return image.VcollectPanelImage(images, status, message);
}
