#include "VPanelControlLibraryTest.h"

#include "compiler/VCompilerRegistration.h"
#include "compiler/VDSPModuleComponent.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VUniqueName.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "identities/VDSPCastorinParameterID.h"
#include "net/VGenericProtocolDefinition.h"
#include "net/VNetRegistration.h"
#include "panels/VControlMiniDialComponent.h"
#include "proxy/VDSPProxyChangeDelivery.h"
#include "proxy/VDSPProxySimulation.h"
#include "proxy/VProxyRegistration.h"
#include "support/VScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// A control's binding to the parameter proxies of its devices (a proxy manager over recording services and a
// virtual clock) and to a DSP module of the schematic, and the road of its values both ways.

namespace
{
constexpr int32_t vdialID = 113001;
constexpr int64_t deviceA = 0x0A000001, deviceB = 0x0A000002;

/** What the views of a control were told, in order. */
class VRecordingView : public VControlComponentListener
{
public:
    void VcontrolEnabledChanged(VControlBaseComponent*, bool enabled) override { enabledCalls.push_back(enabled); }
    void VcontrolValueChanged(VControlBaseComponent* control) override { values.push_back(control->VgetControlValue()); }

    std::vector<bool> enabledCalls;
    std::vector<int32_t> values;
};

/** A control kind that writes one value on each press, as the buttons do. */
class VPressingControl : public VControlMiniDialComponent
{
public:
    void VobjectInitialize() override
    {
        VControlMiniDialComponent::VobjectInitialize();
        VsetAlwaysSend(true);
    }
};

class VControlBindingTest : public VPanelControlLibraryTest
{
protected:
    /** A dial on the fixture parameter of each device (one identity per entry), bound to nothing yet. */
    std::unique_ptr<VControlMiniDialComponent> vdial(const std::vector<int64_t>& devices, int parameter = vlevelParameter,
                                                    const juce::String& attributes = {})
    {
        juce::String children;
        for (size_t index = 0; index < devices.size(); ++index)
            children += vfixtureControl(parameter, devices[index], static_cast<int>(index)); // one channel each
        auto control = vreadControl<VControlMiniDialComponent>(
            "<COMPONENT DEF_ID=\"113001\"" + attributes + ">" + children + "</COMPONENT>", vdialID);
        if (control != nullptr)
        {
            control->VsetDSPProxyManager(simulation.manager.get());
            control->VaddControlListener(&view);
        }
        return control;
    }

    /** The proxy the manager holds for identity i of the control. */
    VDSPProxy* vproxyOf(const VControlBaseComponent& control, int index)
    {
        const auto* identity = control.VgetParameterIDs()[index];
        return simulation.manager->VgetDSPProxy(identity->VgetDevicePhysicalID(), *identity);
    }

    /** The device reports a value for the proxy; the proxy is then online with a known value. */
    void vreport(VDSPProxy& proxy, int value)
    {
        proxy.VsetProxyOnline(true);
        simulation.manager->VsetProxyValueFromDevice(*proxy.VgetParameterID(), value);
        vpumpMessages(20); // the proxies broadcast their changes on the message loop
    }

    void SetUp() override
    {
        VPanelControlTest::SetUp();
        simulation.manager->VtimerTick(); // clears a purge request that an earlier test left
    }

    static juce::String vwriteElement(const VBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(object.VwriteXML(stream, true, 0, 0));
        return stream.toString();
    }

    VDSPProxySimulation simulation;
    VRecordingView view;
};
} // namespace

TEST_F(VControlBindingTest, AControlWithoutIdentitiesBindsNothingAndTellsNoView)
{
    auto control = vdial({});
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->vremapAllDSPProxy());
    EXPECT_TRUE(control->vremapAllDSPProxyToNewDevice(deviceA, nullptr));
    EXPECT_TRUE(control->VgetDSPProxies().isEmpty());
    EXPECT_TRUE(control->VisEnabledFlag());
    EXPECT_TRUE(view.enabledCalls.empty());
    EXPECT_EQ(simulation.manager->VgetProxyCount(), 0);
}

TEST_F(VControlBindingTest, AControlIsEnabledOnceEveryProxyIsOnlineWithAValue)
{
    auto control = vdial({ deviceA, deviceA, deviceA });
    ASSERT_NE(control, nullptr);
    vreport(*vproxyOf(*control, 0), 10);
    vreport(*vproxyOf(*control, 2), 30);
    ASSERT_TRUE(control->vremapAllDSPProxy());
    ASSERT_EQ(control->VgetDSPProxies().size(), 3);
    EXPECT_FALSE(control->VisControlEnabled());
    EXPECT_EQ(view.enabledCalls, std::vector<bool>({ false }));
    // The second proxy's first report makes it usable: told once, and the first parameter's value is shown.
    vreport(*vproxyOf(*control, 1), 20);
    EXPECT_TRUE(control->VisControlEnabled());
    EXPECT_EQ(view.enabledCalls, std::vector<bool>({ false, true }));
    EXPECT_EQ(control->VgetControlValue(), 30); // all ready: the walk ends at the last proxy
    vreport(*vproxyOf(*control, 0), 11);
    EXPECT_EQ(view.enabledCalls.size(), 2u);   // already enabled: nobody told again
    EXPECT_EQ(control->VgetControlValue(), 11); // the reporter's value
}

TEST_F(VControlBindingTest, ChangesDeliveredTogetherReachTheViewsOnceWithTheLastValue)
{
    auto control = vdial({ deviceA, deviceA, deviceA });
    ASSERT_NE(control, nullptr);
    for (int index = 0; index < 3; ++index)
        vreport(*vproxyOf(*control, index), index + 1);
    ASSERT_TRUE(control->vremapAllDSPProxy());
    ASSERT_TRUE(control->VisControlEnabled());
    const auto queue = [&](int index, int value) {
        simulation.manager->VsetProxyValueFromDevice(*vproxyOf(*control, index)->VgetParameterID(), value);
    };
    // Until the next turn of the message loop every change waits, and the delivery takes them all at once.
    const auto deliver = [&] {
        EXPECT_TRUE(view.values.empty());
        EXPECT_TRUE(vrunMessageLoopUntil([&] { return ! view.values.empty(); }));
        EXPECT_TRUE(vrunMessageLoopUntilTimerFired(2000 / VDSPProxyChangeDelivery::deliveriesPerSecond));
    };

    const struct
    {
        const char* name;
        std::vector<std::pair<int, int>> changes; // (identity, value)
        int shown;
    } cases[] = {
        { "one proxy moved several times: its last value", { { 0, 10 }, { 0, 11 }, { 0, 12 } }, 12 },
        { "several proxies: the value of the one that changed last", { { 0, 20 }, { 2, 22 }, { 1, 21 } }, 21 },
        { "a proxy that changes again after another is the last", { { 0, 30 }, { 1, 31 }, { 0, 32 } }, 32 },
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        view.values.clear();
        view.enabledCalls.clear();
        for (const auto& [index, value] : entry.changes)
            queue(index, value);
        deliver();
        EXPECT_EQ(view.values, std::vector<int32_t>({ entry.shown }));
        EXPECT_TRUE(view.enabledCalls.empty());
        EXPECT_EQ(control->VgetControlValue(), entry.shown);
    }
    {
        SCOPED_TRACE("a proxy going offline and another's value in one delivery: the state once, then the value once");
        view.values.clear();
        view.enabledCalls.clear();
        vproxyOf(*control, 1)->VsetProxyOnline(false);
        queue(0, 40);
        deliver();
        EXPECT_EQ(view.enabledCalls, std::vector<bool>({ false }));
        EXPECT_EQ(view.values, std::vector<int32_t>({ control->VgetControlValue() }));
    }
}

TEST_F(VControlBindingTest, AControlDeletedWithChangesPendingIsToldNothing)
{
    /** A view that, told of a value, runs a step. */
    struct VSteppingView : VRecordingView
    {
        void VcontrolValueChanged(VControlBaseComponent* control) override
        {
            VRecordingView::VcontrolValueChanged(control);
            if (onValue)
                onValue();
        }
        std::function<void()> onValue;
    };
    const auto bound = [&](VSteppingView& own) {
        auto control = vdial({ deviceA });
        control->VremoveControlListener(&view);
        control->VaddControlListener(&own);
        EXPECT_TRUE(control->vremapAllDSPProxy());
        return control;
    };
    VSteppingView keptView, doomedView;
    auto kept = bound(keptView);
    auto doomed = bound(doomedView);
    auto* proxy = vproxyOf(*kept, 0);
    vreport(*proxy, 1);
    ASSERT_EQ(keptView.values, std::vector<int32_t>({ 1 }));
    ASSERT_EQ(doomedView.values, std::vector<int32_t>({ 1 }));
    const auto deliverChange = [&](int value) {
        simulation.manager->VsetProxyValueFromDevice(*proxy->VgetParameterID(), value);
        const auto& delivery = simulation.manager->VgetChangeDelivery();
        EXPECT_TRUE(vrunMessageLoopUntil([&] { return delivery.VgetQueuedCount() == 0; }));
        EXPECT_TRUE(vrunMessageLoopUntilTimerFired(2000 / VDSPProxyChangeDelivery::deliveriesPerSecond));
    };
    {
        SCOPED_TRACE("deleted before the delivery");
        keptView.values.clear();
        doomedView.values.clear();
        simulation.manager->VsetProxyValueFromDevice(*proxy->VgetParameterID(), 2);
        doomed.reset();
        deliverChange(3);
        EXPECT_EQ(keptView.values, std::vector<int32_t>({ 3 }));
        EXPECT_TRUE(doomedView.values.empty());
    }
    {
        SCOPED_TRACE("deleted during the delivery, after it took the change, by the view of another control");
        doomed = bound(doomedView);
        keptView.values.clear();
        doomedView.values.clear();
        // Whichever is told first deletes the other, which has taken the change and waits to tell its view.
        keptView.onValue = [&] { doomed.reset(); };
        doomedView.onValue = [&] { kept.reset(); };
        deliverChange(4);
        EXPECT_EQ(keptView.values.size() + doomedView.values.size(), 1u);
        EXPECT_TRUE((kept == nullptr) != (doomed == nullptr));
    }
}

TEST_F(VControlBindingTest, TheOnlineFlagsDecideWhatTheViewsAreTold)
{
    {
        SCOPED_TRACE("ALWAYS_ONLINE: enabled with every proxy offline");
        auto control = vdial({ deviceA, deviceA }, vlevelParameter, " ALWAYS_ONLINE=\"TRUE\"");
        ASSERT_TRUE(control->vremapAllDSPProxy());
        EXPECT_TRUE(control->VisControlEnabled());
        EXPECT_EQ(view.enabledCalls.back(), true);
    }
    view.enabledCalls.clear();
    {
        SCOPED_TRACE("ONLINE_DISABLE: false online, true in offline edit mode");
        auto control = vdial({ deviceA }, vlevelParameter, " ONLINE_DISABLE=\"TRUE\"");
        vreport(*vproxyOf(*control, 0), 5);
        control->VbindToDevice(deviceA, nullptr);
        EXPECT_TRUE(control->VisEnabledFlag());
        EXPECT_FALSE(control->VisControlEnabled());
        EXPECT_EQ(view.enabledCalls, std::vector<bool>({ false, false })); // the remap, then the bind
        control->VresetControlBinding(nullptr);
        EXPECT_TRUE(control->VisControlEnabled());
        EXPECT_EQ(view.enabledCalls.back(), true);
    }
    view.enabledCalls.clear();
    {
        SCOPED_TRACE("TO_ALL_DEVICES: usable while one device is online, showing its value");
        auto control = vdial({ deviceA, deviceB }, vlevelParameter, " TO_ALL_DEVICES=\"TRUE\"");
        ASSERT_TRUE(control->vremapAllDSPProxy());
        vproxyOf(*control, 0)->VsetProxyOnline(false);
        vreport(*vproxyOf(*control, 1), 40);
        EXPECT_TRUE(control->VisControlEnabled());
        EXPECT_EQ(control->VgetControlValue(), 40);
    }
}

TEST_F(VControlBindingTest, AReleasedControlGivesBackItsUserCountsAndTheManagerPurgesLater)
{
    auto first = vdial({ deviceA, deviceB });
    auto second = vdial({ deviceA, deviceB });
    ASSERT_TRUE(first->vremapAllDSPProxy());
    ASSERT_TRUE(second->vremapAllDSPProxy());
    auto* shared = vproxyOf(*first, 0);
    EXPECT_EQ(second->VgetDSPProxies()[0], shared);
    EXPECT_EQ(shared->VgetProxyUserCount(), 2);
    first->VreleaseDSPProxies();
    EXPECT_EQ(shared->VgetProxyUserCount(), 1);
    EXPECT_FALSE(VDSPProxyManager::VisPurgeRequested());
    // The other control still hears the shared proxy.
    vreport(*vproxyOf(*second, 1), 1);
    vreport(*shared, 24); // enables it: the walk over both ends at the last, whose value is shown
    EXPECT_EQ(second->VgetControlValue(), 1);
    vreport(*shared, 25);
    EXPECT_EQ(second->VgetControlValue(), 25);
    EXPECT_NE(first->VgetControlValue(), 25);
    // Initialising a control again, and deleting it, let go of its proxies as well: 1 to 0, kept until the purge.
    second->VobjectInitialize();
    EXPECT_EQ(shared->VgetProxyUserCount(), 0);
    EXPECT_TRUE(VDSPProxyManager::VisPurgeRequested());
    EXPECT_TRUE(simulation.manager->VhasDSPProxy(deviceA, *first->VgetParameterIDs()[0]));
    auto third = vdial({ deviceA });
    ASSERT_TRUE(third->vremapAllDSPProxy());
    auto* proxy = third->VgetDSPProxies()[0];
    third.reset();
    EXPECT_EQ(proxy->VgetProxyUserCount(), 0);
}

TEST_F(VControlBindingTest, OfflineEditingMirrorsTheModuleAndForgetsADeletedModule)
{
    auto module = vcreateObjectAs<VDSPModuleComponent>(vfixtureModuleID, nullptr);
    ASSERT_NE(module, nullptr);
    module->VsetNumIn(1);
    module->VsetNumOut(1);
    ASSERT_TRUE(module->VreConstructIOPointsFromDefinition());
    auto writer = vdial({ deviceA });
    auto mirror = vdial({ deviceA });
    const auto key = writer->VgetParameterIDs()[0]->VgetKey32();
    ASSERT_TRUE(module->VsetCurrentValue(key, 300));
    writer->VresetControlBinding(module.get());
    mirror->VresetControlBinding(module.get());
    EXPECT_FALSE(writer->VisOnlineMode());
    EXPECT_EQ(writer->VgetControlValue(), 300);
    EXPECT_EQ(view.enabledCalls.back(), true);

    // A gesture goes into the module's current values; the other control bound to it follows.
    module->VsetModified(false);
    EXPECT_TRUE(writer->VupdateNetworkDSPValue(512));
    int32_t stored = 0;
    ASSERT_TRUE(module->VgetCurrentValue(key, stored));
    EXPECT_EQ(stored, 510);
    EXPECT_EQ(mirror->VgetControlValue(), 510);
    EXPECT_TRUE(module->VisModified());
    EXPECT_TRUE(simulation.services.VgetSends().empty());

    // Presets of the module hold the control's parameter.
    EXPECT_TRUE(writer->VstoreInPreset(3));
    EXPECT_TRUE(writer->VisInPreset(3));
    EXPECT_TRUE(writer->VremoveFromPreset(3));
    EXPECT_FALSE(writer->VisInPreset(3));
    EXPECT_FALSE(writer->VremoveFromPreset(3));

    // The module's 3rd-party name of the parameter, for a control of that one parameter; nobody above the module
    // answers the requests for a new entry.
    VUniqueName registry;
    uint8_t count = 0;
    ASSERT_TRUE(module->VsetThirdPartyConfigName(key, "Lobby level", registry, count));
    juce::String name;
    EXPECT_TRUE(writer->VhasThirdPartyControlEntry());
    EXPECT_TRUE(writer->VgetThirdPartyControlName(name));
    EXPECT_EQ(name, "Lobby level");
    EXPECT_FALSE(writer->VaddThirdPartyControlEntry("Other"));
    auto pair = vdial({ deviceA, deviceA });
    pair->VresetControlBinding(module.get());
    EXPECT_FALSE(pair->VhasThirdPartyControlEntry()); // two parameters: no single entry
    EXPECT_FALSE(pair->VremoveThirdPartyControlConfig());
    EXPECT_FALSE(writer->VremoveThirdPartyControlConfig()); // nobody above the module answers
    // Outside control may write the fixture's parameter (its MODTYPE is 0), never a control of another type.
    EXPECT_FALSE(writer->VisReadOnly());
    auto generic = vdial({});
    generic->VmakeGenericControl();
    EXPECT_TRUE(generic->VisReadOnly());

    // Detached, then the module goes: binding again without a module must not find it.
    writer->VbindToDevice(deviceA, nullptr);
    EXPECT_EQ(writer->VgetLastBoundDSPModule(), module.get());
    module.reset();
    EXPECT_EQ(writer->VgetLastBoundDSPModule(), nullptr);
    EXPECT_EQ(mirror->VgetBoundDSPModule(), nullptr);
    writer->VresetControlBinding(nullptr);
    EXPECT_EQ(writer->VgetBoundDSPModule(), nullptr);
    EXPECT_FALSE(writer->VstoreInPreset(3));
}

TEST_F(VControlBindingTest, ResettingWithoutAModuleBindsTheLastOneAgain)
{
    auto module = vcreateObjectAs<VDSPModuleComponent>(vfixtureModuleID, nullptr);
    ASSERT_NE(module, nullptr);
    auto control = vdial({ deviceA });
    control->VresetControlBinding(module.get());
    control->VbindToDevice(deviceA, nullptr);
    EXPECT_EQ(control->VgetBoundDSPModule(), nullptr);
    control->VresetControlBinding(nullptr);
    EXPECT_EQ(control->VgetBoundDSPModule(), module.get());
}

TEST_F(VControlBindingTest, GesturesAreSnappedOntoTheStepInsideTheRange)
{
    // The fixture level: 0 to 1000, D_STEP 5. A step of the control above it wins.
    const struct
    {
        const char* attributes;
        int32_t written;
        int32_t stored;
    } typeOne[] = {
        { "", 12, 10 },           { "", 0, 0 },           { "", 1000, 1000 }, { "", 1300, 1300 }, // no clamping
        { " STEP=\"10\"", 12, 10 }, { " STEP=\"10\"", 17, 10 }, { " STEP=\"2\"", 17, 15 },
        { " MIN=\"3\"", 12, 8 },  // the grid starts at the effective minimum
        { " STEP=\"0\"", 12, 10 }, // the definition's step stays the floor
    };
    for (const auto& row : typeOne)
    {
        auto control = vdial({ deviceA }, vlevelParameter, row.attributes);
        control->VupdateNetworkDSPValue(row.written);
        EXPECT_EQ(control->VgetControlValue(), row.stored) << row.attributes << " " << row.written;
        EXPECT_TRUE(control->VgetNetworkValue().equalsWithSameType(juce::var(row.stored)));
    }
    // A 3rd-party control snaps on its own range; a step of 0 or less, or an unset one, means no grid, and the
    // unset limits neither overflow nor divide by zero.
    const struct
    {
        int32_t max, min, step, written, stored;
        int expectedNetwork;
    } typeTwo[] = {
        { 10, 0, 3, 5, 3, 300 },
        { 10, 0, 0, 5, 5, 500 },
        { 10, 0, -4, 5, 5, 500 },
        { 7, 7, 1, 5, 5, 0 },   // equal limits map to DSP_MIN
        { VControlBaseComponent::unsetMax, VControlBaseComponent::unsetMin, 1, 2147483000, 2147483000, 999 },
    };
    for (const auto& row : typeTwo)
    {
        auto control = vdial({});
        control->VmakeThirdPartyControl();
        auto* identity = dynamic_cast<VDSP3rdPartyParameterID*>(control->VgetFirstParameterID());
        ASSERT_NE(identity, nullptr);
        bool changed = false;
        identity->VsetDSPMax(1000, changed);
        identity->VsetDSPMin(0, changed);
        const auto text = vwriteElement(*control)
                              .replace(" THIRD_PARTY=\"TRUE\"", " THIRD_PARTY=\"TRUE\" MAX=\"" + juce::String(row.max)
                                                                    + "\" MIN=\"" + juce::String(row.min) + "\" STEP=\""
                                                                    + juce::String(row.step) + "\"");
        auto reread = vreadControl<VControlMiniDialComponent>(text, vdialID);
        ASSERT_NE(reread, nullptr) << text;
        reread->VupdateNetworkDSPValue(row.written);
        EXPECT_EQ(reread->VgetControlValue(), row.stored) << text;
        EXPECT_EQ(static_cast<int>(reread->VgetNetworkValue()), row.expectedNetwork) << text;
    }
}

TEST_F(VControlBindingTest, ThirdPartyValuesMapBetweenTheControlAndTheDeviceRange)
{
    auto control = vdial({});
    control->VmakeThirdPartyControl();
    auto* identity = dynamic_cast<VDSP3rdPartyParameterID*>(control->VgetFirstParameterID());
    bool changed = false;
    identity->VsetDSPMax(1000, changed);
    identity->VsetDSPMin(0, changed);
    auto reread = vreadControl<VControlMiniDialComponent>(
        vwriteElement(*control).replace(" THIRD_PARTY=\"TRUE\"", " THIRD_PARTY=\"TRUE\" MAX=\"10\" MIN=\"0\""), vdialID);
    ASSERT_NE(reread, nullptr);
    reread->VaddControlListener(&view);
    reread->VupdateNetworkDSPValue(5);
    EXPECT_TRUE(reread->VgetNetworkValue().equalsWithSameType(juce::var(500)));
    EXPECT_TRUE(view.values.empty()); // the view that moved shows the value itself
    reread->VsetControlValue(juce::var(250));
    EXPECT_EQ(reread->VgetControlValue(), 2);
    EXPECT_EQ(view.values, std::vector<int32_t>({ 2 }));
    reread->VsetControlValue(juce::var(250)); // unchanged: nobody told
    reread->VsetControlValue(juce::var("250")); // the same number as text is another value
    EXPECT_EQ(view.values.size(), 2u);
}

TEST_F(VControlBindingTest, TypedNumbersAreTakenOnlyInsideTheRange)
{
    auto control = vdial({ deviceA });
    EXPECT_EQ(control->VconvertDisplayToValue(3.25), 325);
    EXPECT_EQ(control->VconvertDisplayToValue(30.0), 0); // 3000 is beyond 1000: the current value stays
    EXPECT_EQ(control->VdisplayToControlValue(-1.255), -125);
    EXPECT_EQ(control->VgetValueText(325), "3.25d<B>");
}

TEST_F(VControlBindingTest, WritesReachEveryProxyWithTheSendIntervalAndTheForceFlag)
{
    simulation.services.deviceOnline = true;
    auto dial = vdial({ deviceA, deviceB }, vlevelParameter, " NET_DELAY=\"500\"");
    ASSERT_TRUE(dial->vremapAllDSPProxy());
    dial->VupdateNetworkDSPValue(100);
    simulation.VrunUntil(1000);
    dial->VupdateNetworkDSPValue(200);
    simulation.VrunUntil(2000);
    dial->VupdateNetworkDSPValue(200); // moved back to where it is: nothing goes out
    simulation.VrunUntil(3000);
    EXPECT_EQ(simulation.services.VgetSends().size(), 4u); // two values to two devices
    for (auto* proxy : dial->VgetDSPProxies())
    {
        EXPECT_EQ(proxy->VgetSendInterval(), 500);
        EXPECT_TRUE(proxy->VgetProxyValue().equalsWithSameType(juce::var(200)));
    }

    auto button = std::make_unique<VPressingControl>();
    button->VobjectInitialize();
    auto element = vparseDocumentText("<COMPONENT DEF_ID=\"113001\" NET_DELAY=\"50\">" + vfixtureControl(vlevelParameter, deviceA, 7)
                                      + "</COMPONENT>");
    ASSERT_TRUE(button->VloadXML(element.get()));
    button->VsetDSPProxyManager(simulation.manager.get());
    ASSERT_TRUE(button->vremapAllDSPProxy());
    const auto before = simulation.services.VgetSends().size();
    button->VupdateNetworkDSPValue(5);
    simulation.VrunUntil(4000);
    button->VupdateNetworkDSPValue(5); // pressed again: written again
    simulation.VrunUntil(5000);
    EXPECT_EQ(simulation.services.VgetSends().size(), before + 2);
    EXPECT_EQ(button->VgetDSPProxies()[0]->VgetSendInterval(), VDSPProxy::noInterval); // 50 ms is no interval
}

TEST_F(VControlBindingTest, TextsGoOnlyThroughGenericControlsAndOnlyWhenChanged)
{
    auto dial = vdial({ deviceA });
    EXPECT_FALSE(dial->VupdateNetworkDSPText("abc"));
    auto control = vdial({});
    control->VmakeGenericControl();
    ASSERT_TRUE(control->VisGenericControl());
    EXPECT_TRUE(control->VupdateNetworkDSPText("abc"));
    EXPECT_TRUE(control->VgetNetworkValue().equalsWithSameType(juce::var("abc")));
    EXPECT_EQ(control->VgetCurrentValueText(), "abc");
    EXPECT_TRUE(control->VupdateNetworkDSPText("abc")); // the same text: skipped
    // Offline the text is held as the control's value with nothing to send it to: stored, so taken.
    control->VresetControlBinding(nullptr);
    const auto sends = simulation.services.VgetSends().size();
    EXPECT_TRUE(control->VupdateNetworkDSPText("xyz"));
    EXPECT_TRUE(control->VgetNetworkValue().equalsWithSameType(juce::var("xyz")));
    EXPECT_EQ(control->VgetCurrentValueText(), "xyz");
    EXPECT_EQ(simulation.services.VgetSends().size(), sends);
}

TEST_F(VControlBindingTest, ATextTheProtocolCannotCarryIsRefusedAndTheUserIsToldWhy)
{
    // The ASCII switcher: its route message carries a number, framed by a CR.
    constexpr uint32_t switcherProtocol = 2000001;
    auto control = vdial({});
    control->VmakeGenericControl();
    auto* identity = dynamic_cast<VDSPGenericParameterID*>(control->VgetFirstParameterID());
    bool changed = false;
    identity->VsetProtocol(switcherProtocol, changed);
    identity->VsetWriteMsgID(1, changed);
    const auto* protocol = dynamic_cast<const VGenericProtocolDefinition*>(
        VDefinitionLibraryManager::VgetInstance().VgetDefinition(static_cast<int32_t>(switcherProtocol)));
    ASSERT_NE(protocol, nullptr);
    protocol->VinitKeyAttributes(*identity);
    VScriptedMessageBoxes boxes;
    boxes.pressButton("Ok");
    EXPECT_FALSE(control->VupdateNetworkDSPText("2\r"));
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_TRUE(boxes.getAsked()[0].message.startsWith(vgetMessage(147))) << boxes.getAsked()[0].message;
    EXPECT_TRUE(control->VgetNetworkValue().equalsWithSameType(juce::var(0))); // the value stays
}

TEST_F(VControlBindingTest, ClearingTheParametersLetsGoOfProxiesModuleAndCache)
{
    auto module = vcreateObjectAs<VDSPModuleComponent>(vfixtureModuleID, nullptr);
    auto control = vdial({ deviceA });
    control->VresetControlBinding(module.get());
    control->VbindToDevice(deviceA, nullptr);
    auto* proxy = control->VgetDSPProxies()[0];
    EXPECT_TRUE(control->VclearDSPParameters());
    EXPECT_EQ(proxy->VgetProxyUserCount(), 0);
    EXPECT_EQ(control->VgetLastBoundDSPModule(), nullptr);
    EXPECT_EQ(control->VgetParameterCount(), 0);
    module.reset(); // no longer watched: nothing to tell the control
    // A 3rd-party control cleared converts nothing: its cache pointed into the identities that went.
    auto thirdParty = vdial({});
    thirdParty->VmakeThirdPartyControl();
    EXPECT_EQ(thirdParty->VgetValueText(5), "5");
    thirdParty->VclearDSPParameters();
    EXPECT_EQ(thirdParty->VgetValueText(5), "");
    EXPECT_TRUE(thirdParty->VupdateNetworkDSPValue(5));
    EXPECT_EQ(thirdParty->VgetControlValue(), 5);
}

TEST_F(VControlBindingTest, ANewChannelMovesTheKeyThatModuleNoticesAreFilteredBy)
{
    auto single = vdial({ deviceA });
    const auto before = single->VgetFirstParameterID()->VgetKey32();
    single->VsetDSPParameterChannelID(3);
    const auto after = single->VgetFirstParameterID()->VgetKey32();
    EXPECT_NE(after, before);
    EXPECT_TRUE(single->VhasParameterKey(after));
    EXPECT_FALSE(single->VhasParameterKey(before));
    auto pair = vdial({ deviceA, deviceB });
    pair->VsetDSPParameterChannelID(3); // several parameters: none moves
    EXPECT_EQ(pair->VgetParameterIDs()[0]->VgetChannel(), 0);
    EXPECT_EQ(pair->VgetParameterIDs()[1]->VgetChannel(), 1);
}

TEST_F(VControlBindingTest, PeriodicReadingFollowsThePeriodicReadField)
{
    auto control = vdial({});
    control->VmakeThirdPartyControl();
    auto* identity = dynamic_cast<VDSP3rdPartyParameterID*>(control->VgetFirstParameterID());
    identity->VsetPeriodicRead(false);
    identity->VsetTCPKeep(true); // a keep-alive flag, not a refresh
    EXPECT_FALSE(control->VisPeriodicReadEnabled());
    identity->VsetPeriodicRead(true);
    EXPECT_TRUE(control->VisPeriodicReadEnabled());
    EXPECT_FALSE(vdial({ deviceA })->VisPeriodicReadEnabled());
}

TEST_F(VControlBindingTest, MergedIdentitiesStopAtThirtyTwo)
{
    std::vector<int64_t> many;
    for (int64_t device = 1; device <= 20; ++device)
        many.push_back(device);
    auto target = vdial(many);
    auto other = vdial(many);
    EXPECT_FALSE(target->VaddDSPParametersFrom(*other)); // all present already
    std::vector<int64_t> more;
    for (int64_t device = 100; device < 120; ++device)
        more.push_back(device);
    auto source = vdial(more);
    EXPECT_FALSE(target->VcanMergeParametersFrom({ source.get() }));
    EXPECT_TRUE(target->VaddDSPParametersFrom(*source));
    EXPECT_EQ(target->VgetParameterCount(), VControlBaseComponent::maximumParameterCount);
    std::unique_ptr<VDSPParameterID> extra = std::make_unique<VDSPCastorinParameterID>();
    EXPECT_FALSE(target->VaddDSPParameterID(extra));
    EXPECT_NE(extra, nullptr); // refused: the caller keeps it
}
