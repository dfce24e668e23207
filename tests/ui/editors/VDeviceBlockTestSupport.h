#pragma once

// A project shown in a project editor, with the real devices and blocks, and discovered devices that the tests
// put into the physical-device manager.

#include "compiler/VCompilerTestSupport.h"
#include "core/object/VObjectFactory.h"
#include "devices/VBaseDevice.h"
#include "model/VProjectContainer.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "proxy/devices/VFakePhysicalDevices.h"
#include "support/VScriptedMessageBoxes.h"
#include "ui/VUIRegistration.h"
#include "ui/editors/VDeviceGUIComponent.h"
#include "ui/editors/VEditorClipboard.h"
#include "ui/editors/VProjectEditor.h"
#include "ui/kit/VSharedGUIResources.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

/** One item of a popup menu, sub-menus flattened in order. */
struct VMenuEntry
{
    int32_t id = 0;
    juce::String text;
    bool enabled = false;
    bool ticked = false;
    bool subMenu = false;
};

inline void vflattenMenu(const juce::PopupMenu& menu, std::vector<VMenuEntry>& entries)
{
    for (juce::PopupMenu::MenuItemIterator items(menu); items.next();)
    {
        const auto& item = items.getItem();
        if (item.isSeparator)
            continue;
        entries.push_back({ item.itemID, item.text, item.isEnabled, item.isTicked, item.subMenu != nullptr });
        if (item.subMenu != nullptr)
            vflattenMenu(*item.subMenu, entries);
    }
}

/** The popup of the block, flattened. */
inline std::vector<VMenuEntry> vpopupOf(VGUIComponent& block)
{
    juce::PopupMenu menu;
    EXPECT_TRUE(block.VaddPopupItems(menu));
    std::vector<VMenuEntry> entries;
    vflattenMenu(menu, entries);
    return entries;
}

inline const VMenuEntry* vfindEntry(const std::vector<VMenuEntry>& entries, int32_t id)
{
    for (const auto& entry : entries)
        if (! entry.subMenu && entry.id == id)
            return &entry;
    return nullptr;
}

inline const VMenuEntry* vfindEntry(const std::vector<VMenuEntry>& entries, const juce::String& text)
{
    for (const auto& entry : entries)
        if (entry.text == text)
            return &entry;
    return nullptr;
}

inline std::vector<int32_t> vitemIDs(const std::vector<VMenuEntry>& entries)
{
    std::vector<int32_t> ids;
    for (const auto& entry : entries)
        if (! entry.subMenu)
            ids.push_back(entry.id);
    return ids;
}

class VDeviceBlockTest : public VSchematicDevicesTest
{
protected:
    static constexpr int32_t processorID = 700000;      // a Castorin processor, mapped by model name
    static constexpr int32_t fixedProcessorID = 700050; // a processor whose design has a fixed architecture
    static constexpr int32_t siteMasterID = 700070;
    static constexpr int32_t danteID = 900001;           // a Dante device of 8 x 8 channels with a control IP
    static constexpr int32_t controlOnlyDanteID = 950000; // addressed by its control IP only
    static constexpr int32_t tenoroControlID = 701003;

    void SetUp() override
    {
        VSchematicDevicesTest::SetUp();
        vloadSharedGUIResources();
        vregisterUIClasses(VObjectFactory::VgetInstance());
        VEditorClipboard::VclearClipboard();
        project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
        ASSERT_NE(project, nullptr);
        project->VsetMinimumSize(3000, 2000);
        editor = std::make_unique<VProjectEditor>(project.get());
        editor->setSize(1200, 800);
        editor->VrebuildFromModel();
    }

    void TearDown() override
    {
        editor.reset();
        project.reset();
        for (auto id : discovered)
            VPhysicalDeviceManager::VgetInstance().VremoveDevice(id);
    }

    /** A device of the definition added through the editor at (x, y); its block is made. */
    template <typename Device = VBaseDevice>
    Device* vplace(int32_t definitionID, int32_t x = 100, int32_t y = 100)
    {
        auto* object = VBaseObject::VcreateObject(definitionID, project.get(), nullptr);
        auto* sizable = dynamic_cast<VSizableComponent*>(object);
        EXPECT_NE(sizable, nullptr) << definitionID;
        if (sizable == nullptr)
        {
            delete object;
            return nullptr;
        }
        sizable->VsetPosition(x, y);
        EXPECT_TRUE(editor->VaddComponentChecked(object));
        return dynamic_cast<Device*>(object);
    }

    /** The block that shows the device. */
    template <typename Block = VDeviceGUIComponent>
    Block* vblockOf(const VBaseDevice& device) const
    {
        const auto* component = dynamic_cast<const VComponent*>(&device);
        return component != nullptr ? dynamic_cast<Block*>(editor->VgetChildByCompID(component->VgetCompID()))
                                    : nullptr;
    }

    /** The block of a device of the definition placed at (100, 100), sized 200 x 120; the device in `placed`.
        Null, with a failure, when the device or its block is not made. */
    VDeviceGUIComponent* vplaceSizedBlock(int32_t definitionID, VBaseDevice** placed = nullptr)
    {
        auto* device = vplace(definitionID);
        auto* block = device != nullptr ? vblockOf(*device) : nullptr;
        EXPECT_NE(block, nullptr) << definitionID;
        if (placed != nullptr)
            *placed = device;
        if (block != nullptr)
            block->setSize(200, 120);
        return block;
    }

    /** A discovered device of the kind, with that id, name, model name and MAC (its last byte the id's). */
    template <typename Fake>
    Fake& vdiscover(int64_t id, const juce::String& name, const juce::String& modelName)
    {
        auto device = std::make_unique<Fake>(id, name);
        device->identity.VsetModelName(modelName);
        const uint8_t mac[6] = { 0x00, 0x11, 0x22, 0x33, 0x44, static_cast<uint8_t>(id & 0xFF) };
        device->identity.VsetMAC(mac);
        auto& result = *device;
        discovered.add(id);
        VPhysicalDeviceManager::VgetInstance().VaddDevice(id, std::move(device));
        return result;
    }

    void vforget(int64_t id)
    {
        VPhysicalDeviceManager::VgetInstance().VremoveDevice(id);
        discovered.removeFirstMatchingValue(id);
    }

    std::unique_ptr<VProjectContainer> project;
    std::unique_ptr<VProjectEditor> editor;
    juce::Array<int64_t> discovered;
    VScriptedMessageBoxes boxes;
};
