#pragma once

#include "core/object/VObjectFactory.h"
#include "model/VCardConnectivityComponent.h"
#include "model/VDocumentContainer.h"
#include "model/VIO.h"
#include "model/VLink.h"
#include "model/VPropertySet.h"
#include "model/VSystemComponent.h"
#include "model/VSystemLink.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <memory>

// Documents, devices and helpers shared by the tests of points, links and blocks with points. The fixture loads
// the console's real definition libraries once per test suite.

/** A system-view document: reads COMPONENT and DEVICE children and is written as a DOCUMENT element. */
class VTestSystemDocument : public VDocumentContainer
{
public:
    VTestSystemDocument();
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;
};

/** A card-based device as the project devices will be: the card component written as a DEVICE element, reading
    points of every system-view kind. */
class VTestCardDevice : public VCardConnectivityComponent
{
public:
    void VobjectInitialize() override;
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;
};

/** Type ids the tests use. */
inline constexpr int32_t vtestSystemDocumentID = 130003; // VTestSystemDocument while a test runs
inline constexpr int32_t vtestCardDeviceID = 701001;     // VTestCardDevice: "TENORO_T8", cards in 8 slots
inline constexpr int32_t vamplifierID = 70002;          // 1, 2, 4 or 8 channels, one SA input and output each
inline constexpr int32_t vaudioComponentID = 70008;     // per-channel SA input and output
inline constexpr int32_t vspeakerID = 70001;            // one SA input
inline constexpr int32_t vcdPlayerID = 70003;           // two SA outputs, Left and Right
inline constexpr int32_t vethernetSwitchID = 78000;     // Ethernet inout points

/** Registers the model's classes, its point classes and the test classes, and loads the real libraries once per
    suite (and unloads them after it, as the other model tests expect). */
class VConnectivityTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    /** An empty system-view document through the factory. */
    static std::unique_ptr<VTestSystemDocument> vmakeDocument();

    /** A system component of the type, built from its definition (counts set first when given), named and
        placed, added to the document. */
    static VSystemComponent* vaddComponent(VTestSystemDocument& document, int32_t typeID, const juce::String& name,
                                           int32_t x = 0, int32_t y = 0, int32_t numIn = -1, int32_t numOut = -1);

    /** A generic component (70000) with `inputs` audio inputs and `outputs` audio outputs of one group, as a file
        gives them: input n and output n match for label propagation. Added to the document. */
    static VSystemComponent* vaddGenericBlock(VTestSystemDocument& document, const juce::String& name, int inputs,
                                              int outputs);

    /** A card device built from its cards and added to the document. */
    static VTestCardDevice* vaddCardDevice(VTestSystemDocument& document, const juce::String& name);

    /** A cable from output `from` of one block to input `to` of another, created as the editor draws it. */
    static VLink* vconnect(VConnectivityComponent& source, int32_t from, VConnectivityComponent& destination,
                           int32_t to);

    /** A cable between two inout points (B 1). */
    static VLink* vconnectInOut(VConnectivityComponent& source, int32_t from, VConnectivityComponent& destination,
                                int32_t to);

    /** The document's text. */
    static juce::String vwrite(const VBaseObject& object);

    /** A new document read from the text, its links reconnected. */
    static std::unique_ptr<VTestSystemDocument> vread(const juce::String& text);

    /** One line per link of the document, "Amp.out0 -> Speaker.in0 [SA_LNK]", sorted, and one per labelled
        point; what wiring comparisons compare. */
    static juce::StringArray vdescribeWiring(const VBaseContainer& document);

    /** The number of links the document's blocks hold in their owned lists. */
    static int vcountLinks(const VBaseContainer& document);

    /** A point of the type id, owned by the block, with its direction set. */
    static std::unique_ptr<VIO> vmakePoint(int32_t typeID, VBaseObject* block, int32_t direction);
};

/** Two amplifiers with two inputs and two outputs, "Source" at (0, 0) and "Sink" at (200, 0), in a document. */
class VTwoBlocksTest : public VConnectivityTest
{
protected:
    void SetUp() override;

    std::unique_ptr<VTestSystemDocument> document;
    VSystemComponent* source = nullptr;
    VSystemComponent* sink = nullptr;
};

/** A cable from the left output of a CD player to a speaker 200 units to its right, in a document. */
class VCableTest : public VConnectivityTest
{
protected:
    void SetUp() override;

    std::unique_ptr<VTestSystemDocument> document;
    VSystemComponent* cd = nullptr;
    VSystemComponent* speaker = nullptr;
    VSystemLink* cable = nullptr;
};

/** The named child of the document as a block. */
VConnectivityComponent* vfindBlock(const VBaseContainer& document, const juce::String& name);
