#include "app/VStartupSequence.h"

VStartupSequence::VStartupSequence(Dialogs& startupDialogs, Services& startupServices, Timer& startupTimer) noexcept
    : dialogs(startupDialogs), services(startupServices), timer(startupTimer)
{
}

void VStartupSequence::Vbegin(bool firstRun)
{
    if (firstRun)
    {
        // Nothing else starts until the region is chosen: its result starts the timer.
        dialogs.VshowRegionDialog();
        return;
    }
    currentView = startChoiceNetworkView;
    state = networkCheck;
    timer.VstartTimer(networkCheckDelayMs);
}

void VStartupSequence::Vtick()
{
    timer.VstopTimer();
    const int32_t taken = state;
    state = idle;
    switch (taken)
    {
        case networkCheck: vcheckNetwork(); break;
        case mainInitialisation: services.VrunMainInitialisation(currentView); break;
        case quitStep: services.VrequestQuit(); break;
        default: break;
    }
}

void VStartupSequence::vcheckNetwork()
{
    const auto addresses = services.VlistAddresses();
    services.VsetOffline(false);
    if (addresses.isEmpty())
    {
        services.VsetOffline(true);
        if (!dialogs.VaskOfflineEditing())
        {
            dialogs.VshowNoInterfaceAbort();
            services.VrequestQuit();
            return;
        }
    }
    else if (addresses.size() > 1)
    {
        dialogs.VshowInterfaceDialog(addresses);
        return;
    }
    else
    {
        services.VsetupConsoleIdentity(singleInterfaceMac, addresses[0]);
    }
    vofferStartupMenuOrInitialise();
}

void VStartupSequence::vofferStartupMenuOrInitialise()
{
    if (services.VisDisplayStartup())
    {
        dialogs.VshowStartupMenu();
        return;
    }
    state = mainInitialisation;
    timer.VstartTimer(initialisationDelayMs);
}

int32_t VStartupSequence::VstartChoiceForMenuResult(int32_t result) noexcept
{
    switch (result)
    {
        case -1: return -1;
        case 1: return startChoiceNewProject;
        case 2: return startChoiceOpenProject;
        case 4: return startChoiceDanteView;
        default: return startChoiceNetworkView; // 3, and 0 for the window closed without a choice
    }
}

void VStartupSequence::VdialogResult(int32_t dialogId, int32_t result)
{
    switch (dialogId)
    {
        case interfaceDialogId:
        {
            // Listed again: the chosen entry counts in the list as it is now.
            const auto addresses = services.VlistAddresses();
            if (result < 1 || result > addresses.size())
            {
                dialogs.VshowNoInterfaceSelectedAbort();
                services.VrequestQuit();
                return;
            }
            services.VsetupConsoleIdentity({}, addresses[result - 1]);
            vofferStartupMenuOrInitialise();
            return;
        }
        case startupMenuId:
        {
            const int32_t choice = VstartChoiceForMenuResult(result);
            if (choice < 0)
            {
                services.VrequestQuit();
                return;
            }
            currentView = choice;
            state = mainInitialisation;
            timer.VstartTimer(afterStartChoiceDelayMs);
            return;
        }
        case regionDialogId:
            services.VstoreChosenRegion();
            currentView = startChoiceNetworkView;
            state = networkCheck;
            timer.VstartTimer(networkCheckDelayMs);
            return;
        default: return;
    }
}

void VStartupSequence::VscheduleQuit()
{
    state = quitStep;
    timer.VstartTimer(quitDelayMs);
}
