#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

/** Tells a response-graph control which filter or equaliser module it shows and which of the module's
    parameters carry each quantity of the graph (gain, frequency, bandwidth, slope, angle, bypass, filter type).
    The graph control keeps one or more and writes each as a GRAPH_CONTROL child of its own element. A parameter
    id of 0xFFFF means none. A plain record; no lock. */
class VGraphControlDescriptor
{
public:
    static constexpr const char* elementName = "GRAPH_CONTROL";
    static constexpr uint16_t noParameter = 0xFFFF;
    /** The graph types 0 to 7 (8, the loudspeaker graph, exists only in the older control form). */
    static constexpr int32_t graphTypeCount = 8;

    /** The quantities of a graph, in the order of the graph parameter table. */
    enum Quantity : int32_t { gain = 0, frequency, bandwidth, slope, angle, bypass, filterType, quantityCount };

    /** Which quantities each graph type 0 to 7 has (parametric, high shelf, low shelf, first- and
        second-order all-pass, high-pass, low-pass, graphic equaliser). */
    static const std::array<std::array<bool, quantityCount>, graphTypeCount> graphParameterTable;

    VGraphControlDescriptor() = default;

    /** Reads the element's attributes; the type the record holds before the call decides what an element of
        another GRAPH_TYPE (the older form) gives. Always true. */
    bool VloadXML(const juce::XmlElement& element);
    bool VwriteXML(juce::OutputStream& stream) const;
    bool VwriteXMLAttribute(juce::OutputStream& stream) const;
    /** Copies every field; nothing for null. */
    void VcopyFrom(const VGraphControlDescriptor* other);

    int32_t graphType = 0;
    uint16_t moduleID = 0;
    juce::String moduleDefinitionName;
    std::array<uint16_t, quantityCount> parameterIDs { noParameter, noParameter, noParameter, noParameter,
                                                       noParameter, noParameter, noParameter };
    uint8_t bandCount = 0;
};
