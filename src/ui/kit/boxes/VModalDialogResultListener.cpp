#include "ui/kit/boxes/VModalDialogResultListener.h"

#include <juce_core/juce_core.h>

namespace
{
// Made on first use, so that a listener of static lifetime may register before main runs.
juce::ListenerList<VModalDialogResultListener>& vregistry()
{
    static juce::ListenerList<VModalDialogResultListener> listeners;
    return listeners;
}
}  // namespace

VModalDialogResultListener::~VModalDialogResultListener()
{
    vunregisterModalDialogResultListener(this);
}

void vregisterModalDialogResultListener(VModalDialogResultListener* listener)
{
    if (listener != nullptr)
        vregistry().add(listener);
}

void vunregisterModalDialogResultListener(VModalDialogResultListener* listener)
{
    if (listener != nullptr)
        vregistry().remove(listener);
}

void vdeliverModalDialogResult(int32_t dialogId, int32_t result)
{
    if (dialogId <= 0)
        return;
    // A callback may remove itself or others (the main component unregisters on every delivery) or add new ones.
    vregistry().call([&](VModalDialogResultListener& listener) { listener.VmodalDialogResultCallback(dialogId, result); });
}
