#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class VGUIComponent;
class VGUIIO;
class VGUILink;

/** What a view reports to the displays that hold it: selection of views, pins and wires, the move protocol,
    opening and closing editors, and the popup items that act on the selection (delete, copy, paste, order,
    presets). Views never change the document themselves; every gesture ends in one of these calls and the
    display decides what it means.

    Implemented by the displays and editors; a display adds itself to each view it takes as a child
    (VGUIComponent::VaddGUIComponentListener) and removes itself when it gives the view up. Message thread
    only. */
class VGUIComponentListener
{
public:
    virtual ~VGUIComponentListener() = default;

    virtual void VsetAutoSelectNewComponent(bool selectNew) = 0;
    /** True makes an editing display take one undo snapshot of its container before a multi-object change. */
    virtual void VsetMultiObjectUndo(bool multiObjectUndo) = 0;
    /** Around a change of the selection by a pin or wire view; editing displays refresh their property sheet
        at the end. */
    virtual void VbeginSelectionChange() = 0;
    virtual void VendSelectionChange() = 0;

    virtual void VdeselectComponent(VGUIComponent* view) = 0;
    /** An already selected view keeps the whole selection. */
    virtual void VselectOnlyComponent(VGUIComponent* view) = 0;
    virtual void VaddComponentToSelection(VGUIComponent* view) = 0;
    virtual void VtoggleComponentSelection(VGUIComponent* view) = 0;

    virtual void VdeselectIO(VGUIIO* pin) = 0;
    virtual void VselectOnlyIO(VGUIIO* pin) = 0;
    virtual void VaddIOToSelection(VGUIIO* pin) = 0;
    virtual void VtoggleIOSelection(VGUIIO* pin) = 0;

    virtual void VdeselectLink(VGUILink* wire) = 0;
    virtual void VselectOnlyLink(VGUILink* wire) = 0;
    virtual void VaddLinkToSelection(VGUILink* wire) = 0;
    virtual void VtoggleLinkSelection(VGUILink* wire) = 0;

    /** A wire that is to follow moving blocks, and the reverse. */
    virtual void VaddMovingLink(VGUILink* wire) = 0;
    virtual void VremoveMovingLink(VGUILink* wire) = 0;

    /** Opens (closes) the editor of the view's model: its document, device or DSP module. */
    virtual void VopenComponentEditor(VGUIComponent* view) = 0;
    virtual void VcloseComponentEditor(VGUIComponent* view) = 0;

    /** The view, pin or wire is going away: the display drops it from its selection. */
    virtual void VforgetComponent(VGUIComponent* view) = 0;
    virtual void VforgetIO(VGUIIO* pin) = 0;
    virtual void VforgetLink(VGUILink* wire) = 0;

    /** A pin dropped at (x, y), in the container's coordinates, forwarded through its block. Only the Dante
        connection editor acts on it. */
    virtual void VconnectDraggedIO(VGUIIO* pin, int32_t x, int32_t y) = 0;
    /** Writes into foundPin the pin view at (x, y) that the asking pin could connect to, null when none, and
        returns it. Only the Dante connection editor finds pins; every other display writes null. */
    virtual VGUIIO* VfindIOAtPosition(VGUIIO* askingPin, int32_t x, int32_t y, VGUIIO*& foundPin) = 0;

    virtual void VrepaintDisplay() = 0;
    /** Appends each selected view that the array does not hold yet. */
    virtual void VcollectSelection(juce::Array<VGUIComponent*>& views) = 0;

    /** The move protocol: a press on a view or a handle, every drag step with the offsets since the press (not
        since the last call), the release. */
    virtual void VbeginMoveSelection() = 0;
    virtual void VendMoveSelection() = 0;
    virtual void VmoveSelectionBy(int32_t dx, int32_t dy, int32_t dw, int32_t dh) = 0;

    virtual void VdeleteSelection() = 0;
    virtual void VcopySelection() = 0;
    virtual void VpasteClipboard() = 0;
    virtual void VmoveSelectionToTop() = 0;
    virtual void VmoveSelectionToBack() = 0;
    virtual void VstoreSelectionInPreset(int32_t presetId) = 0;
    virtual void VdeletePresetFromSelection(int32_t presetId) = 0;
};
