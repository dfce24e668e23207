#include "app/TenoroApplication.h"

// The program entry: hands JUCE the creator of the one application object and runs its main loop.
START_JUCE_APPLICATION(TenoroApplication)
