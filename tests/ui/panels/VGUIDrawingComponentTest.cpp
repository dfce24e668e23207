#include "VDrawingViewTestSupport.h"

#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "model/VPanelPicture.h"
#include "panels/VDrawingEllipseComponent.h"
#include "panels/VDrawingImageComponent.h"
#include "panels/VDrawingLabelComponent.h"
#include "panels/VDrawingLineComponent.h"
#include "panels/VDrawingPageButtonComponent.h"
#include "panels/VDrawingRectangleComponent.h"
#include "panels/VDrawingWebBrowserComponent.h"
#include "support/VTestConfigHome.h"
#include "support/VTestPictures.h"
#include "support/VTestWait.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VCaptionProbe.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/panels/VControlSelectThumb.h"
#include "ui/panels/VGUIDrawingEllipseComponent.h"
#include "ui/panels/VGUIDrawingImageComponent.h"
#include "ui/panels/VGUIDrawingLabelComponent.h"
#include "ui/panels/VGUIDrawingLineComponent.h"
#include "ui/panels/VGUIDrawingPageButtonComponent.h"
#include "ui/panels/VGUIDrawingPageButtonListener.h"
#include "ui/panels/VGUIDrawingRectangleComponent.h"
#include "ui/panels/VGUIDrawingWebBrowserComponent.h"
#include "ui/panels/VPanelPictureWorker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

// The drawing views of a panel page: made by the factory, covered by their design handle and framed while
// selected, their menu, the shapes' paint and hit areas, the label's in-place edit, pictures from files, bytes
// and the blank fallback, the page button's listeners and the web browser placeholder's button row.

namespace
{
using VDrawingViewTest = VControlViewTest;

const juce::String vbox { "X=\"10\" Y=\"10\" WIDTH=\"100\" HEIGHT=\"60\"" };

/** A picture of one colour, as PNG bytes. */
juce::MemoryBlock vplainPNG(juce::Colour colour, int size = 8)
{
    juce::Image picture(juce::Image::ARGB, size, size, false);
    picture.clear(picture.getBounds(), colour);
    juce::MemoryBlock bytes;
    juce::MemoryOutputStream stream(bytes, false);
    juce::PNGImageFormat().writeImageToStream(picture, stream);
    stream.flush();
    return bytes;
}

/** Whether two colours differ by at most two steps per channel, as two ways of compositing two layers may. */
bool vnearlyEqual(juce::Colour painted, juce::Colour expected)
{
    const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
    return near(painted.getRed(), expected.getRed()) && near(painted.getGreen(), expected.getGreen())
           && near(painted.getBlue(), expected.getBlue()) && near(painted.getAlpha(), expected.getAlpha());
}

/** Whether the view comes to show the colour in its middle: its picture is decoded off the message thread, so
    the loop runs until it has come (and its repaint with it). */
bool vpictureShows(juce::Component& view, juce::Colour colour)
{
    return vrunMessageLoopUntil([&view, colour] { return vdrawnPixel(view, 50, 30) == colour; });
}

class VRecordingPageListener : public VGUIDrawingPageButtonListener
{
public:
    VRecordingPageListener(std::vector<juce::String>& callsToRecord, juce::String nameToUse)
        : calls(callsToRecord), name(std::move(nameToUse))
    {
    }
    void VpageButtonPressed(const juce::String& pageName) override
    {
        calls.push_back(name + ":" + pageName);
        if (onPressed)
            onPressed();
    }
    std::vector<juce::String>& calls;
    juce::String name;
    std::function<void()> onPressed;
};
} // namespace

TEST_F(VDrawingViewTest, TheFactoryMakesEachDrawingViewForItsId)
{
    vregisterUIClasses(VObjectFactory::VgetInstance());
    auto label = vmakeDrawing<VDrawingLabelComponent>(vbox);
    auto image = vmakeDrawing<VDrawingImageComponent>(vbox);
    auto rectangle = vmakeDrawing<VDrawingRectangleComponent>(vbox);
    auto line = vmakeDrawing<VDrawingLineComponent>(vbox);
    auto ellipse = vmakeDrawing<VDrawingEllipseComponent>(vbox);
    auto pageButton = vmakeDrawing<VDrawingPageButtonComponent>(vbox);
    auto browser = vmakeDrawing<VDrawingWebBrowserComponent>(vbox);
    const auto made = [](int32_t id, VComponent* model) {
        return vcreateObjectAs<VGUIDrawingComponent>(id, nullptr, static_cast<VBaseObject*>(model));
    };
    EXPECT_NE(dynamic_cast<VGUIDrawingLabelComponent*>(made(501304, label.get()).get()), nullptr);
    EXPECT_NE(dynamic_cast<VGUIDrawingImageComponent*>(made(501305, image.get()).get()), nullptr);
    EXPECT_NE(dynamic_cast<VGUIDrawingPageButtonComponent*>(made(501307, pageButton.get()).get()), nullptr);
    EXPECT_NE(dynamic_cast<VGUIDrawingRectangleComponent*>(made(501311, rectangle.get()).get()), nullptr);
    EXPECT_NE(dynamic_cast<VGUIDrawingLineComponent*>(made(501314, line.get()).get()), nullptr);
    EXPECT_NE(dynamic_cast<VGUIDrawingEllipseComponent*>(made(501315, ellipse.get()).get()), nullptr);
    EXPECT_NE(dynamic_cast<VGUIDrawingWebBrowserComponent*>(made(501316, browser.get()).get()), nullptr);
}

TEST_F(VDrawingViewTest, TheDesignHandleFollowsTheModeAndTheFrameTheSelection)
{
    auto model = vmakeDrawing<VDrawingRectangleComponent>(vbox);
    auto view = vshowViewIn<VGUIDrawingRectangleComponent>(editor, model.get());
    auto* handle = view->VgetDesignHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->getParentComponent(), view.get());
    EXPECT_EQ(handle->VgetKind(), VControlSelectThumb::vdesignHandle);
    EXPECT_EQ(handle->getRectangle().getBoundingBox(), juce::Rectangle<float>(0, 0, 100, 60));
    EXPECT_EQ(view->VgetSelectionFrame(), nullptr);

    view->VsetSelected(true);
    auto* frame = view->VgetSelectionFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(view->getChildComponent(view->getNumChildComponents() - 1), frame);
    view->VsetSelected(false);
    EXPECT_EQ(frame->getParentComponent(), nullptr);

    view->VsetDisplayMode(1, true);
    EXPECT_EQ(handle->getParentComponent(), nullptr);
    view->VsetDisplayMode(0, true);
    EXPECT_EQ(view->VgetDesignHandle(), handle);
    EXPECT_EQ(handle->getParentComponent(), view.get());

    view->setSize(140, 90);
    EXPECT_EQ(handle->getRectangle().getBoundingBox(), juce::Rectangle<float>(0, 0, 140, 90));
}

TEST_F(VDrawingViewTest, TheMenuOffersTheEditingItemsOnlyForAnEditableDrawingInDesignMode)
{
    auto model = vmakeDrawing<VDrawingEllipseComponent>(vbox);
    auto view = vshowViewIn<VGUIDrawingEllipseComponent>(editor, model.get());
    const auto itemsOf = [&view] {
        juce::PopupMenu menu;
        EXPECT_TRUE(view->VaddPopupItems(menu));
        std::vector<int> ids;
        for (juce::PopupMenu::MenuItemIterator items(menu); items.next();)
            if (! items.getItem().isSeparator)
                ids.push_back(items.getItem().itemID);
        return ids;
    };
    EXPECT_EQ(itemsOf(), (std::vector<int> { 31, 30, 32, 33 }));
    view->VsetDisplayMode(1, true);
    EXPECT_TRUE(itemsOf().empty());
    view->VsetDisplayMode(0, false);
    EXPECT_TRUE(itemsOf().empty());
    view->VsetDisplayMode(1, true);
    view->VsetDisplayMode(0, true);
    model->VsetNonEditable(true);
    EXPECT_TRUE(itemsOf().empty());

    editor.Vclear();
    for (const int id : { 30, 31, 32, 33 })
        view->VperformPopupAction(id);
    EXPECT_EQ(editor.calls, (std::vector<juce::String> { "VdeleteSelection", "VcopySelection", "VmoveSelectionToTop",
                                                         "VmoveSelectionToBack" }));
}

TEST_F(VDrawingViewTest, ASelectedDrawingIsTintedInRunModeOnly)
{
    auto model = vmakeDrawing<VDrawingPageButtonComponent>(vbox + " PAGE_NAME=\"Lobby\" COMP_COLOR=\"white\"");
    auto view = vshowViewIn<VGUIDrawingPageButtonComponent>(editor, model.get());
    view->VsetSelected(true);
    view->VsetDisplayMode(1, true);
    const auto tinted = juce::Colours::white.overlaidWith(juce::Colour(VGUIDrawingComponent::runModeSelectionTint));
    // The selection frame lies over the tint.
    const auto frameColour = VSharedGUIResources::VgetInstance().VgetPalette().controlSelectHandleHover;
    EXPECT_TRUE(vnearlyEqual(vdrawnPixel(*view, 10, 45), tinted.overlaidWith(frameColour)));
    view->VsetDisplayMode(0, true);
    EXPECT_TRUE(vnearlyEqual(vdrawnPixel(*view, 10, 45), juce::Colours::white.overlaidWith(frameColour)));
}

TEST_F(VDrawingViewTest, RectanglesAndEllipsesTakeTheMouseOnTheirOutlineUnlessFilledOrSelected)
{
    auto rectangleModel = vmakeDrawing<VDrawingRectangleComponent>(vbox + " LINE_THICKNESS=\"2\"");
    auto rectangle = vshowViewIn<VGUIDrawingRectangleComponent>(editor, rectangleModel.get());
    EXPECT_TRUE(rectangle->hitTest(5, 30));
    EXPECT_FALSE(rectangle->hitTest(6, 30));
    // Inside, a click passes the design handle too and falls through to the page.
    EXPECT_EQ(rectangle->getComponentAt(50, 30), nullptr);
    EXPECT_EQ(rectangle->getComponentAt(5, 30), rectangle->VgetDesignHandle());
    rectangle->VsetSelected(true);
    EXPECT_TRUE(rectangle->hitTest(50, 30));

    auto ellipseModel = vmakeDrawing<VDrawingEllipseComponent>("X=\"0\" Y=\"0\" WIDTH=\"100\" HEIGHT=\"50\" LINE_THICKNESS=\"2\"");
    auto ellipse = vshowViewIn<VGUIDrawingEllipseComponent>(editor, ellipseModel.get());
    EXPECT_TRUE(ellipse->hitTest(50, 2));
    EXPECT_FALSE(ellipse->hitTest(50, 25));
    ellipseModel->VsetPropertyValue(60, true);
    ellipseModel->sendSynchronousChangeMessage();
    EXPECT_TRUE(ellipse->VisFillArea());
    EXPECT_TRUE(ellipse->hitTest(50, 25));
}

TEST_F(VDrawingViewTest, ShapesPaintTheirOutlineAndFillWithoutTheFace)
{
    const auto border = juce::Colours::blue;
    const auto fill = juce::Colours::yellow;
    auto outlined = vmakeDrawing<VDrawingRectangleComponent>(vbox + " LINE_THICKNESS=\"3\" BORDER_COLOR=\"blue\" COMP_COLOR=\"yellow\"");
    auto filled = vmakeDrawing<VDrawingRectangleComponent>(vbox + " LINE_THICKNESS=\"3\" BORDER_COLOR=\"blue\" COMP_COLOR=\"yellow\" FILL_AREA=\"TRUE\"");
    auto outlinedView = vshowViewIn<VGUIDrawingRectangleComponent>(editor, outlined.get());
    auto filledView = vshowViewIn<VGUIDrawingRectangleComponent>(editor, filled.get());
    for (auto* view : { outlinedView.get(), filledView.get() })
    {
        view->VsetDisplayMode(1, true);
        EXPECT_EQ(vdrawnPixel(*view, 1, 30), border);
        EXPECT_EQ(vdrawnPixel(*view, 98, 30), border);
        EXPECT_EQ(vdrawnPixel(*view, 50, 2), border);
    }
    EXPECT_EQ(vdrawnPixel(*outlinedView, 50, 30).getAlpha(), 0);
    EXPECT_EQ(vdrawnPixel(*filledView, 50, 30), fill);

    auto ellipse = vmakeDrawing<VDrawingEllipseComponent>(vbox + " LINE_THICKNESS=\"4\" BORDER_COLOR=\"blue\" COMP_COLOR=\"yellow\" FILL_AREA=\"TRUE\"");
    auto ellipseView = vshowViewIn<VGUIDrawingEllipseComponent>(editor, ellipse.get());
    ellipseView->VsetDisplayMode(1, true);
    EXPECT_EQ(vdrawnPixel(*ellipseView, 50, 30), fill);
    EXPECT_EQ(vdrawnPixel(*ellipseView, 50, 2), border);
    EXPECT_EQ(vdrawnPixel(*ellipseView, 1, 1).getAlpha(), 0);

    // Line type 4 of thickness 1 in 100 x 40: arrows from the middle out, heads 10 wide and 20 long.
    auto line = vmakeDrawing<VDrawingLineComponent>("X=\"0\" Y=\"0\" WIDTH=\"100\" HEIGHT=\"40\" LINE_TYPE=\"4\" BORDER_COLOR=\"blue\"");
    auto lineView = vshowViewIn<VGUIDrawingLineComponent>(editor, line.get());
    lineView->VsetDisplayMode(1, true);
    // The shaft of thickness 1 runs on the line y = 20, half over each of the rows beside it.
    EXPECT_GT(vdrawnPixel(*lineView, 50, 19).getAlpha(), 100);
    EXPECT_GT(vdrawnPixel(*lineView, 50, 20).getAlpha(), 100);
    EXPECT_EQ(vdrawnPixel(*lineView, 85, 17), border); // inside the right head, beside the shaft
    EXPECT_EQ(vdrawnPixel(*lineView, 15, 22), border); // inside the left head
    EXPECT_EQ(vdrawnPixel(*lineView, 50, 16).getAlpha(), 0);
    EXPECT_EQ(vdrawnPixel(*lineView, 78, 14).getAlpha(), 0); // beyond the head's base
    EXPECT_FALSE(lineView->hitTest(50, 30));
    line->VsetPropertyValue(75, 99);
    line->sendSynchronousChangeMessage();
    EXPECT_EQ(lineView->VgetLineType(), 99);
    EXPECT_EQ(vdrawnPixel(*lineView, 50, 19).getAlpha(), 0); // an unknown type draws nothing
    EXPECT_TRUE(lineView->hitTest(50, 30));                   // and takes the mouse everywhere
}

TEST_F(VDrawingViewTest, ALabelShowsItsTextAndCommitsAnEditToTheModel)
{
    auto model = vmakeDrawing<VDrawingLabelComponent>(vbox + " LABEL_TEXT=\"Zone A\" F_SIZE=\"18\" COMP_COLOR=\"navy\" TEXT_COLOR=\"yellow\" BORDER_COLOR=\"red\"");
    auto view = vshowViewIn<VGUIDrawingLabelComponent>(editor, model.get());
    auto& label = view->VgetLabel();
    EXPECT_EQ(label.getText(), "Zone A");
    EXPECT_EQ(label.getFont().getHeight(), 18.0f);
    EXPECT_EQ(label.findColour(juce::Label::textColourId), juce::Colours::yellow);
    EXPECT_EQ(label.findColour(juce::Label::backgroundColourId), juce::Colours::navy);
    EXPECT_EQ(label.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ(label.getBounds(), juce::Rectangle<int>(4, 4, 92, 52));
    EXPECT_TRUE(label.VisMultiLine());

    // A double click on the design handle edits; the edited text goes into the model, which is marked.
    ASSERT_TRUE(vshowAsWindow(editor, { 60, 60, 400, 300 })); // an open editor takes the keyboard focus
    auto* handle = view->VgetDesignHandle();
    ASSERT_NE(handle, nullptr);
    model->VsetModified(false);
    handle->mouseDoubleClick(vmouseAt(*handle, { 50, 30 }, vleft, 2));
    ASSERT_TRUE(label.isBeingEdited());
    EXPECT_GT(view->getIndexOfChildComponent(&label), view->getIndexOfChildComponent(handle));
    auto* textEditor = label.getCurrentTextEditor();
    ASSERT_NE(textEditor, nullptr);
    textEditor->setText("Zone B");
    label.hideEditor(false);
    EXPECT_EQ(model->VgetLabelText(), "Zone B");
    EXPECT_TRUE(model->VisModified());
    EXPECT_LT(view->getIndexOfChildComponent(&label), view->getIndexOfChildComponent(handle));

    // Without a border the label fills the view.
    auto plain = vmakeDrawing<VDrawingLabelComponent>(vbox + " LABEL_TEXT=\"Zone C\" BORDER_COLOR=\"transparent\"");
    auto plainView = vshowViewIn<VGUIDrawingLabelComponent>(editor, plain.get());
    EXPECT_EQ(plainView->VgetLabel().getBounds(), juce::Rectangle<int>(0, 0, 100, 60));
}

TEST_F(VDrawingViewTest, AMissingPictureShowsTheBlankImage)
{
    VTestConfigHome configHome;
    VSystemSettings::getInstance().VinitSettings();
    const auto blank = VSharedGUIResources::VgetResourceImage(VSharedGUIResources::blankImageName);
    ASSERT_TRUE(blank.isValid());

    auto model = vmakeDrawing<VDrawingImageComponent>(vbox + " IMAGE=\"NoSuchPicture.png\"");
    auto view = vshowViewIn<VGUIDrawingImageComponent>(editor, model.get());
    EXPECT_EQ(view->VgetIconWidth(), 400);
    EXPECT_EQ(view->VgetIcon().getPixelAt(200, 200), blank.getPixelAt(200, 200));

    // A file in the data folder above 2 MiB is not read: the resource of that name, here none, then the blank.
    ASSERT_TRUE(configHome.getDataFolder().createDirectory());
    auto large = vplainPNG(juce::Colours::red);
    large.setSize(static_cast<size_t>(vmaxPictureBytes) + 1, true);
    ASSERT_TRUE(configHome.getDataFolder().getChildFile("Large.png").replaceWithData(large.getData(), large.getSize()));
    auto largeModel = vmakeDrawing<VDrawingImageComponent>(vbox + " IMAGE=\"Large.png\"");
    auto largeView = vshowViewIn<VGUIDrawingImageComponent>(editor, largeModel.get());
    EXPECT_EQ(largeView->VgetIconWidth(), 400);

    // The name of an embedded picture takes that picture, held at the size it is shown at (256 wide, shown 100).
    auto embedded = vmakeDrawing<VDrawingImageComponent>(vbox + " IMAGE=\"WebHome.png\"");
    auto embeddedView = vshowViewIn<VGUIDrawingImageComponent>(editor, embedded.get());
    EXPECT_EQ(VSharedGUIResources::VgetResourceImage("WebHome_png").getWidth(), 256);
    EXPECT_TRUE(vrunMessageLoopUntil([&embeddedView] { return embeddedView->VgetIconWidth() == 100; }));
    embeddedView->VsetDisplayMode(1, true);
    EXPECT_EQ(vdrawnPixel(*embeddedView, 50, 4),
              VSharedGUIResources::VgetResourceImage("WebHome_png").rescaled(100, 60).getPixelAt(50, 4));
}

TEST_F(VDrawingViewTest, APictureFromTheModelsBytesFollowsNewBytesInTheSamePlace)
{
    const auto red = vplainPNG(juce::Colours::red);
    const auto blue = vplainPNG(juce::Colours::blue);
    ASSERT_EQ(red.getSize(), blue.getSize());
    auto model = vmakeDrawing<VDrawingImageComponent>(vbox + " IMAGE=\"Plain.png\" IMAGE_DATA=\"" + red.toBase64Encoding() + "\"");
    auto view = vshowViewIn<VGUIDrawingImageComponent>(editor, model.get());
    view->VsetDisplayMode(1, true);
    EXPECT_TRUE(vpictureShows(*view, juce::Colours::red));

    // The bytes change where they lie, as a reload of the picture would change them.
    auto& bytes = const_cast<juce::MemoryBlock&>(model->VgetImage().imageData);
    const auto* before = bytes.getData();
    bytes.copyFrom(blue.getData(), 0, blue.getSize());
    ASSERT_EQ(bytes.getData(), before);
    model->sendSynchronousChangeMessage();
    EXPECT_TRUE(vpictureShows(*view, juce::Colours::blue));
}

// Large pictures, as a page of them opens: the views come up at once with the placeholder (the
// message thread decoded nothing), and each shows its own picture, held at its size, once the worker is done.
TEST_F(VDrawingViewTest, LargePicturesAreDecodedOffTheMessageThreadAndShownWhenReady)
{
    const auto blank = VSharedGUIResources::VgetResourceImage(VSharedGUIResources::blankImageName);
    ASSERT_TRUE(blank.isValid());
    const juce::Colour colours[] = { juce::Colours::red, juce::Colours::blue, juce::Colours::green,
                                     juce::Colours::yellow };
    juce::SharedResourcePointer<VPanelPictureWorker> worker;
    std::vector<std::unique_ptr<VDrawingImageComponent>> models;
    std::vector<std::unique_ptr<VGUIDrawingImageComponent>> views;
    for (const auto colour : colours)
    {
        const auto bytes = vplainPNG(colour, 2048);
        ASSERT_TRUE(visPictureData(bytes));
        models.push_back(vmakeDrawing<VDrawingImageComponent>(vbox + " IMAGE=\"Large.png\" IMAGE_DATA=\""
                                                              + bytes.toBase64Encoding() + "\""));
        views.push_back(vshowViewIn<VGUIDrawingImageComponent>(editor, models.back().get()));
        views.back()->VsetDisplayMode(1, true);
    }
    for (const auto& view : views)
        EXPECT_EQ(view->VgetIconWidth(), blank.getWidth()) << "the placeholder, until the picture is ready";

    for (size_t index = 0; index < views.size(); ++index)
    {
        EXPECT_TRUE(vpictureShows(*views[index], colours[index])) << index;
        EXPECT_EQ(views[index]->VgetIconWidth(), 100);
        EXPECT_EQ(views[index]->VgetIconHeight(), 60);
    }
    EXPECT_TRUE(worker->VisIdle());
}

// A view that goes while its picture is decoded gets nothing (the worker's answer would land in freed memory,
// which AddressSanitizer reports), and of two requests of one view only the later one is shown.
TEST_F(VDrawingViewTest, APictureFinishedAfterItsViewIsGoneIsDroppedAndOnlyTheLatestIsShown)
{
    juce::SharedResourcePointer<VPanelPictureWorker> worker;
    const auto large = vplainPNG(juce::Colours::red, 2048);
    const auto attributes = vbox + " IMAGE=\"Large.png\" IMAGE_DATA=\"" + large.toBase64Encoding() + "\"";
    for (int round = 0; round < 4; ++round)
    {
        auto model = vmakeDrawing<VDrawingImageComponent>(attributes);
        auto view = vshowViewIn<VGUIDrawingImageComponent>(editor, model.get());
        view.reset();
    }
    ASSERT_TRUE(vwaitUntil([&worker] { return worker->VisIdle(); }));
    EXPECT_TRUE(vdeliverPostedMessages());

    // The bytes become blue while the yellow picture may still be being decoded: blue is what stays.
    auto model = vmakeDrawing<VDrawingImageComponent>(vbox + " IMAGE=\"Other.png\" IMAGE_DATA=\""
                                                      + vplainPNG(juce::Colours::yellow, 2048).toBase64Encoding() + "\"");
    auto view = vshowViewIn<VGUIDrawingImageComponent>(editor, model.get());
    view->VsetDisplayMode(1, true);
    const auto blue = vplainPNG(juce::Colours::blue);
    auto& bytes = const_cast<juce::MemoryBlock&>(model->VgetImage().imageData);
    bytes = blue;
    model->sendSynchronousChangeMessage();
    ASSERT_TRUE(vpictureShows(*view, juce::Colours::blue));
    ASSERT_TRUE(vwaitUntil([&worker] { return worker->VisIdle(); }));
    EXPECT_TRUE(vdeliverPostedMessages());
    EXPECT_EQ(vdrawnPixel(*view, 50, 30), juce::Colours::blue);
}

TEST_F(VDrawingViewTest, APageButtonShowsItsCaptionAndTellsItsListenersOnRelease)
{
    auto model = vmakeDrawing<VDrawingPageButtonComponent>(vbox + " PAGE_NAME=\"Lobby\" COMP_COLOR=\"white\"");
    auto view = vshowViewIn<VGUIDrawingPageButtonComponent>(editor, model.get());
    EXPECT_EQ(view->VgetButtonType(), 1);
    EXPECT_EQ(view->VgetCaption(), "Lobby");
    model->VsetPropertyValue(69, "To the lobby");
    model->sendSynchronousChangeMessage();
    EXPECT_EQ(view->VgetCaption(), "To the lobby");

    std::vector<juce::String> calls;
    VRecordingPageListener first(calls, "first");
    VRecordingPageListener second(calls, "second");
    VRecordingPageListener third(calls, "third");
    view->VaddPageButtonListener(&first);
    view->VaddPageButtonListener(&second);
    view->VaddPageButtonListener(&second);
    view->VaddPageButtonListener(nullptr);
    view->VaddPageButtonListener(&third);
    // The last added is told first; one that is taken out during the calls is skipped.
    third.onPressed = [&] { view->VremovePageButtonListener(&second); };

    view->VsetDisplayMode(1, true);
    view->mouseDown(vmouseAt(*view, { 20, 20 }, vleft));
    EXPECT_TRUE(view->VisPressed());
    EXPECT_TRUE(vnearlyEqual(vdrawnPixel(*view, 10, 45), juce::Colours::white.overlaidWith(juce::Colour(0x66FFC0CB))));
    view->mouseUp(vmouseAt(*view, { 20, 20 }, vleft));
    EXPECT_FALSE(view->VisPressed());
    EXPECT_EQ(calls, (std::vector<juce::String> { "third:Lobby", "first:Lobby" }));
    EXPECT_EQ(vdrawnPixel(*view, 10, 45), juce::Colours::white);
}

TEST_F(VDrawingViewTest, APageButtonMayBeDeletedByTheListenerItTells)
{
    auto model = vmakeDrawing<VDrawingPageButtonComponent>(vbox + " PAGE_NAME=\"Stage\"");
    auto view = vshowViewIn<VGUIDrawingPageButtonComponent>(editor, model.get());
    std::vector<juce::String> calls;
    VRecordingPageListener display(calls, "display");
    display.onPressed = [&] { view.reset(); }; // the display leaves the page, and its views go
    view->VaddPageButtonListener(&display);
    view->VsetDisplayMode(1, true);
    auto* raw = view.get();
    raw->mouseDown(vmouseAt(*raw, { 20, 20 }, vleft));
    raw->mouseUp(vmouseAt(*raw, { 20, 20 }, vleft));
    EXPECT_EQ(calls, (std::vector<juce::String> { "display:Stage" }));
    EXPECT_EQ(view, nullptr);
}

TEST_F(VDrawingViewTest, APictureButtonShowsItsPicture)
{
    const auto green = vplainPNG(juce::Colours::green);
    auto model = vmakeDrawing<VDrawingPageButtonComponent>(vbox + " BUTTON_TYPE=\"2\" PAGE_NAME=\"Stage\" IMAGE=\"Green.png\" IMAGE_DATA=\"" + green.toBase64Encoding() + "\"");
    auto view = vshowViewIn<VGUIDrawingPageButtonComponent>(editor, model.get());
    view->VsetDisplayMode(1, true);
    EXPECT_EQ(view->VgetButtonType(), 2);
    EXPECT_TRUE(vpictureShows(*view, juce::Colours::green));
}

TEST_F(VDrawingViewTest, TheWebBrowserPlaceholderLaysOutTheButtonsItsModelAsksFor)
{
    auto model = vmakeDrawing<VDrawingWebBrowserComponent>("X=\"0\" Y=\"0\" WIDTH=\"200\" HEIGHT=\"150\" WEB_URL=\"https://example.org/\" WEB_MENU=\"TRUE\" WEB_BACK=\"TRUE\" WEB_FORWARD=\"TRUE\" WEB_RELOAD=\"TRUE\"");
    auto view = vshowViewIn<VGUIDrawingWebBrowserComponent>(editor, model.get());
    using W = VGUIDrawingWebBrowserComponent;
    EXPECT_EQ(view->VgetURL(), "https://example.org/");
    const auto xOf = [&view](W::VWebButton which) {
        auto* button = view->VgetButton(which);
        return button != nullptr ? button->getX() : -1;
    };
    EXPECT_EQ(xOf(W::vhomeButton), 18);
    EXPECT_EQ(xOf(W::vbackButton), 63);
    EXPECT_EQ(xOf(W::vforwardButton), 108);
    EXPECT_EQ(xOf(W::vreloadButton), 153);
    EXPECT_EQ(view->VgetButton(W::vhomeButton)->getBounds(), juce::Rectangle<int>(18, 121, 25, 25));
    EXPECT_EQ(view->VgetPictureArea(), juce::Rectangle<int>(2, 2, 196, 116));
    // In design mode the handle lies over the buttons and takes their clicks.
    EXPECT_EQ(view->getChildComponent(view->getNumChildComponents() - 1), view->VgetDesignHandle());
    EXPECT_EQ(view->getComponentAt(30, 130), view->VgetDesignHandle());

    model->VsetBounds(0, 0, 120, 150);
    model->sendSynchronousChangeMessage();
    EXPECT_EQ(xOf(W::vhomeButton), 0);
    EXPECT_EQ(xOf(W::vbackButton), 30);
    EXPECT_EQ(xOf(W::vreloadButton), 90);

    // A button cleared goes; the menu bar switched off takes the others with it in the model.
    auto* home = view->VgetButton(W::vhomeButton);
    model->VsetPropertyValue(113, false);
    model->sendSynchronousChangeMessage();
    EXPECT_EQ(view->VgetButton(W::vbackButton), nullptr);
    EXPECT_EQ(view->VgetButton(W::vhomeButton), home);
    EXPECT_EQ(xOf(W::vforwardButton), 45); // three buttons fit with gaps of 20: 116 - 75 - 40 = 1 to spare
    model->VsetPropertyValue(112, false);
    model->sendSynchronousChangeMessage();
    EXPECT_EQ(view->VgetButton(W::vhomeButton), nullptr);
    EXPECT_EQ(view->VgetPictureArea(), juce::Rectangle<int>(2, 2, 116, 146));
}

TEST_F(VDrawingViewTest, TheWebBrowserPlaceholdersTextStandsClearOfThePictureOnTheFace)
{
    // The picture's grey outlines ran through "Embedded Web Browser": the text has a backing of the (yellow) face
    // under its lines.
    for (const auto& [width, height] : { std::pair { 150, 100 }, { 400, 300 } })
    {
        auto model = vmakeDrawing<VDrawingWebBrowserComponent>("X=\"0\" Y=\"0\" WIDTH=\"" + juce::String(width)
                                                               + "\" HEIGHT=\"" + juce::String(height)
                                                               + "\" COMP_COLOR=\"yellow\"");
        auto view = vshowViewIn<VGUIDrawingWebBrowserComponent>(editor, model.get());
        view->VsetDisplayMode(1, true);
        const VCaptionProbe probe;
        const auto image = view->createComponentSnapshot(view->getLocalBounds(), true, 1.0f);
        const auto* caption = probe.VfindRecord(vgetText(787));
        ASSERT_NE(caption, nullptr);
        float textWidth = 0.0f;
        for (const auto& line : caption->fit.lines)
            textWidth = std::max(textWidth, caption->fit.font.getStringWidthFloat(line));
        const auto lines = caption->box.toFloat()
                               .withSizeKeepingCentre(textWidth, caption->fit.font.getHeight()
                                                                     * static_cast<float>(caption->fit.lines.size()))
                               .getSmallestIntegerContainer();
        // Every pixel of the lines is the face, the text's ink, or a blend of the two: no grey of the picture.
        int32_t foreign = 0;
        for (int y = lines.getY(); y < lines.getBottom(); ++y)
            for (int x = lines.getX(); x < lines.getRight(); ++x)
            {
                const auto pixel = image.getPixelAt(x, y);
                // The nearest blend of face and ink, and how far the pixel is from it.
                const float face[] = { 255.0f, 255.0f, 0.0f };
                const float ink[] = { caption->colour.getRed() * 1.0f, caption->colour.getGreen() * 1.0f,
                                      caption->colour.getBlue() * 1.0f };
                const float drawn[] = { pixel.getRed() * 1.0f, pixel.getGreen() * 1.0f, pixel.getBlue() * 1.0f };
                float along = 0.0f, length = 0.0f;
                for (int channel = 0; channel < 3; ++channel)
                {
                    along += (face[channel] - drawn[channel]) * (face[channel] - ink[channel]);
                    length += (face[channel] - ink[channel]) * (face[channel] - ink[channel]);
                }
                const float share = std::clamp(along / length, 0.0f, 1.0f);
                float distance = 0.0f;
                for (int channel = 0; channel < 3; ++channel)
                    distance += std::abs(drawn[channel] - (face[channel] + share * (ink[channel] - face[channel])));
                foreign += distance > 24.0f ? 1 : 0;
            }
        EXPECT_EQ(foreign, 0) << width << " x " << height << " in " << lines.toString();
        EXPECT_TRUE(caption->background == juce::Colours::yellow);
    }
}

TEST_F(VDrawingViewTest, WithoutTheMenuBarTheOtherButtonsAreNotLaidOut)
{
    auto model = vmakeDrawing<VDrawingWebBrowserComponent>("X=\"0\" Y=\"0\" WIDTH=\"200\" HEIGHT=\"150\" WEB_BACK=\"TRUE\"");
    auto view = vshowViewIn<VGUIDrawingWebBrowserComponent>(editor, model.get());
    auto* back = view->VgetButton(VGUIDrawingWebBrowserComponent::vbackButton);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->getBounds().isEmpty());
    EXPECT_EQ(view->VgetButton(VGUIDrawingWebBrowserComponent::vhomeButton), nullptr);
    back->triggerClick(); // no effect, and nothing breaks
}
