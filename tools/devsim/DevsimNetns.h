#pragma once

#include <string>

namespace devsim
{
/** Moves the calling thread into a named network namespace (/run/netns/NAME) for its lifetime, so that the
    sockets opened in between belong to it; an empty name stays where the thread is. The thread's own namespace
    is restored by the destructor. */
class ScopedNetns
{
public:
    explicit ScopedNetns(const std::string& name);
    ~ScopedNetns();
    ScopedNetns(const ScopedNetns&) = delete;
    ScopedNetns& operator=(const ScopedNetns&) = delete;

    bool entered() const { return inside; }

private:
    int previous = -1;
    bool inside = true;
};
} // namespace devsim
