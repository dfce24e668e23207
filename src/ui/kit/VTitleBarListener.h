#pragma once

/** Told by a title bar of everything the user does on it: presses, drags and releases of the left button, clicks
    on its buttons, the project bar's preset choice and the zoom slider. The title-bar panels implement it; the
    bar itself never acts on its panel.

    Registered with VTitleBar::VaddListener; called on the message thread, the last registered first. */
class VTitleBarListener
{
public:
    virtual ~VTitleBarListener() = default;

    /** The left button went down on the bar (after VtitleBarMouseDown). */
    virtual void VtitleBarDragStarted() = 0;
    /** The left button went up. */
    virtual void VtitleBarDragEnded() = 0;
    /** The mouse moved with the left button down; the distance from the press position in whole pixels. */
    virtual void VtitleBarDragged(int dx, int dy) = 0;
    /** The left button went down; sent before VtitleBarDragStarted. */
    virtual void VtitleBarMouseDown() = 0;
    /** A button of the bar was clicked; its VTitleBarButtonType. */
    virtual void VtitleButtonActionHandler(int buttonType) = 0;
    /** The project bar's preset selector changed to this item id. */
    virtual void VtitleComboBoxActionHandler(int itemId) = 0;
    /** The zoom slider moved. */
    virtual void VtitleBarZoomChanged(double zoom) = 0;
};
