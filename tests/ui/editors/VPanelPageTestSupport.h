#pragma once

// Control-panel pages as the panel editors and the run-time display meet them: pages of a device whose panels
// run control elements and of one whose panels do not, items made through the factory by their definitions,
// and drops as the component library and the displays start them.

#include "compiler/VCompilerTestSupport.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/util/VDocumentTextParser.h"
#include "identities/VDSPCastorinParameterID.h"
#include "model/VControlPanelContainer.h"
#include "model/VSizableComponent.h"
#include "net/VNetRegistration.h"
#include "panels/VControlBaseComponent.h"
#include "panels/VPanelsRegistration.h"
#include "proxy/VProxyRegistration.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/editors/VEditorClipboard.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VSharedGUIResources.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VPanelPageTest : public VCompilerTest
{
protected:
    static constexpr int32_t supportingDeviceID = 200091;   // a PC panel device whose panels run control elements
    static constexpr int32_t unsupportingDeviceID = 200065; // a PC panel device whose panels do not
    static constexpr int32_t pcPageID = 130003;
    static constexpr int32_t dialID = 112000;
    static constexpr int32_t graphID = 112010;  // TENORO_ONLY
    static constexpr int32_t labelID = 112100;
    static constexpr int32_t lineID = 112103;   // TENORO_ONLY
    static constexpr int32_t thirdPartyButtonID = 115000;
    static constexpr int32_t genericButtonID = 116000;
    static constexpr int32_t pageButtonID = 112016;

    void SetUp() override
    {
        VCompilerTest::SetUp();
        vstartTestWindowSystem();
        vregisterNetClasses(VObjectFactory::VgetInstance());
        vregisterProxyClasses(VObjectFactory::VgetInstance());
        vregisterPanelsClasses(VObjectFactory::VgetInstance());
        vregisterUIClasses(VObjectFactory::VgetInstance());
        vloadSharedGUIResources();
        VEditorClipboard::VclearClipboard();
        supporting.reset(VBaseObject::VcreateObject(supportingDeviceID, nullptr, nullptr));
        unsupporting.reset(VBaseObject::VcreateObject(unsupportingDeviceID, nullptr, nullptr));
        ASSERT_TRUE(supporting != nullptr && unsupporting != nullptr);
    }

    /** A page of the device (or of none), of that size, with the page attributes given (BG_COLOR="red" ...). */
    static std::unique_ptr<VControlPanelContainer> vmakePage(VBaseObject* device, int32_t width = 800,
                                                             int32_t height = 600, const juce::String& attributes = {})
    {
        auto page = vcreateObjectAs<VControlPanelContainer>(pcPageID, device);
        if (page == nullptr)
            return nullptr;
        if (attributes.isNotEmpty())
        {
            const auto element = vparseDocumentText("<PAGE " + attributes + "/>");
            EXPECT_NE(element, nullptr) << attributes;
            if (element != nullptr)
            {
                EXPECT_TRUE(page->VloadXMLAttribute(element.get())) << attributes;
            }
        }
        page->VsetContainerSize(width, height);
        return page;
    }

    /** An editor or display of the kind over the page, its views made. */
    template <typename Display>
    static std::unique_ptr<Display> vshow(VBaseContainer& page)
    {
        auto shown = std::make_unique<Display>(&page);
        shown->VrebuildFromModel();
        return shown;
    }

    /** An item of the definition added to the page at those bounds; null when the factory makes none. */
    template <typename Item = VSizableComponent>
    static Item* vaddItem(VBaseContainer& page, int32_t definitionID, juce::Rectangle<int32_t> bounds)
    {
        auto item = vcreateObjectAs<Item>(definitionID, dynamic_cast<VBaseObject*>(&page));
        if (item == nullptr)
            return nullptr;
        item->VsetBounds(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
        if (! page.VaddChild(item.get()))
            return nullptr;
        return item.release();
    }

    /** One identity of a parameter of the Gain module on the device. */
    static void vaddIdentity(VControlBaseComponent& control, int64_t device, uint8_t moduleType = 0, uint8_t param = 0)
    {
        auto identity = std::make_unique<VDSPCastorinParameterID>();
        identity->VsetDevicePhysicalID(device);
        identity->VsetDevicePermID(1);
        identity->VsetModuleID(3);
        identity->VsetModuleName("Gain");
        identity->VsetModuleType(moduleType);
        identity->VsetParam(param);
        std::unique_ptr<VDSPParameterID> held = std::move(identity);
        EXPECT_TRUE(control.VaddDSPParameterID(held));
    }

    /** A drop of the payload as a drag of that kind ends at (x, y) of the target. */
    template <typename Target>
    static void vdrop(Target& target, int32_t kind, void* payload, int32_t x, int32_t y)
    {
        VDragAndDropData::Ptr data = new VDragAndDropData(kind);
        data->VsetPayload(payload);
        const juce::DragAndDropTarget::SourceDetails details(juce::var(data.get()), nullptr, { x, y });
        target.itemDropped(details);
    }

    static void* vdefinition(int32_t definitionID)
    {
        return VDefinitionLibraryManager::VgetInstance().VgetDefinition(definitionID);
    }

    /** The children of the container with that definition, in child order. */
    static juce::Array<VSizableComponent*> vitemsOf(VBaseContainer& page, int32_t definitionID)
    {
        juce::Array<VSizableComponent*> found;
        for (int32_t index = 0; auto* child = page.VgetNextChild(index);)
            if (child->VgetDefinitionID() == definitionID)
                if (auto* item = dynamic_cast<VSizableComponent*>(child))
                    found.add(item);
        return found;
    }

    std::unique_ptr<VBaseObject> supporting;
    std::unique_ptr<VBaseObject> unsupporting;
    VScriptedMessageBoxes boxes;
};
