#include "ui/kit/VWindowsRepaint.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
constexpr int vcheckIntervalMs = 20;
constexpr int vmostChecks = 50; // the drag image's fade takes 120 ms; a stuck animation does not keep this going

void vrepaintAfterChecks(int checksLeft)
{
    juce::Timer::callAfterDelay(vcheckIntervalMs, [checksLeft] {
        auto& desktop = juce::Desktop::getInstance();
        if (desktop.getAnimator().isAnimating() && checksLeft > 0)
        {
            vrepaintAfterChecks(checksLeft - 1);
            return;
        }
        for (int index = 0; index < desktop.getNumComponents(); ++index)
            if (auto* window = desktop.getComponent(index); window != nullptr && window->isShowing())
                window->repaint();
    });
}
/** Watches windows until they go. One for the program: a window still watched at exit holds no freed listener. */
class VGoneWindowWatch : public juce::ComponentListener
{
public:
    static VGoneWindowWatch& get()
    {
        static VGoneWindowWatch watch;
        return watch;
    }

    void componentVisibilityChanged(juce::Component& component) override
    {
        if (! component.isVisible())
            gone(component);
    }
    void componentBeingDeleted(juce::Component& component) override { gone(component); }

private:
    void gone(juce::Component& component)
    {
        component.removeComponentListener(this);
        vrepaintWindowsOnceAnimationsEnd();
    }
};
} // namespace

void vrepaintWindowsWhenGone(juce::Component& window)
{
    window.addComponentListener(&VGoneWindowWatch::get());
}

void vrepaintWindowsOnceAnimationsEnd()
{
    vrepaintAfterChecks(vmostChecks);
}
