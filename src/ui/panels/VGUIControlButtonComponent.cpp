#include "ui/panels/VGUIControlButtonComponent.h"

#include "core/log/VDebugLog.h"
#include "panels/VControlButtonComponent.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/panels/VPanelPictureDecoder.h"

namespace
{
using Button = VControlButtonComponent;

const juce::Colour green { 0xFF008000 };
const juce::Colour white { 0xFFFFFFFF };
const juce::Colour red { 0xFFFF0000 };
const juce::Colour darkRed { 0xFF630000 };
const juce::Colour shade { 0x7F000000 };
const juce::Colour pressMark { 0x66FFC0CB };
constexpr float corner = 5.0f;

bool visRound(int32_t type) noexcept
{
    return type == Button::vroundColourPushButton || type == Button::vroundColourToggleButton;
}

bool visKnownType(int32_t type) noexcept
{
    return type >= Button::vpushButton && type <= Button::vimageToggleButton;
}

bool visNoBorder(juce::Colour colour) noexcept
{
    return colour == juce::Colour(0x00000000) || colour == juce::Colour(0x00FFFFFF);
}

/** One picture of the button: from its bytes while they belong to its name, else from the bytes the button
    loads for the name, else the blank picture; without even that the picture shown before stays. */
void vloadPicture(bool hasData, const juce::MemoryBlock& data, const std::function<bool(juce::String&)>& load,
                  juce::Point<int> shown, juce::Image& picture)
{
    juce::String error;
    if (hasData || load(error))
    {
        picture = {};
        picture = vdecodePanelPicture(data, shown.x, shown.y);
        return;
    }
    const auto blank = VSharedGUIResources::VgetResourceImage("BlankImage_png");
    if (blank.isValid())
        picture = blank;
}

/** The colour of a round face at a point: paint's radial gradient from the colour at the middle to white at the
    distance of the bottom left corner. */
juce::Colour vroundFaceColourAt(juce::Colour colour, float width, float height, juce::Point<float> point)
{
    const juce::Point<float> middle(width / 2.0f, height / 2.0f);
    const float radius = middle.getDistanceFrom({ 0.0f, height });
    if (radius <= 0.0f)
        return colour;
    return colour.interpolatedWith(juce::Colours::white, juce::jlimit(0.0f, 1.0f, middle.getDistanceFrom(point) / radius));
}
} // namespace

VGUIControlButtonComponent::VGUIControlButtonComponent(VComponent* modelToShow) : VGUIControlComponent(modelToShow) {}

VGUIControlButtonComponent::~VGUIControlButtonComponent()
{
    onImage = {};
}

bool VGUIControlButtonComponent::VgetThirdPartyAccess(bool& readAllowed, bool& writeAllowed) const
{
    const auto* button = vbutton();
    readAllowed = button != nullptr && ! Button::visPushType(button->VgetButtonType());
    writeAllowed = true;
    return true;
}

VControlButtonComponent* VGUIControlButtonComponent::vbutton() const noexcept
{
    return dynamic_cast<VControlButtonComponent*>(VgetDataModel());
}

void VGUIControlButtonComponent::VobjectInitialize()
{
    VGUIControlComponent::VobjectInitialize();
    pressed = false;
    VsetGradientFill(true);
    VsetGradientColour(juce::Colour(0xFF000000));
    VsetFillColour(red);
    if (auto* button = vbutton())
    {
        buttonType = button->VgetButtonType();
        VloadButtonImages();
    }
    else
    {
        buttonType = 0;
    }
    vupdateCursor();
}

bool VGUIControlButtonComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    return VfillPropertySetWithDetailConfig(set, editingAllowed, displayEditable, true);
}

void VGUIControlButtonComponent::VobtainDataFromModel()
{
    bool typeChanged = false;
    if (auto* button = vbutton())
    {
        typeChanged = button->VgetButtonType() != buttonType;
        buttonType = button->VgetButtonType();
        VloadButtonImages();
    }
    VGUIControlComponent::VobtainDataFromModel();
    vupdateCursor();
    if (typeChanged)
    {
        resized();
        repaint();
    }
}

void VGUIControlButtonComponent::vupdateCursor()
{
    const auto* stop = VSharedGUIResources::VgetInstance().VgetStopCursor();
    if (VisNonControllable() && stop != nullptr)
        setMouseCursor(*stop);
    else
        setMouseCursor(VisNonControllable() ? juce::MouseCursor::NormalCursor : juce::MouseCursor::PointingHandCursor);
}

void VGUIControlButtonComponent::VloadButtonImages()
{
    auto* button = vbutton();
    if (button == nullptr || (buttonType != Button::vimagePushButton && buttonType != Button::vimageToggleButton))
        return;
    juce::Image off = VgetIcon();
    vloadPicture(button->VhasOffImageData(), button->VgetOffImageData(),
                 [button](juce::String& error) { return button->VloadOffImage(error); },
                 { button->VgetWidth(), button->VgetHeight() }, off);
    if (off.isValid())
        VsetIcon(off);
    else
        VsetIcon({});
    if (buttonType != Button::vimageToggleButton)
        return;
    vloadPicture(button->VhasOnImageData(), button->VgetOnImageData(),
                 [button](juce::String& error) { return button->VloadOnImage(error); },
                 { button->VgetWidth(), button->VgetHeight() }, onImage);
    onImageWidth = onImage.isValid() ? onImage.getWidth() : onImageWidth;
    onImageHeight = onImage.isValid() ? onImage.getHeight() : onImageHeight;
}

bool VGUIControlButtonComponent::VisOn() const
{
    auto* button = vbutton();
    return button != nullptr && ((button->VgetControlValue() != 0) != button->VisReverse());
}

juce::Rectangle<float> VGUIControlButtonComponent::vinnerBounds() const
{
    const juce::Rectangle<float> whole(0.0f, 0.0f, static_cast<float>(VgetComponentWidth()),
                                       static_cast<float>(VgetComponentHeight()));
    return visNoBorder(VgetBorderColour()) ? whole : whole.reduced(2.0f);
}

// --- gestures ---------------------------------------------------------------------------------------------------

void VGUIControlButtonComponent::vcontrolMouseDown(const juce::MouseEvent&)
{
    if (VisNonControllable())
        return;
    pressed = true;
    repaint();
}

void VGUIControlButtonComponent::vcontrolMouseUp(const juce::MouseEvent&)
{
    if (VisNonControllable())
        return;
    pressed = false;
    if (auto* button = vbutton())
    {
        if (Button::visPushType(buttonType))
            button->VupdateNetworkDSPValue(VgetCachedValue());
        else if (visKnownType(buttonType))
            button->VupdateNetworkDSPValue(button->VgetControlValue() != 0 ? 0 : 1);
        else
            VDEBUG_LOG(debug, "VGUIControlButtonComponent->vcontrolMouseUp: Unknown button type :" + juce::String(buttonType));
    }
    repaint();
}

// --- painting ---------------------------------------------------------------------------------------------------

void VGUIControlButtonComponent::paint(juce::Graphics& g)
{
    auto* button = vbutton();
    if (button == nullptr)
        return;
    const int32_t current = button->VgetControlValue();
    const bool on = VisOn();
    const auto inner = vinnerBounds();
    const bool round = visRound(buttonType);

    switch (buttonType)
    {
        case Button::vpushButton:
            VsetFillColour(green);
            VsetGradientColour(white);
            break;
        case Button::vcolourPushButton:
        case Button::vcolourToggleButton:
            VsetFillColour(VgetComponentColour());
            VsetGradientColour(white);
            break;
        case Button::vroundColourPushButton:
        case Button::vroundColourToggleButton:
        case Button::vimagePushButton:
        case Button::vimageToggleButton:
            VsetFillColour(juce::Colours::transparentBlack);
            VsetGradientColour(juce::Colours::transparentBlack);
            break;
        case Button::vtoggleButton:
            VsetFillColour(red);
            VsetGradientColour(darkRed);
            break;
        default:
            VDEBUG_LOG(debug, "VGUIControlButtonComponent->paint: Unknown button type :" + juce::String(buttonType));
            break;
    }
    VGUIControlComponent::paint(g);

    const auto viewWidth = static_cast<float>(VgetComponentWidth());
    const auto viewHeight = static_cast<float>(VgetComponentHeight());
    if (round)
    {
        g.setGradientFill(juce::ColourGradient(VgetComponentColour(), static_cast<float>(VgetComponentWidth() / 2),
                                               static_cast<float>(VgetComponentHeight() / 2), white, 0.0f, viewHeight, true));
        g.fillEllipse(inner);
    }

    const bool pushType = Button::visPushType(buttonType) && buttonType != Button::vimagePushButton;
    const bool toggleType = buttonType == Button::vtoggleButton || buttonType == Button::vcolourToggleButton
                            || buttonType == Button::vroundColourToggleButton;
    const int32_t ownValue = VgetCachedValue();
    const bool shaded = (toggleType && ! on) || (pushType && ownValue != -1 && current != ownValue);
    if (shaded)
    {
        g.setColour(shade);
        if (round)
            g.fillEllipse(inner);
        else
            g.fillRoundedRectangle(inner, corner);
    }

    const juce::Rectangle<float> whole(0.0f, 0.0f, viewWidth, viewHeight);
    const bool imageType = buttonType == Button::vimagePushButton || buttonType == Button::vimageToggleButton;
    if (imageType)
    {
        const auto& picture = buttonType == Button::vimageToggleButton && on ? onImage : VgetIcon();
        if (picture.isValid())
            g.drawImage(picture, whole, juce::RectanglePlacement::stretchToFit);
    }
    // The caption of the state; a toggle without an on caption keeps its caption when on, so that no button stands
    // without a name. The picture buttons show their pictures and no text.
    const bool showsOnText = ! (pushType || buttonType == Button::vimagePushButton) && on
                             && button->VgetOnText().isNotEmpty();
    const auto& text = showsOnText ? button->VgetOnText() : button->VgetOffText();
    if (! imageType)
    {
        // Read against the face it stands on: the type's fill (red, green, the component colour) or the component
        // colour of a round face, each a gradient, darkened where it is shaded; over a picture the colour is left as
        // it is. Of the face's colours under the caption (the middle and the far corner of the caption's line) the
        // one the caption stands out less from decides.
        const auto font = g.getCurrentFont().withHeight(static_cast<float>(button->VgetFontSize()));
        const juce::Point<float> middle(viewWidth / 2.0f, viewHeight / 2.0f);
        const juce::Point<float> captionCorner(
            middle.x + juce::jmin(font.getStringWidthFloat(text), inner.getWidth()) / 2.0f,
            middle.y + juce::jmin(font.getHeight(), inner.getHeight()) / 2.0f);
        const auto faceAt = [&](juce::Point<float> point) {
            auto face = round ? vroundFaceColourAt(VgetComponentColour(), viewWidth, viewHeight, point)
                              : VgetFillColourAt({ 0.0f, 0.0f, viewWidth, viewHeight }, point);
            return shaded ? face.overlaidWith(shade) : face;
        };
        const auto middleFace = faceAt(middle);
        const auto cornerFace = faceAt(captionCorner);
        const auto face = VLookAndFeel::VgetContrastRatio(VgetTextColour(), middleFace)
                                  <= VLookAndFeel::VgetContrastRatio(VgetTextColour(), cornerFace)
                              ? middleFace
                              : cornerFace;
        VLookAndFeel::VdrawCaption(g, text, inner.toNearestInt(), juce::Justification::centred, font,
                                   VgetTextColour(), face);
    }

    if (pressed)
    {
        g.setColour(pressMark);
        if (round)
            g.fillEllipse(inner);
        else if (visKnownType(buttonType))
            g.fillRoundedRectangle(inner, corner);
        else
            VDEBUG_LOG(debug, "VGUIControlButtonComponent->paint: Unknown button type :" + juce::String(buttonType));
    }
}
