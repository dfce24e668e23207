#include "ui/schematic/VSignalLoopSearch.h"

#include "model/VConnectivityComponent.h"
#include "model/VIO.h"
#include "model/VLink.h"

#include <unordered_set>

namespace
{
/** Depth first along the output links from the block; the links of the path to the target are prepended as the
    walk comes back. */
bool vfindPath(const VConnectivityComponent& block, const VConnectivityComponent& target,
               std::unordered_set<const VConnectivityComponent*>& visited, juce::Array<VLink*>& path)
{
    if (&block == &target)
        return true;
    if (! visited.insert(&block).second)
        return false;
    for (int32_t index = 0; index < block.VgetNumOutIO(); ++index)
        if (const auto* point = block.VgetOutputPoint(index); point != nullptr && point->VgetDirection() == VIO::output)
            for (auto* link : point->VgetOutputLinks())
                if (const auto* next = link->VgetDestinationComponent();
                    next != nullptr && vfindPath(*next, target, visited, path))
                {
                    path.insert(0, link);
                    return true;
                }
    return false;
}
} // namespace

bool VSignalLoopSearch::VcheckSignalLoop(VConnectivityComponent& source, VConnectivityComponent& destination,
                                         juce::Array<VLink*>& loopLinks)
{
    loopLinks.clearQuick();
    if (destination.VcheckFeedbackLoop(&source, 1, VConnectivityComponent::VnextFeedbackLoopStamp()))
        return true;
    std::unordered_set<const VConnectivityComponent*> visited;
    vfindPath(destination, source, visited, loopLinks);
    return false;
}
