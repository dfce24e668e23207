#include "core/app/Tenoro.h"

#include "core/app/VClassRegistration.h"
#include "core/lifetime/VSingletonRegistry.h"
#include "core/log/VDebugLog.h"
#include "core/settings/VSystemSettings.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/schematic/VSharedGUIResources.h"

Tenoro::Tenoro()
{
    vregisterAllClasses();
    firstRun = VSystemSettings::getInstance().VinitSettings();
    VDebugLog::getInstance().VstartLogFile();
    VLookAndFeel::VinstallDefault();
    // Before the definition libraries and before any view: views read the shared resources from their first paint.
    vloadSharedGUIResources();
    boxPresenter = std::make_unique<VAlertWindowBoxPresenter>();
    previousBoxPresenter = vsetMessageBoxPresenter(boxPresenter.get());
    setSize(1024, 768);
}

Tenoro::~Tenoro()
{
    vreleaseSharedGUIResources();
    // The dialogs first, in their own order, the setup dialogs before the console's.
    deleteAllDialogs();
    // The engine goes first, in its order: managers, pool, Dante, services, network timer (VShutdownRanks.h).
    VSingletonRegistry::VdeleteAllInstances();
    VSystemSettings::getInstance().VdeleteConsoleDeviceID();
    vsetMessageBoxPresenter(previousBoxPresenter);
    boxPresenter.reset();
    VLookAndFeel::VremoveDefault();
}

bool Tenoro::prepareShutdown()
{
    return true;
}

void Tenoro::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colours::lightgrey);
}

void Tenoro::resized()
{
}

juce::StringArray Tenoro::getMenuBarNames()
{
    return {};
}

juce::PopupMenu Tenoro::getMenuForIndex(int, const juce::String&)
{
    return {};
}

void Tenoro::menuItemSelected(int, int)
{
}

juce::ApplicationCommandTarget* Tenoro::getNextCommandTarget()
{
    return nullptr;
}

void Tenoro::getAllCommands(juce::Array<juce::CommandID>&)
{
}

void Tenoro::getCommandInfo(juce::CommandID, juce::ApplicationCommandInfo&)
{
}

bool Tenoro::perform(const InvocationInfo&)
{
    return false;
}
