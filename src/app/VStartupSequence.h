#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** The console's start-up as a small state machine, apart from the main component so that its transitions can
    be driven without a window: the component's timer ticks it, the modal dialogs' results resume it, and what
    it asks of the world goes through three ports (the dialogs it opens, the services it calls, its timer).
    States: 0 idle, 1 network check, 2 main initialisation, 3 quit. The current view field doubles as the start
    choice while the console starts: 0 network view, 1 Dante view, 2 new project, 3 open a project.
    Owned by the main component; message thread only. */
class VStartupSequence
{
public:
    static constexpr int32_t idle = 0;
    static constexpr int32_t networkCheck = 1;
    static constexpr int32_t mainInitialisation = 2;
    static constexpr int32_t quitStep = 3;

    static constexpr int32_t interfaceDialogId = 1;
    static constexpr int32_t regionDialogId = 2;
    static constexpr int32_t startupMenuId = 3;

    static constexpr int32_t startChoiceNetworkView = 0;
    static constexpr int32_t startChoiceDanteView = 1;
    static constexpr int32_t startChoiceNewProject = 2;
    static constexpr int32_t startChoiceOpenProject = 3;

    static constexpr int32_t networkCheckDelayMs = 50;
    static constexpr int32_t initialisationDelayMs = 100;
    static constexpr int32_t afterStartChoiceDelayMs = 10;
    static constexpr int32_t quitDelayMs = 50;

    /** The MAC text the console's identity gets when the host has exactly one address. */
    static constexpr const char* singleInterfaceMac = "00-00-00-00-00-65";

    /** The dialogs and boxes of the start-up. The modal dialogs return at once; their results come back through
        VdialogResult. The two boxes wait for their answer. */
    class Dialogs
    {
    public:
        virtual ~Dialogs() = default;
        virtual void VshowRegionDialog() = 0;
        virtual void VshowInterfaceDialog(const juce::StringArray& addresses) = 0;
        virtual void VshowStartupMenu() = 0;
        /** Asks whether to start OFFLINE as no interface was found; true for Yes. */
        virtual bool VaskOfflineEditing() = 0;
        /** The notice before the console ends: no interface at all (message 24). */
        virtual void VshowNoInterfaceAbort() = 0;
        /** The notice before the console ends: the interface dialog closed without a valid choice (message 26). */
        virtual void VshowNoInterfaceSelectedAbort() = 0;
    };

    /** What the start-up calls of the rest of the console. */
    class Services
    {
    public:
        virtual ~Services() = default;
        /** The host's IPv4 addresses, neither loopback nor 0.0.0.0. */
        virtual juce::StringArray VlistAddresses() = 0;
        virtual void VsetOffline(bool offline) = 0;
        /** Sets the console identity up with the address and the MAC text, stores both as the last used and
            saves the settings. */
        virtual void VsetupConsoleIdentity(const juce::String& macText, const juce::String& ipText) = 0;
        virtual bool VisDisplayStartup() = 0;
        /** Stores the region chosen in the region dialog and saves the settings. */
        virtual void VstoreChosenRegion() = 0;
        /** Runs the main initialisation, which ends by carrying out the start choice. */
        virtual void VrunMainInitialisation(int32_t startChoice) = 0;
        /** The application's quit request. */
        virtual void VrequestQuit() = 0;
    };

    class Timer
    {
    public:
        virtual ~Timer() = default;
        virtual void VstartTimer(int32_t milliseconds) = 0;
        virtual void VstopTimer() = 0;
    };

    VStartupSequence(Dialogs& dialogs, Services& services, Timer& timer) noexcept;

    /** Construction's last step: the region dialog on a first run (nothing else until its result), otherwise the
        network check in 50 ms. */
    void Vbegin(bool firstRun);
    /** One timer tick: the timer stops, the state is taken (and becomes idle) and acted on. */
    void Vtick();
    /** A start-up dialog's result; ids other than the three of the start-up change nothing. */
    void VdialogResult(int32_t dialogId, int32_t result);
    /** The Exit command's quit step, 50 ms from now. */
    void VscheduleQuit();

    int32_t VgetState() const noexcept { return state; }
    int32_t VgetCurrentView() const noexcept { return currentView; }
    void VsetCurrentView(int32_t view) noexcept { currentView = view; }

    /** What the start-up menu's result makes the start choice; -1 for the result that ends the console. */
    static int32_t VstartChoiceForMenuResult(int32_t result) noexcept;

private:
    void vcheckNetwork();
    void vofferStartupMenuOrInitialise();

    Dialogs& dialogs;
    Services& services;
    Timer& timer;
    int32_t state = idle;
    int32_t currentView = startChoiceNetworkView;

    JUCE_DECLARE_NON_COPYABLE(VStartupSequence)
};
