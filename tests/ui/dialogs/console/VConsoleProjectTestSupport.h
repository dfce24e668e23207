#pragma once

// An empty project for the console dialogs' tests, with console devices whose DSP parameters are published as
// 3rd-party control elements where a test asks for them: what the control manager's, the console tables' and the
// bill of materials' tests start from.

#include "compiler/VCompilerTestSupport.h"
#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "devices/VCasConsoleDevice.h"
#include "model/VProjectContainer.h"
#include "support/VTestConfigHome.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VSharedGUIResources.h"

#include <gtest/gtest.h>

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

/** An empty project in a settings folder of its own, the UI classes registered and the shared pictures loaded; a
    test adds console devices (vaddConsoleDevice) and publishes their parameters (vpublish). A subclass deletes
    its dialogs in its TearDown before this one lets the project go. */
class VConsoleProjectTest : public VSchematicDevicesTest
{
protected:
    void SetUp() override
    {
        VSchematicDevicesTest::SetUp();
        ASSERT_TRUE(home.isValid());
        VSystemSettings::getInstance().VinitDefaults();
        VSystemSettings::getInstance().VinitSettings();
        vloadSharedGUIResources();
        vregisterUIClasses(VObjectFactory::VgetInstance());
        project.reset(dynamic_cast<VProjectContainer*>(VBaseObject::VcreateObject(130001, nullptr, nullptr)));
        ASSERT_NE(project, nullptr);
    }

    void TearDown() override
    {
        project.reset();
        VSystemSettings::getInstance().VinitDefaults();
    }

    /** A console device of the name with its default schematic, added to the project (which gives it its id);
        null, the test failed, when one of the steps fails. */
    VCasConsoleDevice* vaddConsoleDevice(const juce::String& name)
    {
        auto device = vcreateObjectAs<VCasConsoleDevice>(200000, project.get());
        if (device == nullptr)
        {
            ADD_FAILURE() << "no console device: " << name;
            return nullptr;
        }
        device->VsetName(name);
        if (device->VcreateDefaultChild() == nullptr || vschematicOf(*device) == nullptr)
        {
            ADD_FAILURE() << "no schematic in " << name;
            return nullptr;
        }
        auto* added = device.get();
        if (! project->VaddChild(device.release()))
        {
            ADD_FAILURE() << "the project did not take " << name;
            return nullptr;
        }
        return added;
    }

    /** Publishes count parameters of the device, module by module, under prefix + number (from 1); the number
        published. */
    int vpublish(VCasConsoleDevice& device, int count, const juce::String& prefix)
    {
        int published = 0;
        for (auto* module : vschematicOf(device)->VgetModules())
        {
            std::vector<uint32_t> keys;
            module->VgetParameterKeys(keys);
            for (auto key : keys)
            {
                if (published == count)
                    return published;
                if (project->VaddDeviceDSP3rdPartyConfig(key, device.VgetCompID(), module->VgetCompID(),
                                                         prefix + juce::String(published + 1)))
                    ++published;
            }
        }
        return published;
    }

    VTestConfigHome home;
    std::unique_ptr<VProjectContainer> project;
};
