#include "ui/editors/VSchematicEditor.h"

#include "boxes/VMessageBoxes.h"
#include "compiler/VDSPModuleComponent.h"
#include "compiler/VSchematicContainer.h"
#include "core/definitions/VDSPModuleDefinition.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VDrawingHelpers.h"
#include "model/VNamedComponent.h"
#include "ui/editors/VEditorListener.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/schematic/VGUIConnectivityComponent.h"

namespace
{
constexpr int32_t vmayNotGoOnlineMessageID = 124;
constexpr int32_t vmoduleTypeMessageID = 122;
constexpr int32_t vreachedMaximumMessageID = 164;
constexpr int32_t vforThisDesignMessageID = 165;

// One line per unsupported module type, then the warning that the design may not go ONLINE.
juce::String vunsupportedModelText(const juce::StringArray& lines)
{
    return lines.joinIntoString("\n") + vgetMessage(vmayNotGoOnlineMessageID);
}
} // namespace

VSchematicEditor::VSchematicEditor(VBaseContainer* container) : VDocumentEditor(container)
{
    VsetZoomable(true);
}

VSchematicEditor::VSchematicEditor(VBaseContainer* container, std::unique_ptr<VMouseFilterClock> filterClock)
    : VDocumentEditor(container, std::move(filterClock))
{
    VsetZoomable(true);
}

VSchematicEditor::~VSchematicEditor() = default;

void VSchematicEditor::vnotify(const juce::String& text, bool unsupportedModel)
{
    if (! pasting)
    {
        vshowInformationMessage(unsupportedModel ? vunsupportedModelText({ text }) : text);
        return;
    }
    if (unsupportedModel)
        unsupportedLines.addIfNotAlreadyThere(text);
    else
        refusedLines.add(text);
}

bool VSchematicEditor::VaddComponentChecked(VBaseObject* object)
{
    if (auto* module = dynamic_cast<VDSPModuleComponent*>(object))
    {
        module->VreConstructIOPointsFromDefinition();
        if (const auto* definition = module->VgetDSPDefinition())
        {
            const auto quotedType = "\"" + definition->VgetDesc() + "\"";
            if (! definition->VisModelSupported(deviceModelName))
            {
                vnotify(VSchematicContainer::VformatUnsupportedModuleLine(definition->VgetDesc(), deviceModelName)
                            .trimCharactersAtEnd("\n"),
                        true);
                module->VsetValid(false);
            }
            auto* schematic = dynamic_cast<VSchematicContainer*>(VgetModelContainer());
            const auto maximum = definition->VgetLimitedObjectCount();
            if (definition->VisLimitedObject() && schematic != nullptr
                && schematic->VhasReachedModuleLimit(module->VgetDefinitionID(), static_cast<uint32_t>(maximum)))
            {
                vnotify(vgetMessage(vmoduleTypeMessageID) + quotedType + vgetMessage(vreachedMaximumMessageID)
                            + juce::String(maximum) + vgetMessage(vforThisDesignMessageID),
                        false);
                return false;
            }
        }
    }

    auto* container = VgetModelContainer();
    auto* sizable = dynamic_cast<VSizableComponent*>(object);
    if (container == nullptr)
        return false;
    if (sizable != nullptr)
    {
        const auto kept = vkeepInsideContainer({ sizable->VgetX(), sizable->VgetY(), sizable->VgetWidth(),
                                                 sizable->VgetHeight() },
                                               container->VgetContainerWidth(), container->VgetContainerHeight());
        sizable->VsetPosition(kept.x, kept.y);
    }
    return container->VaddChild(object);
}

void VSchematicEditor::VpasteStarted()
{
    pasting = true;
    unsupportedLines.clear();
    refusedLines.clear();
}

void VSchematicEditor::VpasteFinished()
{
    pasting = false;
    juce::StringArray parts;
    if (! unsupportedLines.isEmpty())
        parts.add(vunsupportedModelText(unsupportedLines));
    parts.addArray(refusedLines);
    unsupportedLines.clear();
    refusedLines.clear();
    if (! parts.isEmpty())
        vshowInformationMessage(parts.joinIntoString("\n\n"));
}

void VSchematicEditor::VopenMicPrePanel()
{
    auto* schematic = dynamic_cast<VSchematicContainer*>(VgetModelContainer());
    if (schematic == nullptr)
        return;
    const auto modules = schematic->VgetSystemModules();
    if (modules.hardware == nullptr)
        return;
    const auto hardwareID = modules.hardware->VgetCompID();
    VcallEditorListeners([&](VEditorListener& listener) {
        listener.VeditDSPMicPreParameterRequest(hardwareID, modules.model, modules.audioInput, modules.hardware,
                                                modules.cpu);
    });
}

bool VSchematicEditor::isInterestedInDragSource(const SourceDetails& details)
{
    return VisEditingAllowed() && VisDisplayEditable()
           && VDragAndDropData::VisOfKind(details.description, VDragAndDropData::dspModuleDefinitionKind);
}

void VSchematicEditor::itemDropped(const SourceDetails& details)
{
    if (! isInterestedInDragSource(details))
        return;
    const auto* data = VDragAndDropData::VfromDescription(details.description);
    const auto* definition = dynamic_cast<const VDSPModuleDefinition*>(
        static_cast<const VObjectDefinition*>(data != nullptr ? data->VgetPayload() : nullptr));
    if (definition == nullptr)
        return;
    auto containerObject = dynamic_cast<VBaseObject*>(VgetModelContainer());
    auto module = vcreateObjectAs<VSizableComponent>(definition->VgetID(), containerObject);
    if (module == nullptr)
        return;

    VnotifySelectionChanged();
    VclearSelection();
    VsetAutoSelectNewComponent(true);
    if (auto* named = dynamic_cast<VNamedComponent*>(module.get()))
        named->VsetName(definition->VgetDesc());
    auto x = details.localPosition.x;
    auto y = details.localPosition.y;
    vsnapPointToGrid(x, y);
    module->VsetPosition(x, y);
    const auto* added = module.get();
    if (VaddComponentChecked(module.get()))
    {
        module.release();
        // A wire the block was dropped onto goes round it.
        for (auto* child : getChildren())
            if (auto* block = dynamic_cast<VGUIConnectivityComponent*>(child); block != nullptr && block->VgetDataModel() == added)
                VrouteWiresAgainAround(*block);
    }
    module.reset();

    VsetAutoSelectNewComponent(false);
    VupdateSidePanels(VisEditingAllowed());
    VtakeKeyboardFocus();
}
