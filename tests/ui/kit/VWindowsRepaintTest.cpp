#include "ui/kit/VWindowsRepaint.h"

#include "ui/kit/VDragAndDropContainer.h"
#include "ui/kit/VLookAndFeel.h"

#include "support/VTestWindowSystem.h"

#include <gtest/gtest.h>

// The windows are painted again once a short-lived window of their own has gone (a drag's image at the end of the
// drag, once its fade is over; a popup menu's): the window system was seen leaving its pixels where it stood.

namespace
{
/** A window that counts its paints, and those made while no animation went on. */
struct VPaintCountingWindow : juce::Component
{
    void paint(juce::Graphics& g) override
    {
        g.fillAll(juce::Colours::darkgrey);
        ++paints;
        if (! juce::Desktop::getInstance().getAnimator().isAnimating())
            ++paintsWithNoAnimation;
    }
    int paints = 0;
    int paintsWithNoAnimation = 0;
};
} // namespace

TEST(VDragAndDropContainer, TheEndOfADragPaintsTheWindowsAgainOnceTheFadeIsOver)
{
    vstartTestWindowSystem();
    VPaintCountingWindow window;
    ASSERT_TRUE(vshowAsWindow(window, { 50, 50, 200, 120 }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return window.paints > 0; }));
    ASSERT_TRUE(vdeliverPostedMessages());

    // A fade going on in a window of its own, as the drag image's after a drop.
    juce::Component fading;
    ASSERT_TRUE(vshowAsWindow(fading, { 300, 50, 80, 20 }));
    auto& animator = juce::Desktop::getInstance().getAnimator();
    animator.fadeOut(&fading, 300);
    ASSERT_TRUE(animator.isAnimating());

    // The fade's window lies beside the counted one: its going paints nothing there. The paint the end of the
    // drag owes comes once the fade is over, on whatever turn of the loop the machine gets to it.
    const auto beforeTheFadeEnds = window.paintsWithNoAnimation;
    VDragAndDropContainer container;
    container.dragOperationEnded({ juce::var(), nullptr, {} });
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return window.paintsWithNoAnimation > beforeTheFadeEnds; }))
        << "painted again after the fade";
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! animator.isAnimating(); }));

    // Without a fade, at once; nothing is painted again afterwards.
    const auto settled = window.paints;
    container.dragOperationEnded({ juce::var(), nullptr, {} });
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return window.paints > settled; }));
    ASSERT_TRUE(vdeliverPostedMessages());
    window.removeFromDesktop();
    fading.removeFromDesktop();
}

TEST(VWindowsRepaint, AMenuWindowThatGoesHasTheWindowsPaintedAgain)
{
    vstartTestWindowSystem();
    VPaintCountingWindow window;
    ASSERT_TRUE(vshowAsWindow(window, { 50, 50, 200, 120 }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return window.paints > 0; }));
    ASSERT_TRUE(vdeliverPostedMessages());

    // Hidden, then deleted: as a menu's window goes. It lies beside the counted window.
    for (const bool deleted : { false, true })
    {
        SCOPED_TRACE(deleted);
        auto menu = std::make_unique<juce::Component>();
        ASSERT_TRUE(vshowAsWindow(*menu, { 300, 50, 80, 60 }));
        VLookAndFeel lookAndFeel;
        lookAndFeel.preparePopupMenuWindow(*menu);
        ASSERT_TRUE(vdeliverPostedMessages());
        const auto before = window.paints;
        if (deleted)
            menu.reset();
        else
            menu->setVisible(false);
        EXPECT_TRUE(vrunMessageLoopUntil([&] { return window.paints > before; })) << "painted again";
    }
    window.removeFromDesktop();
}
