#pragma once

#include <cstdint>

/** Receives the result of every modal console dialog as (dialog id, result) when the dialog closes. The dialog
    launcher (vshowModalDialog, ui/kit/VModalDialog.h) hands each result to the process-wide registry below;
    every registered listener gets every result, so each checks the dialog id.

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

/** Removes the listener's entry; a listener that is not registered changes nothing. */
void vunregisterModalDialogResultListener(VModalDialogResultListener* listener);

/** Delivers the result of a closed dialog: for a dialog id above 0, every registered listener gets
    VmodalDialogResultCallback (dialog id, result), the last registered first; an id of 0 or less reaches nobody.
    A listener may register or unregister listeners (itself included) during its call: one removed before its
    turn is not called, one added during the delivery is called from the next result on. */
void vdeliverModalDialogResult(int32_t dialogId, int32_t result);
