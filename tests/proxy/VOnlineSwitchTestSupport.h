#pragma once

#include "core/text/VLocalisedText.h"
#include "devices/VDiscoveredDevice.h"
#include "devices/VDiscoveredDeviceDirectory.h"
#include "identities/VDeviceID.h"
#include "proxy/VOnlineSwitchController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

// The questions of the ONLINE switch answered by a script, for its tests over fakes and on simulated sites.

using Answer = VOnlineSwitchController::VPrompts::Answer;

/** Answers in the order scripted; an unscripted question fails the test and gets No / Cancel. Every question
    is logged as its kind and text; duringQuestion runs inside the next one (a nested loop's deliveries). */
class VScriptedPrompts : public VOnlineSwitchController::VPrompts
{
public:
    void VshowWarning(const juce::String& text) override { vrecord("warning", text); }
    bool VaskYesNo(const juce::String& text) override { return vrecord("yesno", text) == Answer::yes; }
    Answer VaskYesNoCancel(const juce::String& text) override { return vrecord("yesnocancel", text); }
    bool VaskOkCancel(const juce::String& text) override { return vrecord("okcancel", text) == Answer::yes; }
    bool VaskRetryOrOffline(const juce::String& text) override { return vrecord("retry", text) == Answer::yes; }

    bool VaskedMessage(int32_t id) const
    {
        for (const auto& text : texts)
            if (text.contains(vgetMessage(id)))
                return true;
        return false;
    }

    juce::String VlastText(const juce::String& kind) const
    {
        for (int index = kinds.size(); --index >= 0;)
            if (kinds[index] == kind)
                return texts[index];
        return {};
    }

    std::deque<Answer> answers;
    juce::StringArray kinds, texts;
    std::function<void()> duringQuestion;

private:
    Answer vrecord(const juce::String& kind, const juce::String& text)
    {
        kinds.add(kind);
        texts.add(text);
        if (auto hook = std::exchange(duringQuestion, {}))
            hook();
        if (kind == "warning")
            return Answer::yes;
        if (answers.empty())
        {
            ADD_FAILURE() << "unscripted question: " << text;
            return Answer::cancel;
        }
        const auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

/** The devices of a test found by their ids, registered as the console's discovered-device directory while it
    lives (the ONLINE watch finds its devices there). */
class VTestDeviceDirectory : public VDiscoveredDeviceDirectory
{
public:
    VTestDeviceDirectory() { vregisterDiscoveredDeviceDirectory(this); }
    ~VTestDeviceDirectory() override { vunregisterDiscoveredDeviceDirectory(this); }

    void add(VDiscoveredDevice& device) { devices.push_back(&device); }
    void remove(VDiscoveredDevice* device) { devices.erase(std::find(devices.begin(), devices.end(), device)); }

    VDiscoveredDevice* VfindDiscoveredDevice(int64_t deviceID) const override
    {
        for (auto* device : devices)
            if (const auto* record = device->VgetDeviceIDRecord(); record != nullptr && record->VgetID() == deviceID)
                return device;
        return nullptr;
    }

private:
    std::vector<VDiscoveredDevice*> devices;
};
