#pragma once

/** The channel from a dialog's content screen to the dialog that hosts it: the dialog registers itself with its
    screen, and the screen reports events with codes the pair agrees on (such as "act as if Ok was pressed").
    Message thread only. */
class VDialogScreenListener
{
public:
    virtual ~VDialogScreenListener() = default;

    virtual void VhandleDialogScreenEvent(int eventCode) = 0;
};
