#pragma once

#include "ui/dialogs/console/VConsoleScreenDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

class VDSP3rdPartyParameterID;
class VDSP3rdPartyTestProcessor;

/** Runs one try of a 3rd-party command against its device and shows it: the bytes sent and, over TCP, the bytes
    that came back, each as its character and its two hex digits with the start, end, checksum and value bytes
    marked, and a status line with the value read back. The test runs on a thread of its own; once a second the
    screen copies what the thread has stored and repaints.

    The screen tests a copy of the identity it is given, which it owns together with the thread: the copy lives
    until the thread has ended, whatever happens to the caller's identity. A start while a test still runs is
    refused with a warning (the running test stays shown). The destructor stops a running thread first.
    Message thread. */
class VConsole3rdPartyTestScreen : public juce::Component, public juce::Timer
{
public:
    static constexpr int32_t contentTop = 10;
    static constexpr int32_t refreshMs = 1000;
    /** A reply of this many bytes or more is not shown and counts as none. */
    static constexpr int32_t largestShownReply = 99;

    VConsole3rdPartyTestScreen();
    ~VConsole3rdPartyTestScreen() override;

    /** Tests a copy of the identity: the read command (read true) or the write command. With a test still
        running, warns with message 158 and changes nothing. A null identity clears the screen. */
    void VstartTest(const VDSP3rdPartyParameterID* identity, bool read);

    /** Copies what the test thread has stored and forms the status line (the timer does it once a second). */
    void VrefreshFromTest();

    bool VisTestRunning() const;
    bool VhasIdentity() const noexcept { return testedIdentity != nullptr; }
    bool VisReadTest() const noexcept { return readTest; }
    /** The copy under test; null before the first start. */
    const VDSP3rdPartyParameterID* VgetTestedIdentity() const noexcept { return testedIdentity.get(); }
    const juce::MemoryBlock& VgetShownSentBytes() const noexcept { return shownSent; }
    const juce::MemoryBlock& VgetShownReceivedBytes() const noexcept { return shownReceived; }
    const juce::String& VgetStatusText() const noexcept { return statusText; }
    juce::Colour VgetStatusColour() const noexcept { return statusColour; }
    /** Label 0 to 2 tell the sent grid, 3 to 5 the reply grid (shown over TCP only). */
    const juce::Label& VgetLabel(int32_t index) const { return labels[static_cast<size_t>(index)]; }
    juce::Label& VgetLabel(int32_t index) { return labels[static_cast<size_t>(index)]; }
    /** The top of the first hex row of the sent grid (reply false) or of the reply grid. */
    int32_t VgetGridHexTop(bool reply) const noexcept;
    /** The top of the status line. */
    int32_t VgetStatusTop() const noexcept { return contentTop + 320 + sentGrowth + receivedGrowth; }

    void timerCallback() override;
    void paint(juce::Graphics& g) override;
    void resized() override;

private:
    /** The texts of a grid, formed when the bytes are copied so that painting only draws. */
    struct GridTexts
    {
        juce::StringArray characters; // "" for a byte outside 0x21 to 0x7e
        juce::StringArray hex;
    };
    /** The pixels a grid of count bytes needs beyond the four rows it has room for. */
    static int32_t vgridGrowth(int32_t count) noexcept;
    /** Takes the room the grids shown need: the widgets below a long grid move down and the screen grows. */
    void vlayOutGrids();
    static void vformGrid(const juce::MemoryBlock& bytes, GridTexts& texts);
    void vpaintGrid(juce::Graphics& g, const juce::MemoryBlock& bytes, const GridTexts& texts, int32_t hexTop,
                    bool reply) const;

    std::unique_ptr<VDSP3rdPartyParameterID> testedIdentity;
    // Declared after the identity it uses, so that it goes first.
    std::unique_ptr<VDSP3rdPartyTestProcessor> testThread;
    bool readTest = false;
    juce::MemoryBlock shownSent;
    juce::MemoryBlock shownReceived;
    GridTexts sentTexts;
    GridTexts receivedTexts;
    int32_t sentGrowth = 0;
    int32_t receivedGrowth = 0;
    juce::String statusText;
    juce::Colour statusColour { juce::Colours::red };
    std::array<juce::Label, 6> labels;
    std::array<int32_t, 6> labelRows {}; // each label's y below the content top, with grids that fit

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsole3rdPartyTestScreen)
};

/** The control testing dialog: the testing screen in a scroll window and Ok, which closes it with 0 (shown with
    dialog id 0: nobody is told). Closing does not stop a test; it ends by itself after its one exchange.

    One instance (getInstance), made on first use and deleted at shutdown (deleteAllDialogs). Message thread. */
class VConsole3rdPartyTestDialog : public VConsoleScreenDialog<VConsole3rdPartyTestScreen>
{
public:
    static VConsole3rdPartyTestDialog& getInstance();
    static void deleteInstance();

    /** Hands the identity and the kind of test to the screen (VConsole3rdPartyTestScreen::VstartTest). */
    void VstartTest(const VDSP3rdPartyParameterID* identity, bool read);
    /** Shows the dialog titled "Test Read Command" or "Test Write Command". */
    void VshowTest(bool read);

    void buttonClicked(juce::Button* button) override;

private:
    VConsole3rdPartyTestDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsole3rdPartyTestDialog)
};
