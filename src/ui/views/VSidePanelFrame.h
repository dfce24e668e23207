#pragma once

#include "ui/kit/VClickableLabel.h"
#include "ui/kit/VRotatableLabel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class VTopLevelPanelResizeListener;

/** The frame of the two side panels of the main window: a 20 px title line, a button that collapses the panel to
    a 20 px strip with an upright-reading title, a strip that expands it again when clicked, a 3 px border by which
    the user drags its width (100 to 350 px) and, while the project is ONLINE, a notice over the panel's display.

    The panel on the left edge (the component library) has its border on the right and its buttons at the top
    right; the one on the right edge (the property sheet) the other way round. The frame does not change its own
    width: the main component places it and is told, through its resize listeners, after every layout and every
    collapse or expand. Owned by the main component (the panels are singletons); message thread only. */
class VSidePanelFrame : public VClickableLabelListener,
                        public juce::Component,
                        public juce::Button::Listener
{
public:
    enum class Edge
    {
        left,
        right
    };

    static constexpr int titleHeight = 20;
    static constexpr int collapsedWidth = 20;
    static constexpr int borderThickness = 3;
    static constexpr int minimumWidth = 100;
    static constexpr int maximumWidth = 350;

    ~VSidePanelFrame() override;

    /** Collapses or expands the panel; the value it has already changes nothing and tells nobody. */
    void VsetCollapsed(bool shouldBeCollapsed);
    bool VisCollapsed() const noexcept { return collapsed; }

    /** 0 design, 1 ONLINE: the notice covers the display while ONLINE and expanded. */
    void VsetOnlineMode(int32_t mode);
    int32_t VgetOnlineMode() const noexcept { return onlineMode; }

    /** Added once; null is ignored. */
    void VaddResizeListener(VTopLevelPanelResizeListener* listener);
    void VremoveResizeListener(VTopLevelPanelResizeListener* listener);

    const juce::Label& VgetTitleLabel() const noexcept { return titleLabel; }
    const VRotatableLabel& VgetRotatedTitle() const noexcept { return rotatedTitle; }
    VClickableLabel& VgetExpandStrip() noexcept { return expandStrip; }
    juce::ImageButton& VgetCollapseButton() noexcept { return collapseButton; }
    juce::ImageButton& VgetExpandButton() noexcept { return expandButton; }
    const juce::Label& VgetOnlineNotice() const noexcept { return onlineNotice; }
    juce::ResizableBorderComponent& VgetResizer() noexcept { return resizer; }
    const juce::ComponentBoundsConstrainer& VgetConstrainer() const noexcept { return constrainer; }

    void resized() override;
    void buttonClicked(juce::Button* button) override;
    void VclickableLabelMouseUp(const juce::MouseEvent& event) override;

protected:
    /** The edge the panel sits at, its reason code for the listeners and the UI text of its title. */
    VSidePanelFrame(Edge edge, int32_t reason, int32_t titleTextId);

    /** The component under the title line (the display, or the scroll window around it): kept behind the frame's
        own children; null removes the one held. */
    void VsetFrameContent(juce::Component* content);
    /** After the content was placed at (0, 20, W, H - 20): what the panel adds (the sheet's size). */
    virtual void VlayoutContent() {}
    /** The mode was stored and the notice shown or removed: what the panel adds (the library hides its tree). */
    virtual void VonlineModeChanged() {}

private:
    void vtellResizeListeners();
    void vupdateNotice();

    const Edge edge;
    const int32_t reasonCode;
    juce::Component* frameContent = nullptr;
    juce::ComponentBoundsConstrainer constrainer;
    juce::ResizableBorderComponent resizer;
    juce::Label titleLabel;
    VRotatableLabel rotatedTitle;
    VClickableLabel expandStrip;
    juce::ImageButton collapseButton;
    juce::ImageButton expandButton;
    juce::Label onlineNotice;
    bool collapsed = false;
    int32_t onlineMode = 0;
    juce::ListenerList<VTopLevelPanelResizeListener> resizeListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSidePanelFrame)
};
