#include "ui/views/VControlPanel.h"

#include "model/VBaseContainer.h"
#include "model/VComponentEditingAttributes.h"
#include "model/VExpandableControlPanelContainer.h"
#include "ui/editors/VControlDisplay.h"
#include "ui/kit/VScrollWindow.h"
#include "ui/kit/VTitleBar.h"
#include "ui/views/VEditorPanelGeometry.h"

VControlPanel::VControlPanel(VBaseTitleBarPanel* parent) : VControlPanel(parent, true) {}

VControlPanel::VControlPanel(VBaseTitleBarPanel* parent, bool ownsShownDisplay)
    : VBaseTitleBarPanel(parent, 0), ownsDisplay(ownsShownDisplay)
{
}

VControlPanel::~VControlPanel()
{
    vreleaseDisplay();
}

void VControlPanel::vreleaseDisplay()
{
    if (display == nullptr)
        return;
    if (auto* panelContent = VgetContent())
        panelContent->removeAllChildren();
    display->removeChangeListener(this);
    display->VremoveSelectableDisplayListener(this);
    if (ownsDisplay)
    {
        // The views go before the display, so that none is left observing the page.
        display->VremoveAllComponents();
        ownedDisplay.reset();
    }
    display = nullptr;
}

void VControlPanel::VsetDisplay(VControlDisplay* newDisplay)
{
    if (newDisplay == display)
        return;
    vreleaseDisplay();
    if (ownsDisplay)
        ownedDisplay.reset(newDisplay);
    display = newDisplay;
    if (display == nullptr)
        return;
    if (auto* panelContent = VgetContent(); panelContent != nullptr && VgetViewport() != nullptr)
    {
        display->addChangeListener(this);
        display->VaddSelectableDisplayListener(this);
        if (auto* bar = VgetTitleBar())
        {
            if (display->VisZoomable())
                bar->VshowZoomSlider();
            else
                bar->VhideZoomSlider();
        }
        panelContent->addAndMakeVisible(*display);
    }
    if (ownsDisplay)
        display->VrebuildFromModel();
    if (VgetDisplayMode() != 1)
        if (auto* attributes = VgetEditingAttributes())
            display->VsetZoom(static_cast<float>(attributes->VgetEditScale()));
}

juce::Point<int> VControlPanel::vpageSize(const VControlDisplay& shown) const
{
    const auto* page = shown.VgetModelContainer();
    return page != nullptr ? juce::Point<int>(page->VgetContainerWidth(), page->VgetContainerHeight())
                           : juce::Point<int>();
}

void VControlPanel::vscaleDisplay(VControlDisplay& shown, float zoom)
{
    const auto* page = shown.VgetModelContainer();
    shown.setTransform(juce::AffineTransform::scale(zoom));
    if (page != nullptr)
        shown.setBounds(0, 0, page->VgetContainerWidth(), page->VgetContainerHeight());
}

void VControlPanel::vbindDisplay(VControlDisplay& shown, int mode, uint64_t deviceID,
                                 VDeviceGenericParameterID* deviceParameters)
{
    const uint64_t key = mode == 1 ? deviceID : 0;
    shown.VsetControlBinding(static_cast<uint32_t>(key & 0xFFFFFFFFu), static_cast<uint32_t>(key >> 32),
                             deviceParameters);
}

void VControlPanel::resized()
{
    const int panelW = getWidth();
    const int panelH = getHeight();
    VBaseTitleBarPanel::resized();
    auto* panelViewport = VgetViewport();
    auto* panelContent = VgetContent();
    if (display == nullptr || panelViewport == nullptr || panelContent == nullptr)
        return;
    const auto viewPosition = panelViewport->getViewPosition();
    const auto page = vpageSize(*display);
    display->setBounds(0, 0, page.x, page.y);
    const float zoom = VfitControlPageZoom(panelW, panelH, page.x, page.y);
    const auto scaled = VscaledEditorSize(page.x, page.y, zoom);
    panelContent->setBounds(0, 0, scaled.x, scaled.y);
    VsetZoom(zoom);
    panelViewport->setViewPosition(viewPosition);
}

void VControlPanel::VsetZoom(float zoom)
{
    auto* panelViewport = VgetViewport();
    auto* panelContent = VgetContent();
    if (display != nullptr && panelViewport != nullptr && panelContent != nullptr)
    {
        const auto viewPosition = panelViewport->getViewPosition();
        vscaleDisplay(*display, zoom);
        const auto page = vpageSize(*display);
        const auto scaled = VscaledEditorSize(page.x, page.y, zoom);
        panelContent->setBounds(0, 0, scaled.x, scaled.y);
        panelViewport->setViewPosition(viewPosition);
    }
    VBaseTitleBarPanel::VsetZoom(zoom);
}

void VControlPanel::VsetDisplayMode(int mode, uint64_t deviceID, VDeviceGenericParameterID* deviceParameters)
{
    VBaseTitleBarPanel::VsetDisplayMode(mode, deviceID, deviceParameters);
    if (auto* bar = VgetTitleBar())
        bar->repaint();
    if (display != nullptr)
        vbindDisplay(*display, mode, deviceID, deviceParameters);
}

void VControlPanel::VactivatePanel(VBaseTitleBarPanel* panel)
{
    VsetPanelSelected(panel == this);
    if (panel != this && display != nullptr)
        display->VclearSelection();
}

void VControlPanel::VmarkComponentsInPreset(int presetId)
{
    if (display != nullptr)
        display->VmarkComponentsInPreset(presetId);
}

void VControlPanel::VmarkComponentsWith3rdPartyControl()
{
    if (display != nullptr)
        display->VmarkComponentsWith3rdPartyControl();
}

void VControlPanel::VmarkDisplayedDocumentModified()
{
    if (display == nullptr)
        return;
    if (auto* page = dynamic_cast<VExpandableControlPanelContainer*>(display->VgetModelContainer()))
        page->VmarkExpandedElementsModified();
}
