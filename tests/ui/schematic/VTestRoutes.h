#pragma once

#include "model/VLink.h"
#include "ui/schematic/VLinkRoute.h"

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
