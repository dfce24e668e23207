#pragma once

#include "ui/dialogs/setup/VDialogScreenListener.h"
#include "ui/kit/VLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class VModalDialogResultListener;

/** What every console dialog shares: how it hands back its result and how a content screen inside it reports to
    it. A concrete dialog derives from this class and from juce::Component (the content put into the modal
    window), then from the listeners of its widgets. The result codes belong to each dialog.

    A dialog follows a font size chosen while it exists: its component and every component inside it are told of
    a look-and-feel change (where each takes its fonts, JUCE's combo boxes theirs), then laid out again.

    A closing button ends the dialog through VdeliverResult: the modal window around the dialog ends with the
    result (vshowModalDialog then tells the registered result listeners), and a dialog that sits in no such
    window tells its own result listeners instead. The dialog observes those listeners and owns none.
    Message thread only. */
class VBaseDialog : public VDialogScreenListener, private VLookAndFeel::FontListener
{
public:
    VBaseDialog();
    ~VBaseDialog() override;

    /** Does nothing; dialogs whose content screen reports events override it. */
    void VhandleDialogScreenEvent(int eventCode) override;

    /** Tells every own result listener of the result with this dialog's id, the last added first; a listener may
        leave the list (or remove another) while it is told. */
    void VnotifyDialogResult(int32_t result);

    void VaddResultListener(VModalDialogResultListener* listener);
    void VremoveResultListener(VModalDialogResultListener* listener);
    void VsetDialogId(int32_t id) noexcept { dialogId = id; }
    int32_t VgetDialogId() const noexcept { return dialogId; }

    /** Shows the dialog's component in a modal window (vshowModalDialog) whose close button and Escape end it
        with VgetDismissedResult. Returns at once. */
    void VshowModal(const juce::String& title, bool resizable, bool escapeCloses, int32_t resultDialogId);

    /** The result of a window closed by its own close button or Escape: 0 unless the dialog names another. */
    virtual int32_t VgetDismissedResult() const { return 0; }
    /** Runs when the window's close button or Escape ends it, before the result is told: a dialog whose answer
        Cancel clears clears it here too. Does nothing by default. */
    virtual void VdialogDismissed() {}

protected:
    /** Ends the dialog with the result: the surrounding modal window when there is one, else VnotifyDialogResult. */
    void VdeliverResult(int32_t result);

    /** Sets the fonts of the labels and editors made with vsetScaledFont again, tells the dialog's components
        of the new look and lays the dialog out again. */
    void VfontChanged() override;

private:
    juce::Component* vgetDialogComponent();

    juce::ListenerList<VModalDialogResultListener> resultListeners;
    int32_t dialogId = -1;

    JUCE_DECLARE_NON_COPYABLE(VBaseDialog)
};
