#pragma once

#include "VControlFixtureLibrary.h"
#include "VPanelControlTestSupport.h"

#include "devices/VGraphControlDescriptor.h"
#include "panels/VControlGraphComponent.h"

#include <memory>
#include <vector>

// Response graphs over the fixture module: its level parameter (0 to 1000, precision 2, unit "d<B>") stands for
// gains, its wide, many, flat and mode parameters for the other quantities.

constexpr int32_t vgraphID = 112010;

/** A GRAPH_CONTROL child of the fixture module (module id 9 unless told) with its quantities' parameter ids as
    attributes. */
inline juce::String vgraphControl(int32_t graphType, int32_t bands, const juce::String& parameters, int32_t moduleID = 9)
{
    return "<GRAPH_CONTROL GRAPH_TYPE=\"" + juce::String(graphType) + "\" GRAPH_MODULE_ID=\"" + juce::String(moduleID)
           + "\" GRAPH_MODULE_DEF_NAME=\""
           + juce::String(vfixtureModuleName) + "\" " + parameters + " GRAPH_NUM_BAND=\"" + juce::String(bands) + "\"/>";
}

/** The parametric and graphic equalisers' usual quantities: gain on the level parameter, bypass on the mode. */
inline juce::String veqParameters()
{
    return "GRAPH_GAIN_PARAM_ID=\"0\" GRAPH_FREQ_PARAM_ID=\"2\" GRAPH_BAND_PARAM_ID=\"3\" GRAPH_BYPASS_PARAM_ID=\"4\"";
}

/** A graph whose descriptors the test may change in place and whose writes always go out when told to. */
class VTestGraph : public VControlGraphComponent
{
public:
    VGraphControlDescriptor* Vdescriptor(int32_t type) { return VgetGraphControlToChange(type); }
    void VsetAlwaysSendForTest(bool value) { VsetAlwaysSend(value); }
};

/** A graph read from its element: the fixture module's template identity on the device, then the children. */
inline std::unique_ptr<VTestGraph> vreadGraph(const juce::String& children, int64_t device = 0x0A000001,
                                              const juce::String& attributes = {}, bool withTemplate = true)
{
    const auto text = "<COMPONENT DEF_ID=\"112010\" COMP_ID=\"5\"" + attributes + ">"
                      + (withTemplate ? vfixtureControl(vlevelParameter, device) : juce::String()) + children
                      + "</COMPONENT>";
    auto element = vparseDocumentText(text, nullptr);
    if (element == nullptr)
        return nullptr;
    auto graph = std::make_unique<VTestGraph>();
    graph->VobjectInitialize();
    if (! graph->VloadXML(element.get()))
        return nullptr;
    return graph;
}

/** What the graph views were told: the graph types, in order. */
class VRecordingGraphView : public VControlGraphComponentListener
{
public:
    void VgraphValuesChanged(VControlGraphComponent*, int32_t graphType) override { types.push_back(graphType); }
    std::vector<int32_t> types;
};
