#include "ui/kit/VModalDialog.h"

#include "core/log/VDebugLog.h"
#include "ui/kit/boxes/VModalDialogResultListener.h"

void vshowModalDialog(juce::Component* content, const juce::String& title, bool resizable, bool escapeCloses,
                      int32_t dialogId)
{
    if (content == nullptr)
    {
        VDEBUG_LOG(error, "vshowModalDialog: No dialog content to show. Title: " + title);
        return;
    }

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = title;
    options.dialogBackgroundColour = juce::Colour(0xFFD3D3D3);
    options.content.setNonOwned(content);
    options.componentToCentreAround = nullptr;
    options.useNativeTitleBar = true;
    options.resizable = resizable;
    options.useBottomRightCornerResizer = false;
    options.escapeKeyTriggersCloseButton = escapeCloses;

    auto* window = options.launchAsync();
    // The registry decides who hears of the result: nobody for an id of 0 or less.
    juce::ModalComponentManager::getInstance()->attachCallback(
        window, juce::ModalCallbackFunction::create([dialogId](int result) {
            vdeliverModalDialogResult(dialogId, result);
        }));
}
