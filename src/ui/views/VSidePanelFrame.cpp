#include "ui/views/VSidePanelFrame.h"

#include "core/resources/VNamedResource.h"
#include "core/text/VLocalisedText.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VTopLevelPanelResizeListener.h"

namespace
{
constexpr int32_t onlineNoticeTextId = 274; // "Under ONLINE mode\nSelection Not Available"
const juce::Colour titleBackground { 0xFF828282 };
const juce::Colour titleText { 0xFFD2D2D2 };
const juce::Colour noticeBackground { 0x99000000 };
// The panel never leaves its parent while its border is dragged.
constexpr int keptOnScreen = 0xFFFFFFF;

juce::Image vembeddedImage(const char* name)
{
    int32_t size = 0;
    const char* data = vgetNamedResource(name, size);
    return data != nullptr ? juce::ImageCache::getFromMemory(data, size) : juce::Image();
}

void vsetArrowImage(juce::ImageButton& button, const char* name)
{
    const auto image = vembeddedImage(name);
    button.setImages(false, true, true, image, 1.0f, {}, image, 0.8f, {}, image, 0.8f, {});
    button.setSize(VSidePanelFrame::titleHeight, VSidePanelFrame::titleHeight);
}
} // namespace

VSidePanelFrame::VSidePanelFrame(Edge panelEdge, int32_t reason, int32_t titleTextId)
    : edge(panelEdge),
      reasonCode(reason),
      resizer(this, &constrainer),
      rotatedTitle(titleBackground, titleText)
{
    constrainer.setMinimumWidth(minimumWidth);
    constrainer.setMaximumWidth(maximumWidth);
    constrainer.setMinimumOnscreenAmounts(keptOnScreen, keptOnScreen, keptOnScreen, keptOnScreen);
    resizer.setBorderThickness(edge == Edge::left ? juce::BorderSize<int>(0, 0, 0, borderThickness)
                                                  : juce::BorderSize<int>(0, borderThickness, 0, 0));
    addAndMakeVisible(resizer);

    const bool leftEdge = edge == Edge::left;
    vsetArrowImage(collapseButton, leftEdge ? "LeftArrowIcon_png" : "RightArrowIcon_png");
    vsetArrowImage(expandButton, leftEdge ? "RightArrowIcon_png" : "LeftArrowIcon_png");
    collapseButton.addListener(this);
    expandButton.addListener(this);
    addAndMakeVisible(collapseButton);
    addChildComponent(expandButton);

    const auto& title = vgetText(titleTextId);
    rotatedTitle.VsetOrientation(1, 0);
    rotatedTitle.VsetItemSize(20);
    rotatedTitle.VsetText(title);
    rotatedTitle.VsetFontHeight(juce::jmin(VFontHeight18(), static_cast<float>(titleHeight - 2)));
    addChildComponent(rotatedTitle);

    expandStrip.setColour(juce::Label::backgroundColourId, juce::Colour(0x00000000));
    expandStrip.VaddListener(this);
    addChildComponent(expandStrip);

    titleLabel.setText(title, juce::dontSendNotification);
    titleLabel.setColour(juce::Label::backgroundColourId, titleBackground);
    titleLabel.setColour(juce::Label::textColourId, titleText);
    titleLabel.setJustificationType(juce::Justification::centred);
    // The line is 20 px high at every font size: the largest sizes would cut the letters off.
    titleLabel.setFont(juce::Font(juce::jmin(VFontHeight18(), static_cast<float>(titleHeight - 2))));
    titleLabel.setMinimumHorizontalScale(0.5f);
    addAndMakeVisible(titleLabel);

    onlineNotice.setText(vgetText(onlineNoticeTextId), juce::dontSendNotification);
    onlineNotice.setColour(juce::Label::backgroundColourId, noticeBackground);
    onlineNotice.setColour(juce::Label::textColourId, titleText);
    onlineNotice.setJustificationType(juce::Justification::centred);
    onlineNotice.setFont(juce::Font(VFontHeight18()));
    onlineNotice.setMinimumHorizontalScale(0.5f);
}

VSidePanelFrame::~VSidePanelFrame()
{
    expandStrip.VremoveListener(this);
    collapseButton.removeListener(this);
    expandButton.removeListener(this);
}

void VSidePanelFrame::VsetFrameContent(juce::Component* content)
{
    if (frameContent != nullptr)
        removeChildComponent(frameContent);
    frameContent = content;
    if (frameContent == nullptr)
        return;
    addChildComponent(frameContent, 0); // behind the frame's own children
    frameContent->setVisible(true);
    resized();
}

void VSidePanelFrame::VsetCollapsed(bool shouldBeCollapsed)
{
    if (shouldBeCollapsed == collapsed)
        return;
    collapsed = shouldBeCollapsed;
    collapseButton.setVisible(! collapsed);
    expandButton.setVisible(collapsed);
    rotatedTitle.setVisible(collapsed);
    expandStrip.setVisible(collapsed);
    vupdateNotice();
    vtellResizeListeners();
}

void VSidePanelFrame::VsetOnlineMode(int32_t mode)
{
    onlineMode = mode;
    if (mode == 0)
        removeChildComponent(&onlineNotice);
    else if (mode == 1 && onlineNotice.getParentComponent() != this)
        addAndMakeVisible(onlineNotice);
    vupdateNotice();
    VonlineModeChanged();
}

void VSidePanelFrame::vupdateNotice()
{
    onlineNotice.setVisible(! collapsed && onlineMode == 1);
}

void VSidePanelFrame::VaddResizeListener(VTopLevelPanelResizeListener* listener)
{
    if (listener != nullptr)
        resizeListeners.add(listener);
}

void VSidePanelFrame::VremoveResizeListener(VTopLevelPanelResizeListener* listener)
{
    resizeListeners.remove(listener);
}

void VSidePanelFrame::vtellResizeListeners()
{
    resizeListeners.call([this](VTopLevelPanelResizeListener& l) { l.VtopLevelPanelResized(reasonCode); });
}

void VSidePanelFrame::buttonClicked(juce::Button* button)
{
    if (button == &collapseButton)
        VsetCollapsed(true);
    else if (button == &expandButton)
        VsetCollapsed(false);
}

void VSidePanelFrame::VclickableLabelMouseUp(const juce::MouseEvent& event)
{
    if (event.eventComponent == &expandStrip || event.originalComponent == &expandStrip)
        VsetCollapsed(false);
}

void VSidePanelFrame::resized()
{
    const int width = getWidth();
    const int height = getHeight();
    const bool leftEdge = edge == Edge::left;
    if (frameContent != nullptr)
        frameContent->setBounds(0, titleHeight, width, height - titleHeight);
    VlayoutContent();
    resizer.setBounds(0, 0, width, height);
    onlineNotice.setBounds(0, titleHeight, width - borderThickness, height - titleHeight);
    const int buttonX = leftEdge ? width - titleHeight : 0;
    collapseButton.setBounds(buttonX, 0, titleHeight, titleHeight);
    expandButton.setBounds(buttonX, 0, titleHeight, titleHeight);
    // Placed before its quarter turn, which maps it onto the strip below the button.
    rotatedTitle.setBounds(-titleHeight, 0, height - titleHeight, leftEdge ? width : collapsedWidth);
    expandStrip.setBounds(0, titleHeight, width, height - titleHeight);
    titleLabel.setBounds(leftEdge ? 0 : titleHeight, 0, width - titleHeight, titleHeight);
    vtellResizeListeners();
}
