#include "DevsimNetns.h"

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace devsim
{
ScopedNetns::ScopedNetns(const std::string& name)
{
    if (name.empty())
        return;
    previous = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int target = ::open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
    inside = previous >= 0 && target >= 0 && setns(target, CLONE_NEWNET) == 0;
    if (target >= 0)
        ::close(target);
}

ScopedNetns::~ScopedNetns()
{
    if (previous < 0)
        return;
    if (inside)
        setns(previous, CLONE_NEWNET);
    ::close(previous);
}
} // namespace devsim
