#pragma once

#include <cstdint>

/** Receives the result of a modal console dialog as (dialog id, result) when the dialog closes. The dialog
    launcher (vshowModalDialog, ui/kit/VModalDialog.h) hands each result to the process-wide registry below; a
    listener registered plainly gets every result and checks the dialog id, one that opened a dialog
    (vexpectModalDialogResult) gets that dialog's result only.

    A listener registers itself (typically just before it opens a dialog, or in its constructor) and unregisters
    when it no longer wants results; its destructor unregisters it in any case, so the registry never keeps a
    dangling pointer. The registry observes its listeners and owns none. Message thread only; no lock. */
class VModalDialogResultListener
{
public:
    virtual ~VModalDialogResultListener();

    virtual void VmodalDialogResultCallback(int32_t dialogId, int32_t result) = 0;
};

/** Adds the listener to the registry once; a null pointer or a listener already registered changes nothing. */
void vregisterModalDialogResultListener(VModalDialogResultListener* listener);

/** Removes the listener's entry (and what it waits for); a listener that is not registered changes nothing. */
void vunregisterModalDialogResultListener(VModalDialogResultListener* listener);

/** For a listener about to open a dialog of that id: registers it as that dialog's opener. Dialog ids are shared
    by several listeners, so an opener hears only the result of its own dialog: the next result of that id, and
    no result of another id; a listener that opened an earlier dialog of the same id and still waits is let go,
    as its dialog is no longer the one that will answer. Once told, the opener is registered plainly again. */
void vexpectModalDialogResult(VModalDialogResultListener* listener, int32_t dialogId);

/** Delivers the result of a closed dialog: for a dialog id above 0, every registered listener gets
    VmodalDialogResultCallback (dialog id, result), the last registered first, except listeners waiting for a
    dialog of another id (vexpectModalDialogResult); an id of 0 or less reaches nobody.
    A listener may register or unregister listeners (itself included) during its call: one removed before its
    turn is not called, one added during the delivery is called from the next result on. */
void vdeliverModalDialogResult(int32_t dialogId, int32_t result);
