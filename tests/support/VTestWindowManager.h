#pragma once

#include <juce_core/juce_core.h>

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
        juce::Thread::sleep(600); // the manager takes the root window before the first window maps
    }
    ~VScopedTestWindowManager()
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }

private:
    pid_t pid = -1;

    JUCE_DECLARE_NON_COPYABLE(VScopedTestWindowManager)
};
