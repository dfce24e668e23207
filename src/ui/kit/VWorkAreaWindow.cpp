#include "ui/kit/VWorkAreaWindow.h"

VWorkAreaWindow::VWorkAreaWindow() = default;
VWorkAreaWindow::~VWorkAreaWindow() = default;

void VWorkAreaWindow::VaddListener(VWorkAreaWindowListener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void VWorkAreaWindow::VremoveListener(VWorkAreaWindowListener* listener)
{
    listeners.remove(listener);
}

void VWorkAreaWindow::VsetBackgroundColour(juce::Colour colour)
{
    drawBackground = true;
    backgroundColour = colour;
    repaint();
}

void VWorkAreaWindow::mouseDown(const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;
    listeners.call([](VWorkAreaWindowListener& listener) { listener.VworkAreaClicked(); });
}

void VWorkAreaWindow::mouseDrag(const juce::MouseEvent&) {}

void VWorkAreaWindow::paint(juce::Graphics& g)
{
    if (! drawBackground)
        return;
    g.setColour(backgroundColour);
    g.fillRect(g.getClipBounds());
}
