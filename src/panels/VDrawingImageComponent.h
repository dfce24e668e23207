#pragma once

#include "panels/VDrawingComponent.h"
#include "panels/VPanelPictureItem.h"

/** The image of a panel page or the system view (definition 112101, system view 70015): one picture, kept as
    the bytes of its file inside the project (IMAGE, IMAGE_DATA, SYS). Default size 60 x 60.

    Created by the factory, owned by its page or system view; message thread only. */
class VDrawingImageComponent : public VDrawingComponent, public VPanelPictureItem
{
public:
    VDrawingImageComponent();
    ~VDrawingImageComponent() override;

    /** No image name, SYS set, no reload; the base initialisation; 60 x 60. */
    void VobjectInitialize() override;

    /** The base copy; the whole picture (name, bytes, SYS, reload mark) only into another image. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The base attributes, then IMAGE, IMAGE_DATA and SYS (absent: false). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The base attributes, then IMAGE (not empty), IMAGE_DATA (bytes held, the name no embedded resource), SYS
        (when set). */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The inherited rows, then 30 (the image name). */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The inherited rows, then 30: a new name marks the bytes for a reload, an empty one drops them; the image
        is marked modified. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** In DXF: an IMAGE of the picture, as wide as the drawing, at its corner. The picture file goes into the
        drawing's picture folder under the sanitised base name of the image's file name, as PNG. */
    bool VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const override;

    /** The picture's share of a panel download (VPanelImageSlot::VcollectPanelImage). */
    bool VcollectPanelImages(VCastorinPanelImageConfig& images, int32_t& status, juce::String& message) override;


private:
    // The picture as PNG for the DXF export, which may outlive the call that registers it (the save reads it).
    mutable juce::MemoryBlock dxfPicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDrawingImageComponent)
};
