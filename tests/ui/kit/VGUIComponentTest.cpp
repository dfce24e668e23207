#include "ui/kit/VGUIComponent.h"

#include "core/object/VObjectFactory.h"
#include "model/VNamedComponent.h"
#include "support/VTestLogCapture.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VGUISizableComponent.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VViewTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A movable view that counts the two steps of a model change and fills a one-item popup on request.
class VCountingView : public VGUISizableComponent
{
public:
    explicit VCountingView(VComponent* shown) : VGUISizableComponent(shown) {}

    void VobtainDataFromModel() override
    {
        ++obtained;
        VGUISizableComponent::VobtainDataFromModel();
    }
    void VrefreshBounds() override
    {
        ++refreshed;
        VGUISizableComponent::VrefreshBounds();
    }
    bool VaddPopupItems(juce::PopupMenu& menu) override
    {
        if (! offersPopup)
            return false;
        menu.addItem(7, "Seven");
        return true;
    }
    void VperformPopupAction(int32_t itemId) override
    {
        actions.push_back(itemId);
        ++performed;
        VGUISizableComponent::VperformPopupAction(itemId);
    }

    int obtained = 0;
    int refreshed = 0;
    bool offersPopup = true;
    std::vector<int32_t> actions;
    static inline int performed = 0; // by any view of the kind, counted past the view's end
};

// A model whose property hooks answer what the test can tell apart from the no-model answers.
class VAnsweringModel : public VNamedComponent
{
public:
    bool VfillPropertySet(VPropertySet*, bool, bool) const override
    {
        ++fills;
        return false;
    }
    bool VsetPropertyValue(int32_t, const juce::var&) override
    {
        ++sets;
        return true;
    }
    mutable int fills = 0;
    int sets = 0;
};

class ViewRoot : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vstartTestWindowSystem();
        vloadSharedGUIResources();
        model = std::make_unique<VAnsweringModel>();
        model->VsetCompID(42);
        model->VsetBounds(30, 40, 100, 50);
    }

    std::unique_ptr<VAnsweringModel> model;
};
} // namespace

TEST_F(ViewRoot, InitialisationTakesTheModelsIdAndResetsTheViewState)
{
    VCountingView view(model.get());
    view.VsetDisplayMode(1, false);
    view.VsetSelected(true);
    view.VsetPresetHighlight(true);
    view.VobjectInitialize();

    EXPECT_EQ(view.VgetCompID(), 42);
    EXPECT_EQ(view.VgetDataModel(), model.get());
    EXPECT_EQ(view.VgetDisplayMode(), 0);
    EXPECT_TRUE(view.VisEditable());
    EXPECT_FALSE(view.VisSelected());
    EXPECT_FALSE(view.VisPresetHighlighted());
    EXPECT_EQ(view.VgetViewDefinitionID(), vnoDefinitionID) << "a view has no view of its own";
    EXPECT_TRUE(view.VgetShowIcon());
}

TEST_F(ViewRoot, TwoChangesInOneTurnOfTheMessageLoopReachTheViewOnce)
{
    VCountingView view(model.get());
    view.VobjectInitialize();
    const auto obtainedAtStart = view.obtained;

    model->VsetBounds(60, 70, 120, 80);
    model->sendChangeMessage();
    model->sendChangeMessage();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return view.refreshed > 0; }));
    ASSERT_TRUE(vdeliverPostedMessages()); // nothing more is on its way

    EXPECT_EQ(view.obtained - obtainedAtStart, 1);
    EXPECT_EQ(view.refreshed, 1);
    EXPECT_EQ(view.getBounds(), juce::Rectangle<int>(60, 70, 120, 80));
}

TEST_F(ViewRoot, AChangeTellsNoListener)
{
    VCountingView view(model.get());
    view.VobjectInitialize();
    VRecordingListener display;
    view.VaddGUIComponentListener(&display);
    model->sendSynchronousChangeMessage();
    EXPECT_EQ(view.refreshed, 1);
    EXPECT_TRUE(display.calls.empty());
}

TEST_F(ViewRoot, AViewOutlivesItsModelAndForgetsIt)
{
    auto view = std::make_unique<VCountingView>(model.get());
    view->VobjectInitialize();
    ASSERT_TRUE(view->VsetPropertyValue(1, "x")) << "forwarded to the model";
    ASSERT_FALSE(view->VfillPropertySet(nullptr, true, true)) << "forwarded to the model";

    // A change message already posted dies with the model.
    model->sendChangeMessage();
    model.reset();
    EXPECT_EQ(view->VgetDataModel(), nullptr);
    EXPECT_FALSE(view->VsetPropertyValue(1, "x"));
    EXPECT_TRUE(view->VfillPropertySet(nullptr, true, true));
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_EQ(view->refreshed, 0);

    // Orphaned, it still paints and moves without touching anything.
    view->VobtainDataFromModel();
    view->VsetComponentSizeAndPosition(1, 2, 30, 40);
    view->VendMove();
    view->setBounds(0, 0, 30, 40);
    EXPECT_EQ(view->createComponentSnapshot(view->getLocalBounds()).getPixelAt(5, 5), juce::Colour())
        << "nothing is painted without a model";
    view.reset(); // touches no model: AddressSanitizer watches
}

TEST_F(ViewRoot, ADestroyedCallbackForAnotherObjectKeepsTheModel)
{
    VCountingView view(model.get());
    VNamedComponent other;
    view.VcomponentDestroyed(&other);
    EXPECT_EQ(view.VgetDataModel(), model.get());
}

TEST_F(ViewRoot, ADeletedViewHearsNothingMoreFromItsModel)
{
    auto view = std::make_unique<VCountingView>(model.get());
    model->sendChangeMessage();
    view.reset();
    ASSERT_TRUE(vdeliverPostedMessages()); // the posted change finds no view
    model->sendSynchronousChangeMessage();
    model.reset(); // and its destruction calls none
}

TEST_F(ViewRoot, ListenersAreCalledOnceTheLastAddedFirstEvenWhenOneLeavesDuringTheCall)
{
    VCountingView view(model.get());
    VRecordingListener first, second, third;
    view.VaddGUIComponentListener(&first);
    view.VaddGUIComponentListener(&second);
    view.VaddGUIComponentListener(&third);
    view.VaddGUIComponentListener(&second);
    view.VaddGUIComponentListener(nullptr);

    std::vector<VRecordingListener*> order;
    for (auto* listener : { &first, &second, &third })
        listener->onSelectOnly = [&order, listener] { order.push_back(listener); };
    // The third (called first) takes itself and the second off the list.
    third.onSelectOnly = [&] {
        order.push_back(&third);
        view.VremoveGUIComponentListener(&third);
        view.VremoveGUIComponentListener(&second);
    };

    view.VtriggerContainerSelectOnly();
    EXPECT_EQ(order, (std::vector<VRecordingListener*> { &third, &first }));

    order.clear();
    view.VtriggerContainerSelectOnly();
    EXPECT_EQ(order, (std::vector<VRecordingListener*> { &first }));
}

TEST_F(ViewRoot, TheOwnerIsRememberedOnlyOnceItIsAComponent)
{
    VCountingView view(model.get());
    EXPECT_EQ(view.VgetOwnerComponent(), nullptr);

    VBaseObject plainOwner;
    view.VsetOwner(&plainOwner);
    EXPECT_EQ(view.VgetOwnerComponent(), nullptr);

    VRecordingDisplay display;
    view.VsetOwner(&display);
    EXPECT_EQ(view.VgetOwnerComponent(), &display);
    view.VsetOwner(&plainOwner);
    EXPECT_EQ(view.VgetOwnerComponent(), &display) << "remembered after the first look-up";
}

TEST_F(ViewRoot, AnUnhandledPopupItemIsLoggedAndChangesNothing)
{
    VLogCapture log(VDebugLogLevel::debug);
    VCountingView view(model.get());
    view.VperformPopupAction(7);
    EXPECT_TRUE(log.Vcontains("VGUIComponent->VperformPopupAction : Invalid Popup menu action ID=7")) << log.Vtext();
}

namespace
{
// An open popup menu is a modal component.
bool vmenuIsOpen()
{
    return juce::ModalComponentManager::getInstance()->getNumModalComponents() > 0;
}

// The view on the desktop, so that its popup has somewhere to open.
class ViewRootOnDisplay : public ViewRoot
{
protected:
    void SetUp() override
    {
        ViewRoot::SetUp();
        view = std::make_unique<VCountingView>(model.get());
        view->VobjectInitialize();
        view->VaddGUIComponentListener(&display);
        view->addToDesktop(0);
        view->setVisible(true);
    }
    void TearDown() override
    {
        juce::PopupMenu::dismissAllActiveMenus();
        vrunMessageLoopUntil([] { return juce::PopupMenu::dismissAllActiveMenus() == false; }, 1000);
    }

    void vrightPress()
    {
        view->mouseDown(vmouseAt(*view, { 10.0f, 10.0f }, vright));
    }

    VRecordingListener display;
    std::unique_ptr<VCountingView> view;
};
} // namespace

TEST_F(ViewRootOnDisplay, ADismissedPopupStillReportsItsEndAsZero)
{
    vrightPress();
    EXPECT_EQ(display.calls, (std::vector<juce::String> { "VselectOnlyComponent" })) << "selected before the popup opens";
    ASSERT_TRUE(vrunMessageLoopUntil([] { return juce::PopupMenu::dismissAllActiveMenus(); }))
        << "the popup is open";
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! view->actions.empty(); }));
    EXPECT_EQ(view->actions, (std::vector<int32_t> { 0 }));
}

TEST_F(ViewRootOnDisplay, APopupThatOutlivesItsViewCallsNothing)
{
    vrightPress();
    ASSERT_TRUE(vrunMessageLoopUntil([] { return vmenuIsOpen(); }));
    const auto performedBefore = VCountingView::performed;
    view.reset();
    juce::PopupMenu::dismissAllActiveMenus();
    vrunMessageLoopUntil([] { return ! vmenuIsOpen(); }, 1000);
    ASSERT_TRUE(vdeliverPostedMessages()); // the menu's callback has run by now
    EXPECT_EQ(VCountingView::performed, performedBefore);
}

TEST_F(ViewRootOnDisplay, NoPopupOpensWhenTheViewHasNothingToOffer)
{
    view->offersPopup = false;
    vrightPress();
    EXPECT_EQ(display.calls, (std::vector<juce::String> { "VselectOnlyComponent" }));
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_FALSE(vmenuIsOpen());
    EXPECT_TRUE(view->actions.empty());
}

namespace
{
// An object that is not a view, made by a creator registered where a view's belongs.
class VNotAView : public VBaseObject
{
public:
    VNotAView() { ++alive; }
    ~VNotAView() override { --alive; }
    static inline int alive = 0;
};

int vviewsCreated = 0;

VBaseObject* vcreateCountingView(void* subject)
{
    ++vviewsCreated;
    return new VCountingView(static_cast<VComponent*>(static_cast<VBaseObject*>(subject)));
}

VBaseObject* vcreateNotAView(void*)
{
    return new VNotAView();
}

VBaseObject* vcreateNamedModel(void*)
{
    return new VNamedComponent();
}
} // namespace

TEST_F(ViewRoot, TheFactoryHandsOutOnlyViewsOnceTheUserInterfaceIsRegistered)
{
    // A factory of the test's own: system blocks (70000) are shown by the view type 501000.
    VObjectFactory factory;
    factory.VregisterCreator(VObjectClass::VSystemComponent, vcreateNamedModel);
    factory.VregisterCreator(VObjectClass::VGUISystemComponent, vcreateCountingView);
    std::unique_ptr<VBaseObject> block(factory.VcreateObject(70000, nullptr, nullptr));
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->VgetViewDefinitionID(), 501000);

    VRecordingDisplay owner;
    EXPECT_EQ(factory.VcreateGUIComponent(*block, &owner), nullptr) << "without the view test nothing is a view";
    vregisterUIClasses(factory);
    // The registration brings the real block view; the test counts views of its own.
    factory.VregisterCreator(VObjectClass::VGUISystemComponent, vcreateCountingView);

    vviewsCreated = 0;
    std::unique_ptr<VBaseObject> created(factory.VcreateGUIComponent(*block, &owner));
    auto* view = dynamic_cast<VCountingView*>(created.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->VgetDataModel(), block.get()) << "the model is the factory's subject";
    EXPECT_EQ(view->VgetDefinitionID(), 501000);
    EXPECT_EQ(view->VgetOwner(), &owner);
    EXPECT_EQ(view->VgetViewDefinitionID(), vnoDefinitionID);
    created.reset();

    // An object that is not a view is deleted and nothing is handed out.
    factory.VregisterCreator(VObjectClass::VGUISystemComponent, vcreateNotAView);
    EXPECT_EQ(factory.VcreateGUIComponent(*block, &owner), nullptr);
    EXPECT_EQ(VNotAView::alive, 0);

    // A model without a view: no view, and no creator is asked.
    factory.VregisterCreator(VObjectClass::VGUISystemComponent, vcreateCountingView);
    vviewsCreated = 0;
    VNamedComponent withoutView;
    EXPECT_EQ(factory.VcreateGUIComponent(withoutView, &owner), nullptr);
    EXPECT_EQ(vviewsCreated, 0);
}
