#include "support/VTestDisplay.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
juce::File socketOf(int displayNumber)
{
    return juce::File("/tmp/.X11-unix/X" + juce::String(displayNumber));
}

/** Starts the program with its output discarded. It is ended with the thread that started it, however that
    ends: a test program killed at its time-out leaves no server behind. */
int spawn(const juce::StringArray& command)
{
    std::vector<std::string> arguments;
    for (auto& argument : command)
        arguments.push_back(argument.toStdString());
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
    {
        // Only calls that are safe between fork and exec.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != parent)
            _exit(127);
        const int nowhere = open("/dev/null", O_WRONLY);
        if (nowhere >= 0)
        {
            dup2(nowhere, 1);
            dup2(nowhere, 2);
        }
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return pid > 0 ? static_cast<int>(pid) : -1;
}

bool isRunning(int pid)
{
    return pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0;
}

/** Whether the display's lock names this server: Xvfb takes the lock first and writes its process id into it,
    and a server that finds the lock held gives up. A socket alone may be another server's that won the number. */
bool holdsLock(int displayNumber, int pid)
{
    const juce::File lock("/tmp/.X" + juce::String(displayNumber) + "-lock");
    return lock.existsAsFile() && lock.loadFileAsString().trim().getIntValue() == pid;
}

/** Asks the process to end so that Xvfb removes its lock and socket; kills it when it does not. */
void stop(int pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    if (!vwaitUntil([pid] { return waitpid(pid, nullptr, WNOHANG) != 0; }, 3000))
    {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}
} // namespace

VTestDisplay::VTestDisplay(bool withWindowManager, int width, int height)
{
    if (!isAvailable())
        return;

    // Display numbers from a range of our own, offset by the process id so that parallel tests rarely try the
    // same one; a number whose lock or socket exists is taken by someone else. Two programs may still try one
    // number at once: the server that loses the race for its lock exits, and the display is ours only once its
    // lock holds our server's id and its socket is there (the winner's socket would do for the loser too).
    const int first = static_cast<int>(getpid() % 400);
    for (int attempt = 0; attempt < 50 && !valid; ++attempt)
    {
        const int number = 100 + (first + attempt * 7) % 400;
        if (socketOf(number).exists() || juce::File("/tmp/.X" + juce::String(number) + "-lock").exists())
            continue;
        // No key repeat: a key held down for as long as a loaded machine takes to send its release must not type
        // twice.
        const int pid = spawn({ "Xvfb", ":" + juce::String(number), "-screen", "0",
                                juce::String(width) + "x" + juce::String(height) + "x24", "-nolisten", "tcp", "-r" });
        if (pid < 0)
            continue;
        const auto ours = [&] { return holdsLock(number, pid) && socketOf(number).exists(); };
        if (vwaitUntil([&] { return ours() || !isRunning(pid); }, 5000) && isRunning(pid) && ours())
        {
            name = ":" + juce::String(number);
            serverPid = pid;
            valid = true;
        }
        else
        {
            stop(pid);
        }
    }

    if (valid && withWindowManager)
    {
        // The window manager takes the root window before clients map theirs. One that ends at once (seen on a
        // loaded machine, with many displays starting side by side) is started again.
        valid = false;
        for (int attempt = 0; attempt < 3 && !valid; ++attempt)
        {
            stop(windowManagerPid);
            windowManagerPid = spawn({ "env", "DISPLAY=" + name, "openbox", "--sm-disable" });
            valid = vwaitForWindowManager(name, windowManagerPid);
        }
        if (!valid)
            std::cerr << "VTestDisplay: the window manager did not start on " << name << "\n";
    }
    else if (!valid)
    {
        std::cerr << "VTestDisplay: no Xvfb server could be started\n";
    }
}

VTestDisplay::~VTestDisplay()
{
    stop(windowManagerPid);
    stop(serverPid);
}

bool VTestDisplay::isAvailable()
{
    return juce::File("/usr/bin/Xvfb").existsAsFile() && juce::File("/usr/bin/openbox").existsAsFile();
}

bool vwaitForWindowManager(const juce::String& displayName, int pid)
{
    // A manager that follows the desktop conventions names its check window on the root when it takes the root
    // window, and lists its clients and the work area once it has set up the screen; from then on it frames
    // every window that maps (a window mapped between the two was left unmapped).
    const auto ready = [&] {
        juce::ChildProcess xprop;
        if (! xprop.start(juce::StringArray { "xprop", "-display", displayName, "-root", "_NET_SUPPORTING_WM_CHECK",
                                              "_NET_CLIENT_LIST", "_NET_WORKAREA" }))
            return false;
        // A property that is set shows its type: "_NET_WORKAREA(CARDINAL) = ...".
        const auto lines = juce::StringArray::fromLines(xprop.readAllProcessOutput().trim());
        return lines.size() == 3 && std::all_of(lines.begin(), lines.end(), [](const auto& line) {
                   return line.upToFirstOccurrenceOf(":", false, false).contains("(");
               });
    };
    return vwaitUntil([&] { return ! isRunning(pid) || ready(); }, 10000) && isRunning(pid);
}
