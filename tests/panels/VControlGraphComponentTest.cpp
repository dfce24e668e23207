#include "VControlGraphTestSupport.h"
#include "VPanelControlLibraryTest.h"

#include "compiler/VCompilerRegistration.h"
#include "compiler/VDSPComponentEditingAttributes.h"
#include "compiler/VDSPModuleComponent.h"
#include "identities/VDSPCastorinParameterID.h"
#include "net/VNetRegistration.h"
#include "support/VTestLogCapture.h"

#include <gtest/gtest.h>

// The band grid of a response graph: the band identities built from its descriptors, the band counts each graph
// type allows, the values and texts of the bands, the conversion of dragged values and the view's settings.

namespace
{
using VKind = VGraphControlDescriptor::Quantity;

class VControlGraphComponentTest : public VPanelControlLibraryTest
{
protected:
    static int32_t vbandsOf(const VControlGraphComponent& graph, int32_t type, int32_t kind)
    {
        return graph.VgetBandParameterIDs(type, kind).size();
    }
};
} // namespace

TEST_F(VControlGraphComponentTest, TheFactoryMakesAGraphThatWaitsToBeBound)
{
    const auto graph = vcreateObjectAs<VControlGraphComponent>(vgraphID, nullptr);
    ASSERT_NE(graph, nullptr);
    EXPECT_FALSE(graph->VisEnabledFlag());
    EXPECT_EQ(graph->VgetWidth(), 60);
    EXPECT_EQ(graph->VgetHeight(), 40);
    for (const auto count : graph->VgetNumberOfBands())
        EXPECT_EQ(count, 0);
}

TEST_F(VControlGraphComponentTest, EachTypeExpandsAtMostItsOwnBandsWhileTheCountStandsAsRead)
{
    const struct
    {
        int32_t type;
        int32_t bandsRead;
        int32_t expanded;
    } cases[] = {
        { 0, 12, 8 }, { 0, 3, 3 }, { 7, 31, 31 }, { 7, 40, 31 }, { 7, 255, 31 }, { 7, 10, 10 }, { 1, 4, 1 }, { 2, 1, 1 },
    };
    for (const auto& row : cases)
    {
        const auto graph = vreadGraph(vgraphControl(row.type, row.bandsRead, veqParameters()));
        ASSERT_NE(graph, nullptr) << row.type;
        EXPECT_EQ(graph->VgetNumberOfBands()[static_cast<size_t>(row.type)], row.bandsRead) << row.type;
        EXPECT_EQ(vbandsOf(*graph, row.type, VKind::gain), row.expanded) << row.type << " " << row.bandsRead;
        EXPECT_EQ(vbandsOf(*graph, row.type, VKind::bypass), row.expanded) << row.type << " " << row.bandsRead;
    }
}

TEST_F(VControlGraphComponentTest, OnlyTheQuantitiesOfTheTypeThatNameAParameterGetRows)
{
    // A high-pass filter has no gain, even when its descriptor names one; a parameter of 0xFFFF is none.
    const auto graph = vreadGraph(vgraphControl(5, 1, "GRAPH_FREQ_PARAM_ID=\"2\" GRAPH_SLOPE_PARAM_ID=\"3\""
                                                      " GRAPH_TYPE_PARAM_ID=\"4\"")
                                  + vgraphControl(0, 2, veqParameters()));
    ASSERT_NE(graph, nullptr);
    auto* highPass = graph->Vdescriptor(5);
    ASSERT_NE(highPass, nullptr);
    highPass->parameterIDs[VKind::gain] = 0;
    highPass->parameterIDs[VKind::bypass] = VGraphControlDescriptor::noParameter;
    graph->vexpandDSPParameterBasedOnBand(5);
    const struct
    {
        int32_t kind;
        int32_t bands;
    } expected[] = { { VKind::gain, 0 },  { VKind::frequency, 1 }, { VKind::bandwidth, 0 }, { VKind::slope, 1 },
                     { VKind::angle, 0 }, { VKind::bypass, 0 },    { VKind::filterType, 1 } };
    for (const auto& row : expected)
        EXPECT_EQ(vbandsOf(*graph, 5, row.kind), row.bands) << row.kind;
    // The other type stays as it was.
    EXPECT_EQ(vbandsOf(*graph, 0, VKind::gain), 2);
    EXPECT_EQ(graph->VgetGraphTypesPresent(), (std::array<bool, 8> { true, false, false, false, false, true, false, false }));
}

TEST_F(VControlGraphComponentTest, BandIdentitiesAddressTheModulesBandsSoTwoGraphsOfOneModuleShareKeys)
{
    const auto first = vreadGraph(vgraphControl(0, 4, veqParameters()), 0x0A000001);
    const auto second = vreadGraph(vgraphControl(0, 4, veqParameters()), 0x0A000001, " DIAL_TYPE=\"1\"");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const auto& identities = first->VgetBandParameterIDs(0, VKind::gain);
    ASSERT_EQ(identities.size(), 4);
    for (int32_t band = 0; band < identities.size(); ++band)
    {
        const auto* identity = identities[band];
        EXPECT_EQ(identity->VgetChannel(), 255) << band;
        EXPECT_EQ(identity->VgetAux(), band) << band;
        EXPECT_EQ(identity->VgetParam(), 0) << band;
        EXPECT_EQ(identity->VgetModuleID(), 9) << band;
        EXPECT_EQ(identity->VgetModuleName(), vfixtureModuleName) << band;
        EXPECT_EQ(identity->VgetDevicePhysicalID(), 0x0A000001) << band;
        EXPECT_EQ(identity->VgetKey32(), second->VgetBandParameterIDs(0, VKind::gain)[band]->VgetKey32()) << band;
        EXPECT_TRUE(first->VhasBandParameterKey(0, identity->VgetKey32())) << band;
    }
    EXPECT_NE(identities[0]->VgetKey32(), identities[1]->VgetKey32());
    EXPECT_NE(first->VgetBandParameterDefinition(0, VKind::gain), nullptr);
}

TEST_F(VControlGraphComponentTest, AGraphWithoutAnIdentityOfItsOwnExpandsNothing)
{
    const auto graph = vreadGraph(vgraphControl(0, 4, veqParameters()), 1, {}, false);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->VgetNumberOfBands()[0], 4);
    for (int32_t kind = 0; kind < VControlGraphComponent::parameterKindCount; ++kind)
        EXPECT_EQ(vbandsOf(*graph, 0, kind), 0) << kind;
    graph->VsetNumberOfBands(6);
    EXPECT_EQ(vbandsOf(*graph, 0, VKind::gain), 0);
}

TEST_F(VControlGraphComponentTest, SettingTheBandCountHoldsEachTypeToItsRange)
{
    const auto children = vgraphControl(0, 2, veqParameters()) + vgraphControl(1, 1, veqParameters())
                          + vgraphControl(7, 31, veqParameters());
    const struct
    {
        uint8_t count;
        std::array<uint8_t, 3> held; // types 0, 1 and 7
    } cases[] = { { 5, { 5, 1, 10 } }, { 40, { 8, 1, 31 } }, { 0, { 1, 1, 10 } }, { 15, { 8, 1, 15 } } };
    for (const auto& row : cases)
    {
        const auto graph = vreadGraph(children);
        ASSERT_NE(graph, nullptr);
        graph->VsetNumberOfBands(row.count);
        const std::array<int32_t, 3> types { 0, 1, 7 };
        for (size_t index = 0; index < types.size(); ++index)
        {
            const auto type = types[index];
            EXPECT_EQ(graph->VgetNumberOfBands()[static_cast<size_t>(type)], row.held[index]) << int(row.count);
            EXPECT_EQ(graph->Vdescriptor(type)->bandCount, row.held[index]) << int(row.count);
            EXPECT_EQ(vbandsOf(*graph, type, VKind::gain), row.held[index]) << int(row.count);
        }
        EXPECT_EQ(graph->VgetNumberOfBands()[3], 0); // a type without a descriptor stays as it was
    }
}

TEST_F(VControlGraphComponentTest, ADescriptorUnderAnotherTypeLeavesThatTypeEmptyAndTheOthersBuilt)
{
    const auto graph = vreadGraph(vgraphControl(0, 3, veqParameters()) + vgraphControl(7, 10, veqParameters()));
    ASSERT_NE(graph, nullptr);
    graph->Vdescriptor(0)->graphType = 2;
    VLogCapture log(VDebugLogLevel::warning);
    graph->vexpandDSPParameterBasedOnBand();
    EXPECT_TRUE(log.Vcontains("VControlGraphComponent->vexpandDSPParameterBasedOnBand: Invalid mismatch graphType:2"))
        << log.Vtext();
    EXPECT_EQ(vbandsOf(*graph, 0, VKind::gain), 0);
    EXPECT_EQ(vbandsOf(*graph, 7, VKind::gain), 10);
}

TEST_F(VControlGraphComponentTest, ABandValueIsStoredOnceWithItsDisplayFormsAndText)
{
    const auto graph = vreadGraph(vgraphControl(0, 8, veqParameters()));
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(graph->VsetBandValue(0, VKind::gain, 3, 250));
    EXPECT_FALSE(graph->VsetBandValue(0, VKind::gain, 3, 250));
    EXPECT_EQ(graph->VgetRawValues(0, VKind::gain)[3], 250);
    EXPECT_DOUBLE_EQ(graph->VgetScaledBandValue(0, VKind::gain, 3), 2.5);
    EXPECT_DOUBLE_EQ(graph->VgetBandValue(0, VKind::gain, 3), graph->VgetBandValues(0, VKind::gain)[3]);
    EXPECT_TRUE(graph->VgetBandValueText(0, VKind::gain, 3).endsWith("d<B>")) << graph->VgetBandValueText(0, VKind::gain, 3);
    EXPECT_EQ(graph->VgetRawValues(0, VKind::gain)[2], 0); // the other bands are untouched

    // Outside the grid nothing is stored and nothing breaks.
    for (const auto& [type, kind, band] : { std::tuple { 8, 0, 0 }, std::tuple { 0, 7, 0 }, std::tuple { 0, 0, 32 },
                                            std::tuple { -1, 0, 0 }, std::tuple { 0, 0, -1 } })
    {
        EXPECT_FALSE(graph->VsetBandValue(type, kind, band, 1));
        EXPECT_TRUE(graph->VupdateBandValue(type, kind, band, 1));
        EXPECT_EQ(graph->VgetBandValue(type, kind, band), 0.0);
    }
}

TEST_F(VControlGraphComponentTest, ADraggedValueBecomesARawValueAtTheParametersPrecisionAndWithinItsRange)
{
    const auto graph = vreadGraph(vgraphControl(0, 1, veqParameters()));
    ASSERT_NE(graph, nullptr);
    const struct
    {
        int32_t kind;
        double shown;
        int32_t raw;
    } cases[] = {
        { VKind::gain, 3.256, 326 }, { VKind::gain, 3.254, 325 }, { VKind::gain, 12.0, 1000 }, { VKind::gain, -1.0, 0 },
        // The slope has no row in a parametric EQ: rounded half away from zero.
        { VKind::slope, 2.5, 3 }, { VKind::slope, -2.5, -3 }, { VKind::slope, 2.4, 2 }, { VKind::slope, 1e12, 2147483647 },
    };
    for (const auto& row : cases)
        EXPECT_EQ(graph->VdisplayToRawValue(0, row.kind, row.shown), row.raw) << row.kind << " " << row.shown;
}

TEST_F(VControlGraphComponentTest, ACopyTakesTheDescriptorsAndBandCountsButNoBands)
{
    const auto graph = vreadGraph(vgraphControl(7, 15, veqParameters()));
    ASSERT_NE(graph, nullptr);
    graph->VsetBandValue(7, VKind::gain, 0, 5);
    const auto copy = vcreateObjectAs<VControlGraphComponent>(vgraphID, nullptr);
    graph->VobjectClone(copy.get(), true);
    EXPECT_EQ(copy->VgetNumberOfBands()[7], 15);
    EXPECT_NE(copy->VgetGraphControl(7), nullptr);
    EXPECT_EQ(vbandsOf(*copy, 7, VKind::gain), 0);
    EXPECT_EQ(copy->VgetRawValues(7, VKind::gain)[0], 0);

    // The element written and read again builds the same bands.
    juce::MemoryOutputStream stream;
    ASSERT_TRUE(graph->VwriteXML(stream, true, 0, 0));
    auto element = vparseDocumentText(stream.toString(), nullptr);
    ASSERT_NE(element, nullptr);
    const auto reread = vcreateObjectAs<VControlGraphComponent>(vgraphID, nullptr);
    ASSERT_TRUE(reread->VloadXML(element.get()));
    EXPECT_EQ(vbandsOf(*reread, 7, VKind::gain), 15);
}

TEST_F(VControlGraphComponentTest, TheViewsSettingsLiveOnTheBoundModule)
{
    const auto graph = vreadGraph(vgraphControl(0, 1, veqParameters()));
    ASSERT_NE(graph, nullptr);
    bool magnitude = true, phase = true;
    double minimum = 1.0, maximum = 2.0;
    // Without a module nothing is kept and nothing is given.
    graph->VsetGraphDisplaySettings(false, false, -10.0, 10.0);
    graph->VgetGraphDisplaySettings(magnitude, phase, minimum, maximum);
    EXPECT_TRUE(magnitude);
    EXPECT_EQ(maximum, 2.0);

    auto module = vcreateObjectAs<VDSPModuleComponent>(vfixtureModuleID, nullptr);
    ASSERT_NE(module, nullptr);
    graph->VresetControlBinding(module.get());
    // Curves never switched keep the caller's defaults.
    graph->VgetGraphDisplaySettings(magnitude, phase, minimum, maximum);
    EXPECT_TRUE(magnitude);
    EXPECT_TRUE(phase);
    EXPECT_EQ(minimum, -40.0);
    EXPECT_EQ(maximum, 40.0);

    module->VsetModified(false);
    graph->VsetGraphDisplaySettings(true, false, -20.0, 30.0);
    EXPECT_TRUE(module->VisModified());
    const auto* attributes = module->VgetEditingAttributes();
    EXPECT_EQ(attributes->graphMin, -20.0);
    EXPECT_EQ(attributes->graphMax, 30.0);
    EXPECT_EQ(attributes->graphShowMagnitude, 2); // shown
    EXPECT_EQ(attributes->graphShowPhase, 1);     // hidden
    module->VsetModified(false);
    graph->VsetGraphDisplaySettings(true, false, -20.0, 30.0);
    EXPECT_FALSE(module->VisModified());

    // A hidden curve reads back hidden, whatever the caller's default.
    graph->VgetGraphDisplaySettings(magnitude, phase, minimum, maximum);
    EXPECT_TRUE(magnitude);
    EXPECT_FALSE(phase);
    bool defaultShown = true, otherDefault = false;
    graph->VgetGraphDisplaySettings(otherDefault, defaultShown, minimum, maximum);
    EXPECT_TRUE(otherDefault);
    EXPECT_FALSE(defaultShown);
}
