#include "ui/editors/VControlDisplay.h"

#include "model/VControlPanelContainer.h"
#include "panels/VControlBaseComponent.h"
#include "ui/editors/VControlPanelPageChangeListener.h"
#include "ui/kit/VGUIComponent.h"
#include "ui/panels/VGUIControlComponent.h"
#include "ui/panels/VGUIDrawingPageButtonComponent.h"

namespace
{
constexpr int32_t vrunMode = 1;
constexpr int32_t vnoPresetID = 70;
} // namespace

VControlDisplay::VControlDisplay(VBaseContainer* page) : VControlDisplay(page, nullptr)
{
}

VControlDisplay::VControlDisplay(VBaseContainer* page, std::unique_ptr<VMouseFilterClock> filterClock)
    : VSelectableDisplay(page, std::move(filterClock))
{
    if (auto* panelPage = dynamic_cast<VControlPanelContainer*>(page))
        VcontainerBackgroundChanged(panelPage->VgetBackgroundColour(), panelPage->VgetBackgroundImage());
    VSelectableDisplay::VsetDisplayEditable(false);
    VSelectableDisplay::VsetDisplayMode(vrunMode);
}

VControlDisplay::~VControlDisplay() = default;

void VControlDisplay::VaddPageChangeListener(VControlPanelPageChangeListener* listener)
{
    if (listener != nullptr)
        pageChangeListeners.add(listener);
}

void VControlDisplay::VremovePageChangeListener(VControlPanelPageChangeListener* listener)
{
    pageChangeListeners.remove(listener);
}

void VControlDisplay::VsetControlBinding(uint32_t deviceKeyLow, uint32_t deviceKeyHigh,
                                        const VDeviceGenericParameterID* attributes)
{
    const auto deviceKey = static_cast<int64_t>((static_cast<uint64_t>(deviceKeyHigh) << 32) | deviceKeyLow);
    for (int32_t index = 0; auto* child = VgetNextChild(index);)
    {
        auto* view = dynamic_cast<VGUIControlComponent*>(child);
        auto* control = view != nullptr ? view->VgetControlModel() : nullptr;
        if (control == nullptr)
            continue;
        if (deviceKeyLow == 0 && deviceKeyHigh == 0)
            control->VresetControlBinding(nullptr);
        else
            control->VbindToDevice(deviceKey, attributes);
    }
}

void VControlDisplay::VmarkComponentsInPreset(int32_t presetId)
{
    for (int32_t index = 0; auto* child = VgetNextChild(index);)
    {
        auto* view = dynamic_cast<VGUIControlComponent*>(child);
        if (view == nullptr)
            continue;
        const auto* control = view->VgetControlModel();
        const bool marked = presetId != vnoPresetID && presetId >= 0 && control != nullptr
                            && ! control->VisModuleTypeOneControl()
                            && control->VisInPreset(static_cast<uint16_t>(presetId));
        view->VsetPresetHighlight(marked);
    }
}

void VControlDisplay::VmarkComponentsWith3rdPartyControl()
{
    for (int32_t index = 0; auto* child = VgetNextChild(index);)
        if (auto* view = dynamic_cast<VGUIControlComponent*>(child))
        {
            const auto* control = view->VgetControlModel();
            view->VsetThirdPartyHighlight(control != nullptr && control->VhasThirdPartyControlEntry());
        }
}

bool VControlDisplay::VaddChild(VBaseObject* child)
{
    if (! VSelectableDisplay::VaddChild(child))
        return false;
    if (auto* view = dynamic_cast<VGUIComponent*>(child))
        view->VsetDisplayMode(vrunMode, false);
    if (auto* button = dynamic_cast<VGUIDrawingPageButtonComponent*>(child))
        button->VaddPageButtonListener(this);
    return true;
}

bool VControlDisplay::VremoveChild(VBaseObject* child)
{
    if (auto* button = dynamic_cast<VGUIDrawingPageButtonComponent*>(child))
        button->VremovePageButtonListener(this);
    return VSelectableDisplay::VremoveChild(child);
}

void VControlDisplay::VsetDisplayMode(int32_t)
{
}

void VControlDisplay::VcontainerBackgroundChanged(const juce::String& colourName, const juce::String&)
{
    vloadPageBackgroundImage(VgetModelContainer(), background);
    const auto fill = vpageBackgroundFill(colourName, background.VisLoaded());
    if (fill.valid)
        VsetBackgroundColour(fill.colour);
    else
        VclearBackgroundColour();
    repaint();
}

void VControlDisplay::VpageButtonPressed(const juce::String& pageName)
{
    // A listener may close the panel, and this display with it.
    const juce::String page(pageName);
    const juce::Component::BailOutChecker checker(this);
    pageChangeListeners.callChecked(checker, [&page](VControlPanelPageChangeListener& listener) {
        listener.VcontrolPanelPageChanged(page);
    });
}

void VControlDisplay::paint(juce::Graphics& g)
{
    vdrawPageBackgroundImage(g, background, getWidth(), getHeight());
    VSelectableDisplay::paint(g);
}
