#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class VGUIComponent;

/** A small filled handle that turns presses, releases and drags into VperformThumbAction calls on the view
    that owns it: the corner handles of a selected movable view (types 0 to 3), the bend handles of a wire (4
    to 6), the value handles of controls (7 to 16) and a pointing handle (17). Each type shows its own mouse
    cursor (vthumbCursor).

    Made and deleted by its owning view, which places it in the display as a child; it observes the view.
    Message thread only. */
class VGUIThumb : public juce::DrawableRectangle
{
public:
    /** A filled rectangle of the size and colour at the origin; user -1. */
    VGUIThumb(int32_t thumbType, juce::Colour colour, int32_t width, int32_t height, VGUIComponent* owner);
    ~VGUIThumb() override;

    /** Places the handle's top left at (x, y) in its parent, keeping its size. */
    void VsetPosition(int32_t x, int32_t y);

    int32_t VgetThumbType() const noexcept { return thumbType; }
    /** A value of the owner's, handed back unchanged with every action. */
    int32_t VgetUser() const noexcept { return user; }
    void VsetUser(int32_t newUser) noexcept { user = newUser; }

    /** With the left button: action 0 (press), 1 (release) and 2 (drag, with the offsets since the press
        rounded to whole numbers, a half to the even neighbour). */
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    int32_t thumbType = 0;
    VGUIComponent* owner = nullptr;
    juce::Colour colour;
    int32_t width = 0;
    int32_t height = 0;
    int32_t user = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIThumb)
};
