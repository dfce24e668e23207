#include "VModelTestSupport.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/util/VXmlEnvelope.h"
#include "model/VModelRegistration.h"

namespace
{
using C = VObjectClass;

const C vtestClasses[] = { C::VSystemComponent, C::VDrawingImageComponent, C::VDrawingLineComponent,
                           C::VDrawingRectangleComponent, C::VControlPanelPCContainer };
} // namespace

bool VTestBlock::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return vwriteToStream(stream, "\n<COMPONENT") && VNamedComponent::VwriteXML(stream, full, a, b)
           && vwriteToStream(stream, "\n</COMPONENT>");
}

bool VTestShape::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return vwriteToStream(stream, "\n<SHAPE") && VSizableComponent::VwriteXML(stream, full, a, b)
           && vwriteToStream(stream, "\n</SHAPE>");
}

VTestDocument::VTestDocument()
{
    VsetChildElementNames({ "COMPONENT", "SHAPE" });
}

bool VTestDocument::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return vwriteToStream(stream, "\n<DOCUMENT") && VDocumentContainer::VwriteXML(stream, full, a, b)
           && vwriteToStream(stream, "\n</DOCUMENT>");
}

void VModelTest::SetUp()
{
    auto& factory = VObjectFactory::VgetInstance();
    vregisterModelClasses(factory);
    const auto createBlock = [](void*) -> VBaseObject* { return new VTestBlock(); };
    factory.VregisterCreator(C::VSystemComponent, createBlock);
    factory.VregisterCreator(C::VDrawingImageComponent, createBlock);
    factory.VregisterCreator(C::VDrawingLineComponent, createBlock);
    factory.VregisterCreator(C::VDrawingRectangleComponent, [](void*) -> VBaseObject* { return new VTestShape(); });
    factory.VregisterCreator(C::VControlPanelPCContainer, [](void*) -> VBaseObject* { return new VTestDocument(); });

    auto& definitions = VDefinitionLibraryManager::VgetInstance();
    auto* library = definitions.VgetLibrary(VDefinitionLibraryManager::systemComponentLibrary);
    ASSERT_NE(library, nullptr);
    ASSERT_TRUE(library->VloadLibraryXMLText(
        "<VORLAN><LIBRARY><DEFINITION ID=\"70000\" NAME=\"TEST_BLOCK\" DESC=\"Test Block\"/></LIBRARY></VORLAN>",
        "test"));
}

void VModelTest::TearDown()
{
    VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
    auto& factory = VObjectFactory::VgetInstance();
    for (const auto objectClass : vtestClasses)
        factory.VregisterCreator(objectClass, nullptr);
    vregisterModelClasses(factory); // the model's own creators replace any the tests displaced
}

VTestBlock* VModelTest::vmakeBlock(VBaseContainer& container, const juce::String& name, int32_t x, int32_t y,
                                   int32_t width, int32_t height)
{
    auto* owner = dynamic_cast<VBaseObject*>(&container);
    auto* block = dynamic_cast<VTestBlock*>(VBaseObject::VcreateObject(vtestBlockID, owner, nullptr));
    EXPECT_NE(block, nullptr);
    if (block == nullptr)
        return nullptr;
    block->VsetName(name);
    block->VsetBounds(x, y, width, height);
    return block;
}

std::unique_ptr<VTestDocument> VModelTest::vmakeDocument(bool nameRegistry)
{
    auto document = vcreate<VTestDocument>(vtestDocumentID);
    EXPECT_NE(document, nullptr);
    if (document != nullptr)
        document->VsetUniqueNamePolicy(nameRegistry, false);
    return document;
}

juce::String vwriteElement(const VBaseObject& object)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(object.VwriteXML(stream, true, 0, 0));
    return stream.toUTF8();
}

juce::String vwriteAttributes(const VBaseObject& object)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(object.VwriteXMLAttribute(stream, 0, 0));
    return stream.toUTF8();
}

static juce::String vdescribe(VBaseObject* child)
{
    if (auto* named = dynamic_cast<VNamedComponent*>(child))
        return named->VgetName();
    return juce::String(child != nullptr ? child->VgetCompID() : 0);
}

void VRecordingContainerListener::VcontainerChildAdded(VBaseObject* child)
{
    log.add(name + " added " + vdescribe(child));
}

void VRecordingContainerListener::VcontainerChildRemoved(VBaseObject* child)
{
    log.add(name + " removed " + vdescribe(child));
}

void VRecordingContainerListener::VcontainerSizeChanged(int32_t width, int32_t height)
{
    log.add(name + " size " + juce::String(width) + "x" + juce::String(height));
}
