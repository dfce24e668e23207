#pragma once

#include "core/object/VBaseObject.h"
#include "model/VIO.h"
#include "model/VProjectContainer.h"
#include "model/VSystemComponent.h"

#include <cstdint>
#include <memory>
#include <vector>

/** A system view of `blocks` amplifiers of `channels` channels in rows of 25, each cabled channel by channel to the
    next; `cables` (when given) is set to the number of cables made. The class definitions and libraries must be
    loaded. */
inline std::unique_ptr<VProjectContainer> vmakeCabledAmplifierSite(int32_t blocks, int32_t channels,
                                                                   int32_t* cables = nullptr)
{
    constexpr int32_t amplifierID = 70002; // 1, 2, 4 or 8 channels, one audio input and output each
    auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
    std::vector<VSystemComponent*> placed;
    for (int32_t index = 0; index < blocks; ++index)
    {
        auto block = vcreateObjectAs<VSystemComponent>(amplifierID, project.get());
        if (block == nullptr)
            break;
        block->VsetNumIn(channels);
        block->VsetNumOut(channels);
        block->VreConstructIOPointsFromDefinition();
        block->VsetName("Amp " + juce::String(index + 1));
        block->VsetPosition(20 + 180 * (index % 25), 20 + 220 * (index / 25));
        placed.push_back(block.get());
        if (! project->VaddChild(block.release()))
            placed.pop_back();
    }
    int32_t made = 0;
    for (size_t index = 0; index + 1 < placed.size(); ++index)
        for (int32_t channel = 0; channel < channels; ++channel)
            if (auto* point = placed[index]->VgetOutputPoint(channel);
                point != nullptr
                && point->VcreateNewOutputLink(placed[index]->VgetCompID(), channel, placed[index + 1]->VgetCompID(),
                                               channel)
                       != nullptr)
                ++made;
    if (cables != nullptr)
        *cables = made;
    return project;
}
