#include "VRequestConfirmation.h"

void VRequestConfirmation::VstartWaiting(std::function<bool()> reportConfirms, int32_t timeoutMs)
{
    check = std::move(reportConfirms);
    waiting = true;
    startTimer(timeoutMs);
}

void VRequestConfirmation::VdeviceReported()
{
    if (waiting && check != nullptr && check())
        vfinish(true);
}

void VRequestConfirmation::Vcancel()
{
    stopTimer();
    waiting = false;
    check = nullptr;
}

void VRequestConfirmation::timerCallback()
{
    if (waiting)
        vfinish(false);
}

void VRequestConfirmation::vfinish(bool confirmed)
{
    Vcancel();
    if (onOutcome != nullptr)
        onOutcome(confirmed);
}
