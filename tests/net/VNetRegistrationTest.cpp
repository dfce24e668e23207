#include "net/VNetRegistration.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/object/VObjectFactory.h"
#include "net/VGenericProtocolDefinition.h"

#include <gtest/gtest.h>

namespace
{
using Manager = VDefinitionLibraryManager;

class VNetRegistrationTest : public ::testing::Test
{
protected:
    void SetUp() override { manager().VunloadAllLibraries(); }

    void TearDown() override
    {
        manager().VunloadAllLibraries();
        VGenericProtocolDefinitionLibrary::VregisterDefinitionCreator(nullptr);
    }

    static Manager& manager() { return Manager::VgetInstance(); }
};
} // namespace

TEST_F(VNetRegistrationTest, RegistrationLetsAllSeventeenEmbeddedDocumentsLoad)
{
    // Without the protocol class the last document, the generic protocols, cannot be read.
    EXPECT_FALSE(manager().VloadAllLibraries());
    EXPECT_TRUE(manager().VgetDefinitionList(Manager::genericProtocolLibrary).isEmpty());
    manager().VunloadAllLibraries();

    VObjectFactory factory;
    vregisterNetClasses(factory);
    ASSERT_TRUE(manager().VloadAllLibraries());

    const auto protocols = manager().VgetDefinitionList(Manager::genericProtocolLibrary);
    const auto descriptions = manager().VgetGenericProtocolDescriptionList();
    ASSERT_EQ(protocols.size(), 10);
    ASSERT_EQ(descriptions.size(), 10);
    for (int index = 0; index < protocols.size(); ++index)
    {
        EXPECT_NE(dynamic_cast<VGenericProtocolDefinition*>(protocols[index]), nullptr) << protocols[index]->VgetID();
        EXPECT_EQ(descriptions[index], protocols[index]->VgetDesc());
    }
}

TEST_F(VNetRegistrationTest, EveryDeviceControlProtocolIsAGenericProtocolDefinition)
{
    VObjectFactory factory;
    vregisterNetClasses(factory);
    ASSERT_TRUE(manager().VloadAllLibraries());

    // A device finds its protocol by ID through the manager and takes it only when it is a protocol definition.
    int controlledDevices = 0;
    for (const auto* definition : manager().VgetDefinitionList(Manager::tenoroDeviceLibrary))
    {
        const auto* device = dynamic_cast<const VTenoroDeviceDefinition*>(definition);
        ASSERT_NE(device, nullptr);
        if (device->VgetControlProtocol() == vnoDefinitionID)
            continue;
        ++controlledDevices;
        EXPECT_NE(dynamic_cast<const VGenericProtocolDefinition*>(manager().VgetDefinition(device->VgetControlProtocol())),
                  nullptr)
            << device->VgetName() << ": CONTROL_PROTOCOL " << device->VgetControlProtocol();
    }
    EXPECT_GT(controlledDevices, 0);
}
