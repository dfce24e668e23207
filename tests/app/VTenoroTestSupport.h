#pragma once

// The main component on its own, without a window, for the tests of its commands and project file commands: a
// first run, so that the start-up waits for the region dialog and nothing else starts; the console's definition
// libraries; scripted message boxes and a scripted file chooser.

#include "app/Tenoro.h"
#include "app/VProjectFileChooser.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/text/VLocalisedText.h"
#include "model/VProjectContainer.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestConfigHome.h"
#include "support/VTestFileSupport.h"
#include "support/VTestWindowSystem.h"
#include "ui/views/VProjectEditorPanel.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

/** Answers the file questions with the files the test lists, in order; none left: cancelled. Records the
    questions as "open <title>" and "save <title>". */
class VScriptedProjectFileChooser : public VProjectFileChooser
{
public:
    bool VchooseFileToOpen(const juce::String& title, juce::File& chosen) override
    {
        return vanswer("open " + title, chosen);
    }
    bool VchooseFileToSave(const juce::String& title, juce::File& chosen) override
    {
        return vanswer("save " + title, chosen);
    }

    std::deque<juce::File> answers;
    juce::StringArray asked;

private:
    bool vanswer(const juce::String& question, juce::File& chosen)
    {
        asked.add(question);
        if (answers.empty())
            return false;
        chosen = answers.front();
        answers.pop_front();
        return true;
    }
};

class VTenoroTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vstartTestWindowSystem();
        tenoro = std::make_unique<Tenoro>();
        ASSERT_TRUE(tenoro->VisFirstRun());
        tenoro->setSize(1200, 800);
        tenoro->VsetCommandManager(&commands);
        commands.registerAllCommandsForTarget(tenoro.get());
        commands.setFirstCommandTarget(tenoro.get());
        tenoro->VsetProjectFileChooser(&chooser);
        // After the main component, which installs the console's own presenter.
        boxes = std::make_unique<VScriptedMessageBoxes>();
        auto& definitions = VDefinitionLibraryManager::VgetInstance();
        definitions.VunloadAllLibraries();
        definitions.VloadAllLibraries();
        ASSERT_TRUE(files.VwasCreated());
    }

    void TearDown() override
    {
        boxes.reset();
        commands.setFirstCommandTarget(nullptr);
        tenoro.reset();
        commands.clearCommands();
        // The region dialog's window of the first run outlives the dialog it showed; closed, it goes, and no
        // later window of the program is held behind it.
        for (int index = juce::Component::getNumCurrentlyModalComponents(); --index >= 0;)
            if (auto* modal = juce::Component::getCurrentlyModalComponent(index))
                modal->exitModalState(0);
        vrunMessageLoopUntil([] { return juce::Component::getNumCurrentlyModalComponents() == 0; }, 2000);
    }

    /** A box was asked whose message holds the message's text. */
    bool vasked(int32_t messageID) const
    {
        for (const auto& request : boxes->getAsked())
            if (request.message.contains(vgetMessage(messageID)))
                return true;
        return false;
    }

    bool visEnabled(juce::CommandID id) const
    {
        juce::ApplicationCommandInfo info(id);
        tenoro->getCommandInfo(id, info);
        return (info.flags & juce::ApplicationCommandInfo::isDisabled) == 0;
    }

    bool vperform(juce::CommandID id) { return tenoro->perform(juce::ApplicationCommandTarget::InvocationInfo(id)); }

    VProjectContainer* vproject() const { return tenoro->VgetProject(); }

    juce::File vfile(const juce::String& name) const { return files.VgetFolder().getChildFile(name); }

    VTestConfigHome configHome;
    VScopedTemporaryFolder files { "tenoro-app-test-" };
    juce::ApplicationCommandManager commands;
    std::unique_ptr<Tenoro> tenoro;
    VScriptedProjectFileChooser chooser;
    std::unique_ptr<VScriptedMessageBoxes> boxes;
};
