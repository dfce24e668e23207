#include "ui/kit/VModalDialog.h"

#include "boxes/VModalDialogResultListener.h"
#include "core/log/VDebugLog.h"
#include "ui/kit/VModalWindowKeeper.h"

#include <memory>

namespace
{
/** The console's dialog window: closed by its title bar's button or Escape with the dialog's dismissed result. */
class VConsoleDialogWindow : public juce::DialogWindow
{
public:
    VConsoleDialogWindow(const juce::String& title, bool escapeCloses, int32_t dismissed,
                         std::function<void()> whenDismissed)
        : juce::DialogWindow(title, juce::Colour(0xFFD3D3D3), escapeCloses, false),
          escapeDismisses(escapeCloses),
          dismissedResult(dismissed),
          onDismissed(std::move(whenDismissed))
    {
    }

    void closeButtonPressed() override { vdismiss(); }

    /** A one-pixel outline round the content: a dialog stands out from a workspace of the same grey even where
        the window system draws no frame round it. */
    void paintOverChildren(juce::Graphics& g) override
    {
        g.setColour(juce::Colour(outlineColour));
        g.drawRect(getLocalBounds());
    }

    static constexpr juce::uint32 outlineColour = 0xFF808080;

    /** From now on the window stays above the window it was opened over, and one destroyed from outside is
        dismissed. Called once its native window has its final frame. */
    void VkeepAboveOwner() { keeper = std::make_unique<VModalWindowKeeper>(*this, [this] { vdismiss(); }); }

    /** The window follows its content's size, but not a content of no size: a native window destroyed by another
        client reads back as a frame of no size before the keeper has dismissed it, and the content squeezed into
        it must not shrink the window to nothing. */
    void childBoundsChanged(juce::Component* child) override
    {
        if (child != nullptr && (child->getWidth() <= 0 || child->getHeight() <= 0))
            return;
        juce::DialogWindow::childBoundsChanged(child);
    }

    bool escapeKeyPressed() override
    {
        if (! escapeDismisses)
            return false;
        vdismiss();
        return true;
    }

private:
    /** Ends the modal state with the dismissed result; the modal manager then deletes the window. (Hiding it
        would end it with 0.) */
    void vdismiss()
    {
        if (onDismissed)
            onDismissed();
        exitModalState(dismissedResult);
    }

    const bool escapeDismisses;
    const int32_t dismissedResult;
    const std::function<void()> onDismissed;
    std::unique_ptr<VModalWindowKeeper> keeper;
};
} // namespace

void vshowModalDialog(juce::Component* content, const juce::String& title, bool resizable, bool escapeCloses,
                      int32_t dialogId, int32_t dismissedResult, std::function<void()> onDismissed)
{
    if (content == nullptr)
    {
        VDEBUG_LOG(error, "vshowModalDialog: No dialog content to show. Title: " + title);
        return;
    }

    auto* window = new VConsoleDialogWindow(title, escapeCloses, dismissedResult, std::move(onDismissed));
    // The frame is chosen before the content comes in: the window is then sized to the content alone. Sized
    // under JUCE's own title bar and border first, the content would take their room once the native frame
    // replaced them, and grow by it at each showing.
    window->setUsingNativeTitleBar(true);
    window->setResizable(resizable, false);
    window->setContentNonOwned(content, true);
    window->centreAroundComponent(nullptr, window->getWidth(), window->getHeight());
    // Its native window is made only now, once, at its final size and place. Made at once, it began at no size
    // and was made again for the native title bar; on a loaded machine the window manager's late report of that
    // first size reached the window after it had taken its content's size, and shrank it to its smallest
    // (128 x 128), its content cut away.
    window->addToDesktop();
    window->VkeepAboveOwner();
    // The modal manager deletes the window when it has closed.
    window->enterModalState(true, nullptr, true);
    // The registry decides who hears of the result: nobody for an id of 0 or less.
    juce::ModalComponentManager::getInstance()->attachCallback(
        window, juce::ModalCallbackFunction::create([dialogId](int result) {
            vdeliverModalDialogResult(dialogId, result);
        }));
}
