#pragma once

// A DSP schematic shown in an editor over real block, pin and wire views: input In wired to gain A, A's two
// outputs wired to gain B, gain C on its own.

#include "compiler/VCompilerTestSupport.h"
#include "compiler/VDSPIOModuleComponent.h"
#include "core/object/VObjectFactory.h"
#include "model/VIO.h"
#include "model/VLink.h"
#include "support/VScriptedMessageBoxes.h"
#include "ui/VUIRegistration.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/editors/VEditorClipboard.h"
#include "ui/editors/VEditorTestSupport.h"
#include "ui/kit/VGUISizableComponent.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/schematic/VGUIIO.h"
#include "ui/schematic/VGUILink.h"

#include <gtest/gtest.h>

#include <memory>

class VSchematicEditingTest : public VCompilerTest
{
protected:
    static constexpr int32_t gainID = 5;
    static constexpr int32_t analogInputID = 3;

    void SetUp() override
    {
        VCompilerTest::SetUp();
        vloadSharedGUIResources();
        vregisterUIClasses(VObjectFactory::VgetInstance());
        VEditorClipboard::VclearClipboard();

        schematic = vmakeSchematic();
        ASSERT_NE(schematic, nullptr);
        in = dynamic_cast<VDSPIOModuleComponent*>(vaddModule(*schematic, analogInputID, 0, 2, "In"));
        a = vaddModule(*schematic, gainID, 2, 2, "A");
        b = vaddModule(*schematic, gainID, 2, 2, "B");
        c = vaddModule(*schematic, gainID, 2, 2, "C");
        ASSERT_TRUE(in != nullptr && a != nullptr && b != nullptr && c != nullptr);
        in->VsetBounds(0, 40, 100, 80);
        a->VsetBounds(160, 40, 100, 60);
        b->VsetBounds(360, 80, 100, 60);
        c->VsetBounds(160, 300, 100, 60);
        ASSERT_TRUE(vwire(*in, 0, *a, 0) && vwire(*a, 0, *b, 0) && vwire(*a, 1, *b, 1));
        schematic->VclearUndoBuffer();
    }

    void TearDown() override
    {
        editor.reset();
        schematic.reset();
    }

    /** An editor of the kind over the schematic, rebuilt and told to the test's listener. */
    template <typename Editor = VBaseEditor>
    Editor& vshow()
    {
        auto made = std::make_unique<Editor>(schematic.get());
        auto& shown = *made;
        editor = std::move(made);
        editor->VrebuildFromModel();
        editor->VaddEditorListener(&requests);
        return shown;
    }

    VGUISizableComponent* vviewOf(const VComponent& module) const
    {
        auto* view = dynamic_cast<VGUISizableComponent*>(editor->VgetChildByCompID(module.VgetCompID()));
        return view != nullptr && view->VgetDataModel() == &module ? view : nullptr;
    }

    void vselect(std::initializer_list<VComponent*> modules)
    {
        for (auto* module : modules)
            editor->VaddComponentToSelection(vviewOf(*module));
    }

    /** The module of the schematic with that name, the last one when several share it. */
    VDSPModuleComponent* vmoduleNamed(const juce::String& name) const
    {
        VDSPModuleComponent* found = nullptr;
        for (auto* module : schematic->VgetModules())
            if (module->VgetName() == name)
                found = module;
        return found;
    }

    std::unique_ptr<VSchematicContainer> schematic;
    VDSPIOModuleComponent* in = nullptr;
    VDSPModuleComponent* a = nullptr;
    VDSPModuleComponent* b = nullptr;
    VDSPModuleComponent* c = nullptr;
    VRecordingEditorListener requests;
    VScriptedMessageBoxes boxes;
    std::unique_ptr<VBaseEditor> editor;
};
