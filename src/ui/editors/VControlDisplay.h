#pragma once

#include "ui/editors/VPageBackground.h"
#include "ui/editors/VSelectableDisplay.h"
#include "ui/kit/VMouseFilterClock.h"
#include "ui/panels/VGUIDrawingPageButtonListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

class VControlPanelPageChangeListener;
class VDeviceGenericParameterID;

/** One page of a control panel at run time: its controls and drawings live and nothing editable, the page's
    colour or picture behind them, its page buttons reported to the page-change listeners, its controls bound to
    the device the panel is mapped to, and the controls of the current project preset marked. It stays in run
    mode from construction on.

    Made by the object factory (215000) for one page; the run-time panel that hosts it registers as its selection
    and page-change listener, rebuilds and binds it, zooms it to its window and empties it
    (VremoveAllComponents) before deleting it. It observes the page and never owns it. Message thread only. */
class VControlDisplay : public VSelectableDisplay,
                        public VGUIDrawingPageButtonListener
{
public:
    /** The display's; the page's background taken at once; zoomable; run mode. */
    explicit VControlDisplay(VBaseContainer* page = nullptr);
    VControlDisplay(VBaseContainer* page, std::unique_ptr<VMouseFilterClock> filterClock);
    ~VControlDisplay() override;

    /** Null and a listener held already are ignored. */
    void VaddPageChangeListener(VControlPanelPageChangeListener* listener);
    void VremovePageChangeListener(VControlPanelPageChangeListener* listener);

    /** Every control of the page binds to the device of the 64-bit key made of the two words (high word above),
        with its attribute list; a key of 0 sends every control back to offline mode on the module it was last
        bound to. */
    void VsetControlBinding(uint32_t deviceKeyLow, uint32_t deviceKeyHigh, const VDeviceGenericParameterID* attributes);

    /** Every control view is marked when its control holds the preset; preset 70 (none), controls of module
        type 1 and views of other models are unmarked. Other views are not touched. */
    void VmarkComponentsInPreset(int32_t presetId);
    /** Marks every control that drives a 3rd-party device's command, and clears the mark of the others. */
    void VmarkComponentsWith3rdPartyControl();

    /** The display's add; the view then shows in run mode, not editable, and a page button reports to the
        display. */
    bool VaddChild(VBaseObject* child) override;
    /** A page button stops reporting first; then the display's removal. */
    bool VremoveChild(VBaseObject* child) override;
    /** Run mode is the only mode: a request for any other changes nothing. */
    void VsetDisplayMode(int32_t mode) override;

    void VcontainerBackgroundChanged(const juce::String& colourName, const juce::String& imageName) override;

    /** Every page-change listener is told the name, the last registered first; the display itself shows no
        other page. */
    void VpageButtonPressed(const juce::String& pageName) override;

    /** The page's picture stretched over the display; then the display's paint (the colour, in run mode). */
    void paint(juce::Graphics& g) override;

    bool VisZoomable() const noexcept { return true; }
    const VPageBackgroundImage& VgetBackgroundImage() const noexcept { return background; }

private:
    VPageBackgroundImage background;
    juce::ListenerList<VControlPanelPageChangeListener> pageChangeListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlDisplay)
};
