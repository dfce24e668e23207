#pragma once

#include "model/VLink.h"
#include "ui/schematic/VLinkRoute.h"

#include <algorithm>
#include <initializer_list>

/** A route as a saved link holds it: kind, ends and corners, read through the link as a loaded wire reads it. */
inline VLinkRoute vtestRoute(int32_t kind, juce::Point<int32_t> source, juce::Point<int32_t> destination,
                             std::initializer_list<juce::Point<int32_t>> corners)
{
    VLink link;
    link.VsetStart(source);
    link.VsetEnd(destination);
    link.VsetRouteKind(kind);
    int32_t index = 0;
    for (const auto& corner : corners)
        link.VsetRoutePoint(index++, corner);
    link.VsetRouteEdited(corners.size() != 0);
    VLinkRoute route;
    route.VreadFromLink(link);
    return route;
}

/** "200, 140 > 230, 140 > 230, 170 > 400, 170 T2": the polyline and the kind. */
inline juce::String vdescribeRoute(const VLinkRoute& route)
{
    juce::StringArray texts;
    for (const auto& point : route.VgetPolyline())
        texts.add(point.toString());
    return texts.joinIntoString(" > ") + " T" + juce::String(route.VgetKind());
}

/** Whether the run from one point to the next (horizontal or vertical) lies inside or along the edge of the block. */
inline bool vrunMeetsBlock(juce::Point<int32_t> from, juce::Point<int32_t> to, const juce::Rectangle<int32_t>& block)
{
    return std::max(from.x, to.x) >= block.getX() && std::min(from.x, to.x) <= block.getRight()
           && std::max(from.y, to.y) >= block.getY() && std::min(from.y, to.y) <= block.getBottom();
}

/** What is wrong with a wire's route among blocks, empty when nothing: a segment inside or along the edge of one
    of the foreign blocks, a run between the stubs at the pins that does so with one of the own blocks, a run
    neither horizontal nor vertical, or an end that is not left and entered horizontally. */
inline juce::String vrouteFaults(const VLinkRoute& route, VLinkRoute::Blocks foreignBlocks,
                                 VLinkRoute::Blocks ownBlocks = {})
{
    juce::StringArray faults;
    const auto points = route.VgetPolyline();
    for (int32_t index = 1; index < points.size(); ++index)
    {
        const auto from = points.getReference(index - 1);
        const auto to = points.getReference(index);
        const bool horizontalRun = (index - 1) % 2 == 0;
        if (horizontalRun ? from.y != to.y : from.x != to.x)
            faults.add("run " + from.toString() + " > " + to.toString() + " is not "
                       + (horizontalRun ? "horizontal" : "vertical"));
        for (const auto& block : foreignBlocks)
            if (vrunMeetsBlock(from, to, block))
                faults.add("run " + from.toString() + " > " + to.toString() + " meets the block "
                           + block.toString());
        if (index > 1 && index < points.size() - 1)
            for (const auto& block : ownBlocks)
                if (vrunMeetsBlock(from, to, block))
                    faults.add("run " + from.toString() + " > " + to.toString() + " runs along its own block "
                               + block.toString());
    }
    return faults.joinIntoString("; ");
}
