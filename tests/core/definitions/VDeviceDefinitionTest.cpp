#include "VDefinitionTestDocuments.h"

#include "core/definitions/VCastorinDeviceDefinition.h"
#include "core/definitions/VDeviceModelDefinition.h"
#include "core/definitions/VDeviceProcessorDefinition.h"
#include "core/definitions/VTenoroDeviceDefinition.h"

#include <gtest/gtest.h>

namespace
{
using Manager = VDefinitionLibraryManager;

// The hardware the device definitions below find while they load.
const char* const deviceModels =
    "<DEFINITION ID=\"240002\" NAME=\"CASTORIN_DSP_FAMILY\" BOOT_ID=\"0x2021\" CPU_FW=\"5_4_1\" PROXY_ID=\"300002\""
    " NV_GUI_COMPONENT=\"410002\" TYPE_1=\"DSP-8\" TYPE_3=\"DSP-16\"/>"
    "<DEFINITION ID=\"245001\" NAME=\"GENERIC_DANTE_MODEL\" BOOT_ID=\"0x4001\" PROXY_ID=\"300006\""
    " NV_GUI_COMPONENT=\"410007\"/>"
    "<DEFINITION ID=\"320006\" NAME=\"PHYSICAL_DANTE_DEVICE\" BOOT_ID=\"0x5006\" PROXY_ID=\"\""
    " NV_GUI_COMPONENT=\"\" CPU_FW=\"\"/>";

const char* const processors =
    "<DEFINITION ID=\"610000\" NAME=\"NO_PROCESSOR\" MAX_MIPS=\"0\"/>"
    "<DEFINITION ID=\"610001\" NAME=\"PROCESSOR_A\" MAX_MIPS=\"354000\" MAX_DM=\"20480\" MAX_PM=\"1100\""
    " MAX_EM=\"2097152\" SAMPLE_RATE_48K=\"TRUE\" MAX_IO=\"16\" MAX_NETWORK_IO=\"16\" MAX_RESERVED_IO=\"2\""
    " MAX_LOGIC_IO=\"65552\" HW_MOD_ID=\"513\" HW_MOD_DEF=\"65531\" SYS_MOD_ID=\"511\" CPU_MOD_ID=\"514\"/>";

const char* const boards =
    "<DEFINITION ID=\"600010\" NAME=\"CARD_ANALOG_IN_8\" DESC=\"8 Analog Inputs\"/>"
    "<DEFINITION ID=\"600011\" NAME=\"CARD_ANALOG_OUT_8\" DESC=\"8 Analog Outputs\"/>"
    "<DEFINITION ID=\"600012\" NAME=\"CARD_LOGIC_INOUT_16\" DESC=\"16 Logic\"/>"
    "<DEFINITION ID=\"600013\" NAME=\"CARD_DANTE_N16x16\" DESC=\"Dante 16x16\"/>";

class VDeviceDefinitionTest : public VDefinitionLibraryTest
{
protected:
    void SetUp() override
    {
        VDefinitionLibraryTest::SetUp();
        ASSERT_TRUE(load(Manager::deviceModelLibrary, deviceModels));
        ASSERT_TRUE(load(Manager::deviceProcessorLibrary, processors));
        ASSERT_TRUE(load(Manager::ioBoardLibrary, boards));
    }

    static std::unique_ptr<VTenoroDeviceDefinition> tenoro(const juce::String& attributes)
    {
        return vreadDefinition<VTenoroDeviceDefinition>("<DEFINITION ID=\"701001\" NAME=\"T1\" " + attributes + "/>");
    }

    static std::unique_ptr<VCastorinDeviceDefinition> castorin(const juce::String& attributes)
    {
        return vreadDefinition<VCastorinDeviceDefinition>("<DEFINITION ID=\"200001\" NAME=\"C1\" " + attributes
                                                          + "/>");
    }
};
} // namespace

TEST_F(VDeviceDefinitionTest, DeviceModelReadsItsFamily)
{
    const auto* model = dynamic_cast<VDeviceModelDefinition*>(manager().VgetDefinition(240002));
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->VgetBootID(), 0x2021);
    EXPECT_EQ(model->VgetCPUFirmware(), "5_4_1");
    EXPECT_EQ(model->VgetProxyID(), 300002);
    EXPECT_EQ(model->VgetNetworkViewGUIObjectID(), 410002);
    EXPECT_EQ(model->VgetModelTypeNames(), juce::StringArray({ "DSP-8", "DSP-16" })); // gap allowed

    // Of an attribute written twice the first counts. A library document cannot hold one: its reader refuses
    // it, as XML does, so only a tree that holds it shows the rule.
    const auto twice = vreadDefinition<VDeviceModelDefinition>(
        "<DEFINITION ID=\"240009\" NAME=\"F\" TYPE_1=\"DSP-8\" TYPE_1=\"ignored\" TYPE_3=\"DSP-16\"/>");
    EXPECT_EQ(twice->VgetModelTypeNames(), juce::StringArray({ "DSP-8", "DSP-16" }));
    EXPECT_FALSE(load(Manager::deviceModelLibrary,
                      "<DEFINITION ID=\"240010\" NAME=\"G\" TYPE_1=\"DSP-8\" TYPE_1=\"ignored\"/>"));
    EXPECT_EQ(manager().VgetDefinition(240010), nullptr);
}

TEST_F(VDeviceDefinitionTest, ProcessorReportsFortyEightKilohertzOnlyWhenItSaysSo)
{
    EXPECT_TRUE(VDeviceProcessorDefinition().VisSampleRate48K());
    const auto* none = dynamic_cast<VDeviceProcessorDefinition*>(manager().VgetDefinition(610000));
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->VisSampleRate48K());

    const auto* processor = dynamic_cast<VDeviceProcessorDefinition*>(manager().VgetDefinition(610001));
    ASSERT_NE(processor, nullptr);
    EXPECT_TRUE(processor->VisSampleRate48K());
    EXPECT_EQ(processor->VgetMaxMIPS(), 354000);
    EXPECT_EQ(processor->VgetMaxLogicIO(), 16); // 65552 cut to 16 bits
    EXPECT_EQ(processor->VgetHWModID(), 513);
}

TEST_F(VDeviceDefinitionTest, CastorinDefinitionFindsItsModelByBootId)
{
    struct Case
    {
        const char* bootText;
        uint16_t bootID;
        bool hasModel;
        int32_t networkView;
    };
    const Case cases[] = {
        { "BOOT_ID=\"0x2021\"", 0x2021, true, 410002 },
        { "BOOT_ID=\"2021\"", 0x2021, true, 410002 },
        { "BOOT_ID=\"0x202A\"", 0x202A, false, 410000 }, // no such model: the definition stays valid
        { "BOOT_ID=\"zz\"", 0, false, 410000 },
        { "", 0, false, 410000 },
        { "BOOT_ID=\"0x5006\"", 0x5006, true, 0 }, // a model with empty view id gives 0, not 410000
    };
    for (const auto& entry : cases)
    {
        const auto definition = castorin(entry.bootText);
        EXPECT_EQ(definition->VgetID(), 200001) << entry.bootText;
        EXPECT_EQ(definition->VgetBootID(), entry.bootID) << entry.bootText;
        EXPECT_EQ(definition->VgetDeviceModelDefinition() != nullptr, entry.hasModel) << entry.bootText;
        EXPECT_EQ(definition->VgetNetworkViewGUIObjectID(), entry.networkView) << entry.bootText;
    }
}

TEST_F(VDeviceDefinitionTest, CastorinCodesAndFlagsAreExactTexts)
{
    const std::pair<const char*, int32_t> compileTypes[] = {
        { "CASTORIN_DSP", 1 },  { "CASTORIN_TOUCH", 2 }, { "CASTORIN_MINI", 3 }, { "CASTORIN_PC", 4 },
        { "CASTORIN_SITE_MANAGER", 5 }, { "TENORO_CONTROL", 6 }, { "TENORO_DSP", 7 }, { "castorin_dsp", 0 },
    };
    for (const auto& [text, code] : compileTypes)
        EXPECT_EQ(castorin(juce::String("COMPILE_TYPE=\"") + text + "\"")->VgetCompileType(), code) << text;
    EXPECT_EQ(castorin("")->VgetCompileType(), 0);

    const std::pair<const char*, int32_t> firmwareTypes[] = {
        { "Castorin_img", 1 }, { "Castorin_zip", 2 }, { "Android_zip", 3 }, { "castorin_img", 0 }, { "", 0 },
    };
    for (const auto& [text, code] : firmwareTypes)
        EXPECT_EQ(castorin(juce::String("SUPPORT_FWTYPE=\"") + text + "\"")->VgetSupportFWType(), code) << text;

    EXPECT_FALSE(castorin("SUPPORT_MUTE=\"YES\"")->VisSupportMute());
    EXPECT_TRUE(castorin("SUPPORT_MUTE=\"TRUE\"")->VisSupportMute());
    EXPECT_EQ(castorin("")->VgetControlProtocol(), 9999999);
    EXPECT_EQ(castorin("CONTROL_PROTOCOL=\"0\"")->VgetControlProtocol(), 0);
    EXPECT_TRUE(castorin("TENORO_CONTROL=\"TRUE\"")->VisTenoroControl());
    EXPECT_FALSE(castorin("SUPPORT_TENORO_CONTROL_ELEMENT=\"TRUE\"")->VisTenoroControl());

    const auto budget =
        castorin("MAX_MIPS=\"354000\" MAX_IO=\"16\" NUM_IN=\"8\" NUM_OUT=\"70000\" HW_MOD_DEF=\"65531\"");
    EXPECT_EQ(budget->VgetMaxMIPS(), 354000);
    EXPECT_EQ(budget->VgetMaxIO(), 16);
    EXPECT_EQ(budget->VgetNumIn(), 8);
    EXPECT_EQ(budget->VgetNumOut(), static_cast<int16_t>(70000));
    EXPECT_EQ(budget->VgetHWModDef(), static_cast<int16_t>(65531));
    EXPECT_EQ(castorin("")->VgetMaxMIPS(), 0);
}

TEST_F(VDeviceDefinitionTest, SlotsWithoutCardsOfferTheEmptyOption)
{
    const auto definition = tenoro("");
    for (int32_t slot = 0; slot < 8; ++slot)
    {
        EXPECT_EQ(definition->VgetSlotCardNames(slot), juce::StringArray({ "" }));
        EXPECT_EQ(definition->VgetSlotCardDescriptions(slot), juce::StringArray({ "None" }));
        EXPECT_EQ(definition->VgetSlotCardCodes(slot), juce::Array<int32_t>({ 1 }));
    }
}

TEST_F(VDeviceDefinitionTest, SlotOptionsAreTheFixedCardThenTheSharedThenTheSlotsOwnTypes)
{
    const auto definition = tenoro("IOCARD_CONFIGURABLE=\"TRUE\" IOCARD_MAX=\"8\" IOCARD_0=\"CARD_ANALOG_IN_8\""
                                   " SLOT_TYPE=\"CARD_ANALOG_IN_8 CARD_ANALOG_OUT_8\""
                                   " SLOT_TYPE_2=\"CARD_LOGIC_INOUT_16\" SLOT_TYPE_3=\"CARD_X  CARD_ANALOG_OUT_8\"");
    EXPECT_TRUE(definition->VisIOCardConfigurable());
    EXPECT_EQ(definition->VgetIOCardMax(), 8);

    EXPECT_EQ(definition->VgetSlotCardNames(2),
              juce::StringArray({ "", "CARD_ANALOG_IN_8", "CARD_ANALOG_OUT_8", "CARD_LOGIC_INOUT_16" }));
    EXPECT_EQ(definition->VgetSlotCardDescriptions(2),
              juce::StringArray({ "None", "8 Analog Inputs", "8 Analog Outputs", "16 Logic" }));
    EXPECT_EQ(definition->VgetSlotCardCodes(2), juce::Array<int32_t>({ 1, 2, 3, 4 }));

    EXPECT_EQ(definition->VgetSlotFixedCard(0), "CARD_ANALOG_IN_8");
    EXPECT_EQ(definition->VgetSlotCardNames(0),
              juce::StringArray({ "CARD_ANALOG_IN_8", "CARD_ANALOG_IN_8", "CARD_ANALOG_OUT_8" }));
    EXPECT_EQ(definition->VgetSlotCardNames(7), juce::StringArray({ "", "CARD_ANALOG_IN_8", "CARD_ANALOG_OUT_8" }));

    // Two blanks make an empty option; a name that names nothing is still offered, described "None".
    EXPECT_EQ(definition->VgetSlotCardNames(3).size(), 6);
    EXPECT_EQ(definition->VgetSlotCardNames(3)[3], "CARD_X");
    EXPECT_EQ(definition->VgetSlotCardDescriptions(3),
              juce::StringArray({ "None", "8 Analog Inputs", "8 Analog Outputs", "None", "None", "8 Analog Outputs" }));

    // Slots outside 0 to 7 have nothing.
    EXPECT_TRUE(definition->VgetSlotCardNames(8).isEmpty());
    EXPECT_TRUE(definition->VgetSlotCardCodes(-1).isEmpty());
    EXPECT_TRUE(definition->VgetSlotCardDescriptions(8).isEmpty());
    EXPECT_EQ(definition->VgetSlotFixedCard(8), "");
}

TEST_F(VDeviceDefinitionTest, DanteOptionsNeedTheOptionFlag)
{
    const auto unavailable = tenoro("DANTE_TYPE=\"CARD_DANTE_N16x16\"");
    EXPECT_TRUE(unavailable->VgetDanteOptionNames().isEmpty());
    EXPECT_TRUE(unavailable->VgetDanteOptionCodes().isEmpty());
    EXPECT_EQ(unavailable->VgetDanteType(), "");

    const auto withoutTypes = tenoro("DANTE_OPTION_AVAILABLE=\"TRUE\"");
    EXPECT_EQ(withoutTypes->VgetDanteOptionNames(), juce::StringArray({ "" }));
    EXPECT_EQ(withoutTypes->VgetDanteOptionDescriptions(), juce::StringArray({ "None" }));

    const auto available = tenoro("DANTE_OPTION_AVAILABLE=\"TRUE\" DANTE_TYPE=\"CARD_DANTE_N16x16\"");
    EXPECT_EQ(available->VgetDanteOptionNames(), juce::StringArray({ "", "CARD_DANTE_N16x16" }));
    EXPECT_EQ(available->VgetDanteOptionDescriptions(), juce::StringArray({ "None", "Dante 16x16" }));
    EXPECT_EQ(available->VgetDanteOptionCodes(), juce::Array<int32_t>({ 1, 2 }));
}

TEST_F(VDeviceDefinitionTest, ProcessorValuesComeFromTheNamedProcessorOnly)
{
    const auto withProcessor = tenoro("DEVICE_PROCESSOR=\"PROCESSOR_A\"");
    ASSERT_NE(withProcessor->VgetDeviceProcessorDefinition(), nullptr);
    EXPECT_EQ(withProcessor->VgetMaxMIPS(), 354000);
    EXPECT_EQ(withProcessor->VgetMaxDM(), 20480);
    EXPECT_EQ(withProcessor->VgetMaxPM(), 1100);
    EXPECT_EQ(withProcessor->VgetMaxEM(), 2097152);
    EXPECT_TRUE(withProcessor->VisSampleRate48K());
    EXPECT_EQ(withProcessor->VgetMaxIO(), 16);
    EXPECT_EQ(withProcessor->VgetMaxNetworkIO(), 16);
    EXPECT_EQ(withProcessor->VgetMaxReservedIO(), 2);
    EXPECT_EQ(withProcessor->VgetSysModID(), 511);
    EXPECT_EQ(withProcessor->VgetCPUModID(), 514);

    // A board's name is no processor, and a name that names nothing neither: every value is 0.
    for (const char* attributes : { "DEVICE_PROCESSOR=\"CARD_ANALOG_IN_8\"", "DEVICE_PROCESSOR=\"NOTHING\"", "" })
    {
        const auto definition = tenoro(attributes);
        EXPECT_EQ(definition->VgetDeviceProcessorDefinition(), nullptr) << attributes;
        EXPECT_EQ(definition->VgetMaxMIPS(), 0) << attributes;
        EXPECT_FALSE(definition->VisSampleRate48K()) << attributes;
        EXPECT_EQ(definition->VgetHWModID(), 0) << attributes;
    }
}

TEST_F(VDeviceDefinitionTest, ThirdPartyDeviceFindsTheGenericDanteModelAndAnEmptyBudget)
{
    const auto definition = tenoro("BOOT_ID=\"0x4001\" DEVICE_PROCESSOR=\"NO_PROCESSOR\"");
    ASSERT_NE(definition->VgetDeviceModelDefinition(), nullptr);
    EXPECT_EQ(definition->VgetDeviceModelDefinition()->VgetName(), "GENERIC_DANTE_MODEL");
    EXPECT_EQ(definition->VgetProxyID(), 300006);
    EXPECT_EQ(definition->VgetNetworkViewGUIObjectID(), 410007);
    ASSERT_NE(definition->VgetDeviceProcessorDefinition(), nullptr);
    EXPECT_EQ(definition->VgetMaxMIPS(), 0);
}

TEST_F(VDeviceDefinitionTest, ModelValuesHaveDefaultsWithoutAModel)
{
    const auto withoutModel = tenoro("BOOT_ID=\"0x7777\"");
    EXPECT_EQ(withoutModel->VgetDeviceModelDefinition(), nullptr);
    EXPECT_EQ(withoutModel->VgetCPUFirmwareVersion(), "");
    EXPECT_EQ(withoutModel->VgetProxyID(), 0);
    EXPECT_EQ(withoutModel->VgetNetworkViewGUIObjectID(), 410000);

    const auto emptyModel = tenoro("BOOT_ID=\"0x5006\"");
    EXPECT_EQ(emptyModel->VgetProxyID(), 0);
    EXPECT_EQ(emptyModel->VgetNetworkViewGUIObjectID(), 0);

    const auto dspModel = tenoro("BOOT_ID=\"0x2021\"");
    EXPECT_EQ(dspModel->VgetCPUFirmwareVersion(), "5_4_1");
}

TEST_F(VDeviceDefinitionTest, TenoroReadsItsOwnControlFlagAndIgnoresTheLegacyBudget)
{
    const auto definition = tenoro("SUPPORT_TENORO_CONTROL_ELEMENT=\"TRUE\" TENORO_CONTROL=\"FALSE\""
                                   " MAX_MIPS=\"999\" MASTER_IO_CARD=\"CARD_ANALOG_IN_8\""
                                   " SUPPORT_FWTYPE=\"Android_zip\""
                                   " PHYSICAL_MODEL=\"PM-1\" DANTE=\"TRUE\" NUM_NET_IN=\"64\" MANUFACTURER=\"Maker\"");
    EXPECT_TRUE(definition->VisTenoroControl());
    EXPECT_EQ(definition->VgetMaxMIPS(), 0);
    EXPECT_EQ(definition->VgetMasterIOCard(), "CARD_ANALOG_IN_8");
    EXPECT_EQ(definition->VgetSupportFWType(), 3);
    EXPECT_EQ(definition->VgetPhysicalModel(), "PM-1");
    EXPECT_TRUE(definition->VisDante());
    EXPECT_EQ(definition->VgetNumNetIn(), 64);
    EXPECT_EQ(definition->VgetManufacturer(), "Maker");
    EXPECT_EQ(definition->VgetControlProtocol(), 9999999);
}
