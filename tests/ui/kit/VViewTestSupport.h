#pragma once

#include "ui/editors/VBaseEditor.h"
#include "ui/editors/VSelectableDisplay.h"
#include "ui/kit/VGUIComponent.h"
#include "ui/kit/VGUIComponentListener.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VMouseFilterClock.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// Fakes shared by the view tests: displays that record what their views report, a filter clock whose time the
// test moves, and mouse events made by hand.

/** How many pixels of two images of one size differ: 0 where a view draws exactly what a reference drew. */
inline int32_t vcountDifferingPixels(const juce::Image& painted, const juce::Image& expected)
{
    int32_t differing = 0;
    for (int y = 0; y < painted.getHeight(); ++y)
        for (int x = 0; x < painted.getWidth(); ++x)
            differing += painted.getPixelAt(x, y) != expected.getPixelAt(x, y) ? 1 : 0;
    return differing;
}

/** The contrast of a picture's area: between its commonest colour (what the text stands on) and the pixel that
    stands out most from it (the text's ink). */
inline float vinkContrast(const juce::Image& image, juce::Rectangle<int> area, juce::Colour& face)
{
    std::map<uint32_t, int> counts;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            ++counts[image.getPixelAt(x, y).getARGB()];
    uint32_t commonest = 0;
    int most = 0;
    for (const auto& [argb, count] : counts)
        if (count > most)
        {
            commonest = argb;
            most = count;
        }
    face = juce::Colour(commonest);
    float contrast = 1.0f;
    for (const auto& [argb, count] : counts)
        contrast = std::max(contrast, VLookAndFeel::VgetContrastRatio(juce::Colour(argb), face));
    return contrast;
}

/** A display of the given kind (a bare listener, a display that does not edit, an editor) that records every
    call its views make, as "Name" or "Name(arguments)", and the view each call named. Its VcollectSelection
    appends the views of `selection` that the array does not hold yet. */
template <typename Base>
class VRecordingDisplayOf : public Base
{
public:
    using Base::Base;

    std::vector<juce::String> calls;
    std::vector<VGUIComponent*> views;
    juce::Array<VGUIComponent*> selection;
    std::function<void()> onSelectOnly;

    void VsetAutoSelectNewComponent(bool value) override { vrecord("VsetAutoSelectNewComponent", value); }
    void VsetMultiObjectUndo(bool value) override { vrecord("VsetMultiObjectUndo", value); }
    void VbeginSelectionChange() override { calls.push_back("VbeginSelectionChange"); }
    void VendSelectionChange() override { calls.push_back("VendSelectionChange"); }
    void VdeselectComponent(VGUIComponent* view) override { vrecordView("VdeselectComponent", view); }
    void VselectOnlyComponent(VGUIComponent* view) override
    {
        vrecordView("VselectOnlyComponent", view);
        if (onSelectOnly)
            onSelectOnly();
    }
    void VaddComponentToSelection(VGUIComponent* view) override { vrecordView("VaddComponentToSelection", view); }
    void VtoggleComponentSelection(VGUIComponent* view) override { vrecordView("VtoggleComponentSelection", view); }
    void VdeselectIO(VGUIIO*) override { calls.push_back("VdeselectIO"); }
    void VselectOnlyIO(VGUIIO*) override { calls.push_back("VselectOnlyIO"); }
    void VaddIOToSelection(VGUIIO*) override { calls.push_back("VaddIOToSelection"); }
    void VtoggleIOSelection(VGUIIO*) override { calls.push_back("VtoggleIOSelection"); }
    void VdeselectLink(VGUILink*) override { calls.push_back("VdeselectLink"); }
    void VselectOnlyLink(VGUILink*) override { calls.push_back("VselectOnlyLink"); }
    void VaddLinkToSelection(VGUILink*) override { calls.push_back("VaddLinkToSelection"); }
    void VtoggleLinkSelection(VGUILink*) override { calls.push_back("VtoggleLinkSelection"); }
    void VaddMovingLink(VGUILink*) override { calls.push_back("VaddMovingLink"); }
    void VremoveMovingLink(VGUILink*) override { calls.push_back("VremoveMovingLink"); }
    void VopenComponentEditor(VGUIComponent* view) override { vrecordView("VopenComponentEditor", view); }
    void VcloseComponentEditor(VGUIComponent* view) override { vrecordView("VcloseComponentEditor", view); }
    void VforgetComponent(VGUIComponent* view) override { vrecordView("VforgetComponent", view); }
    void VforgetIO(VGUIIO*) override { calls.push_back("VforgetIO"); }
    void VforgetLink(VGUILink*) override { calls.push_back("VforgetLink"); }
    void VconnectDraggedIO(VGUIIO*, int32_t x, int32_t y) override
    {
        calls.push_back("VconnectDraggedIO(" + juce::String(x) + "," + juce::String(y) + ")");
    }
    VGUIIO* VfindIOAtPosition(VGUIIO*, int32_t, int32_t, VGUIIO*& found) override
    {
        calls.push_back("VfindIOAtPosition");
        found = nullptr;
        return found;
    }
    void VrepaintDisplay() override { calls.push_back("VrepaintDisplay"); }
    void VcollectSelection(juce::Array<VGUIComponent*>& collected) override
    {
        calls.push_back("VcollectSelection");
        for (auto* view : selection)
            collected.addIfNotAlreadyThere(view);
    }
    void VbeginMoveSelection() override { calls.push_back("VbeginMoveSelection"); }
    void VendMoveSelection() override { calls.push_back("VendMoveSelection"); }
    void VmoveSelectionBy(int32_t dx, int32_t dy, int32_t dw, int32_t dh) override
    {
        calls.push_back("VmoveSelectionBy(" + juce::String(dx) + "," + juce::String(dy) + "," + juce::String(dw) + ","
                        + juce::String(dh) + ")");
    }
    void VdeleteSelection() override { calls.push_back("VdeleteSelection"); }
    void VcopySelection() override { calls.push_back("VcopySelection"); }
    void VpasteClipboard() override { calls.push_back("VpasteClipboard"); }
    void VmoveSelectionToTop() override { calls.push_back("VmoveSelectionToTop"); }
    void VmoveSelectionToBack() override { calls.push_back("VmoveSelectionToBack"); }
    void VstoreSelectionInPreset(int32_t id) override { calls.push_back("VstoreSelectionInPreset(" + juce::String(id) + ")"); }
    void VdeletePresetFromSelection(int32_t id) override
    {
        calls.push_back("VdeletePresetFromSelection(" + juce::String(id) + ")");
    }

    void Vclear()
    {
        calls.clear();
        views.clear();
    }

private:
    void vrecord(const char* name, bool value) { calls.push_back(juce::String(name) + (value ? "(true)" : "(false)")); }
    void vrecordView(const char* name, VGUIComponent* view)
    {
        calls.push_back(name);
        views.push_back(view);
    }
};

using VRecordingListener = VRecordingDisplayOf<VGUIComponentListener>;
using VRecordingDisplay = VRecordingDisplayOf<VSelectableDisplay>;
using VRecordingEditor = VRecordingDisplayOf<VBaseEditor>;

/** A view of the model as a display holds it: owned by the display, initialised as the factory does, listened to
    by the display, its child component, shown. */
template <typename View, typename Display>
std::unique_ptr<View> vshowViewIn(Display& display, VComponent* model)
{
    auto view = std::make_unique<View>(model);
    view->VsetOwner(&display);
    view->VobjectInitialize();
    view->VaddGUIComponentListener(&display);
    display.addAndMakeVisible(view.get());
    view->VshowInDisplay();
    return view;
}

/** The time of the filter clocks of a test, moved by the test alone. */
class VManualFilterClock;
class VManualTime
{
public:
    /** Moves the time on a millisecond at a time, firing each clock whose delay has run out as it passes. */
    void Vadvance(int32_t milliseconds);
    int32_t VnowMs() const noexcept { return nowMs; }

private:
    friend class VManualFilterClock;
    int32_t nowMs = 0;
    std::vector<VManualFilterClock*> clocks;
};

/** A filter clock on a VManualTime, counting its starts. */
class VManualFilterClock : public VMouseFilterClock
{
public:
    explicit VManualFilterClock(VManualTime& timeToUse) : time(timeToUse) { time.clocks.push_back(this); }
    ~VManualFilterClock() override { std::erase(time.clocks, this); }

    void VstartOneShot(int32_t delayMs, std::function<void()> newCallback) override
    {
        ++starts;
        deadlineMs = time.nowMs + delayMs;
        callback = std::move(newCallback);
        running = true;
    }
    void VstopOneShot() override { running = false; }
    bool VisOneShotRunning() const override { return running; }

    int starts = 0;

private:
    friend class VManualTime;
    void vfireWhenDue()
    {
        if (! running || time.nowMs < deadlineMs)
            return;
        running = false;
        auto toCall = callback;
        toCall();
    }

    VManualTime& time;
    int32_t deadlineMs = 0;
    bool running = false;
    std::function<void()> callback;
};

inline void VManualTime::Vadvance(int32_t milliseconds)
{
    for (int32_t step = 0; step < milliseconds; ++step)
    {
        ++nowMs;
        const auto due = clocks; // a callback may delete its filter, and the clock with it
        for (auto* clock : due)
            if (std::find(clocks.begin(), clocks.end(), clock) != clocks.end())
                clock->vfireWhenDue();
    }
}

/** Mouse events made by hand, as JUCE would deliver them to the component: pressed at `down`, now at `now`
    (both in the component's coordinates). */
inline juce::MouseEvent vmouseEvent(juce::Component& component, juce::Point<float> down, juce::Point<float> now,
                                    juce::ModifierKeys mods, int clicks = 1)
{
    const auto time = juce::Time::getCurrentTime();
    return juce::MouseEvent(juce::Desktop::getInstance().getMainMouseSource(), now, mods,
                            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                            juce::MouseInputSource::defaultTiltY, &component, &component, time, down, time, clicks,
                            down != now);
}

inline juce::MouseEvent vmouseAt(juce::Component& component, juce::Point<float> at, juce::ModifierKeys mods,
                                 int clicks = 1)
{
    return vmouseEvent(component, at, at, mods, clicks);
}

inline const juce::ModifierKeys vleft { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys vright { juce::ModifierKeys::rightButtonModifier };
inline const juce::ModifierKeys vleftWithCtrl { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier };
