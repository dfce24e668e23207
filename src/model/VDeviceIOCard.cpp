#include "model/VDeviceIOCard.h"

#include "core/definitions/VIOBoardDefinition.h"
#include "core/util/VXmlAttributes.h"
#include "model/VConnectivityPropertyIDs.h"
#include "model/VIO.h"

#include <numeric>

namespace
{
constexpr std::array<int32_t, VDeviceIOCard::kindCount> vcardPointTypes { 4, 2, 5, 3, 8, 7, 9, 10, 11, 12, 13 };
constexpr int32_t vcardGroup = 3;

juce::String vinputName(int32_t index) { return "TYPE_" + juce::String(index) + "_IN"; }
juce::String vinputOutputName(int32_t index) { return "_INOUT" + juce::String(index) + "_INOUT"; }
juce::String voutputName(int32_t index) { return "TYPE_" + juce::String(index) + "_OUT"; }

bool vvalidIndex(int32_t index) noexcept
{
    return index >= 0 && index < VDeviceIOCard::kindCount;
}
} // namespace

int32_t VDeviceIOCard::VgetCardPointType(int32_t index) noexcept
{
    return vvalidIndex(index) ? vcardPointTypes[static_cast<size_t>(index)] : -1;
}

VDeviceIOCard::VDeviceIOCard(const VIOBoardDefinition* boardDefinition) : definition(boardDefinition) {}

VDeviceIOCard::~VDeviceIOCard() = default;

void VDeviceIOCard::VobjectInitialize()
{
    for (int32_t index = 0; index < kindCount; ++index)
    {
        const auto slot = static_cast<size_t>(index);
        const int32_t pointType = vcardPointTypes[slot];
        inputCounts[slot] = definition != nullptr ? definition->VgetIOCount(vcardGroup, pointType, VIO::input) : 0;
        inputOutputCounts[slot] = definition != nullptr ? definition->VgetIOCount(vcardGroup, pointType, VIO::inOut) : 0;
        outputCounts[slot] = definition != nullptr ? definition->VgetIOCount(vcardGroup, pointType, VIO::output) : 0;
    }
    vupdateTotals();
    VBaseObject::VobjectInitialize();
}

void VDeviceIOCard::VobjectClone(VBaseObject* target, bool deep) const
{
    VBaseObject::VobjectClone(target, deep);
    auto* card = dynamic_cast<VDeviceIOCard*>(target);
    if (card == nullptr)
        return;
    card->definition = definition;
    card->inputTotal = inputTotal;
    card->outputTotal = outputTotal;
    card->inputCounts = inputCounts;
    card->inputOutputCounts = inputOutputCounts;
    card->outputCounts = outputCounts;
}

bool VDeviceIOCard::VloadXML(const juce::XmlElement* element)
{
    return VloadXMLAttribute(element);
}

bool VDeviceIOCard::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    // A count below 0 would take points away from the device's other cards: it reads as none.
    for (int32_t index = 0; index < kindCount; ++index)
    {
        const auto slot = static_cast<size_t>(index);
        inputCounts[slot] = std::max(0, vreadIntAttribute(*element, vinputName(index), 0));
        inputOutputCounts[slot] = std::max(0, vreadIntAttribute(*element, vinputOutputName(index), 0));
        outputCounts[slot] = std::max(0, vreadIntAttribute(*element, voutputName(index), 0));
    }
    vupdateTotals();
    return true;
}

bool VDeviceIOCard::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return vwriteToStream(stream, "\n<DEVICE_IO_CARD") && VBaseObject::VwriteXML(stream, full, a, b)
           && vwriteToStream(stream, "\n</DEVICE_IO_CARD>");
}

bool VDeviceIOCard::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VBaseObject::VwriteXMLAttribute(stream, a, b))
        return false;
    for (int32_t index = 0; index < kindCount; ++index)
    {
        const auto slot = static_cast<size_t>(index);
        if (inputCounts[slot] > 0 && ! vwriteAttribute(stream, vinputName(index), inputCounts[slot]))
            return false;
        if (inputOutputCounts[slot] > 0 && ! vwriteAttribute(stream, vinputOutputName(index), inputOutputCounts[slot]))
            return false;
        if (outputCounts[slot] > 0 && ! vwriteAttribute(stream, voutputName(index), outputCounts[slot]))
            return false;
    }
    return true;
}

bool VDeviceIOCard::vsetOne(Counts& counts, bool inputSide, int32_t index, int32_t count)
{
    if (! VisConfigurable() || ! vvalidIndex(index) || count < 0)
        return false;
    const auto slot = static_cast<size_t>(index);
    const int64_t total = static_cast<int64_t>(inputSide ? inputTotal : outputTotal) - counts[slot] + count;
    if (total > vmaxPointsPerDirection)
        return false;
    counts[slot] = count;
    vupdateTotals();
    return true;
}

bool VDeviceIOCard::VsetCustomInputPointsForType(int32_t index, int32_t count)
{
    return vsetOne(inputCounts, true, index, count);
}

bool VDeviceIOCard::VsetCustomInputOutputPointsForType(int32_t index, int32_t count)
{
    return vsetOne(inputOutputCounts, true, index, count);
}

bool VDeviceIOCard::VsetCustomOutputPointsForType(int32_t index, int32_t count)
{
    return vsetOne(outputCounts, false, index, count);
}

bool VDeviceIOCard::VsetCustomCardConfig(const Counts& inputs, const Counts& inputOutputs, const Counts& outputs)
{
    if (! VisConfigurable())
        return false;
    const auto nonNegative = [](const Counts& counts) {
        Counts result {};
        for (size_t slot = 0; slot < counts.size(); ++slot)
            result[slot] = std::max(0, counts[slot]);
        return result;
    };
    inputCounts = nonNegative(inputs);
    inputOutputCounts = nonNegative(inputOutputs);
    outputCounts = nonNegative(outputs);
    vupdateTotals();
    return true;
}

int32_t VDeviceIOCard::VgetCustomInputPointsForType(int32_t index) const noexcept
{
    return vvalidIndex(index) ? inputCounts[static_cast<size_t>(index)] : 0;
}

int32_t VDeviceIOCard::VgetCustomInputOutputPointsForType(int32_t index) const noexcept
{
    return vvalidIndex(index) ? inputOutputCounts[static_cast<size_t>(index)] : 0;
}

int32_t VDeviceIOCard::VgetCustomOutputPointsForType(int32_t index) const noexcept
{
    return vvalidIndex(index) ? outputCounts[static_cast<size_t>(index)] : 0;
}

int32_t VDeviceIOCard::VgetCount(int32_t index, int32_t direction) const noexcept
{
    switch (direction)
    {
        case VIO::input: return VgetCustomInputPointsForType(index);
        case VIO::output: return VgetCustomOutputPointsForType(index);
        case VIO::inOut: return VgetCustomInputOutputPointsForType(index);
        default: return 0;
    }
}

bool VDeviceIOCard::VisConfigurable() const noexcept
{
    return definition != nullptr && ! definition->VisIOFixed();
}

juce::String VDeviceIOCard::VgetPointLabel(int32_t pointType, int32_t direction, int32_t index) const
{
    if (definition == nullptr || index < 0 || index > 0xFFFF)
        return {};
    return definition->VgetIOLabel(vcardGroup, pointType, direction, static_cast<uint16_t>(index));
}

void VDeviceIOCard::vupdateTotals() noexcept
{
    // Summed in 64 bits and kept in range: the counts come from files.
    const auto sum = [](const Counts& counts) {
        return std::accumulate(counts.begin(), counts.end(), int64_t { 0 });
    };
    const auto clamp = [](int64_t value) { return static_cast<int32_t>(std::min<int64_t>(value, INT32_MAX)); };
    inputTotal = clamp(sum(inputCounts) + sum(inputOutputCounts));
    outputTotal = clamp(sum(outputCounts));
}
