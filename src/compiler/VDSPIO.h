#pragma once

#include "model/VIO.h"

/** A connection point of a DSP schematic: a pin of a module. VDSPIO itself (type 80001) is the generic DSP point
    and creates generic wires (90001); the three local kinds (audio LA, logic LL, control LC: point types 0, 1
    and 6, types 280000 + PT) write their element under the tag of their point type followed by _IN, _OUT or
    _INOUT, read the wires of their own wire element (LA_LNK, ...) and create wires of their own kind
    (290000 + PT). The hidden user-DSP system components build the same kinds from the DSP library.

    Created by the object factory with its module as owner; owned by the module. Message thread only. */
class VDSPIO : public VIO
{
public:
    /** The generic DSP point. */
    VDSPIO();
    ~VDSPIO() override;

    /** The point's initialisation, then the kind's point type. */
    void VobjectInitialize() override;

    /** The point's reading, then, for an output or inout point of a kind, every child of the kind's wire
        element: created by its DEF_ID (none, or 9999999: skipped), read and added. */
    bool VloadXML(const juce::XmlElement* element) override;

    /** For a kind: a line break, "<" and the element name, the point's content and the closing tag; the generic
        point writes its content alone. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** 90001 for the generic point, 290000 + the point type for a kind. */
    int32_t VgetNewLinkDefID() const override;

    /** The element name of the point's direction: the tag and _IN, _OUT or _INOUT. */
    juce::String VgetElementName() const;

    /** The point types of a schematic: audio, logic and control. */
    static constexpr int32_t audioPointType = 0;
    static constexpr int32_t logicPointType = 1;
    static constexpr int32_t controlPointType = 6;

    /** True for the point types of a schematic: 0, 1 and 6. */
    static bool VisDSPPointType(int32_t pointType) noexcept
    {
        return pointType == audioPointType || pointType == logicPointType || pointType == controlPointType;
    }

protected:
    /** A local kind of the point type (0, 1 or 6). */
    explicit VDSPIO(int32_t kindPointType);

private:
    int32_t kindPointType = -1; // -1: the generic point

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSPIO)
};

/** The audio pin of a module (LA, type 280000); its wires are LA_LNK (290000). */
class VDSPLocalAudioIO final : public VDSPIO
{
public:
    VDSPLocalAudioIO() : VDSPIO(0) {}
};

/** The logic pin of a module (LL, type 280001); its wires are LL_LNK (290001). */
class VDSPLocalLogicIO final : public VDSPIO
{
public:
    VDSPLocalLogicIO() : VDSPIO(1) {}
};

/** The control pin of a module (LC, type 280006); its wires are LC_LNK (290006). */
class VDSPLocalControlIO final : public VDSPIO
{
public:
    VDSPLocalControlIO() : VDSPIO(6) {}
};
