#pragma once

#include "model/VLink.h"

/** A wire of a DSP schematic: a link from a module's output pin to another module's input pin. VDSPLink itself
    (type 90001) is the generic wire and writes no element name; the local kinds are written as LA_LNK, LL_LNK
    and LC_LNK (types 290000, 290001, 290006). The compiler turns each wire into an edge of the schematic's
    signal graph.

    Created by the object factory with its source point as owner; owned by that point. Message thread only. */
class VDSPLink : public VLink
{
public:
    /** The generic wire. */
    VDSPLink();
    ~VDSPLink() override;

    /** For a kind: a line break, "<" and its element name, the attributes and "/>"; the generic wire writes the
        attributes and ">" alone. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

protected:
    explicit VDSPLink(const char* elementName);

private:
    const char* elementName = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSPLink)
};

/** The audio wire (LA_LNK, 290000). */
class VDSPLocalAudioLink final : public VDSPLink
{
public:
    VDSPLocalAudioLink() : VDSPLink("LA_LNK") {}
};

/** The logic wire (LL_LNK, 290001). */
class VDSPLocalLogicLink final : public VDSPLink
{
public:
    VDSPLocalLogicLink() : VDSPLink("LL_LNK") {}
};

/** The control wire (LC_LNK, 290006). */
class VDSPLocalControlLink final : public VDSPLink
{
public:
    VDSPLocalControlLink() : VDSPLink("LC_LNK") {}
};
