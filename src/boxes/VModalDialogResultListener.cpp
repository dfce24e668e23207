#include "boxes/VModalDialogResultListener.h"

#include <juce_core/juce_core.h>

#include <map>

namespace
{
// Made on first use, so that a listener of static lifetime may register before main runs.
juce::ListenerList<VModalDialogResultListener>& vregistry()
{
    static juce::ListenerList<VModalDialogResultListener> listeners;
    return listeners;
}

// The listeners that opened a dialog, with the id of the dialog each waits for.
std::map<VModalDialogResultListener*, int32_t>& vopeners()
{
    static std::map<VModalDialogResultListener*, int32_t> openers;
    return openers;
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
    if (listener == nullptr)
        return;
    vregistry().remove(listener);
    vopeners().erase(listener);
}

void vexpectModalDialogResult(VModalDialogResultListener* listener, int32_t dialogId)
{
    if (listener == nullptr)
        return;
    auto& openers = vopeners();
    for (auto opener = openers.begin(); opener != openers.end();)
    {
        if (opener->first != listener && opener->second == dialogId)
        {
            vregistry().remove(opener->first);
            opener = openers.erase(opener);
        }
        else
        {
            ++opener;
        }
    }
    vregistry().add(listener);
    openers[listener] = dialogId;
}

void vdeliverModalDialogResult(int32_t dialogId, int32_t result)
{
    if (dialogId <= 0)
        return;
    // A callback may remove itself or others (the main component unregisters on every delivery) or add new ones.
    vregistry().call([&](VModalDialogResultListener& listener) {
        auto& openers = vopeners();
        if (const auto opener = openers.find(&listener); opener != openers.end())
        {
            if (opener->second != dialogId)
                return; // its own dialog has not answered yet
            openers.erase(opener);
        }
        listener.VmodalDialogResultCallback(dialogId, result);
    });
}
