#include "ui/dialogs/setup/VConsoleBaseTableScreen.h"

bool VConsoleBaseTableScreen::VcellTextEdited(int, int, const juce::String&) { return false; }

bool VConsoleBaseTableScreen::VcellButtonClicked(int, int, int) { return false; }
