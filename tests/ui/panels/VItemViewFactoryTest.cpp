#include "VControlViewTestSupport.h"

#include "core/object/VObjectFactory.h"
#include "panels/VControlButtonComponent.h"
#include "panels/VControlLedComponent.h"
#include "panels/VControlMeterComponent.h"
#include "panels/VControlMiniButtonComponent.h"
#include "panels/VControlMiniDialComponent.h"
#include "panels/VControlPresetButtonComponent.h"
#include "panels/VControlPresetUpdateComponent.h"
#include "panels/VControlTextBoxComponent.h"
#include "ui/VUIRegistration.h"
#include "ui/panels/VGUIControlButtonComponent.h"
#include "ui/panels/VGUIControlLedComponent.h"
#include "ui/panels/VGUIControlMeterComponent.h"
#include "ui/panels/VGUIControlMiniButtonComponent.h"
#include "ui/panels/VGUIControlMiniDialComponent.h"
#include "ui/panels/VGUIControlPresetButtonComponent.h"
#include "ui/panels/VGUIControlPresetUpdateComponent.h"
#include "ui/panels/VGUIControlTextBoxComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The factory makes each item view from its view id with its control, at the view's smallest size.

TEST_F(VControlViewTest, TheFactoryMakesEachItemViewFromItsViewID)
{
    vregisterUIClasses(VObjectFactory::VgetInstance());
    const struct
    {
        int32_t viewID;
        std::function<std::unique_ptr<VControlBaseComponent>()> control;
        std::function<bool(VGUIComponent*)> isKind;
        int32_t minWidth, minHeight;
    } cases[] = {
        { 501302, [] { return std::make_unique<VControlMeterComponent>(); },
          [](VGUIComponent* v) { return dynamic_cast<VGUIControlMeterComponent*>(v) != nullptr; }, 20, 40 },
        { 501303, [] { return std::make_unique<VControlButtonComponent>(); },
          [](VGUIComponent* v) { return dynamic_cast<VGUIControlButtonComponent*>(v) != nullptr; }, 10, 10 },
        { 501306, [] { return std::make_unique<VControlLedComponent>(); },
          [](VGUIComponent* v) { return dynamic_cast<VGUIControlLedComponent*>(v) != nullptr; }, 10, 10 },
        { 501308, [] { return std::make_unique<VControlPresetButtonComponent>(); },
          [](VGUIComponent* v) { return dynamic_cast<VGUIControlPresetButtonComponent*>(v) != nullptr; }, 10, 10 },
        { 501310, [] { return std::make_unique<VControlPresetUpdateComponent>(); },
          [](VGUIComponent* v) { return dynamic_cast<VGUIControlPresetUpdateComponent*>(v) != nullptr; }, 10, 10 },
        { 501312, [] { return std::make_unique<VControlMiniButtonComponent>(); },
          [](VGUIComponent* v) { return dynamic_cast<VGUIControlMiniButtonComponent*>(v) != nullptr; }, 10, 10 },
        { 501313, [] { return std::make_unique<VControlMiniDialComponent>(); },
          [](VGUIComponent* v) { return dynamic_cast<VGUIControlMiniDialComponent*>(v) != nullptr; }, 10, 10 },
        { 501317, [] { return std::make_unique<VControlTextBoxComponent>(); },
          [](VGUIComponent* v) { return dynamic_cast<VGUIControlTextBoxComponent*>(v) != nullptr; }, 40, 20 },
    };
    for (const auto& c : cases)
    {
        auto control = c.control();
        control->VobjectInitialize();
        auto view = vcreateObjectAs<VGUIControlComponent>(c.viewID, nullptr, static_cast<VBaseObject*>(control.get()));
        ASSERT_NE(view, nullptr) << c.viewID;
        EXPECT_TRUE(c.isKind(view.get())) << c.viewID;
        EXPECT_EQ(view->VgetControlModel(), control.get()) << c.viewID;
        EXPECT_EQ(view->VgetMinWidth(), c.minWidth) << c.viewID;
        EXPECT_EQ(view->VgetMinHeight(), c.minHeight) << c.viewID;
    }
}
