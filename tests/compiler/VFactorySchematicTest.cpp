#include "VCompilerTestSupport.h"

#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "compiler/VDSPIOModuleComponent.h"
#include "core/definitions/VCastorinDeviceDefinition.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/resources/VNamedResource.h"
#include "core/resources/VResourceNames.h"
#include "model/VDSPDownloadImages.h"

namespace
{
/** What a processor definition gives its schematic (the device does the same after every load). */
struct VModelBudget
{
    int32_t id = 0;
    juce::String name;
    juce::String templateName;
    juce::String hardwarePanel;
    int32_t counts[6] {};
    int32_t mips = 0, dm = 0, pm = 0, em = 0, maxIO = 0, maxNetworkIO = 0;
    bool rate48K = true;
};

template <typename Definition>
VModelBudget vbudgetOf(const Definition& definition)
{
    VModelBudget budget;
    budget.id = definition.VgetID();
    budget.name = definition.VgetName();
    budget.templateName = definition.VgetChildContainerTemplate();
    budget.hardwarePanel = definition.VgetHWPanelName();
    const int32_t counts[6] = { definition.VgetNumIn(),    definition.VgetNumOut(),    definition.VgetNumNetIn(),
                                definition.VgetNumNetOut(), definition.VgetNumLogIn(), definition.VgetNumLogOut() };
    std::copy(std::begin(counts), std::end(counts), budget.counts);
    budget.mips = definition.VgetMaxMIPS();
    budget.dm = definition.VgetMaxDM();
    budget.pm = definition.VgetMaxPM();
    budget.em = definition.VgetMaxEM();
    budget.rate48K = definition.VisSampleRate48K();
    budget.maxIO = definition.VgetMaxIO();
    budget.maxNetworkIO = definition.VgetMaxNetworkIO();
    return budget;
}

std::vector<VModelBudget> vprocessorsWithSchematicTemplates()
{
    std::vector<VModelBudget> models;
    auto& definitions = VDefinitionLibraryManager::VgetInstance();
    for (auto* definition : definitions.VgetDefinitionList(VDefinitionLibraryManager::castorinDeviceLibrary))
        if (const auto* castorin = dynamic_cast<const VCastorinDeviceDefinition*>(definition))
            if (castorin->VgetCompileType() == VCastorinDeviceDefinition::compileCastorinDSP
                && castorin->VgetChildContainerTemplate().endsWith("Schematic.xml"))
                models.push_back(vbudgetOf(*castorin));
    for (auto* definition : definitions.VgetDefinitionList(VDefinitionLibraryManager::tenoroDeviceLibrary))
        if (const auto* tenoro = dynamic_cast<const VTenoroDeviceDefinition*>(definition))
            if (tenoro->VgetChildContainerTemplate().endsWith("Schematic.xml"))
                models.push_back(vbudgetOf(*tenoro));
    return models;
}

bool vhasResource(const juce::String& fileName)
{
    int32_t size = 0;
    return vgetNamedResource(vresourceNameOf(fileName.toStdString()).c_str(), size) != nullptr;
}
} // namespace

TEST_F(VCompilerTest, EveryFactorySchematicLoadsAndCompilesWithinTheBudgetOfEveryModelItIsOfferedFor)
{
    const auto models = vprocessorsWithSchematicTemplates();
    ASSERT_FALSE(models.empty());
    std::set<juce::String> templates;
    int32_t compiled = 0;
    for (const auto& model : models)
    {
        templates.insert(model.templateName);
        if (! vhasResource(model.templateName))
            continue;
        auto device = vcreateObjectAs<VBaseObject>(model.id, nullptr);
        auto schematic = vcreateObjectAs<VSchematicContainer>(130005, device.get());
        ASSERT_NE(schematic, nullptr);
        ASSERT_TRUE(schematic->VloadContainerXMLFromResource(model.templateName)) << model.templateName;
        schematic->VsetModel(model.hardwarePanel);
        schematic->VsetIOModuleChannelCount(VDSPIOModuleComponent::audioIO, model.counts[0], model.counts[1]);
        schematic->VsetIOModuleChannelCount(VDSPIOModuleComponent::networkIO, model.counts[2], model.counts[3]);
        schematic->VsetIOModuleChannelCount(VDSPIOModuleComponent::logicIO, model.counts[4], model.counts[5]);
        schematic->VsetResourceLimits(model.mips, model.dm, model.pm, model.em, model.rate48K, model.maxIO,
                                      model.maxNetworkIO);

        juce::String text;
        EXPECT_TRUE(schematic->VvalidateDSPModules(device.get(), text)) << model.name << ": " << text;
        VDSPCastorinNetlist netlist;
        VDSPCastorinPreset presets;
        VDSPCastorin3rdPartyControlConfig controls;
        int32_t status = 0;
        EXPECT_TRUE(schematic->VcompileSchematic(device.get(), netlist, presets, controls, status, text))
            << model.name << " with " << model.templateName << ": " << text;
        ++compiled;
    }
    if (compiled == 0)
        GTEST_SKIP() << "no factory schematic among the resources yet (" << templates.size() << " templates named)";
}
