#include "boxes/VMessageBoxes.h"

#include "boxes/VMessageBoxPresenter.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"

#include <utility>

namespace
{
// User-interface texts of the boxes.
constexpr int32_t textOk = 79;
constexpr int32_t textCancel = 80;
constexpr int32_t textYes = 81;
constexpr int32_t textNo = 82;
constexpr int32_t textApplicationInformation = 83;
constexpr int32_t textPleaseSelect = 85;
constexpr int32_t textWarningDetected = 341;

// Results of the buttons; 0 is also what a box closed without a button answers.
constexpr int32_t resultNegative = 0;
constexpr int32_t resultPositive = 1;
constexpr int32_t resultNo = 2;

juce::CriticalSection diagnosticLock;
juce::String lastDiagnostic;

void vformDiagnostic(const char* function, const char* reason, const juce::String& message)
{
    const juce::ScopedLock lock(diagnosticLock);
    lastDiagnostic = juce::String(function) + ": " + reason + " Message: " + message;
    VDEBUG_LOG(warning, lastDiagnostic);
}

VMessageBoxButton vbutton(int32_t captionId, int32_t result, bool pressedByReturn, bool pressedByEscape)
{
    return { vgetText(captionId), result, pressedByReturn, pressedByEscape };
}

VMessageBoxRequest vrequest(VMessageBoxKind kind, VMessageBoxIcon icon, const juce::String& title,
                            const juce::String& message, std::vector<VMessageBoxButton> buttons)
{
    VMessageBoxRequest request;
    request.kind = kind;
    request.icon = icon;
    request.title = title;
    request.message = message;
    request.buttons = std::move(buttons);
    return request;
}

/** Two buttons: the first answers 1 and is pressed by Return, the second answers 0 and is pressed by Escape. */
VMessageBoxRequest vtwoButtonQuestion(VMessageBoxKind kind, VMessageBoxIcon icon, const juce::String& title,
                                      const juce::String& message, int32_t positiveId, int32_t negativeId)
{
    return vrequest(kind, icon, title, message,
                    { vbutton(positiveId, resultPositive, true, false),
                      vbutton(negativeId, resultNegative, false, true) });
}

/** Shows a modal box; false, with the diagnostic formed, when there is nobody to show it or it could not be
    shown. The caller then gives its safe negative answer. */
bool vask(const char* function, const VMessageBoxRequest& request, VMessageBoxAnswer& answer)
{
    auto* presenter = vgetMessageBoxPresenter();
    if (presenter == nullptr)
    {
        vformDiagnostic(function, "No message box presenter installed, answered with the negative.", request.message);
        return false;
    }
    if (! presenter->VpresentModalBox(request, answer))
    {
        vformDiagnostic(function, "The box could not be shown, answered with the negative.", request.message);
        return false;
    }
    return true;
}

bool vaskPositive(const char* function, const VMessageBoxRequest& request)
{
    VMessageBoxAnswer answer;
    return vask(function, request, answer) && answer.result == resultPositive;
}
}  // namespace

void vshowInformationMessage(const juce::String& message)
{
    const auto request = vrequest(VMessageBoxKind::information, VMessageBoxIcon::information,
                                  vgetText(textApplicationInformation), message,
                                  { vbutton(textOk, resultNegative, true, true) });
    auto* presenter = vgetMessageBoxPresenter();
    if (presenter == nullptr)
        vformDiagnostic("vshowInformationMessage", "No message box presenter installed, nothing shown.", message);
    else if (! presenter->VpresentNotice(request))
        vformDiagnostic("vshowInformationMessage", "The notice could not be shown.", message);
}

bool vshowYesNoBox(const juce::String& message)
{
    return vaskPositive("vshowYesNoBox", vtwoButtonQuestion(VMessageBoxKind::yesNo, VMessageBoxIcon::question,
                                                            vgetText(textPleaseSelect), message, textYes, textNo));
}

bool vshowOkCancelBox(const juce::String& message)
{
    return vaskPositive("vshowOkCancelBox", vtwoButtonQuestion(VMessageBoxKind::okCancel, VMessageBoxIcon::question,
                                                               vgetText(textPleaseSelect), message, textOk,
                                                               textCancel));
}

bool vshowWarningBox(const juce::String& message)
{
    return vaskPositive("vshowWarningBox", vtwoButtonQuestion(VMessageBoxKind::warning, VMessageBoxIcon::warning,
                                                              vgetText(textWarningDetected), message, textOk,
                                                              textCancel));
}

int32_t vshowYesNoCancelBox(const juce::String& message)
{
    // Return is left to no button here: a stray Return must not answer Yes to a question such as "save?".
    const auto request = vrequest(VMessageBoxKind::yesNoCancel, VMessageBoxIcon::question, vgetText(textPleaseSelect),
                                  message,
                                  { vbutton(textYes, resultPositive, false, false),
                                    vbutton(textNo, resultNo, false, false),
                                    vbutton(textCancel, resultNegative, false, true) });
    VMessageBoxAnswer answer;
    if (! vask("vshowYesNoCancelBox", request, answer))
        return resultNegative;
    return answer.result == resultPositive || answer.result == resultNo ? answer.result : resultNegative;
}

bool vshowTextInputDialog(const juce::String& title, const juce::String& message, juce::String& text,
                          VTextInputEntry entry)
{
    auto request = vtwoButtonQuestion(VMessageBoxKind::textInput, VMessageBoxIcon::question, title, message, textOk,
                                      textCancel);
    request.hasTextField = true;
    request.text = text;
    request.maskedEntry = entry == VTextInputEntry::masked;

    VMessageBoxAnswer answer;
    if (! vask("vshowTextInputDialog", request, answer) || answer.result != resultPositive)
        return false;
    text = answer.text;
    return true;
}

bool vshowRetryOrOfflineBox(const juce::String& message)
{
    // The captions are the words the question's text quotes, the same in every language.
    auto request = vrequest(VMessageBoxKind::warning, VMessageBoxIcon::warning, vgetText(textWarningDetected), message,
                            { { "Retry", resultPositive, true, false }, { "OFFLINE", resultNegative, false, true } });
    return vaskPositive("vshowRetryOrOfflineBox", request);
}

juce::String vgetLastMessageBoxDiagnostic()
{
    const juce::ScopedLock lock(diagnosticLock);
    return lastDiagnostic;
}
