#pragma once

#include "VControlViewTestSupport.h"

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
        EXPECT_TRUE(drawing->VloadXMLAttribute(element.get())) << attributes;
    return drawing;
}

/** The view's pixel, painted on its own with its children. */
inline juce::Colour vdrawnPixel(juce::Component& view, int x, int y)
{
    return view.createComponentSnapshot(view.getLocalBounds(), true, 1.0f).getPixelAt(x, y);
}
