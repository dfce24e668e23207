#include "ui/views/VBaseTitleBarPanel.h"

#include "core/log/VDebugLog.h"
#include "model/VComponentEditingAttributes.h"
#include "ui/kit/VProjectTitleBar.h"
#include "ui/kit/VScrollWindow.h"
#include "ui/kit/VTitleBar.h"
#include "ui/views/VTitleBarPanelGeometry.h"

#include <cmath>

namespace
{
constexpr uint32_t viewportBackground = 0xFFCDCDCD;
constexpr uint32_t designModeTitleBar = 0xFF606060;
constexpr uint32_t onlineModeTitleBar = 0xFFD06060;
constexpr int borderThickness = 3;
// Minimum on-screen amounts this large keep a child panel wholly inside its parent.
constexpr int wholePanelOnScreen = 0x0FFFFFFF;
} // namespace

VBaseTitleBarPanel::VBaseTitleBarPanel(VBaseTitleBarPanel* parent, int kind)
    : titleBarKind(kind), parentPanel(parent), isChildPanel(parent != nullptr)
{
    viewport = std::make_unique<VScrollWindow>();
    viewport->VsetBackgroundColour(juce::Colour(viewportBackground));
    content = new juce::Component();
    viewport->setViewedComponent(content, true);
    addAndMakeVisible(*viewport);

    if (titleBarKind == 0)
    {
        titleBar = std::make_unique<VTitleBar>();
        titleBar->VaddListener(this);
        titleBar->VshowButton(VTitleBarButtonType::close);
        if (isChildPanel)
            titleBar->VshowButton(VTitleBarButtonType::maximize);
        titleBar->VsetBackgroundColour(juce::Colour(designModeTitleBar));
        addAndMakeVisible(*titleBar);
    }
    else if (titleBarKind == 1)
    {
        // The project editor panel manages the project bar's buttons.
        titleBar = std::make_unique<VProjectTitleBar>();
        titleBar->VaddListener(this);
        addAndMakeVisible(*titleBar);
    }

    if (isChildPanel)
    {
        constrainer = std::make_unique<juce::ComponentBoundsConstrainer>();
        constrainer->setMinimumSize(vminimumPanelWidth, vminimumPanelHeight);
        constrainer->setMinimumOnscreenAmounts(wholePanelOnScreen, wholePanelOnScreen, wholePanelOnScreen,
                                               wholePanelOnScreen);
        resizableBorder = std::make_unique<juce::ResizableBorderComponent>(this, constrainer.get());
        resizableBorder->setBorderThickness(juce::BorderSize<int>(borderThickness));
        addAndMakeVisible(*resizableBorder);
        VfitToParent();
    }
}

VBaseTitleBarPanel::VBaseTitleBarPanel(VBaseTitleBarPanel* parent) : VBaseTitleBarPanel(parent, 0) {}

VBaseTitleBarPanel::~VBaseTitleBarPanel()
{
    if (titleBar != nullptr)
        titleBar->VremoveListener(this);
    // The border refers to the constrainer, so it goes first.
    resizableBorder.reset();
    constrainer.reset();
    titleBar.reset();
    viewport.reset();
}

void VBaseTitleBarPanel::VaddPanelListener(VPanelListener* listener)
{
    if (listener != nullptr)
        panelListeners.add(listener);
}

void VBaseTitleBarPanel::VremovePanelListener(VPanelListener* listener)
{
    panelListeners.remove(listener);
}

int VBaseTitleBarPanel::VgetTitleBarHeight() const noexcept
{
    return VgetTitleBarHeightOfKind(titleBarKind);
}

int VBaseTitleBarPanel::VgetParentChildAreaTop() const noexcept
{
    return parentPanel != nullptr ? parentPanel->VgetChildAreaTop() : VgetTitleBarHeight();
}

void VBaseTitleBarPanel::VgetPanelSize(int& width, int& height) const
{
    if (maximised)
    {
        width = areaW;
        height = areaH;
    }
    else if (tiled)
    {
        width = tileW;
        height = tileH;
    }
    else
    {
        width = w;
        height = h;
    }
}

int VBaseTitleBarPanel::VcomparePanelPosition(const VBaseTitleBarPanel* other) const noexcept
{
    if (other == nullptr)
        return 0;
    if (y != other->y)
        return y < other->y ? -1 : 1;
    if (x != other->x)
        return x < other->x ? -1 : 1;
    return 0;
}

void VBaseTitleBarPanel::VfitToParent()
{
    int offset = VgetTitleBarHeight();
    if (isChildPanel)
    {
        if (parentPanel == nullptr)
            return; // the parent went first: nothing to fit into
        parentPanel->VgetPanelSize(areaW, areaH);
        const int parentTitle = parentPanel->VgetChildAreaTop();
        areaW -= 4;
        areaH -= 4 + parentTitle;
        offset = parentTitle;
    }
    else if (auto* parent = getParentComponent())
    {
        areaW = parent->getWidth() - 4;
        areaH = parent->getHeight();
    }

    if (maximised)
    {
        setBounds(getX(), getY(), areaW, areaH);
        return;
    }
    const auto fitted = VfitPanelBounds({ x, y, w, h }, areaW, areaH, offset);
    if (fitted != juce::Rectangle<int>(x, y, w, h))
    {
        x = fitted.getX();
        y = fitted.getY();
        w = fitted.getWidth();
        h = fitted.getHeight();
        setBounds(fitted);
    }
}

void VBaseTitleBarPanel::VsetPanelBounds(int newX, int newY, int newW, int newH)
{
    VfitToParent();
    const auto placed = VplacePanelBounds({ newX, newY, newW, newH }, areaW, areaH);
    x = placed.getX();
    y = placed.getY();
    w = placed.getWidth();
    h = placed.getHeight();
    setBounds(maximised ? juce::Rectangle<int>(x, y, areaW, areaH) : placed);
    VstoreEditPosition();
}

void VBaseTitleBarPanel::VstoreEditPosition()
{
    if (editingAttributes != nullptr && displayMode == 0 && editingAttributes->VsetEditPosition(x, y))
        VmarkDisplayedDocumentModified();
}

void VBaseTitleBarPanel::VtitleBarDragStarted()
{
    if (!isChildPanel || maximised || tiled)
        return;
    viewport->setVisible(false);
    dragStartX = x;
    dragStartY = y;
    dragging = true;
    repaint();
}

void VBaseTitleBarPanel::VtitleBarDragged(int dx, int dy)
{
    if (!isChildPanel || maximised || tiled || !dragging)
        return;
    const auto position = VdragPanelPosition(dragStartX, dragStartY, dx, dy, w, h, areaW, areaH,
                                             VgetParentChildAreaTop());
    x = position.getX();
    y = position.getY();
    setBounds(x, y, w, h);
    VstoreEditPosition();
}

void VBaseTitleBarPanel::VtitleBarDragEnded()
{
    if (!isChildPanel || maximised || tiled)
        return;
    viewport->setVisible(true);
    dragging = false;
    dragStartX = dragStartY = 0;
    repaint();
}

void VBaseTitleBarPanel::VtitleBarMouseDown()
{
    VsetPanelSelected(true);
}

void VBaseTitleBarPanel::VtitleButtonActionHandler(int buttonId)
{
    switch (buttonId)
    {
        case VTitleBarButtonType::close:
            // Posted: the listener may delete the panel, and with it the title bar whose button is still in its
            // click.
            juce::MessageManager::callAsync([panel = juce::Component::SafePointer<VBaseTitleBarPanel>(this)] {
                if (panel != nullptr)
                    panel->VcallPanelListeners(
                        [&panel](VPanelListener& listener) { listener.VpanelCloseRequest(panel.getComponent()); });
            });
            break;
        case VTitleBarButtonType::save:
            VcallPanelListeners([this](VPanelListener& listener) { listener.VpanelSaveRequest(this); });
            break;
        case VTitleBarButtonType::maximize: VmaximizePanel(); break;
        case VTitleBarButtonType::resume: VresumePanel(); break;
        default:
            VDEBUG_LOG(error, "VBaseTitleBarPanel::VtitleButtonActionHandler: Unexpected title bar button ID:"
                                  + juce::String(buttonId));
            break;
    }
}

void VBaseTitleBarPanel::VtitleComboBoxActionHandler(int) {}

void VBaseTitleBarPanel::VtitleBarZoomChanged(double zoom)
{
    VsetZoom(static_cast<float>(zoom));
}

void VBaseTitleBarPanel::VsetPanelSelected(bool isSelected)
{
    selected = isSelected;
    if (isSelected)
        toFront(true);
    if (titleBar != nullptr)
        titleBar->VsetActive(isSelected);
}

void VBaseTitleBarPanel::VactivatePanel(VBaseTitleBarPanel* panel)
{
    VsetPanelSelected(panel == this);
}

void VBaseTitleBarPanel::VmarkComponentsInPreset(int) {}
void VBaseTitleBarPanel::VmarkComponentsWith3rdPartyControl() {}
void VBaseTitleBarPanel::VmarkDisplayedDocumentModified() {}
void VBaseTitleBarPanel::changeListenerCallback(juce::ChangeBroadcaster*) {}

void VBaseTitleBarPanel::VsetDisplayMode(int mode, uint64_t deviceID, VDeviceGenericParameterID* deviceParameters)
{
    displayMode = mode;
    displayDeviceID = deviceID;
    displayDeviceParameters = deviceParameters;
    if (titleBar != nullptr)
        titleBar->VsetBackgroundColour(juce::Colour(mode != 0 ? onlineModeTitleBar : designModeTitleBar));
}

void VBaseTitleBarPanel::VsetZoom(float zoom)
{
    if (titleBar != nullptr)
        titleBar->VsetZoom(zoom);
    if (editingAttributes == nullptr || displayMode != 0)
        return;
    if (std::abs(editingAttributes->VgetEditScale() - zoom) * 100.0 >= 1.0 && editingAttributes->VsetEditScale(zoom))
        VmarkDisplayedDocumentModified();
}

void VBaseTitleBarPanel::VdisplaySelectionChanged(VSelectableDisplay*)
{
    VcallPanelListeners([this](VPanelListener& listener) { listener.VpanelActivated(this); });
}

void VBaseTitleBarPanel::VdisplayPresetChanged(int32_t presetId)
{
    VcallPanelListeners([presetId](VPanelListener& listener) { listener.VpanelPresetChanged(presetId); });
}

void VBaseTitleBarPanel::VmaximizePanel()
{
    const int parentTitle = VgetParentChildAreaTop();
    maximised = true;
    if (titleBar != nullptr && parentPanel != nullptr)
    {
        titleBar->VhideButton(VTitleBarButtonType::maximize);
        titleBar->VshowButton(VTitleBarButtonType::resume);
        titleBar->resized();
    }
    if (resizableBorder != nullptr)
        resizableBorder->setVisible(false);
    setBounds(2, parentTitle + 2, areaW, areaH);
}

void VBaseTitleBarPanel::VresumePanel()
{
    maximised = false;
    if (titleBar != nullptr && parentPanel != nullptr)
    {
        titleBar->VshowButton(VTitleBarButtonType::maximize);
        titleBar->VhideButton(VTitleBarButtonType::resume);
        titleBar->resized();
    }
    if (resizableBorder != nullptr)
        resizableBorder->setVisible(true);
    setBounds(x, y, w, h);
}

void VBaseTitleBarPanel::VtilePanel(int count, int position)
{
    if (maximised || !isChildPanel || titleBar == nullptr || count < 2 || count > 4 || position < 1
        || position > count)
        return;
    const auto tile = VtileBounds(count, position, areaW, areaH, VgetParentChildAreaTop());
    if (!tile.has_value())
        return;
    tiled = true;
    tileCount = count;
    tilePosition = position;
    titleBar->VhideButton(VTitleBarButtonType::close);
    titleBar->VhideButton(VTitleBarButtonType::maximize);
    titleBar->resized();
    if (resizableBorder != nullptr)
        resizableBorder->setVisible(false);
    tileW = tile->getWidth();
    tileH = tile->getHeight();
    setBounds(*tile);
}

void VBaseTitleBarPanel::VupdateTileBounds()
{
    if (! tiled)
        return;
    VfitToParent();
    const auto tile = VtileBounds(tileCount, tilePosition, areaW, areaH, VgetParentChildAreaTop());
    if (! tile.has_value())
        return;
    tileW = tile->getWidth();
    tileH = tile->getHeight();
    setBounds(*tile);
}

void VBaseTitleBarPanel::VuntilePanel()
{
    tiled = false;
    tileCount = tilePosition = 0;
    if (titleBar != nullptr && parentPanel != nullptr)
    {
        titleBar->VshowButton(VTitleBarButtonType::close);
        titleBar->VshowButton(VTitleBarButtonType::maximize);
        titleBar->resized();
    }
    if (resizableBorder != nullptr)
        resizableBorder->setVisible(true);
    setBounds(x, y, w, h);
}

void VBaseTitleBarPanel::paint(juce::Graphics& g)
{
    if (dragging)
        g.fillAll(juce::Colours::pink.withAlpha(0.7f));
    int outlineW = w, outlineH = h;
    VgetPanelSize(outlineW, outlineH);
    g.setColour(juce::Colours::darkgrey);
    g.drawRect(juce::Rectangle<int>(0, 0, outlineW, outlineH).toFloat(), 2.0f);
}

void VBaseTitleBarPanel::resized()
{
    VfitToParent();
    const auto bounds = getBounds();
    const int bw = bounds.getWidth();
    const int bh = bounds.getHeight();
    const int titleHeight = VgetTitleBarHeight();
    if (!maximised && !tiled)
    {
        // The bounds after fitting: the fitted ones are what the panel keeps as its own.
        x = bounds.getX();
        y = bounds.getY();
        w = bw;
        h = bh;
    }
    viewport->setBounds(leftMargin + 2, titleHeight, bw - leftMargin - 4, bh - titleHeight - 2);
    if (titleBar != nullptr)
        titleBar->setBounds(2, 2, bw - 4, titleHeight);
    if (resizableBorder != nullptr)
        resizableBorder->setBounds(0, 0, bw, bh);
    if (editingAttributes != nullptr && displayMode == 0)
        editingAttributes->VsetEditSize(w, h);
}
