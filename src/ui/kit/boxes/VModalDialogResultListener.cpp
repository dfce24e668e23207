#include "ui/kit/boxes/VModalDialogResultListener.h"

#include <juce_core/juce_core.h>

namespace
{
// Made on first use, so that a listener of static lifetime may register before main runs.
juce::Array<VModalDialogResultListener*>& vregistry()
{
    static juce::Array<VModalDialogResultListener*> listeners;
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
        vregistry().addIfNotAlreadyThere(listener);
}

void vunregisterModalDialogResultListener(VModalDialogResultListener* listener)
{
    vregistry().removeFirstMatchingValue(listener);
}

void vdeliverModalDialogResult(int32_t dialogId, int32_t result)
{
    if (dialogId <= 0)
        return;

    // The listeners as they stand now, each called only while it is still registered: a callback may remove
    // itself or others (the main component unregisters on every delivery) or add new ones.
    const auto listeners = vregistry();
    for (int index = listeners.size(); --index >= 0;)
    {
        auto* listener = listeners.getUnchecked(index);
        if (vregistry().contains(listener))
            listener->VmodalDialogResultCallback(dialogId, result);
    }
}
