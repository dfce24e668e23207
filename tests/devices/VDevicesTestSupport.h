#pragma once

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/util/VXmlEnvelope.h"
#include "devices/VDevicesRegistration.h"
#include "devices/VDiscoveredDevice.h"
#include "identities/VIdentityTestSupport.h"
#include "model/VModelRegistration.h"
#include "model/VProjectContainer.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <memory>

/** A device of the factory id added to the project, mapped to the physical device (none: unmapped), named, with
    the points of its definition and, withPages, its first document; null (and nothing added) when a step fails. */
template <typename Device>
Device* vaddProjectDevice(VProjectContainer& project, int32_t typeID, VDiscoveredDevice* physicalDevice,
                          const juce::String& name, bool withPages = true)
{
    auto device = vcreateObjectAs<Device>(typeID, &project, physicalDevice);
    if (device == nullptr)
        return nullptr;
    device->VsetName(name);
    device->VreConstructIOPointsFromDefinition();
    if (withPages && device->VcreateDefaultChild() == nullptr)
        return nullptr;
    if (! project.VaddChild(device.get()))
        return nullptr;
    return device.release();
}

/** A panel kind of the families: its type id, the tags of its element and of its pages, and the pages' type id. */
struct VPanelKind
{
    const char* what;
    int32_t typeID;
    const char* deviceTag;
    const char* pageTag;
    int32_t pageID;
};

/** Every panel kind that holds pages, current and legacy. */
inline constexpr VPanelKind vpanelKinds[] = {
    { "touch panel", 700104, "CASPANEL_TOUCH_DEVICE", "TOUCH_PANEL", 130013 },
    { "PC panel", 700100, "CASPANEL_PC_DEVICE", "PC_PANEL", 130007 },
    { "control device", 701003, "TENORO_CONTROL_DEVICE", "TENORO_PANEL", 130020 },
    { "mini panel", 700110, "CASPANEL_MINI_DEVICE", "MINI_PANEL", 130008 },
    { "site master", 700070, "CASTORIN_SITE_MASTER_DEVICE", "WEB_PANEL", 130015 },
    { "legacy touch panel", 200066, "CASCONSOLE_DEVICE", "TOUCH_PANEL", 130013 },
    { "legacy PC panel", 200064, "CASCONSOLE_DEVICE", "PC_PANEL", 130007 },
    { "legacy control device", 200090, "CASCONSOLE_DEVICE", "TENORO_PANEL", 130020 },
    { "legacy site master", 200057, "CASCONSOLE_DEVICE", "WEB_PANEL", 130015 },
};

/** The kind of the name in vpanelKinds (a test fails, and the first kind comes back, for a name not there). */
inline const VPanelKind& vpanelKind(const juce::String& what)
{
    for (const auto& kind : vpanelKinds)
        if (what == kind.what)
            return kind;
    ADD_FAILURE() << "no panel kind " << what;
    return vpanelKinds[0];
}

/** The fixture of the project devices' tests: the real definition libraries (all but the generic protocols,
    which need the network subsystem) for the suite, and the model's and the devices' classes for each test. The
    test programs above the devices derive from it to register their own classes as well. */
class VProjectDevicesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        auto& definitions = VDefinitionLibraryManager::VgetInstance();
        definitions.VunloadAllLibraries();
        definitions.VloadAllLibraries();
    }

    static void TearDownTestSuite() { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); }

    void SetUp() override
    {
        auto& factory = VObjectFactory::VgetInstance();
        vregisterModelClasses(factory);
        vregisterDevicesClasses(factory);
    }
};
