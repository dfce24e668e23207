#pragma once

#include "VControlViewTestSupport.h"
#include "ui/kit/VScreenshotSupport.h"

#include <gtest/gtest.h>

#include <memory>

// Drawing models with their attributes read from a text, as a page file gives them, for the drawing view tests.

/** A model of the kind, initialised, with the attributes (X, Y, WIDTH, HEIGHT, COMP_COLOR, LABEL_TEXT ...) read. */
template <typename Model>
std::unique_ptr<Model> vmakeDrawing(const juce::String& attributes)
{
    auto drawing = std::make_unique<Model>();
    drawing->VobjectInitialize();
    const auto element = juce::parseXML("<COMPONENT " + attributes + "/>");
    EXPECT_NE(element, nullptr) << attributes;
    if (element != nullptr)
    {
        EXPECT_TRUE(drawing->VloadXMLAttribute(element.get())) << attributes;
    }
    return drawing;
}

/** The X, Y, WIDTH and HEIGHT attributes of a panel item, with a blank before them. */
inline juce::String vboundsAttributes(int x, int y, int width, int height)
{
    return " X=\"" + juce::String(x) + "\" Y=\"" + juce::String(y) + "\" WIDTH=\"" + juce::String(width)
           + "\" HEIGHT=\"" + juce::String(height) + "\"";
}

/** The page painted whole at the scale over the grey of a panel background, written as build/screenshots/<name>;
    false when it cannot be written. */
inline bool vsavePageScreenshot(juce::Component& page, float scale, const juce::String& name)
{
    juce::Image image(juce::Image::ARGB, juce::roundToInt(static_cast<float>(page.getWidth()) * scale),
                      juce::roundToInt(static_cast<float>(page.getHeight()) * scale), true);
    {
        juce::Graphics g(image);
        g.addTransform(juce::AffineTransform::scale(scale));
        g.fillAll(juce::Colour(0xFFCBCBCB));
        page.paintEntireComponent(g, false);
    }
    return vsaveScreenshot(image, name);
}

/** The view's pixel, painted on its own with its children. */
inline juce::Colour vdrawnPixel(juce::Component& view, int x, int y)
{
    return view.createComponentSnapshot(view.getLocalBounds(), true, 1.0f).getPixelAt(x, y);
}
