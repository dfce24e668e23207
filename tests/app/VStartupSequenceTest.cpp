// The console's start-up as one transition table: what the sequence asks of its dialogs, services and timer,
// from construction (first run or not) through the network check and the three start-up dialogs to the main
// initialisation or the quit request. The fake ports record every request in order; the driver delivers each
// shown dialog's scripted result and lets each started timer run out, as the message loop would.

#include "app/VStartupSequence.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>

namespace
{
class VRecordingPorts : public VStartupSequence::Dialogs,
                        public VStartupSequence::Services,
                        public VStartupSequence::Timer
{
public:
    juce::StringArray addresses;
    bool displayStartup = false;
    bool offlineAnswer = true;

    juce::StringArray log;
    std::optional<int32_t> shownDialog;
    std::optional<int32_t> timerMs;

    void VshowRegionDialog() override { log.add("region dialog"); shownDialog = VStartupSequence::regionDialogId; }
    void VshowInterfaceDialog(const juce::StringArray& list) override
    {
        log.add("interface dialog " + list.joinIntoString(","));
        shownDialog = VStartupSequence::interfaceDialogId;
    }
    void VshowStartupMenu() override { log.add("start-up menu"); shownDialog = VStartupSequence::startupMenuId; }
    bool VaskOfflineEditing() override
    {
        log.add(offlineAnswer ? "OFFLINE? Yes" : "OFFLINE? No");
        return offlineAnswer;
    }
    void VshowNoInterfaceAbort() override { log.add("message 24"); }
    void VshowNoInterfaceSelectedAbort() override { log.add("message 26"); }

    juce::StringArray VlistAddresses() override { return addresses; }
    void VsetOffline(bool offline) override { log.add(offline ? "offline on" : "offline off"); }
    void VsetupConsoleIdentity(const juce::String& mac, const juce::String& ip) override
    {
        log.add("identity " + ip + " [" + mac + "]");
    }
    bool VisDisplayStartup() override { return displayStartup; }
    void VstoreChosenRegion() override { log.add("region stored"); }
    void VrunMainInitialisation(int32_t startChoice) override { log.add("main initialisation, choice " + juce::String(startChoice)); }
    void VrequestQuit() override { log.add("quit"); }

    void VstartTimer(int32_t ms) override { log.add("timer " + juce::String(ms)); timerMs = ms; }
    void VstopTimer() override { timerMs.reset(); }
};

struct VStartupCase
{
    const char* name;
    bool firstRun;
    juce::StringArray addresses;
    bool displayStartup;
    bool offlineAnswer;
    std::vector<int32_t> dialogResults; // delivered to the dialogs in the order they are shown
    std::vector<const char*> expected;
};

juce::StringArray vrun(const VStartupCase& row, int32_t& finalState)
{
    VRecordingPorts ports;
    ports.addresses = row.addresses;
    ports.displayStartup = row.displayStartup;
    ports.offlineAnswer = row.offlineAnswer;
    VStartupSequence sequence(ports, ports, ports);
    std::deque<int32_t> results(row.dialogResults.begin(), row.dialogResults.end());

    sequence.Vbegin(row.firstRun);
    for (int step = 0; step < 20; ++step)
    {
        if (ports.shownDialog)
        {
            const int32_t id = *ports.shownDialog;
            ports.shownDialog.reset();
            if (results.empty())
            {
                ports.log.add("left waiting");
                break;
            }
            sequence.VdialogResult(id, results.front());
            results.pop_front();
        }
        else if (ports.timerMs)
            sequence.Vtick();
        else
            break;
    }
    finalState = sequence.VgetState();
    return ports.log;
}

const juce::StringArray one { "10.0.0.5" };
const juce::StringArray three { "10.0.0.5", "192.168.7.20", "172.16.1.9" };
} // namespace

TEST(VStartupSequence, TransitionTable)
{
    const std::vector<VStartupCase> table {
        { "no address, Yes, menu off: OFFLINE and straight on", false, {}, false, true, {},
          { "timer 50", "offline off", "offline on", "OFFLINE? Yes", "timer 100", "main initialisation, choice 0" } },
        { "no address, No: message 24, then quit", false, {}, false, false, {},
          { "timer 50", "offline off", "offline on", "OFFLINE? No", "message 24", "quit" } },
        { "no address, Yes, menu on: the menu follows", false, {}, true, true, { 1 },
          { "timer 50", "offline off", "offline on", "OFFLINE? Yes", "start-up menu", "timer 10",
            "main initialisation, choice 2" } },
        { "one address: its identity with the fixed MAC, no dialog", false, one, false, true, {},
          { "timer 50", "offline off", "identity 10.0.0.5 [00-00-00-00-00-65]", "timer 100",
            "main initialisation, choice 0" } },
        { "three addresses, the second chosen: empty MAC", false, three, false, true, { 2 },
          { "timer 50", "offline off", "interface dialog 10.0.0.5,192.168.7.20,172.16.1.9",
            "identity 192.168.7.20 []", "timer 100", "main initialisation, choice 0" } },
        { "three addresses, closed without a choice (0): message 26, quit", false, three, false, true, { 0 },
          { "timer 50", "offline off", "interface dialog 10.0.0.5,192.168.7.20,172.16.1.9", "message 26", "quit" } },
        { "three addresses, result 4 past the list: message 26, quit", false, three, false, true, { 4 },
          { "timer 50", "offline off", "interface dialog 10.0.0.5,192.168.7.20,172.16.1.9", "message 26", "quit" } },
        { "three addresses, menu on: the menu after the choice", false, three, true, true, { 3, 4 },
          { "timer 50", "offline off", "interface dialog 10.0.0.5,192.168.7.20,172.16.1.9",
            "identity 172.16.1.9 []", "start-up menu", "timer 10", "main initialisation, choice 1" } },
        { "menu result -1 (Exit): quit, no initialisation", false, one, true, true, { -1 },
          { "timer 50", "offline off", "identity 10.0.0.5 [00-00-00-00-00-65]", "start-up menu", "quit" } },
        { "menu result 0 (closed): network view", false, one, true, true, { 0 },
          { "timer 50", "offline off", "identity 10.0.0.5 [00-00-00-00-00-65]", "start-up menu", "timer 10",
            "main initialisation, choice 0" } },
        { "menu result 1: new project", false, one, true, true, { 1 },
          { "timer 50", "offline off", "identity 10.0.0.5 [00-00-00-00-00-65]", "start-up menu", "timer 10",
            "main initialisation, choice 2" } },
        { "menu result 2: open a project", false, one, true, true, { 2 },
          { "timer 50", "offline off", "identity 10.0.0.5 [00-00-00-00-00-65]", "start-up menu", "timer 10",
            "main initialisation, choice 3" } },
        { "menu result 3: network view", false, one, true, true, { 3 },
          { "timer 50", "offline off", "identity 10.0.0.5 [00-00-00-00-00-65]", "start-up menu", "timer 10",
            "main initialisation, choice 0" } },
        { "menu result 4: Dante view", false, one, true, true, { 4 },
          { "timer 50", "offline off", "identity 10.0.0.5 [00-00-00-00-00-65]", "start-up menu", "timer 10",
            "main initialisation, choice 1" } },
        { "first run: the region dialog alone, nothing else until its result", true, one, false, true, {},
          { "region dialog", "left waiting" } },
        { "first run: the region stored, then the network check", true, one, false, true, { 3 },
          { "region dialog", "region stored", "timer 50", "offline off", "identity 10.0.0.5 [00-00-00-00-00-65]",
            "timer 100", "main initialisation, choice 0" } },
        { "first run, window closed (0): the region still stored, the start goes on", true, {}, true, true, { 0, 4 },
          { "region dialog", "region stored", "timer 50", "offline off", "offline on", "OFFLINE? Yes",
            "start-up menu", "timer 10", "main initialisation, choice 1" } },
    };
    for (const auto& row : table)
    {
        int32_t finalState = -1;
        const auto log = vrun(row, finalState);
        juce::StringArray expected;
        for (const auto* entry : row.expected)
            expected.add(entry);
        EXPECT_EQ(log.joinIntoString(" | "), expected.joinIntoString(" | ")) << row.name;
        EXPECT_EQ(finalState, VStartupSequence::idle) << row.name;
    }
}

TEST(VStartupSequence, OnlyTheStartupDialogsAndTheirStateMove)
{
    VRecordingPorts ports;
    ports.addresses = one;
    VStartupSequence sequence(ports, ports, ports);
    // Results of other dialogs (preferences, presets, ...) and an idle tick change nothing.
    for (const int32_t id : { 0, 4, 5, 10, 99 })
        sequence.VdialogResult(id, 1);
    sequence.Vtick();
    EXPECT_TRUE(ports.log.isEmpty()) << ports.log.joinIntoString(" | ");
    EXPECT_EQ(sequence.VgetState(), VStartupSequence::idle);

    // The Exit command's step: 50 ms, then the quit request, once.
    sequence.VscheduleQuit();
    EXPECT_EQ(sequence.VgetState(), VStartupSequence::quitStep);
    sequence.Vtick();
    sequence.Vtick();
    EXPECT_EQ(ports.log.joinIntoString(" | "), "timer 50 | quit");
}
