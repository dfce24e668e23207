#include "model/VExpandableControlPanelContainer.h"

#include "core/util/VDrawingHelpers.h"

#include "model/VControlPanelScreenSizes.h"
#include "model/VExpandableComponent.h"
#include "model/VExpandableControl.h"

#include <memory>

namespace
{
// The highest channel or aux number a control can address.
constexpr int32_t maximumAddress = 255;

bool vsameNames(const juce::StringArray& stored, const VExpandableControlPanelContainer::NameList* names)
{
    if (names == nullptr)
        return stored.isEmpty();
    if (names->size() != stored.size())
        return false;
    for (int32_t index = 0; index < names->size(); ++index)
    {
        const auto* text = names->getUnchecked(index);
        if ((text != nullptr ? *text : juce::String()) != stored[index])
            return false;
    }
    return true;
}
} // namespace

// The counts, limits and names of one expansion, as every template item sees them.
struct VExpandableControlPanelContainer::Expansion
{
    int32_t inputs = 0;
    int32_t outputs = 0;
    int32_t bands = 0;
    int32_t inputLimit = 0;
    int32_t outputLimit = 0;
    const NameList* inputNameList = nullptr;
    const NameList* outputNameList = nullptr;
    juce::StringArray inputNames;
    juce::StringArray outputNames;
};

VExpandableControlPanelContainer::VExpandableControlPanelContainer()
    : VControlPanelContainer(vbasePanelSizes, 3, true, 800, 600)
{
}

VExpandableControlPanelContainer::~VExpandableControlPanelContainer()
{
    vobserveModules({});
}

void VExpandableControlPanelContainer::vobserveModules(const juce::Array<VComponent*>& modules)
{
    for (auto* module : boundModules)
        if (module != nullptr && ! modules.contains(module))
            module->VremoveComponentDestroyedListener(this);
    for (auto* module : modules)
        if (module != nullptr)
            module->VaddComponentDestroyedListener(this);
    boundModules = modules;
}

void VExpandableControlPanelContainer::VcomponentDestroyed(VComponent* component)
{
    for (auto& module : boundModules)
        if (module == component)
            module = nullptr;
}

bool VExpandableControlPanelContainer::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwritePageElement(stream, "EXPANABLE_PANEL", full, a, b);
}

bool VExpandableControlPanelContainer::VloadContainerXMLFromResource(const juce::String& resourceName)
{
    return VloadPageFromResource(resourceName, "EXPANABLE_PANEL", "VExpandableControlPanelContainer");
}

bool VExpandableControlPanelContainer::VexpandMultiChannelControlElements(
    int32_t inputs, int32_t outputs, int32_t bands, const NameList* inputNameList, const NameList* outputNameList,
    int32_t inputLimit, int32_t outputLimit, const juce::Array<VComponent*>& modules)
{
    // A page that was never expanded is expanded whatever the counts: a module without channels or bands still
    // has its controls bound. Other modules bind the controls anew: the old ones may be gone.
    if (expandedOnce && inputs == expandedInputs && outputs == expandedOutputs && bands == expandedBands
        && VisSameInputNames(inputNameList) && VisSameOutputNames(outputNameList) && modules == boundModules)
        return true;
    vobserveModules(modules);

    Expansion expansion;
    expansion.inputs = inputs;
    expansion.outputs = outputs;
    expansion.bands = bands;
    expansion.inputLimit = inputLimit;
    expansion.outputLimit = outputLimit;
    expansion.inputNameList = inputNameList;
    expansion.outputNameList = outputNameList;
    expansion.inputNames = vcopyNameList(inputNameList);
    expansion.outputNames = vcopyNameList(outputNameList);

    // The copies are made from the template each time: recorded, an undo would bring back those of another
    // expansion under this one's counts.
    const bool recordingWasDisabled = VisUndoRecordingDisabled();
    VdisableUndoRecording();
    VremoveGeneratedCopies();

    // The template items as they stand now: the copies added below are not visited.
    juce::Array<VExpandableComponent*> templateItems;
    templateItems.ensureStorageAllocated(VgetChildCount());
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
        if (auto* item = dynamic_cast<VExpandableComponent*>(child))
            templateItems.add(item);
    for (auto* item : templateItems)
        VexpandTemplateItem(*item, expansion);
    VsizeToItems();
    if (! recordingWasDisabled)
        VenableUndoRecording();

    expandedOnce = true;
    expandedInputs = inputs;
    expandedOutputs = outputs;
    expandedBands = bands;
    inputNames = std::move(expansion.inputNames);
    outputNames = std::move(expansion.outputNames);
    return true;
}

juce::Array<VExpandableComponent*> VExpandableControlPanelContainer::VgetGeneratedCopies() const
{
    juce::Array<VExpandableComponent*> copies;
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
        if (auto* item = dynamic_cast<VExpandableComponent*>(child); item != nullptr && item->VisGeneratedCopy())
            copies.add(item);
    return copies;
}

void VExpandableControlPanelContainer::VremoveGeneratedCopies()
{
    const auto copies = VgetGeneratedCopies();
    // The last first: each removal then finds its child at the end of the list.
    for (int32_t copy = copies.size(); --copy >= 0;)
        VremoveChildOutsideHistory(copies.getUnchecked(copy));
    // Copies the user deleted are in the history as removals: an undo would bring back a copy of another
    // expansion.
    VforgetRemovedChildren([](const VBaseObject& object) {
        const auto* item = dynamic_cast<const VExpandableComponent*>(&object);
        return item != nullptr && item->VisGeneratedCopy();
    });
    VnormalizeDisplayOrder();
}

void VExpandableControlPanelContainer::VexpandTemplateItem(VExpandableComponent& item, const Expansion& expansion)
{
    const int32_t a = expansion.inputs;
    const int32_t b = expansion.outputs;
    const int32_t c = expansion.bands;
    auto* control = item.VgetExpandableControl();

    ModuleMatch match;
    if (control != nullptr)
    {
        if (boundModules.size() == 1)
        {
            if (auto* module = boundModules.getFirst())
                match = { module, module->VgetOwnerDeviceCompID(), module->VgetCompID() };
        }
        else
        {
            match = VfindModuleByDefinitionName(control->VgetExpansionModuleName());
        }
    }

    const bool perInput = item.VisPerInput() && a > 0;
    const bool perOutput = item.VisPerOutput() && (a > 0 || b > 0);
    const bool perBand = item.VisPerFrequency() && c > 0;
    const bool useAux = control != nullptr && control->VusesAuxForExpansion() && (a > 0 || b > 0 || c > 0);
    const bool vertical = item.VgetChannelDirection() == VExpandableComponent::VChannelDirection::vertical;

    // The dynamic maximum and names: the first rule that applies.
    const int32_t offset = item.VgetDynamicMaxOffset();
    if (item.VisDynamicInputMax() && a > 0)
    {
        if (control != nullptr)
            control->VsetExpansionMaximum(a - 1 + offset);
        if (item.VisDynamicInputLabel())
            item.VsetDynamicNames(expansion.inputNameList);
    }
    else if (item.VisDynamicOutputMax() && b > 0)
    {
        if (control != nullptr)
            control->VsetExpansionMaximum(b - 1 + offset);
        if (item.VisDynamicOutputLabel())
            item.VsetDynamicNames(expansion.outputNameList);
    }
    else if (item.VisDynamicFrequencyMax() && c > 0 && control != nullptr)
    {
        control->VsetExpansionMaximum(c - 1 + offset);
    }

    // The grid of copies and the axis each index moves along. An item repeated per input and per output of a
    // module without outputs keeps one column, so that its inputs are still laid out, addressed and bound.
    int32_t rows = 1;
    int32_t columns = 1;
    bool xFollowsRow = false;
    if (perInput)
    {
        rows = a;
        columns = perOutput ? juce::jmax(1, b) : 1;
        xFollowsRow = ! vertical;
    }
    else if (perOutput)
    {
        columns = b != 0 ? b : a;
        xFollowsRow = vertical;
    }
    else if (perBand)
    {
        columns = c;
        xFollowsRow = vertical;
    }
    const bool repeated = perInput || perOutput || perBand;

    const int32_t x = item.VgetX();
    const int32_t y = item.VgetY();
    const int32_t stepX = item.VgetWidth() + item.VgetMultiXOffset();
    const int32_t stepY = item.VgetHeight() + item.VgetMultiYOffset();
    const bool severalIdentities = control != nullptr && control->VgetExpansionParameterCount() > 1;

    for (int32_t row = 0; row < rows; ++row)
    {
        for (int32_t column = 0; column < columns; ++column)
        {
            // A control with several identities is never repeated: every cell uses the template item itself.
            std::unique_ptr<VExpandableComponent> copy;
            VExpandableComponent* cellItem = &item;
            if ((row != 0 || column != 0) && ! severalIdentities)
            {
                copy = vcreateObjectAs<VExpandableComponent>(item.VgetDefinitionID(), item.VgetOwner());
                if (copy == nullptr)
                    continue;
                item.VobjectClone(copy.get(), true);
                copy->VsetCompID(0);
                copy->VsetDisplayOrder(-1);
                copy->VsetGeneratedCopy(true);
                cellItem = copy.get();
            }
            auto* cellControl = cellItem->VgetExpandableControl();

            cellItem->VexpandForCell({ columns, row, column, c, &expansion.inputNames, &expansion.outputNames });
            if (cellControl != nullptr)
                cellControl->VsetExpansionOwners(match.deviceCompID, match.moduleCompID);

            if (! repeated)
            {
                if (cellControl != nullptr)
                    cellControl->VsetExpansionOnlineDisable(b != expansion.outputLimit
                                                            && cellControl->VgetExpansionChannel()
                                                                   >= expansion.outputLimit);
            }
            else
            {
                if (cellControl != nullptr)
                {
                    cellControl->VsetExpansionOnlineDisable(
                        (a != expansion.inputLimit && row >= expansion.inputLimit)
                        || (b != expansion.outputLimit && column >= expansion.outputLimit));
                    if (severalIdentities)
                        continue; // neither moved, addressed nor bound again
                }
                const int32_t xIndex = xFollowsRow ? row : column;
                const int32_t yIndex = xFollowsRow ? column : row;
                cellItem->VsetPosition(vboundCoordinate(x + int64_t { stepX } * xIndex),
                                       vboundCoordinate(y + int64_t { stepY } * yIndex));

                if (cellControl != nullptr && cellControl->VgetExpansionParameterCount() == 1)
                {
                    // A channel or aux is one byte on the wire: a cell past 255 gets no copy, as a wrapped
                    // number would address another channel of the device.
                    const int32_t channel = useAux ? row : columns * row + column;
                    if (channel > maximumAddress || column > maximumAddress)
                        continue;
                    const auto byte = [](int32_t value) { return static_cast<uint8_t>(value); };
                    if (! useAux)
                        cellControl->VaddressExpansionChannel(byte(channel), std::nullopt);
                    else if (perInput || (perOutput && perBand))
                        cellControl->VaddressExpansionChannel(byte(row), byte(column));
                    else
                        cellControl->VaddressExpansionChannel(std::nullopt, byte(column));
                }
                if (copy != nullptr && VaddChild(copy.get()))
                    copy.release(); // the page owns it now
            }
            if (cellControl != nullptr)
                cellControl->VbindExpansionModule(match.module);
        }
    }
}

void VExpandableControlPanelContainer::VsizeToItems()
{
    int32_t right = 0;
    int32_t bottom = 0;
    VgetChildrenExtent(right, bottom);
    VsetContainerSize(right + 10, bottom + 10);
}

void VExpandableControlPanelContainer::VmarkBoundModulesModified()
{
    for (auto* module : boundModules)
        if (module != nullptr)
            module->VsetModified(true);
}

void VExpandableControlPanelContainer::VmarkExpandedElementsModified()
{
    for (auto* item : VgetGeneratedCopies())
        item->VsetModified(true);
}

bool VExpandableControlPanelContainer::VisSameInputNames(const NameList* names) const
{
    return vsameNames(inputNames, names);
}

bool VExpandableControlPanelContainer::VisSameOutputNames(const NameList* names) const
{
    return vsameNames(outputNames, names);
}

void VExpandableControlPanelContainer::VsetInputNames(const NameList* names)
{
    inputNames = vcopyNameList(names);
}

void VExpandableControlPanelContainer::VsetOutputNames(const NameList* names)
{
    outputNames = vcopyNameList(names);
}

VExpandableControlPanelContainer::ModuleMatch
VExpandableControlPanelContainer::VfindModuleByDefinitionName(const juce::String& definitionName) const
{
    for (auto* module : boundModules)
        if (module != nullptr && module->VgetDefinitionName() == definitionName)
            return { module, module->VgetOwnerDeviceCompID(), module->VgetCompID() };
    return {};
}
