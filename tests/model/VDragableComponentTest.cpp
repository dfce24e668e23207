#include "VModelTestSupport.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "model/VDragableComponent.h"

namespace
{
/** A panel item of a kind whose definition the test chooses; the factory cannot build the base class itself. */
class VTestPanelItem : public VDragableComponent
{
};

class VDragableComponentTest : public VModelTest
{
protected:
    void SetUp() override
    {
        VModelTest::SetUp();
        auto& definitions = VDefinitionLibraryManager::VgetInstance();
        auto* controls = definitions.VgetLibrary(VDefinitionLibraryManager::controlLibrary);
        ASSERT_NE(controls, nullptr);
        ASSERT_TRUE(controls->VloadLibraryXMLText(
            "<VORLAN><LIBRARY>"
            "<DEFINITION ID=\"112000\" NAME=\"DIAL\" DESC=\"Dial\" TENORO_ONLY=\"TRUE\"/>"
            "<DEFINITION ID=\"112005\" NAME=\"BUTTON\" DESC=\"Button\"/>"
            "</LIBRARY></VORLAN>",
            "test controls"));
        auto& factory = VObjectFactory::VgetInstance();
        for (const auto objectClass : { VObjectClass::VControlDialComponent, VObjectClass::VControlButtonComponent })
            factory.VregisterCreator(objectClass, [](void*) -> VBaseObject* { return new VTestPanelItem(); });
    }

    void TearDown() override
    {
        auto& factory = VObjectFactory::VgetInstance();
        for (const auto objectClass : { VObjectClass::VControlDialComponent, VObjectClass::VControlButtonComponent })
            factory.VregisterCreator(objectClass, nullptr);
        VModelTest::TearDown();
    }
};

TEST_F(VDragableComponentTest, OnlyAControlDefinitionCanSayAnItemIsNotTenoroOnly)
{
    const auto dial = vcreate<VDragableComponent>(112000);
    const auto button = vcreate<VDragableComponent>(112005);
    ASSERT_NE(dial, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(dial->VisTenoroOnlyControl());
    EXPECT_FALSE(button->VisTenoroOnlyControl());
    EXPECT_EQ(button->VgetDefinitionDescription(), "Button");

    // Another kind of definition, or none at all, counts as Tenoro-only.
    VTestPanelItem withoutDefinition;
    withoutDefinition.VobjectInitialize();
    EXPECT_TRUE(withoutDefinition.VisTenoroOnlyControl());
    EXPECT_EQ(withoutDefinition.VgetDefinitionDescription(), "");
}
} // namespace
