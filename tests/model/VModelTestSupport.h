#pragma once

#include "core/object/VObjectFactory.h"
#include "model/VComponentDestroyedListener.h"
#include "model/VContainerListener.h"
#include "model/VDocumentContainer.h"
#include "model/VNamedComponent.h"
#include "model/VPropertySet.h"
#include "support/VTestXml.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

// Small model classes, fakes and a fixture shared by the document-model tests.

/** A block of a document: a named component written as a COMPONENT element. It records the ids it was told it
    lost when its container gave it a new one. */
class VTestBlock : public VNamedComponent
{
public:
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;
    void VcompIDReassigned(uint16_t previousCompID) override { reassignedFrom.push_back(previousCompID); }

    std::vector<uint16_t> reassignedFrom;
};

/** A sizable item without a name, written as a SHAPE element. */
class VTestShape : public VSizableComponent
{
public:
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;
};

/** A document that reads COMPONENT and SHAPE children and is written as a DOCUMENT element. */
class VTestDocument : public VDocumentContainer
{
public:
    VTestDocument();
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;
};

/** The type ids the tests create: the factory builds the test classes for them while a VModelTest runs. */
inline constexpr int32_t vtestBlockID = 70000;         // VTestBlock
inline constexpr int32_t vtestDanteTransmitterID = 70019; // VTestBlock
inline constexpr int32_t vtestDanteReceiverID = 70020;    // VTestBlock
inline constexpr int32_t vtestOldImageID = 70015;      // VTestBlock (an old Dante block id)
inline constexpr int32_t vtestOldLineID = 70016;       // VTestBlock (an old Dante block id)
inline constexpr int32_t vtestShapeID = 70011;         // VTestShape
inline constexpr int32_t vtestDocumentID = 130003;     // VTestDocument (a kind without registries)

/** Registers the model's classes and the test classes with the process's factory, and a definition for the
    test block's id ("TEST_BLOCK", "Test Block"); puts everything back afterwards. */
class VModelTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /** A new object of the type id through the factory, owned by the caller. */
    template <typename ObjectClass>
    static std::unique_ptr<ObjectClass> vcreate(int32_t typeID, VBaseObject* owner = nullptr)
    {
        auto* object = VBaseObject::VcreateObject(typeID, owner, nullptr);
        auto* typed = dynamic_cast<ObjectClass*>(object);
        if (typed == nullptr)
            delete object;
        return std::unique_ptr<ObjectClass>(typed);
    }

    /** A block created for the container (its owner), named and placed, not yet added. */
    static VTestBlock* vmakeBlock(VBaseContainer& container, const juce::String& name, int32_t x = 0, int32_t y = 0,
                                  int32_t width = 100, int32_t height = 50);

    /** An empty test document through the factory, with or without a name registry. */
    static std::unique_ptr<VTestDocument> vmakeDocument(bool nameRegistry = false);
};


/** What the object writes as its element. */
juce::String vwriteElement(const VBaseObject& object);

/** What the object writes as its attributes. */
juce::String vwriteAttributes(const VBaseObject& object);

/** Records the notifications of a container, in order, as short texts into a shared log. */
class VRecordingContainerListener : public VContainerListener
{
public:
    VRecordingContainerListener(juce::String listenerName, juce::StringArray& sharedLog)
        : name(std::move(listenerName)), log(sharedLog) {}

    void VcontainerChildAdded(VBaseObject* child) override;
    void VcontainerChildRemoved(VBaseObject* child) override;
    void VcontainerSizeChanged(int32_t width, int32_t height) override;
    void VcontainerUndoStarted() override { log.add(name + " undo started"); }
    void VcontainerUndoFinished() override { log.add(name + " undo finished"); }

    juce::String name;
    juce::StringArray& log;
};

/** Counts the destructions it is told of. */
class VDestructionCounter : public VComponentDestroyedListener
{
public:
    void VcomponentDestroyed(VComponent*) override { ++destroyed; }
    int destroyed = 0;
};
