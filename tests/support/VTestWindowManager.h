#pragma once

#include "support/VTestDisplay.h"

#include <juce_core/juce_core.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

/** A window manager (openbox) on the test display while the object lives, so that focus, placement and the
    close request are the window manager's, as on a desktop. Nothing is started when openbox is not installed. */
class VScopedTestWindowManager
{
public:
    VScopedTestWindowManager()
    {
        char program[] = "openbox";
        char option[] = "--sm-disable";
        char* arguments[] = { program, option, nullptr };
        if (! juce::File("/usr/bin/openbox").existsAsFile()
            || posix_spawnp(&pid, "openbox", nullptr, nullptr, arguments, environ) != 0)
            pid = -1;
        // The manager takes the root window before the first window maps.
        const char* display = std::getenv("DISPLAY");
        if (pid > 0 && ! vwaitForWindowManager(display != nullptr ? display : "", pid))
            ADD_FAILURE() << "the window manager did not take the display";
    }
    ~VScopedTestWindowManager()
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The manager leaves its marks on the root window: they go, so that the next manager on this display is
        // seen ready only once it has set them itself.
        for (const char* mark : { "_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST", "_NET_WORKAREA" })
        {
            juce::ChildProcess xprop;
            if (xprop.start(juce::StringArray { "xprop", "-root", "-remove", mark }))
                xprop.waitForProcessToFinish(10000);
        }
    }

private:
    pid_t pid = -1;

    JUCE_DECLARE_NON_COPYABLE(VScopedTestWindowManager)
};
