#include "ui/kit/VScrollWindow.h"

#include "ui/kit/VSharedGUIResources.h"

VScrollWindow::VScrollWindow()
{
    setScrollBarThickness(12);
}

VScrollWindow::~VScrollWindow() = default;

void VScrollWindow::VaddListener(VScrollWindowListener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void VScrollWindow::VremoveListener(VScrollWindowListener* listener)
{
    listeners.remove(listener);
}

void VScrollWindow::VsetBackgroundColour(juce::Colour)
{
    drawBackground = true;
    backgroundColour = VSharedGUIResources::VgetInstance().VgetPalette().mainPanelViewport;
    repaint();
}

void VScrollWindow::VshowVerticalScrollBarOnly()
{
    setScrollBarsShown(true, false, true, true);
}

void VScrollWindow::paint(juce::Graphics& g)
{
    if (! drawBackground)
        return;
    g.setColour(backgroundColour);
    g.fillRect(g.getClipBounds());
}

void VScrollWindow::resized()
{
    juce::Viewport::resized();
    listeners.call([this](VScrollWindowListener& listener) { listener.VscrollWindowResized(this); });
}

void VScrollWindow::visibleAreaChanged(const juce::Rectangle<int>& newVisibleArea)
{
    const auto visibleX = newVisibleArea.getX();
    const auto visibleY = newVisibleArea.getY();
    listeners.call([this, visibleX, visibleY](VScrollWindowListener& listener) {
        listener.VscrollWindowVisibleAreaChanged(this, visibleX, visibleY);
    });
}
