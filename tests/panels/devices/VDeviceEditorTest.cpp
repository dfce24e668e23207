#include "panels/VPanelDevicesTestSupport.h"

#include "compiler/VSchematicContainer.h"
#include "core/object/VObjectFactory.h"
#include "devices/VBaseDevice.h"
#include "model/VControlPanelContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The editors of every device kind and of a page come from the factory by their ids; with no editor class in the
// program the factory makes none, and each kind answers as a failed creation asks.

namespace
{
/** An editor as the editors will be: it keeps the document it was made for. */
class VFakeEditor : public VBaseObject
{
public:
    explicit VFakeEditor(void* subject) : document(static_cast<VBaseObject*>(subject)) {}
    VBaseObject* const document;
};

/** Pages of display order 1, 0 and 3: the gap ends the walk after the first two. */
juce::String vpages(const VPanelKind& kind)
{
    juce::String text;
    text << "<" << kind.deviceTag << " DEF_ID=\"" << kind.typeID << "\" NAME=\"D\">";
    for (const auto& [compID, order] : { std::pair { 1, 1 }, { 2, 0 }, { 3, 3 } })
        text << "<" << kind.pageTag << " DEF_ID=\"" << kind.pageID << "\" COMP_ID=\"" << compID << "\" DISPLAY_ORDER=\""
             << order << "\" NAME=\"P" << order << "\"/>";
    return text + "</" + kind.deviceTag + ">";
}

constexpr VObjectClass veditorClasses[] = { VObjectClass::VSchematicEditor, VObjectClass::VControlPanelEditor,
                                            VObjectClass::VMiniControlPanelEditor };

class VDeviceEditorTest : public VPanelDevicesTest
{
protected:
    void SetUp() override
    {
        VPanelDevicesTest::SetUp();
        vregisterEditors(true);
    }

    void TearDown() override { vregisterEditors(false); }

    static void vregisterEditors(bool registered)
    {
        const VObjectFactory::Creator creator = [](void* subject) -> VBaseObject* { return new VFakeEditor(subject); };
        for (auto editorClass : veditorClasses)
            VObjectFactory::VgetInstance().VregisterCreator(editorClass, registered ? creator : nullptr);
    }

    /** A device of that type id, read from the element when one is given, else with its default document. */
    static std::unique_ptr<VBaseObject> vmakeDevice(int32_t typeID, const juce::String& element)
    {
        auto device = vcreateObjectAs<VBaseObject>(typeID, nullptr);
        auto* container = dynamic_cast<VBaseDevice*>(device.get());
        EXPECT_NE(container, nullptr) << typeID;
        if (container == nullptr)
            return nullptr;
        if (element.isEmpty())
            EXPECT_NE(container->VcreateDefaultChild(), nullptr) << typeID;
        else
        {
            auto parsed = vparseElement(element);
            EXPECT_TRUE(parsed != nullptr && device->VloadXML(parsed.get())) << element;
        }
        return device;
    }

};

struct VEditorCase
{
    const char* what;
    int32_t typeID;
    juce::String element; // empty: the device's default document
    int32_t editorID;     // 0: the kind has no editor
    int32_t editorCount;
    int32_t multiPage;
    bool answerWithoutEditorClass; // what the walk answers when the factory makes no editor
};

/** A kind of vpanelKinds with the three pages of vpages: an editor for each of the two pages walked. */
VEditorCase vpagedCase(const char* what, int32_t editorID)
{
    const auto& kind = vpanelKind(what);
    return { kind.what, kind.typeID, vpages(kind), editorID, 2, 1, true };
}

std::vector<VEditorCase> veditorCases()
{
    return {
        { "processor", 700000, {}, 220001, 1, 0, false },
        { "legacy processor", 200000, {}, 220001, 1, 0, false },
        { "mini panel", 700110, {}, 220005, 1, 0, false },
        { "legacy mini panel", 200067, {}, 220005, 1, 0, false },
        vpagedCase("touch panel", 220011),
        vpagedCase("PC panel", 220004),
        vpagedCase("control device", 220011),
        vpagedCase("site master", 220013),
        vpagedCase("legacy touch panel", 220011),
        vpagedCase("legacy site master", 220013),
        vpagedCase("legacy control device", 220011),
        { "current-line processor", 701001, "<TENORO_DSP_DEVICE DEF_ID=\"701001\" NAME=\"D\"/>", 0, 0, 0, false },
        { "Dante device", 700057, "<DANTE_DEVICE DEF_ID=\"700057\" NAME=\"D\"/>", 0, 0, 0, false },
        { "generic device", 701004, "<GENERIC_DEVICE DEF_ID=\"701004\" NAME=\"D\"/>", 0, 0, 0, false },
    };
}
} // namespace

TEST_F(VDeviceEditorTest, EveryKindMakesTheEditorsOfItsDocumentsThroughTheFactory)
{
    for (const auto& row : veditorCases())
    {
        SCOPED_TRACE(row.what);
        auto device = vmakeDevice(row.typeID, row.element);
        ASSERT_NE(device, nullptr);
        auto& container = *dynamic_cast<VBaseDevice*>(device.get());
        VBaseObject owner;

        int32_t multiPage = 7;
        juce::Array<VBaseObject*> made;
        EXPECT_EQ(container.VcreateObjectEditor(&owner, multiPage, made), row.editorID != 0);
        juce::OwnedArray<VBaseObject> editors;
        editors.addArray(made);
        EXPECT_EQ(multiPage, row.multiPage);
        ASSERT_EQ(made.size(), row.editorCount);
        for (int32_t index = 0; index < made.size(); ++index)
        {
            auto* editor = dynamic_cast<VFakeEditor*>(made[index]);
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->VgetDefinitionID(), row.editorID);
            EXPECT_EQ(editor->VgetOwner(), &owner);
            int32_t counter = 0;
            auto* child = container.VgetNextChild(counter);
            if (row.multiPage == 1) // pages in display order: 0, then 1
            {
                auto* page = dynamic_cast<VControlPanelContainer*>(editor->document);
                ASSERT_NE(page, nullptr);
                EXPECT_EQ(page->VgetName(), "P" + juce::String(index));
            }
            else
                EXPECT_EQ(editor->document, child);
        }

        // One child's editor: for each of its documents of the kind, none for another device's.
        int32_t index = 0;
        while (auto* child = container.VgetNextChild(index))
        {
            std::unique_ptr<VBaseObject> single(container.VcreateObjectEditorForChild(&owner, child));
            if (row.editorID == 0)
            {
                EXPECT_EQ(single, nullptr);
                continue;
            }
            ASSERT_NE(single, nullptr);
            EXPECT_EQ(single->VgetDefinitionID(), row.editorID);
            EXPECT_EQ(static_cast<VFakeEditor*>(single.get())->document, child);
            // The device's entry for a page added in a multi-page panel makes the same editor.
            std::unique_ptr<VBaseObject> added(container.VcreateChildEditor(&owner, child));
            ASSERT_NE(added, nullptr);
            EXPECT_EQ(added->VgetDefinitionID(), row.editorID);
            EXPECT_EQ(static_cast<VFakeEditor*>(added.get())->document, child);
        }
        auto other = vmakeDevice(row.typeID, row.element);
        int32_t first = 0;
        if (auto* foreign = dynamic_cast<VBaseDevice*>(other.get())->VgetNextChild(first))
        {
            EXPECT_EQ(container.VcreateObjectEditorForChild(&owner, foreign), nullptr);
        }
        EXPECT_EQ(container.VcreateObjectEditorForChild(&owner, nullptr), nullptr);
        EXPECT_EQ(container.VcreateChildEditor(&owner, nullptr), nullptr);

        // Without an editor class the factory makes none: a single document fails, a walk of pages answers true.
        vregisterEditors(false);
        made.clear();
        EXPECT_EQ(container.VcreateObjectEditor(&owner, multiPage, made), row.answerWithoutEditorClass);
        EXPECT_TRUE(made.isEmpty());
        EXPECT_EQ(multiPage, row.multiPage);
        vregisterEditors(true);
    }
}

TEST_F(VDeviceEditorTest, APageMakesTheEditorOfTheWholePageForItselfAndForItsItems)
{
    auto device = vmakeDevice(700110, {}); // a mini panel page with its template's controls
    ASSERT_NE(device, nullptr);
    int32_t first = 0;
    auto* page = dynamic_cast<VControlPanelContainer*>(dynamic_cast<VBaseDevice*>(device.get())->VgetNextChild(first));
    ASSERT_NE(page, nullptr);
    int32_t itemIndex = 0;
    auto* item = page->VgetNextChild(itemIndex);
    ASSERT_NE(item, nullptr);

    VBaseObject owner;
    int32_t multiPage = 7;
    juce::Array<VBaseObject*> made;
    ASSERT_TRUE(page->VcreateObjectEditor(&owner, multiPage, made));
    std::unique_ptr<VBaseObject> editor(made.getFirst());
    EXPECT_EQ(made.size(), 1);
    EXPECT_EQ(multiPage, 0);
    EXPECT_EQ(editor->VgetDefinitionID(), 220008);
    EXPECT_EQ(static_cast<VFakeEditor*>(editor.get())->document, page);

    std::unique_ptr<VBaseObject> forItem(page->VcreateObjectEditorForChild(&owner, item));
    ASSERT_NE(forItem, nullptr);
    EXPECT_EQ(static_cast<VFakeEditor*>(forItem.get())->document, page);
    EXPECT_EQ(page->VcreateObjectEditorForChild(&owner, page), nullptr);
    auto otherDevice = vmakeDevice(700110, {});
    int32_t otherIndex = 0;
    auto* otherPage = dynamic_cast<VBaseContainer*>(dynamic_cast<VBaseDevice*>(otherDevice.get())->VgetNextChild(otherIndex));
    int32_t otherItemIndex = 0;
    EXPECT_EQ(page->VcreateObjectEditorForChild(&owner, otherPage->VgetNextChild(otherItemIndex)), nullptr);

    vregisterEditors(false);
    made.clear();
    EXPECT_FALSE(page->VcreateObjectEditor(&owner, multiPage, made));
    EXPECT_TRUE(made.isEmpty());
}
