#include "panels/site/VProcessorSiteFixture.h"

#include "core/util/VDocumentTextParser.h"
#include "panels/VControlDialComponent.h"
#include "panels/VControlMeterComponent.h"
#include "proxy/VDSPProxy.h"
#include "support/VTestWindowSystem.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VViewTestSupport.h"
#include "ui/panels/VControlSliderThumb.h"
#include "ui/panels/VGUIControlDialComponent.h"
#include "ui/panels/VGUIControlMeterComponent.h"
#include "ui/panels/VMeterGeometry.h"

#include <gtest/gtest.h>

#include <memory>

// A fader and a peak meter of a page, shown in a window, end to end: both bound to one parameter of a processor that
// tools/devsim plays in a network namespace. The fader's drag writes the processor; the processor's reports of
// another controller's writes move the fader back and drive the meter, which holds its highest level for 2 s.

namespace
{
class VPanelViewSiteTest : public VProcessorSiteTest
{
protected:
    VPanelViewSiteTest() : VProcessorSiteTest("pvw") {}

    void SetUp() override
    {
        VProcessorSiteTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        vloadSharedGUIResources();
        editor.setSize(300, 200);
        ASSERT_TRUE(vshowAsWindow(editor, { 40, 40, 300, 200 }));
    }

    void TearDown() override
    {
        editor.removeFromDesktop();
        VProcessorSiteTest::TearDown();
    }

    /** A control of the kind read from its element with the level parameter of the processor: read where the proxy
        layer runs, it binds at once. */
    template <typename Control>
    std::unique_ptr<Control> vbind(const juce::String& attributes)
    {
        juce::String reason;
        const auto element = vparseDocumentText("<COMPONENT " + attributes + ">"
                                                    + vfixtureControl(vlevelParameter, VSimulatedSite::deviceIDOf(0))
                                                    + "</COMPONENT>",
                                                &reason);
        EXPECT_NE(element, nullptr) << reason;
        auto control = std::make_unique<Control>();
        control->VobjectInitialize();
        EXPECT_TRUE(element != nullptr && control->VloadXML(element.get()));
        return control;
    }

    /** The value the processor holds for the level parameter; 0xFFFFFFFF when it does not answer. */
    uint32_t vprocessorValue(const VDSPParameterID& identity)
    {
        uint32_t held = 0xFFFFFFFFu;
        if (! VCastorinService::VgetInstance().VsendDSPReadCommand(*VSimulatedSite::recordOf(0), identity, held))
            return 0xFFFFFFFFu;
        return held;
    }

    VRecordingEditor editor;
};
} // namespace

TEST_F(VPanelViewSiteTest, AFaderMovesTheProcessorWhoseReportsMoveItBackAndHoldTheMetersPeak)
{
    // Over the parameter's 0..1000 in steps of 5: the fader's track is 100 pixels, the meter has 10 segments.
    auto fader = vbind<VControlDialComponent>("X=\"10\" Y=\"10\" WIDTH=\"55\" HEIGHT=\"118\" F_SIZE=\"10\" DIAL_TYPE=\"2\" "
                                              "NET_DELAY=\"100\"");
    auto meter = vbind<VControlMeterComponent>("X=\"80\" Y=\"10\" WIDTH=\"50\" HEIGHT=\"150\" F_SIZE=\"10\" METER_TYPE=\"3\" "
                                               "NUM_LED=\"10\"");
    ASSERT_EQ(fader->VgetDSPProxies().size(), 1);
    ASSERT_EQ(meter->VgetDSPProxies().size(), 1);
    auto faderView = vshowViewIn<VGUIControlDialComponent>(editor, fader.get());
    auto meterView = vshowViewIn<VGUIControlMeterComponent>(editor, meter.get());
    faderView->VsetDisplayMode(1, true);
    meterView->VsetDisplayMode(1, true);
    ASSERT_TRUE(meterView->isShowing());
    ASSERT_EQ(meterView->VgetLayout().segmentCount, 10);
    editor.repaint();
    vpumpMessages(100);

    // The fader dragged up by 40 of its 80 free pixels from the bottom: half the range.
    const auto* identity = fader->VgetFirstParameterID();
    ASSERT_NE(faderView->VgetMainThumb(), nullptr);
    faderView->VperformThumbAction(VControlSliderThumb::vverticalFaderCap, 0, 0.0, 0.0, 1);
    faderView->VperformThumbAction(VControlSliderThumb::vverticalFaderCap, 2, 0.0, -40.0, 0);
    faderView->VperformThumbAction(VControlSliderThumb::vverticalFaderCap, 1, 0.0, 0.0, 0);
    const int32_t written = fader->VgetControlValue();
    EXPECT_EQ(written, 500);
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return vprocessorValue(*identity) == static_cast<uint32_t>(written); }))
        << vprocessorValue(*identity);

    // Another controller sets the processor: the report moves the fader's thumb to the top and lights the meter.
    juce::Thread::sleep(VDSPProxy::ignoreWindowMs + 50); // the proxies take device values again after a write
    // The hold is timed from the meter's rise, which may come before the fader's. The rise comes after the write
    // and before this thread sees it, so the release is seen no sooner than the hold after the write; a busy
    // machine may show the rise late, which would shorten the hold as timed from there.
    const auto written900 = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(VCastorinService::VgetInstance().VsendDSPWriteCommand(*VSimulatedSite::recordOf(0), *identity, 900));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return meterView->VgetPeakLevel() == 9; })) << meter->VgetControlValue();
    const auto risen = juce::Time::getMillisecondCounter();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return fader->VgetControlValue() == 900 && meter->VgetControlValue() == 900; }))
        << fader->VgetControlValue() << " " << meter->VgetControlValue();
    EXPECT_EQ(faderView->VgetMainThumb()->getY(), 3 + 8); // 80 free pixels, 90 % of the way up
    EXPECT_EQ(meterView->VgetPeakLevel(), 9);
    EXPECT_TRUE(meterView->VisPeakTimerRunning());

    // It falls: the level follows, the peak stays where it rose to.
    juce::Thread::sleep(VDSPProxy::ignoreWindowMs + 50);
    ASSERT_TRUE(VCastorinService::VgetInstance().VsendDSPWriteCommand(*VSimulatedSite::recordOf(0), *identity, 200));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return meter->VgetControlValue() == 200; })) << meter->VgetControlValue();
    vrunMessageLoopUntil([&] { return meterView->VgetDrawnLevel() == 2; }, 1000);
    EXPECT_EQ(meterView->VgetDrawnLevel(), 2);
    EXPECT_EQ(meterView->VgetPeakLevel(), 9);

    // Held 2 s after its rise, then released.
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return meterView->VgetPeakLevel() == VGUIControlMeterComponent::noLevel; }, 4000));
    const auto releasedAt = juce::Time::getMillisecondCounter();
    EXPECT_GE(releasedAt - written900, 1800u);
    EXPECT_LE(releasedAt - risen, 3000u);

    faderView.reset();
    meterView.reset();
    fader.reset();
    meter.reset();
    vwaitForPooledCommands();
}
