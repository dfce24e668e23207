#include "ui/dialogs/console/VConsole3rdPartyTestDialog.h"

#include "boxes/VMessageBoxes.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "proxy/VDSP3rdPartyTestProcessor.h"
#include "ui/dialogs/console/VConsole3rdPartyBytePreview.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VScaledFonts.h"

namespace
{
constexpr int32_t vcaptionTextID = 481;     // "Control Testing"
constexpr int32_t vwriteTitleTextID = 482;  // "Test Write Command"
constexpr int32_t vreadTitleTextID = 483;   // "Test Read Command"
constexpr int32_t vasciiTextID = 461;       // "ASCII String"
constexpr int32_t vhexTextID = 478;         // "Hex"
constexpr int32_t vsentTextID = 485;        // "Message being sent out to device"
constexpr int32_t vreceivedTextID = 486;    // "Message read back from device"

constexpr int32_t vnoReplyID = 148;         // "No reply message detected yet ... "
constexpr int32_t vvalueReadID = 149;       // "Read back data value is : "
constexpr int32_t vbadReplyID = 150;        // "Error: Cannot interpret reply value!"
constexpr int32_t vreplyReceivedID = 151;   // "Reply received"
constexpr int32_t vstillRunningID = 158;    // "Previous network test running. Please wait a while before retry!"

constexpr int32_t vsentHexRow = 59;
constexpr int32_t vreceivedHexRow = 209;

VSingletonHolder<VConsole3rdPartyTestDialog>& vholder()
{
    static VSingletonHolder<VConsole3rdPartyTestDialog> holder("VConsole3rdPartyTestDialog",
                                                               VShutdownRank::consoleDialogs);
    return holder;
}

bool vshowsReply(const VDSP3rdPartyParameterID* identity)
{
    return identity != nullptr && identity->VgetTransport() == VDSP3rdPartyParameterID::tcp;
}

int32_t vsizeOf(const juce::MemoryBlock& block)
{
    return static_cast<int32_t>(block.getSize());
}
} // namespace

VConsole3rdPartyTestScreen::VConsole3rdPartyTestScreen()
{
    const struct
    {
        int32_t textID;
        juce::Justification justification;
        int32_t y;
        int32_t width;
    } rows[] = {
        { vsentTextID, juce::Justification::centredLeft, 25, 200 },
        { vasciiTextID, juce::Justification::centredRight, 45, 100 },
        { vhexTextID, juce::Justification::centredRight, 59, 100 },
        { vreceivedTextID, juce::Justification::centredLeft, 175, 200 },
        { vasciiTextID, juce::Justification::centredRight, 195, 100 },
        { vhexTextID, juce::Justification::centredRight, 209, 100 },
    };
    for (size_t index = 0; index < labels.size(); ++index)
    {
        auto& label = labels[index];
        label.setText(vgetText(rows[index].textID), juce::dontSendNotification);
        label.setJustificationType(rows[index].justification);
        // The character and hex rows are 14 pixels apart: their captions keep to that height at any font size (a
        // Chinese caption at the cells' size would run into the next row's), placed on their rows by resized.
        const bool rowCaption = rows[index].width == 100;
        vsetScaledFont(label, 15.0f, juce::Font::plain, rowCaption ? 14.0f : 0.0f);
        label.setColour(juce::Label::textColourId, VConsoleDialogColours::fieldCaption);
        label.setBorderSize({});
        label.setBounds(70, contentTop + rows[index].y, rows[index].width, 20);
        labelRows[index] = rows[index].y;
        addChildComponent(label);
    }
    for (size_t index = 0; index < 3; ++index)
        labels[index].setVisible(true);
    setSize(680, 350);
}

VConsole3rdPartyTestScreen::~VConsole3rdPartyTestScreen()
{
    stopTimer();
    // The thread writes into the copy under test: it ends (or is stopped) before the copy goes.
    testThread.reset();
    testedIdentity.reset();
}

bool VConsole3rdPartyTestScreen::VisTestRunning() const
{
    return testThread != nullptr && testThread->isThreadRunning();
}

void VConsole3rdPartyTestScreen::VstartTest(const VDSP3rdPartyParameterID* identity, bool read)
{
    stopTimer();
    vlayOutGrids();
    if (VisTestRunning())
    {
        vshowWarningBox(vgetMessage(vstillRunningID));
        startTimer(refreshMs);
        return;
    }
    testThread.reset();
    readTest = read;
    if (identity == nullptr)
    {
        testedIdentity.reset();
        for (size_t index = 3; index < labels.size(); ++index)
            labels[index].setVisible(false);
        VrefreshFromTest();
        return;
    }
    testedIdentity = std::make_unique<VDSP3rdPartyParameterID>();
    testedIdentity->VcopyFrom(*identity);
    testedIdentity->VclearTestBuffers();
    for (size_t index = 3; index < labels.size(); ++index)
        labels[index].setVisible(vshowsReply(testedIdentity.get()));
    testThread = std::make_unique<VDSP3rdPartyTestProcessor>(read ? VDSP3rdPartyTestProcessor::readTest
                                                                  : VDSP3rdPartyTestProcessor::writeTest,
                                                             testedIdentity.get());
    testThread->startThread();
    VrefreshFromTest();
    startTimer(refreshMs);
}

void VConsole3rdPartyTestScreen::VrefreshFromTest()
{
    if (testedIdentity == nullptr)
    {
        shownSent.reset();
        shownReceived.reset();
        statusText.clear();
        vlayOutGrids();
        repaint();
        return;
    }
    shownSent = testedIdentity->VgetLastSentBytes();
    shownReceived = testedIdentity->VgetLastReceivedBytes();
    vformGrid(shownSent, sentTexts);
    vformGrid(shownReceived, receivedTexts);
    const int32_t received = vsizeOf(shownReceived);
    const bool replyShown = received >= 1 && received <= largestShownReply;
    statusColour = juce::Colours::red;
    if (! replyShown)
        statusText = vgetMessage(vnoReplyID);
    else if (! readTest)
        statusText = vgetMessage(vreplyReceivedID);
    else
    {
        int32_t value = 0;
        if (testedIdentity->VcheckReplyAndGetValue(shownReceived.getData(), shownReceived.getSize(), value))
        {
            statusText = vgetMessage(vvalueReadID) + testedIdentity->VgetDSPValueText(value)
                         + testedIdentity->VgetDSPUnit();
            statusColour = juce::Colours::black;
        }
        else
        {
            statusText = vgetMessage(vbadReplyID);
        }
    }
    vlayOutGrids();
    repaint();
}

int32_t VConsole3rdPartyTestScreen::vgridGrowth(int32_t count) noexcept
{
    return vget3rdPartyGridGrowth(count, 4);
}

int32_t VConsole3rdPartyTestScreen::VgetGridHexTop(bool reply) const noexcept
{
    return reply ? contentTop + vreceivedHexRow + sentGrowth : contentTop + vsentHexRow;
}

void VConsole3rdPartyTestScreen::vlayOutGrids()
{
    const int32_t received = vsizeOf(shownReceived);
    const bool replyShown = vshowsReply(testedIdentity.get()) && received >= 1 && received <= largestShownReply;
    const int32_t sent = testedIdentity != nullptr ? vgridGrowth(vsizeOf(shownSent)) : 0;
    const int32_t reply = replyShown ? vgridGrowth(received) : 0;
    const bool moved = sent != sentGrowth || reply != receivedGrowth;
    sentGrowth = sent;
    receivedGrowth = reply;
    const int32_t height = contentTop + 375 + sentGrowth + receivedGrowth;
    if (height != getHeight())
        setSize(getWidth(), height);
    else if (moved)
        resized();
}

void VConsole3rdPartyTestScreen::timerCallback()
{
    startTimer(refreshMs);
    VrefreshFromTest();
}

void VConsole3rdPartyTestScreen::vformGrid(const juce::MemoryBlock& bytes, GridTexts& texts)
{
    texts.characters.clearQuick();
    texts.hex.clearQuick();
    const auto* data = static_cast<const uint8_t*>(bytes.getData());
    for (size_t index = 0; index < bytes.getSize(); ++index)
    {
        const auto byte = data[index];
        texts.characters.add(byte >= 0x21 && byte <= 0x7E ? juce::String::charToString(static_cast<juce::juce_wchar>(byte))
                                                           : juce::String());
        texts.hex.add(vget3rdPartyHexText(byte));
    }
}

void VConsole3rdPartyTestScreen::vpaintGrid(juce::Graphics& g, const juce::MemoryBlock& bytes, const GridTexts& texts,
                                            int32_t hexTop, bool reply) const
{
    const auto marks = vget3rdPartyCommandMarks(*testedIdentity, reply, true);
    const int32_t count = juce::jmin(vsizeOf(bytes), texts.hex.size());
    for (int32_t index = 0; index < count; ++index)
    {
        const auto hexCell = vget3rdPartyTestHexCell(index, hexTop);
        const auto mark = vget3rdPartyByteMark(marks, index, count);
        if (mark != V3rdPartyByteMark::none)
        {
            g.setColour(vget3rdPartyMarkColour(mark));
            g.fillRect(hexCell);
        }
        g.setColour(juce::Colours::red);
        g.drawText(texts.characters[index], hexCell.translated(0, -v3rdPartyCellHeight), juce::Justification::centred,
                   false);
        g.setColour(juce::Colours::black);
        g.drawText(texts.hex[index], hexCell, juce::Justification::centred, false);
    }
}

void VConsole3rdPartyTestScreen::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::background);
    const int32_t top = contentTop;
    g.setColour(VConsoleDialogColours::frame);
    g.drawRoundedRectangle(juce::Rectangle<float>(50.0f, static_cast<float>(top), static_cast<float>(getWidth() - 100),
                                                  static_cast<float>(355 + sentGrowth + receivedGrowth)),
                           5.0f, 1.0f);
    vdrawSectionHeading(g, vgetText(vcaptionTextID), { 55, top + 2, 200, 15 }, VConsoleDialogColours::background);
    if (testedIdentity == nullptr)
        return;
    g.setFont(vget3rdPartyCellFont(VFontHeight15()));
    vpaintGrid(g, shownSent, sentTexts, VgetGridHexTop(false), false);
    if (! vshowsReply(testedIdentity.get()))
        return;
    const int32_t received = vsizeOf(shownReceived);
    if (received >= 1 && received <= largestShownReply)
        vpaintGrid(g, shownReceived, receivedTexts, VgetGridHexTop(true), true);
    g.setColour(statusColour);
    g.setFont(juce::Font(VFontHeight15()));
    g.drawText(statusText, 70, VgetStatusTop(), juce::jmax(300, getWidth() - 140), 20, juce::Justification::centredLeft);
}

void VConsole3rdPartyTestScreen::resized()
{
    for (const bool reply : { false, true })
    {
        const size_t first = reply ? 3 : 0;
        // The caption over a grid may take the frame's width; the reply's stands below however many rows the sent
        // grid takes.
        labels[first].setBounds(70, contentTop + labelRows[first] + (reply ? sentGrowth : 0),
                                juce::jmax(200, getWidth() - 140), 20);
        // Each row caption on its row of cells (the characters' a cell above the first hex row), as the cells' texts
        // are, up to 5 px before the cells at x 180.
        const int32_t hexTop = VgetGridHexTop(reply);
        labels[first + 1].setBounds(70, hexTop - v3rdPartyCellHeight, 105, v3rdPartyCellHeight);
        labels[first + 2].setBounds(70, hexTop, 105, v3rdPartyCellHeight);
    }
}

// --- the dialog ----------------------------------------------------------------------------------------------------

VConsole3rdPartyTestDialog& VConsole3rdPartyTestDialog::getInstance()
{
    return vholder().VgetOrCreate(
        [] { return std::unique_ptr<VConsole3rdPartyTestDialog>(new VConsole3rdPartyTestDialog()); });
}

void VConsole3rdPartyTestDialog::deleteInstance() { vholder().VdeleteInstance(); }

VConsole3rdPartyTestDialog::VConsole3rdPartyTestDialog() : VConsoleScreenDialog(700, 1)
{
    const auto* row = vfindConsoleDialog("VConsole3rdPartyTestDialog");
    setSize(row != nullptr ? row->width : 700, row != nullptr ? row->height : 430);
}

void VConsole3rdPartyTestDialog::VstartTest(const VDSP3rdPartyParameterID* identity, bool read)
{
    screen->VstartTest(identity, read);
}

void VConsole3rdPartyTestDialog::VshowTest(bool read)
{
    VshowModal(vgetText(read ? vreadTitleTextID : vwriteTitleTextID), true, false, 0);
}

void VConsole3rdPartyTestDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
        VdeliverResult(0);
}

