#pragma once

#include "panels/VDrawingComponent.h"
#include "panels/VPanelPictureItem.h"

/** The page button of a panel page (definition 112016): pressed at run time, it shows the page PAGE_NAME. A
    button of type 1 ("Text Label Button") shows its label NAME, one of type 2 ("Image Button") its picture
    (IMAGE, IMAGE_DATA, SYS). Default size 80 x 40.

    Created by the factory, owned by its page; message thread only. */
class VDrawingPageButtonComponent : public VDrawingComponent, public VPanelPictureItem
{
public:
    enum : int32_t
    {
        vtextLabelButton = 1,
        vimageButton = 2
    };

    VDrawingPageButtonComponent();
    ~VDrawingPageButtonComponent() override;

    /** Type 1; no page name, label or image name; SYS set, no reload; the base initialisation; 80 x 40. */
    void VobjectInitialize() override;

    /** The base copy; type, page name, label and the whole picture only into another page button. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The base attributes, then BUTTON_TYPE (absent: 1), PAGE_NAME, NAME, IMAGE, IMAGE_DATA and SYS. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The base attributes, then BUTTON_TYPE (not 0), PAGE_NAME, NAME and IMAGE (not empty), IMAGE_DATA (as the
        image drawing) and SYS (when set). */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The inherited rows, 71 (type), 21 (page name), then 69 (label) for type 1 or 70 (image name) for type 2. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The inherited rows, then 21, 69 and 70 (a new image name, even an empty one, marks the bytes for a reload
        and keeps them), and 71, refused (false, nothing marked) when the type does not change. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** The picture's share of a panel download (VPanelImageSlot::VcollectPanelImage). */
    bool VcollectPanelImages(VCastorinPanelImageConfig& images, int32_t& status, juce::String& message) override;

    int32_t VgetButtonType() const noexcept { return buttonType; }
    const juce::String& VgetPageName() const noexcept { return pageName; }
    const juce::String& VgetLabel() const noexcept { return label; }

private:
    int32_t buttonType = vtextLabelButton; // BUTTON_TYPE
    juce::String pageName;                 // PAGE_NAME
    juce::String label;                    // NAME

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDrawingPageButtonComponent)
};
