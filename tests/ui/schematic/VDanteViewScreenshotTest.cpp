// Two Dante devices' channel pins with subscription squares and the sample-rate warning, drawn into
// build/screenshots for a person to look at, in English, German and Chinese, at the smallest font size at 1x
// and at the largest at 2x.

#include "VTestDanteViews.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "support/VTestConfigHome.h"
#include "ui/kit/VAlertWindowBoxPresenter.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VScreenshotSupport.h"

namespace
{
struct Language
{
    int32_t index;
    const char* code;
    const char* transmitterName;
    const char* receiverName;
};

/** Keeps what it was asked, for the picture of the box. */
class VRecordingBoxes : public VScriptedMessageBoxes
{
public:
    bool VpresentModalBox(const VMessageBoxRequest& request, VMessageBoxAnswer& answer) override
    {
        last = request;
        // Whatever its language, the first button answers; the view does not use the answer.
        if (! request.buttons.empty())
            pressButton(request.buttons.front().caption);
        return VScriptedMessageBoxes::VpresentModalBox(request, answer);
    }
    VMessageBoxRequest last;
};
} // namespace

TEST_F(VDanteViewTest, TwoDevicesWithSubscriptionsAreDrawnForInspection)
{
    VTestConfigHome configHome;
    const Language languages[] { { 0, "en", "Stage-Box", "Amp-Rack" },
                                 { 3, "de", juce::CharPointer_UTF8("B\xc3\xbchnenbox"), "Verst\xc3\xa4rker" },
                                 { 1, "zh", "\xe8\x88\x9e\xe5\x8f\xb0\xe6\x8e\xa5\xe5\x8f\xa3\xe7\xae\xb1",
                                   "\xe5\x8a\x9f\xe6\x94\xbe\xe6\x9c\xba\xe6\x9f\x9c" } };
    for (const auto& language : languages)
    {
        for (const auto& [sizeName, fontSize, scale] : { std::tuple { "small", 3, 1.0f }, { "large", 0, 2.0f } })
        {
            SCOPED_TRACE(juce::String(language.code) + " " + sizeName);
            const VScopedScreenLanguage scoped(language.index, fontSize);
            auto& lookAndFeel = scoped.VgetLookAndFeel();

            TearDown();
            SetUp();
            transmitter->VsetName(juce::CharPointer_UTF8(language.transmitterName));
            receiver->VsetName(juce::CharPointer_UTF8(language.receiverName));
            receiverSide.subscriptions.set(0, "02@Stage-Box");
            receiverSide.subscriptions.set(2, "04@Stage-Box");
            receiverSide.subscriptions.set(3, "01@Stage-Box");
            container->VreConstructDanteIOConnection(receiver);
            vshowBoth();
            // The blocks of the Dante view bring their own colours; the plain block shows what the model gives.
            for (auto* block : { transmitterBlock, receiverBlock })
                block->VsetFillColour(juce::Colour(0xFF2F4F4F));
            // A pending removal, a hovered pair, a subscription asked for and a selected channel.
            ASSERT_NE(vwireOf(0), nullptr);
            dynamic_cast<VSystemDanteConnectionDetailLink*>(vwireOf(0)->VgetLinkModel())->VsetDisconnectPending();
            vtransmitPoint(3)->VsetHighlighted(true);
            vreceivePoint(2)->VsetHighlighted(true);
            vreceivePin(1)->VsetSelected(true);
            for (const int32_t channel : { 0, 2, 3 })
                vreceivePin(channel)->VaddConnectionInfo(receiverSide.subscriptions[channel]);
            vdeliverChanges();

            // The warning of a drop between devices at different rates, as the box layer shows it.
            VRecordingBoxes warning;
            transmitterSide.sampleRate = 48000;
            receiverSide.sampleRate = 96000;
            vreceivePin(1)->VhandleDropItem(vtransmitPin(1));
            ASSERT_EQ(warning.getNumAsked(), 1);
            EXPECT_TRUE(warning.last.message.startsWith(vgetMessage(220)));
            auto box = VAlertWindowBoxPresenter::VcreateAlertWindow(warning.last);
            ASSERT_NE(box, nullptr);
            box->setLookAndFeel(&lookAndFeel);

            editor->setSize(460, 260);
            const int width = std::max(editor->getWidth(), box->getWidth());
            const int height = editor->getHeight() + box->getHeight();
            juce::Image image(juce::Image::ARGB, juce::roundToInt(static_cast<float>(width) * scale),
                              juce::roundToInt(static_cast<float>(height) * scale), true);
            {
                juce::Graphics g(image);
                g.addTransform(juce::AffineTransform::scale(scale));
                g.fillAll(juce::Colour(0xFFEDEDED));
                editor->paintEntireComponent(g, false);
                // The box fills its whole clip, as a window of its own would.
                g.setOrigin(0, editor->getHeight());
                g.reduceClipRegion(box->getLocalBounds());
                box->paintEntireComponent(g, false);
            }
            EXPECT_TRUE(vsaveScreenshot(image, "dante-views-" + juce::String(language.code) + "-" + sizeName + ".png"));
            box->setLookAndFeel(nullptr);
        }
    }
}
