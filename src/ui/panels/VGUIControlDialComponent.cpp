#include "ui/panels/VGUIControlDialComponent.h"

#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "model/VSizableComponent.h"
#include "panels/VControlDialComponent.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/panels/VControlComboBox.h"
#include "ui/panels/VControlSliderThumb.h"

#include <algorithm>
#include <limits>

namespace
{
using Dial = VControlDialComponent;
using Thumb = VControlSliderThumb;

/** The dial's value label. JUCE's look-and-feel outlines a label in its outline colour even when that is
    transparent, which rasterises a frame that sets no pixel on every paint of a page of dials. Without a visible
    outline, and while no editor is open, the label draws what the look-and-feel draws and no frame. */
class VDialValueLabel : public VClickableLabel
{
public:
    void paint(juce::Graphics& g) override
    {
        if (isBeingEdited() || ! findColour(outlineColourId).isTransparent())
        {
            VClickableLabel::paint(g);
            return;
        }
        const auto background = findColour(backgroundColourId);
        g.fillAll(background);
        auto& labelLookAndFeel = getLookAndFeel();
        const auto textArea = labelLookAndFeel.getLabelBorderSize(*this).subtractedFrom(getLocalBounds());
        VLookAndFeel::VdrawCaption(g, getText(), textArea, getJustificationType(), labelLookAndFeel.getLabelFont(*this),
                                   findColour(textColourId).withMultipliedAlpha(isEnabled() ? 1.0f : 0.5f), background);
    }
};

std::unique_ptr<Thumb> vmakeThumb(int32_t kind, VGUISizableComponent* owner, bool nonControllable)
{
    return std::make_unique<Thumb>(kind, owner, nonControllable);
}

void vplaceThumb(Thumb* thumb, const juce::Rectangle<int32_t>& area)
{
    if (thumb == nullptr)
        return;
    thumb->VsetThumbSize(area.getWidth(), area.getHeight());
    thumb->VsetThumbPosition(area.getX(), area.getY());
}
} // namespace

VGUIControlDialComponent::VGUIControlDialComponent(VComponent* modelToShow) : VGUIControlComponent(modelToShow)
{
    VsetSizeHint(40, 30);
    VsetMinimumSize(40, 30);
    // A page of dials repaints every one of them as their values change; their boxes stay as they are.
    VsetBoxCachedAsPicture(true);
}

VGUIControlDialComponent::~VGUIControlDialComponent()
{
    vdeleteWidgets();
}

VControlDialComponent* VGUIControlDialComponent::vdial() const noexcept
{
    return dynamic_cast<VControlDialComponent*>(VgetDataModel());
}

VControlSliderThumb* VGUIControlDialComponent::VgetScaleButton(int32_t index) const noexcept
{
    switch (index)
    {
        case 0:
            return scale1Button.get();
        case 1:
            return scale5Button.get();
        case 2:
            return scale10Button.get();
        default:
            return nullptr;
    }
}

void VGUIControlDialComponent::vdeleteWidgets()
{
    compactThumb.reset();
    scale10Button.reset();
    scale5Button.reset();
    scale1Button.reset();
    downButton.reset();
    upButton.reset();
    optionBox.reset();
    mainThumb.reset();
    if (valueLabel != nullptr)
    {
        valueLabel->removeListener(this);
        valueLabel->VremoveListener(this);
    }
    valueLabel.reset();
}

void VGUIControlDialComponent::VobjectInitialize()
{
    vdeleteWidgets();
    dialType = 0;
    maxLabel.clear();
    minLabel.clear();
    optionLabel.clear();
    noTextInput = false;
    optionLabels.clear();
    dragging = false;
    VGUIControlComponent::VobjectInitialize();
    lastPosition = noPosition;
    layout = {};
    dragStartX = dragStartY = 0;
    stepFactor = 1;
}

// --- reading the model ------------------------------------------------------------------------------------------

void VGUIControlDialComponent::VobtainDataFromModel()
{
    bool rebuild = false;
    auto* dial = vdial();
    if (dial != nullptr)
    {
        if (dial->VgetDialType() != dialType)
        {
            dialType = dial->VgetDialType();
            rebuild = true;
        }
        maxLabel = dial->VgetMaxLabel();
        minLabel = dial->VgetMinLabel();
        if (dial->VgetOptionLabel() != optionLabel)
        {
            optionLabel = dial->VgetOptionLabel();
            optionLabels.clear();
            if (optionLabel.isNotEmpty())
                optionLabels.addTokens(optionLabel, ",", "'");
            rebuild = true;
        }
        if (dial->VisNoTextInput() != noTextInput)
        {
            noTextInput = dial->VisNoTextInput();
            if (valueLabel != nullptr)
                valueLabel->setEditable(false, ! noTextInput, false);
        }
        if (dialType == Dial::vdialTypeOptionBox
            && (dial->VisDynamicInputMax() || dial->VisDynamicOutputMax() || dial->VisDynamicFrequencyMax()
                || dial->VisDynamicInputLabel() || dial->VisDynamicOutputLabel()))
            rebuild = true;
    }

    VGUIControlComponent::VobtainDataFromModel();

    if (valueLabel != nullptr)
        valueLabel->setColour(juce::Label::textColourId, VgetTextColour());
    if (! rebuild)
    {
        if (valueLabel != nullptr)
            if (auto* sizable = VgetSizableModel())
                valueLabel->setFont(juce::Font(static_cast<float>(sizable->VgetFontSize())));
    }
    else
    {
        VbuildControlWidgets();
        resized();
    }
    lastPosition = noPosition;
    lastShownValue = nothingShown;
    vapplyControllability();
    VcontrolValueChanged(nullptr);
    repaint();
}

void VGUIControlDialComponent::vapplyControllability()
{
    const bool locked = VisNonControllable();
    for (auto* thumb : { mainThumb.get(), upButton.get(), downButton.get(), scale1Button.get(), scale5Button.get(),
                         scale10Button.get(), compactThumb.get() })
        if (thumb != nullptr)
            thumb->VsetNonControllable(locked);
    if (optionBox != nullptr)
    {
        optionBox->setEnabled(! locked);
        const auto* stop = VSharedGUIResources::VgetInstance().VgetStopCursor();
        if (locked && stop != nullptr)
            optionBox->setMouseCursor(*stop);
        else
            optionBox->setMouseCursor(juce::MouseCursor::PointingHandCursor);
        optionBox->setColour(juce::ComboBox::backgroundColourId, VgetComponentColour());
        optionBox->setColour(juce::ComboBox::textColourId, VgetTextColour());
    }
}

// --- the widgets ------------------------------------------------------------------------------------------------

bool VGUIControlDialComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    return VfillPropertySetWithDetailConfig(set, editingAllowed, displayEditable, true);
}

void VGUIControlDialComponent::VbuildControlWidgets()
{
    for (auto* child : { static_cast<juce::Component*>(valueLabel.get()), static_cast<juce::Component*>(mainThumb.get()),
                         static_cast<juce::Component*>(optionBox.get()), static_cast<juce::Component*>(upButton.get()),
                         static_cast<juce::Component*>(downButton.get()),
                         static_cast<juce::Component*>(scale1Button.get()),
                         static_cast<juce::Component*>(scale5Button.get()),
                         static_cast<juce::Component*>(scale10Button.get()),
                         static_cast<juce::Component*>(compactThumb.get()) })
        if (child != nullptr)
            removeChildComponent(child);
    vdeleteWidgets();

    auto* dial = vdial();
    if (dial == nullptr)
    {
        VGUIControlComponent::VbuildControlWidgets();
        return;
    }
    dialType = dial->VgetDialType();
    const bool locked = VisNonControllable();

    if (dialType >= Dial::vdialTypeRound && dialType <= Dial::vdialTypeCompact && dialType != Dial::vdialTypeOptionBox)
    {
        valueLabel = std::make_unique<VDialValueLabel>();
        valueLabel->setColour(juce::Label::backgroundColourId, juce::Colour(0x00000000));
        valueLabel->setColour(juce::Label::textColourId, VgetTextColour());
        valueLabel->setJustificationType(juce::Justification::centred);
        // The text takes the label's whole width and may be narrowed to half: a level such as "-52.5dB" under a
        // 40 px fader would not fit between the default 5 px margins and be cut to "-52....".
        valueLabel->setBorderSize(juce::BorderSize<int>(1, 1, 1, 1));
        valueLabel->setMinimumHorizontalScale(0.5f);
        if (auto* sizable = VgetSizableModel())
            valueLabel->setFont(juce::Font(static_cast<float>(sizable->VgetFontSize())));
        valueLabel->setEditable(false, ! noTextInput, false);
        valueLabel->setText(VgetShownValueText(dial->VgetCurrentValueText()), juce::dontSendNotification);
        valueLabel->addListener(this);
        valueLabel->VaddListener(this);
        addAndMakeVisible(valueLabel.get());
    }
    switch (dialType)
    {
        case Dial::vdialTypeRound:
            mainThumb = vmakeThumb(Thumb::vknob, this, locked);
            break;
        case Dial::vdialTypeVerticalSlider:
            mainThumb = vmakeThumb(Thumb::vverticalFaderCap, this, locked);
            break;
        case Dial::vdialTypeHorizontalSlider:
            mainThumb = vmakeThumb(Thumb::vhorizontalFaderCap, this, locked);
            break;
        case Dial::vdialTypeText:
            mainThumb = vmakeThumb(Thumb::vtextDialStrip, this, locked);
            break;
        case Dial::vdialTypeUpDownScale:
            scale1Button = vmakeThumb(Thumb::vscale1Button, this, locked);
            scale5Button = vmakeThumb(Thumb::vscale5Button, this, locked);
            scale10Button = vmakeThumb(Thumb::vscale10Button, this, locked);
            [[fallthrough]];
        case Dial::vdialTypeUpDown:
            upButton = vmakeThumb(Thumb::vupButton, this, locked);
            downButton = vmakeThumb(Thumb::vdownButton, this, locked);
            break;
        case Dial::vdialTypeOptionBox:
            vbuildOptionBox(*dial);
            break;
        case Dial::vdialTypeCompact:
            compactThumb = vmakeThumb(Thumb::vcompactBar, this, locked);
            break;
        default:
            break;
    }
    for (auto* thumb : { mainThumb.get(), upButton.get(), downButton.get(), scale1Button.get(), scale5Button.get(),
                         scale10Button.get(), compactThumb.get() })
        if (thumb != nullptr)
            addAndMakeVisible(thumb);
    VGUIControlComponent::VbuildControlWidgets();
}

void VGUIControlDialComponent::vbuildOptionBox(const VControlDialComponent& dial)
{
    optionBox = std::make_unique<VControlComboBox>(this);
    optionBox->setColour(juce::ComboBox::backgroundColourId, VgetComponentColour());
    optionBox->setColour(juce::ComboBox::textColourId, VgetTextColour());
    bool tooMany = false;
    const auto options = vdialOptions(VgetMinValue(), VgetMaxValue(), VgetStepValue(), tooMany);
    if (tooMany)
        optionBox->addItem(vgetText(704), vtooManyOptionsId);
    for (const auto& option : options)
    {
        const auto index = (option.id - 1) / static_cast<int32_t>(vdialStep(VgetStepValue()));
        juce::String text = optionLabels.isEmpty() || index >= optionLabels.size() ? dial.VgetValueText(option.value)
                                                                                   : optionLabels[index];
        if (text.isEmpty())
            text = juce::String(option.value);
        optionBox->addItem(text, option.id);
    }
    const int64_t selectedId = static_cast<int64_t>(dial.VgetControlValue()) - VgetMinValue() + 1;
    optionBox->setSelectedId(static_cast<int>(std::clamp<int64_t>(selectedId, 0, std::numeric_limits<int32_t>::max())),
                             juce::dontSendNotification);
    optionBox->setEnabled(! VisNonControllable());
    optionBox->addListener(this);
    addAndMakeVisible(optionBox.get());
}

// --- layout and paint -------------------------------------------------------------------------------------------

void VGUIControlDialComponent::resized()
{
    VGUIControlComponent::resized();
    layout = vlayoutDial(dialType, getWidth(), getHeight(), textHeight);
    textHeight = layout.textHeight;
    if (valueLabel != nullptr)
        valueLabel->setBounds(layout.valueLabel);
    vplaceThumb(mainThumb.get(), layout.thumb);
    vplaceThumb(compactThumb.get(), layout.thumb);
    vplaceThumb(upButton.get(), layout.upButton);
    vplaceThumb(downButton.get(), layout.downButton);
    for (int32_t index = 0; index < 3; ++index)
        vplaceThumb(VgetScaleButton(index), layout.scaleButtons[static_cast<size_t>(index)]);
    if (optionBox != nullptr)
        optionBox->setBounds(layout.thumb);
    lastPosition = noPosition;
    juce::Rectangle<int32_t> changed;
    vmoveThumbsToValue(vshownValue(), changed);
}

void VGUIControlDialComponent::paint(juce::Graphics& g)
{
    VsetFillColour(VgetComponentColour());
    VGUIControlComponent::paint(g);
    if (mainThumb == nullptr)
        return;
    const auto& track = layout.track;
    const auto thumbWidth = mainThumb->VgetThumbWidth();
    const auto thumbHeight = mainThumb->VgetThumbHeight();
    g.setColour(juce::Colours::white);
    if (dialType == Dial::vdialTypeVerticalSlider)
        g.fillRoundedRectangle(static_cast<float>((track.getWidth() - 3) / 2 + track.getX()),
                               static_cast<float>(thumbHeight / 2 + track.getY()), 3.0f,
                               static_cast<float>(track.getHeight() - thumbHeight), 2.0f);
    else if (dialType == Dial::vdialTypeHorizontalSlider)
        g.fillRoundedRectangle(static_cast<float>(thumbWidth / 2 + track.getX()),
                               static_cast<float>((track.getHeight() - 3) / 2 + track.getY()),
                               static_cast<float>(track.getWidth() - thumbWidth), 3.0f, 2.0f);
}

// --- the value --------------------------------------------------------------------------------------------------

int64_t VGUIControlDialComponent::vshownValue() const
{
    auto* dial = vdial();
    return dial != nullptr ? vclampDialValue(dial->VgetControlValue(), VgetMinValue(), VgetMaxValue()) : 0;
}

void VGUIControlDialComponent::vrefreshValueLabel()
{
    auto* dial = vdial();
    if (dial == nullptr || valueLabel == nullptr || valueLabel->isBeingEdited())
        return;
    if (dial->VgetDisplayValue() == lastShownValue)
        return;
    lastShownValue = dial->VgetDisplayValue();
    const auto shown = vshownValue();
    juce::String text;
    if (shown >= VgetMaxValue() && maxLabel.isNotEmpty())
        text = maxLabel;
    else if (shown <= VgetMinValue() && minLabel.isNotEmpty())
        text = minLabel;
    else
        text = VgetShownValueText(dial->VgetCurrentValueText());
    valueLabel->setText(text, juce::dontSendNotification);
}

void VGUIControlDialComponent::vsyncOptionBox(int64_t shown)
{
    if (optionBox == nullptr)
        return;
    if (lastPosition != noPosition && lastPosition == shown)
        return;
    lastPosition = static_cast<int32_t>(shown);
    const auto id = static_cast<int>(shown - VgetMinValue() + 1);
    if (optionBox->getSelectedId() != id)
        optionBox->setSelectedId(id, juce::dontSendNotification);
}

void VGUIControlDialComponent::vmoveThumbsToValue(int64_t shown, juce::Rectangle<int32_t>& changed)
{
    const auto minimum = VgetMinValue();
    const auto maximum = VgetMaxValue();
    const bool emptyRange = maximum <= minimum;
    const double fraction = vdialFraction(shown, minimum, maximum);
    auto* thumb = mainThumb != nullptr ? mainThumb.get() : compactThumb.get();
    if (thumb == nullptr)
        return;
    const auto old = thumb->getBounds();
    switch (dialType)
    {
        case Dial::vdialTypeRound:
            thumb->VsetValuePosition(emptyRange ? 0.0f : static_cast<float>(1.0 - fraction));
            changed = layout.track;
            thumb->repaint();
            break;
        case Dial::vdialTypeVerticalSlider:
        {
            const auto thumbY = vverticalFaderThumbY(shown, minimum, maximum, layout.track.getHeight(),
                                                     thumb->VgetThumbHeight());
            if (thumbY != lastPosition)
            {
                thumb->VsetThumbPosition(layout.thumb.getX(), thumbY);
                lastPosition = thumbY;
                changed = old.getUnion(thumb->getBounds());
            }
            break;
        }
        case Dial::vdialTypeHorizontalSlider:
        {
            const auto thumbX = vhorizontalFaderThumbX(shown, minimum, maximum, layout.track.getWidth(),
                                                       thumb->VgetThumbWidth());
            if (thumbX != lastPosition)
            {
                thumb->VsetThumbPosition(thumbX, layout.thumb.getY());
                lastPosition = thumbX;
                changed = old.getUnion(thumb->getBounds());
            }
            break;
        }
        case Dial::vdialTypeText:
        case Dial::vdialTypeCompact:
        {
            thumb->VsetValuePosition(static_cast<float>(fraction));
            const auto position = dialType == Dial::vdialTypeText
                                      ? static_cast<int32_t>((thumb->VgetThumbHeight() - 2) * (1.0 - fraction))
                                      : static_cast<int32_t>((1.0 - fraction) * thumb->VgetThumbHeight());
            if (position != lastPosition)
            {
                lastPosition = position;
                changed = layout.track;
                thumb->repaint();
            }
            break;
        }
        default:
            break;
    }
}

void VGUIControlDialComponent::VcontrolValueChanged(VControlBaseComponent*)
{
    if (vdial() == nullptr)
        return;
    const auto shown = vshownValue();
    if (dialType == Dial::vdialTypeOptionBox)
    {
        vsyncOptionBox(shown);
        return;
    }
    vrefreshValueLabel();
    juce::Rectangle<int32_t> changed;
    vmoveThumbsToValue(shown, changed);
    // Not isShowing(), a window-system round trip on X11 for every value: a hidden view's repaint goes nowhere.
    if (! changed.isEmpty())
        repaint(changed);
}

void VGUIControlDialComponent::vwrite(int64_t newValue)
{
    if (auto* dial = vdial())
        dial->VupdateNetworkDSPValue(static_cast<int32_t>(vclampDialValue(newValue, VgetMinValue(), VgetMaxValue())));
}

// --- gestures ---------------------------------------------------------------------------------------------------

void VGUIControlDialComponent::VperformThumbAction(int32_t thumbType, int32_t action, double dx, double dy,
                                                   int32_t user)
{
    auto* dial = vdial();
    if (dial == nullptr)
        return;
    const auto minimum = VgetMinValue();
    const auto maximum = VgetMaxValue();
    const int64_t stepSize = vdialStep(VgetStepValue());
    const int64_t current = dial->VgetControlValue();
    auto* thumb = mainThumb != nullptr ? mainThumb.get() : compactThumb.get();

    switch (action)
    {
        case 0:
            switch (thumbType)
            {
                case Thumb::vverticalFaderCap:
                case Thumb::vhorizontalFaderCap:
                    dragStartX = thumb != nullptr ? thumb->getX() : 0;
                    dragStartY = thumb != nullptr ? thumb->getY() : 0;
                    dragging = true;
                    break;
                case Thumb::vknob:
                case Thumb::vtextDialStrip:
                    dragStartY = vdialDragStart(thumbType, current, minimum, maximum, layout.track.getHeight(), 0);
                    dragging = true;
                    break;
                case Thumb::vcompactBar:
                    dragStartX = vdialDragStart(thumbType, current, minimum, maximum, layout.track.getWidth(), 0);
                    dragging = true;
                    break;
                case Thumb::vupButton:
                    if (maximum > minimum)
                        vwrite(std::min<int64_t>(stepFactor * stepSize + current, maximum));
                    break;
                case Thumb::vdownButton:
                    if (maximum > minimum)
                        vwrite(std::max<int64_t>(current - stepFactor * stepSize, minimum));
                    break;
                case Thumb::vscale1Button:
                case Thumb::vscale5Button:
                case Thumb::vscale10Button:
                    stepFactor = thumbType == Thumb::vscale1Button ? 1 : thumbType == Thumb::vscale5Button ? 5 : 10;
                    if (scale1Button != nullptr && scale5Button != nullptr && scale10Button != nullptr)
                    {
                        scale1Button->VsetScaleSelected(thumbType == Thumb::vscale1Button);
                        scale5Button->VsetScaleSelected(thumbType == Thumb::vscale5Button);
                        scale10Button->VsetScaleSelected(thumbType == Thumb::vscale10Button);
                    }
                    break;
                default:
                    VGUIControlComponent::VperformThumbAction(thumbType, action, dx, dy, user);
                    return;
            }
            break;
        case 1:
            dragging = false;
            VGUIControlComponent::VperformThumbAction(thumbType, action, dx, dy, user);
            break;
        case 2:
        {
            int32_t written = 0;
            bool valid = false;
            switch (thumbType)
            {
                case Thumb::vverticalFaderCap:
                    valid = thumb != nullptr
                            && vdialDragValue(thumbType, dragStartY, dy,
                                              layout.track.getHeight() - thumb->VgetThumbHeight(), minimum, maximum,
                                              written);
                    break;
                case Thumb::vhorizontalFaderCap:
                    valid = thumb != nullptr
                            && vdialDragValue(thumbType, dragStartX, dx,
                                              layout.track.getWidth() - thumb->VgetThumbWidth(), minimum, maximum,
                                              written);
                    break;
                case Thumb::vknob:
                    valid = vdialDragValue(thumbType, dragStartY, dy, layout.track.getHeight(), minimum, maximum,
                                           written);
                    break;
                case Thumb::vtextDialStrip:
                    valid = vdialDragValue(thumbType, dragStartY, dy, layout.track.getHeight() - 2, minimum, maximum,
                                           written);
                    break;
                case Thumb::vcompactBar:
                    valid = vdialDragValue(thumbType, dragStartX, dx, layout.track.getWidth(), minimum, maximum,
                                           written);
                    break;
                case Thumb::vupButton:
                case Thumb::vdownButton:
                case Thumb::vscale1Button:
                case Thumb::vscale5Button:
                case Thumb::vscale10Button:
                    break;
                default:
                    VGUIControlComponent::VperformThumbAction(thumbType, action, dx, dy, user);
                    return;
            }
            if (valid)
                vwrite(written);
            break;
        }
        default:
            VDEBUG_LOG(debug, "VGUIControlDialComponent->VperformThumbAction : Invalid Thumb action:" + juce::String(action));
            return;
    }
    VcontrolValueChanged(dial);
}

void VGUIControlDialComponent::labelTextChanged(juce::Label* label)
{
    auto* dial = vdial();
    if (dial == nullptr || label != valueLabel.get())
        return;
    const auto text = label->getText().trim();
    if (! visTypedDialNumber(text))
    {
        label->setText(VgetShownValueText(dial->VgetCurrentValueText()), juce::dontSendNotification);
        return;
    }
    const auto typed = vclampDialValue(dial->VconvertDisplayToValue(text.getDoubleValue()), VgetMinValue(),
                                       VgetMaxValue());
    if (typed != dial->VgetControlValue())
        dial->VupdateNetworkDSPValue(static_cast<int32_t>(typed));
    VcontrolValueChanged(dial);
}

void VGUIControlDialComponent::editorShown(juce::Label*, juce::TextEditor& editor)
{
    editor.setFont(juce::Font());
    editor.setColour(juce::TextEditor::backgroundColourId, juce::Colour(0x00000000));
    editor.setColour(juce::TextEditor::textColourId, VgetTextColour());
    editor.setColour(juce::TextEditor::highlightedTextColourId, VgetTextColour());
}

void VGUIControlDialComponent::editorHidden(juce::Label*, juce::TextEditor&)
{
    lastShownValue = nothingShown;
}

void VGUIControlDialComponent::comboBoxChanged(juce::ComboBox* box)
{
    if (box != optionBox.get() || vdial() == nullptr)
        return;
    const int id = box->getSelectedId();
    if (id == vtooManyOptionsId || id == 0)
        return;
    vwrite(static_cast<int64_t>(VgetMinValue()) - 1 + id);
}

void VGUIControlDialComponent::VclickableLabelMouseDown(const juce::MouseEvent& event)
{
    if (! VisNonControllable() && event.mods.isCtrlDown())
        VhandleChildMouseEvent(1, event.getEventRelativeTo(this));
}

void VGUIControlDialComponent::VclickableLabelMouseUp(const juce::MouseEvent& event)
{
    if (! VisNonControllable() && event.mods.isCtrlDown())
        VhandleChildMouseEvent(0, event.getEventRelativeTo(this));
}
