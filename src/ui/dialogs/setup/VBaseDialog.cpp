#include "ui/dialogs/setup/VBaseDialog.h"

#include "core/log/VDebugLog.h"
#include "ui/kit/VModalDialog.h"
#include "ui/kit/boxes/VModalDialogResultListener.h"

void VBaseDialog::VhandleDialogScreenEvent(int) {}

void VBaseDialog::VnotifyDialogResult(int32_t result)
{
    // Walks from the end and re-checks the index against the current size after every call: a listener that
    // leaves the list (or takes another with it) never makes the walk read past the end.
    int index = resultListeners.size();
    for (;;)
    {
        --index;
        if (index >= resultListeners.size())
            index = resultListeners.size() - 1;
        if (index < 0)
            return;
        resultListeners.getUnchecked(index)->VmodalDialogResultCallback(dialogId, result);
    }
}

void VBaseDialog::VaddResultListener(VModalDialogResultListener* listener)
{
    if (listener != nullptr)
        resultListeners.addIfNotAlreadyThere(listener);
}

void VBaseDialog::VremoveResultListener(VModalDialogResultListener* listener)
{
    resultListeners.removeAllInstancesOf(listener);
}

void VBaseDialog::VshowModal(const juce::String& title, bool resizable, bool escapeCloses, int32_t resultDialogId)
{
    vshowModalDialog(vgetDialogComponent(), title, resizable, escapeCloses, resultDialogId, VgetDismissedResult());
}

void VBaseDialog::VdeliverResult(int32_t result)
{
    auto* component = vgetDialogComponent();
    if (auto* window = component != nullptr ? component->findParentComponentOfClass<juce::DialogWindow>() : nullptr)
    {
        window->exitModalState(result);
        return;
    }
    VnotifyDialogResult(result);
}

juce::Component* VBaseDialog::vgetDialogComponent()
{
    auto* component = dynamic_cast<juce::Component*>(this);
    if (component == nullptr)
        VDEBUG_LOG(error, "VBaseDialog::vgetDialogComponent: The dialog is no component.");
    return component;
}
