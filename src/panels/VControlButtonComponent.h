#pragma once

#include "panels/VControlBaseComponent.h"
#include "panels/VPanelImageSlot.h"

class VCastorinPanelImageConfig;

/** The push and toggle buttons of panel pages (definitions 112005 ToggleButton, 112017 ActionButton, 112018
    ToggleRoundButton, 112019 ToggleColorButton, 112020 ActionRoundButton, 115000 3rdPartyButton, 116000
    GenericPartyButton). A push button (types 1, 2, 3, 7) writes VALUE on every press; a toggle button (types 4,
    5, 6, 8) writes 0 or 1. Besides the control it keeps its on and off labels and, for the image buttons, its
    off and on pictures as the files' bytes, which a panel download registers under generated names.

    Created by the factory, owned by its page; message thread only. */
class VControlButtonComponent : public VControlBaseComponent
{
public:
    /** The button types, in the property sheet's order 1, 2, 3, 7, 4, 5, 6, 8. */
    enum : int32_t
    {
        vpushButton = 1,
        vcolourPushButton = 2,
        vroundColourPushButton = 3,
        vtoggleButton = 4,
        vcolourToggleButton = 5,
        vroundColourToggleButton = 6,
        vimagePushButton = 7,
        vimageToggleButton = 8
    };

    /** The rows of the property sheet the button adds (row 7, the object colour, it withdraws for types 1 and 4,
        whose colours are fixed). */
    enum : int32_t
    {
        vrowControlValue = 27,
        vrowInvert = 31,
        vrowOnLabel = 65,
        vrowOffLabel = 66,
        vrowOnImageName = 67,
        vrowOffImageName = 68,
        vrowButtonType = 74
    };

    VControlButtonComponent();
    ~VControlButtonComponent() override;

    /** Type 1, no labels or pictures; the control base's initialisation; every press writes; not enabled. */
    void VobjectInitialize() override;

    /** The control base's copy, then type, labels, both pictures and REVERSE for a button target (DEF_NAME
        stays). */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The control base's attributes, then the labels (both the element's NAME when neither is given), the
        pictures, REVERSE, BUTTON_TYPE and DEF_NAME; an older file without BUTTON_TYPE takes the type its
        DEF_NAME names. Push types write each press. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The control base's attributes, then the labels, the pictures of the image types (their bytes unless the
        name is an embedded resource), BUTTON_TYPE, NAME and DEF_NAME in the panel devices' form (flag b), and
        REVERSE. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The control base's rows, then the type, the labels or image names of the type, inversion and, for push
        types, the value written. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** Rows 74, 65 to 68, 31 and 27 (see the rows' enumeration); false for an unchanged type or value. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** The bytes of the named on or off picture (VPanelImageSlot::VloadImageData: its file in the data folder,
        else the embedded resource of its sanitised name); on success the changed mark is cleared. On failure the
        error text and the bytes held before stay. */
    bool VloadOnImage(juce::String& error);
    bool VloadOffImage(juce::String& error);

    /** Registers the off picture, then the on picture, in the image set of a panel download: a picture named but
        not loaded adds message 84 and its name to the message and raises a status of 0 to 1; any other takes
        the name the set answers and is marked a system picture. True. */
    bool VcollectPanelImages(VCastorinPanelImageConfig& images, int32_t& status, juce::String& message) override;

    int32_t VgetButtonType() const noexcept { return buttonType; }
    bool VisPushType() const noexcept { return visPushType(buttonType); }
    bool VisReverse() const noexcept { return reverse; }
    const juce::String& VgetOnText() const noexcept { return onLabel; }
    const juce::String& VgetOffText() const noexcept { return offLabel; }
    /** The pictures; a slot's reload mark is the image-changed flag the view loads the picture on. */
    const VPanelImageSlot& VgetOnPicture() const noexcept { return onPicture; }
    const VPanelImageSlot& VgetOffPicture() const noexcept { return offPicture; }
    const juce::MemoryBlock& VgetOnImageData() const noexcept { return onPicture.imageData; }
    const juce::MemoryBlock& VgetOffImageData() const noexcept { return offPicture.imageData; }
    /** The bytes are there and the name did not change since. */
    bool VhasOnImageData() const noexcept { return onPicture.imageData.getSize() > 0 && ! onPicture.reloadFlag; }
    bool VhasOffImageData() const noexcept { return offPicture.imageData.getSize() > 0 && ! offPicture.reloadFlag; }
    const juce::String& VgetDefinitionName() const noexcept { return definitionName; }

    static bool visPushType(int32_t type) noexcept
    {
        return type == vpushButton || type == vcolourPushButton || type == vroundColourPushButton
               || type == vimagePushButton;
    }

private:
    int32_t buttonType = vpushButton; // BUTTON_TYPE
    juce::String offLabel;            // BUTTON_TEXT
    juce::String onLabel;             // BUTTON_ON_TEXT
    VPanelImageSlot offPicture;       // BUTTON_IMG_NAME, BUTTON_IMG_DATA, IMG_SYS
    VPanelImageSlot onPicture;        // BUTTON_ON_IMG_NAME, BUTTON_ON_IMG_DATA, ON_IMG_SYS
    bool reverse = false;             // REVERSE
    juce::String definitionName;      // DEF_NAME, kept from older files

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlButtonComponent)
};
