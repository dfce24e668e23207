#include "ui/dialogs/setup/VBaseDialog.h"

#include "boxes/VModalDialogResultListener.h"
#include "core/log/VDebugLog.h"
#include "ui/kit/VModalDialog.h"
#include "ui/kit/VScaledFonts.h"

VBaseDialog::VBaseDialog()
{
    VLookAndFeel::VaddFontListener(this);
}

VBaseDialog::~VBaseDialog()
{
    VLookAndFeel::VremoveFontListener(this);
}

void VBaseDialog::VfontChanged()
{
    if (auto* component = dynamic_cast<juce::Component*>(this))
    {
        vrescaleFonts(*component);
        component->sendLookAndFeelChange();
        component->resized();
        component->repaint();
    }
}

void VBaseDialog::VhandleDialogScreenEvent(int) {}

void VBaseDialog::VnotifyDialogResult(int32_t result)
{
    // The list walks from the last added and follows removals made during the walk: nobody is told twice and
    // nobody removed before their turn is told.
    resultListeners.call([this, result](VModalDialogResultListener& l) { l.VmodalDialogResultCallback(dialogId, result); });
}

void VBaseDialog::VaddResultListener(VModalDialogResultListener* listener)
{
    if (listener != nullptr)
        resultListeners.add(listener);
}

void VBaseDialog::VremoveResultListener(VModalDialogResultListener* listener)
{
    resultListeners.remove(listener);
}

void VBaseDialog::VshowModal(const juce::String& title, bool resizable, bool escapeCloses, int32_t resultDialogId)
{
    auto* component = vgetDialogComponent();
    // The dialog may be deleted while its window is open; then nothing is told of the dismissal.
    vshowModalDialog(component, title, resizable, escapeCloses, resultDialogId, VgetDismissedResult(),
                     [shown = juce::Component::SafePointer<juce::Component>(component)] {
                         if (auto* dialog = dynamic_cast<VBaseDialog*>(shown.getComponent()))
                             dialog->VdialogDismissed();
                     });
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
