#include "VPanelControlLibraryTest.h"

#include "compiler/VDSPModuleComponent.h"
#include "compiler/VDSPModulePreset.h"
#include "core/definitions/VDSPModuleDefinition.h"
#include "core/definitions/VDeviceDefinitionFields.h"
#include "identities/VDSPParameterID.h"
#include "model/VControlPanelTouchContainer.h"
#include "model/VExpandableControlPanelContainer.h"
#include "panels/VControlBaseComponent.h"
#include "panels/VDrawingLabelComponent.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

// The embedded generic pages of the DSP modules, the hardware and system pages of the processors and the CPU's
// touch page: each one loads, expands for a module of 1, 2, 8 and 32 channels and each of its band counts, and
// binds every control to a parameter its module has.

namespace
{
const char* const vchannelCounts[] = { "1", "2", "8", "32" };

/** The processor's built-in blocks, whose controls are on the hardware, system and CPU pages. */
const std::set<juce::String> vbuiltInBlocks { "GENERIC0", "DSP_IN_0", "DSP_OUT0", "USERDSP0", "ANALOG_0",
                                              "SYSTEM_0", "CPU____0", "CPUTM__0" };

class VModulePanelTemplateTest : public VPanelControlLibraryTest
{
protected:
    /** A module of the definition with the counts a console block would have for that many channels. */
    static std::unique_ptr<VDSPModuleComponent> vmakeModule(int32_t definitionID, int32_t channels, int32_t bands)
    {
        auto module = vcreateObjectAs<VDSPModuleComponent>(definitionID, nullptr);
        if (module == nullptr)
            return nullptr;
        module->VsetCompID(21);
        // A block of fixed points keeps its counts at 0; the built-in blocks have as many channels as asked.
        const bool fixed = module->VgetNumIn() == 0 && module->VgetNumOut() == 0;
        if (module->VgetNumIn() > 0 || vbuiltInBlocks.count(module->VgetDefinitionName()) != 0)
            module->VsetNumIn(channels);
        if (module->VgetNumOut() > 0)
            module->VsetNumOut(channels);
        module->VsetNumFrequency(bands);
        if (! fixed)
            module->VreConstructIOPointsFromDefinition();
        module->VregenerateCurrentValues();
        return module;
    }

    /** Expands the page for the module and checks every control: bound to the module (unless it drives several
        parameters), each identity a parameter the module has. Answers the parameter ids the controls drive. */
    static std::set<int32_t> vexpandAndCheck(VExpandableControlPanelContainer& page, VDSPModuleComponent& module,
                                             const juce::String& what)
    {
        std::set<int32_t> driven;
        page.VexpandMultiChannelControlElements(module.VgetNumIn(), module.VgetNumOut(), module.VgetNumFrequency(),
                                                nullptr, nullptr, module.VgetNumIn(), module.VgetNumOut(),
                                                { &module });
        const auto* values = module.VgetCurrentValues();
        EXPECT_NE(values, nullptr) << what;
        int32_t index = 0;
        while (auto* child = page.VgetNextChild(index))
        {
            // Every caption names its channel or band.
            if (auto* label = dynamic_cast<VDrawingLabelComponent*>(child); label != nullptr && label->VgetDynamicLabelText().isNotEmpty())
            {
                EXPECT_FALSE(label->VgetLabelText().contains("#")) << what << " " << label->VgetLabelText();
            }
            auto* control = dynamic_cast<VControlBaseComponent*>(child);
            if (control == nullptr)
                continue;
            EXPECT_GT(control->VgetParameterCount(), 0) << what << " " << control->VgetControlDescription();
            if (control->VgetParameterCount() == 1)
            {
                EXPECT_EQ(control->VgetBoundDSPModule(), &module) << what << " " << control->VgetControlDescription();
            }
            for (const auto* identity : control->VgetParameterIDs())
            {
                driven.insert(identity->VgetParam());
                EXPECT_EQ(identity->VgetModuleID(), 21) << what;
                if (values != nullptr)
                {
                    EXPECT_TRUE(values->VhasValue(identity->VgetKey32()))
                        << what << " " << control->VgetControlDescription() << " C" << int(identity->VgetChannel())
                        << " A" << int(identity->VgetAux()) << " P" << int(identity->VgetParam());
                }
            }
        }
        return driven;
    }

    /** No two items of the page cover the same pixels. */
    static void vexpectNoOverlap(const VExpandableControlPanelContainer& page, const juce::String& what)
    {
        std::vector<const VSizableComponent*> items;
        int32_t index = 0;
        while (auto* child = page.VgetNextChild(index))
            if (auto* item = dynamic_cast<const VSizableComponent*>(child))
                items.push_back(item);
        for (size_t first = 0; first < items.size(); ++first)
            for (size_t second = first + 1; second < items.size(); ++second)
                EXPECT_FALSE(items[first]->VgetBounds().intersects(items[second]->VgetBounds()))
                    << what << ": " << items[first]->VgetBounds().toString() << " and "
                    << items[second]->VgetBounds().toString();
    }

    /** Loads the page and expands it for the module definition at every channel count and band count. */
    static void vcheckModulePage(const juce::String& resource, const VObjectDefinition& definition,
                                 const std::vector<int32_t>& fixedChannels = {})
    {
        const auto* moduleDefinition = dynamic_cast<const VDSPModuleDefinition*>(&definition);
        ASSERT_NE(moduleDefinition, nullptr) << resource;
        auto bandCounts = moduleDefinition->VgetFrequencyList();
        bandCounts.addArray(moduleDefinition->VgetDelayList());
        if (bandCounts.isEmpty())
            bandCounts.add(0);
        std::vector<int32_t> channelCounts = fixedChannels;
        if (channelCounts.empty())
            for (const char* count : vchannelCounts)
                channelCounts.push_back(juce::String(count).getIntValue());

        std::set<int32_t> driven;
        for (const auto channels : channelCounts)
        {
            for (const auto bands : bandCounts)
            {
                const auto what = resource + " for " + juce::String(channels) + " channels, " + juce::String(bands)
                                  + " bands";
                VExpandableControlPanelContainer page;
                ASSERT_TRUE(page.VloadContainerXMLFromResource(resource)) << what;
                auto module = vmakeModule(definition.VgetID(), channels, bands);
                ASSERT_NE(module, nullptr) << what;
                const auto found = vexpandAndCheck(page, *module, what);
                if (channels == 8)
                    vexpectNoOverlap(page, what);
                driven.insert(found.begin(), found.end());
                // Expanding again for the same module changes nothing.
                const auto items = page.VgetChildCount();
                vexpandAndCheck(page, *module, what);
                EXPECT_EQ(page.VgetChildCount(), items) << what;
            }
        }
        if (fixedChannels.empty())
        {
            for (const auto parameter : moduleDefinition->VgetParameterIDList())
                EXPECT_EQ(driven.count(parameter), 1u) << resource << " lays out no control for parameter "
                                                       << int(parameter);
        }
    }
};

TEST_F(VModulePanelTemplateTest, EveryModulePageLoadsExpandsAndBindsToItsModule)
{
    const auto* library = VDefinitionLibraryManager::VgetInstance().VgetLibrary(VDefinitionLibraryManager::dspLibrary);
    ASSERT_NE(library, nullptr);
    int32_t pages = 0;
    for (const auto* definition : library->VgetDefinitionList())
    {
        const auto name = definition->VgetName();
        if (vbuiltInBlocks.count(name) != 0 || name == vfixtureModuleName)
            continue;
        SCOPED_TRACE(name.toStdString());
        vcheckModulePage("Vorlan_" + name + "_xml", *definition);
        ++pages;
    }
    EXPECT_EQ(pages, 94);
}

TEST_F(VModulePanelTemplateTest, ThePagesOfModuleKindsOutsideTheLibraryLoadAndExpand)
{
    for (const char* name : { "FaderM_0", "LSTATE_0", "LcrPan_0", "LrPan__0", "MuteM__0", "TFF____0" })
    {
        VExpandableControlPanelContainer page;
        ASSERT_TRUE(page.VloadContainerXMLFromResource(juce::String("Vorlan_") + name + "_xml")) << name;
        const auto items = page.VgetChildCount();
        EXPECT_GT(items, 2) << name;
        for (const char* count : vchannelCounts)
        {
            const auto channels = juce::String(count).getIntValue();
            page.VexpandMultiChannelControlElements(channels, channels, 0, nullptr, nullptr, channels, channels, {});
            EXPECT_GE(page.VgetChildCount(), items) << name;
            EXPECT_GT(page.VgetContainerWidth(), 10) << name;
        }
    }
}

TEST_F(VModulePanelTemplateTest, EveryHardwareAndSystemPageADeviceNamesBindsToItsBlock)
{
    auto& definitions = VDefinitionLibraryManager::VgetInstance();
    const auto* hardwareBlock = definitions.VgetDefinition(juce::String("ANALOG_0"));
    const auto* systemBlock = definitions.VgetDefinition(juce::String("SYSTEM_0"));
    const auto* cpuBlock = definitions.VgetDefinition(juce::String("CPU____0"));
    ASSERT_NE(hardwareBlock, nullptr);
    ASSERT_NE(systemBlock, nullptr);
    ASSERT_NE(cpuBlock, nullptr);

    std::map<juce::String, int32_t> hardwarePages; // page name -> the most channels a device gives it
    std::set<juce::String> systemPages, cpuPages;
    for (const auto library : { VDefinitionLibraryManager::castorinDeviceLibrary,
                                VDefinitionLibraryManager::tenoroDeviceLibrary })
        for (const auto* definition : definitions.VgetLibrary(library)->VgetDefinitionList())
            if (const auto* fields = dynamic_cast<const VDeviceDefinitionFields*>(definition))
            {
                if (fields->VgetHWPanelName().isNotEmpty())
                    hardwarePages[fields->VgetHWPanelName()] = juce::jmax(hardwarePages[fields->VgetHWPanelName()],
                                                                         int32_t { fields->VgetMaxHWChannel() });
                if (fields->VgetSysPanelName().isNotEmpty())
                    systemPages.insert(fields->VgetSysPanelName());
                if (fields->VgetCPUPanelName().isNotEmpty())
                    cpuPages.insert(fields->VgetCPUPanelName());
            }
    EXPECT_EQ(hardwarePages.size(), 14u);
    for (const auto& [name, channels] : hardwarePages)
        vcheckModulePage("Vorlan_" + name + "_xml", *hardwareBlock, { juce::jmax(1, channels) });
    for (const auto& name : systemPages)
        vcheckModulePage("Vorlan_" + name + "_xml", *systemBlock);
    vcheckModulePage("Vorlan_DeviceResource_xml", *systemBlock, { 1 });
    vcheckModulePage("Vorlan_SystemPresetPanel_xml", *cpuBlock, { 1 });

    ASSERT_EQ(cpuPages, std::set<juce::String> { "Castorin_CPU" });
    int32_t size = 0;
    const char* bytes = vgetNamedResource("Vorlan_Castorin_CPU_xml", size);
    ASSERT_NE(bytes, nullptr);
    const auto document = vparseDocumentText(juce::String::fromUTF8(bytes, size));
    ASSERT_NE(document, nullptr);
    auto touch = vcreateObjectAs<VControlPanelTouchContainer>(130013, nullptr);
    ASSERT_NE(touch, nullptr);
    ASSERT_TRUE(touch->VloadXML(document->getChildByName("TOUCH_PANEL")));
    EXPECT_EQ(touch->VgetContainerWidth(), 800);
    EXPECT_EQ(touch->VgetContainerHeight(), 430);
    auto cpu = vmakeModule(cpuBlock->VgetID(), 1, 0);
    ASSERT_NE(cpu, nullptr);
    int32_t controls = 0;
    int32_t index = 0;
    while (auto* child = touch->VgetNextChild(index))
        if (auto* control = dynamic_cast<VControlBaseComponent*>(child))
        {
            ++controls;
            EXPECT_TRUE(cpu->VgetCurrentValues()->VhasValue(control->VgetFirstParameterID()->VgetKey32()));
        }
    EXPECT_EQ(controls, 2);
}

TEST_F(VModulePanelTemplateTest, AChannelCaptionReadsTheInputNamesOrItsNumber)
{
    VExpandableControlPanelContainer page;
    ASSERT_TRUE(page.VloadContainerXMLFromResource("Vorlan_MatrixM0_xml"));
    auto module = vmakeModule(11, 3, 0);
    ASSERT_NE(module, nullptr);
    const juce::String podium("Podium");
    const VExpandableControlPanelContainer::NameList names { &podium, nullptr, nullptr };
    page.VexpandMultiChannelControlElements(3, 3, 0, &names, nullptr, 3, 3, { module.get() });
    juce::StringArray captions;
    int32_t index = 0;
    while (auto* child = page.VgetNextChild(index))
        if (auto* label = dynamic_cast<VDrawingLabelComponent*>(child); label != nullptr && label->VgetDynamicLabelText() == "In #i")
            captions.add(label->VgetLabelText());
    // The strip of the inputs and the columns of the crosspoints.
    captions.sort(false);
    EXPECT_EQ(captions.joinIntoString(","), "In 2,In 2,In 3,In 3,Podium,Podium");
}

TEST_F(VModulePanelTemplateTest, ASelectorOfChannelsEndsAtTheModulesLastChannel)
{
    const struct
    {
        const char* module;
        int32_t channels, maximum;
    } cases[] = { { "Router_0", 8, 8 }, { "Router_0", 32, 32 }, { "OutSel_0", 4, 4 }, { "LRADIO_0", 6, 5 } };
    for (const auto& test : cases)
    {
        const auto what = juce::String(test.module) + " for " + juce::String(test.channels);
        const auto* definition = VDefinitionLibraryManager::VgetInstance().VgetDefinition(juce::String(test.module));
        ASSERT_NE(definition, nullptr) << what;
        VExpandableControlPanelContainer page;
        ASSERT_TRUE(page.VloadContainerXMLFromResource(juce::String("Vorlan_") + test.module + "_xml")) << what;
        auto module = vmakeModule(definition->VgetID(), test.channels, 0);
        ASSERT_NE(module, nullptr) << what;
        vexpandAndCheck(page, *module, what);
        int32_t selectors = 0;
        int32_t index = 0;
        while (auto* child = page.VgetNextChild(index))
            if (auto* control = dynamic_cast<VControlBaseComponent*>(child); control != nullptr && control->VgetFirstParameterID()->VgetParam() == 0)
            {
                ++selectors;
                EXPECT_EQ(control->VgetMax(), test.maximum) << what;
            }
        EXPECT_EQ(selectors, 1) << what;
    }
}
} // namespace
