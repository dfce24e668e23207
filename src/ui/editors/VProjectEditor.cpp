#include "ui/editors/VProjectEditor.h"

#include "core/definitions/VSystemComponentDefinition.h"
#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VDrawingHelpers.h"
#include "devices/VTenoroBaseDevice.h"
#include "model/VNamedComponent.h"
#include "model/VProjectContainer.h"
#include "model/VSystemComponent.h"
#include "panels/VDrawingLabelComponent.h"
#include "ui/editors/VEditorGeometry.h"
#include "ui/kit/VDragAndDropData.h"

namespace
{
constexpr int32_t vcannotLocateProjectMessageID = 14;

/** The definition a library drag carries, when it is of the class its kind names. */
const VObjectDefinition* vdroppedDefinition(const VDragAndDropData& data)
{
    const auto* payload = static_cast<const VObjectDefinition*>(data.VgetPayload());
    if (data.VgetKind() == VDragAndDropData::deviceDefinitionKind)
        return dynamic_cast<const VTenoroDeviceDefinition*>(payload);
    if (data.VgetKind() == VDragAndDropData::systemComponentDefinitionKind)
        return dynamic_cast<const VSystemComponentDefinition*>(payload);
    return nullptr;
}
} // namespace

VProjectEditor::VProjectEditor(VBaseContainer* container) : VDocumentEditor(container)
{
    vlistenToProject();
}

VProjectEditor::VProjectEditor(VBaseContainer* container, std::unique_ptr<VMouseFilterClock> filterClock)
    : VDocumentEditor(container, std::move(filterClock))
{
    vlistenToProject();
}

VProjectEditor::~VProjectEditor()
{
    if (auto* project = vgetProject())
        project->removeChangeListener(this);
}

void VProjectEditor::vlistenToProject()
{
    if (auto* project = vgetProject())
        project->addChangeListener(this); // a listener already there is not added twice
}

VProjectContainer* VProjectEditor::vgetProject() const
{
    return dynamic_cast<VProjectContainer*>(VgetModelContainer());
}

bool VProjectEditor::isInterestedInDragSource(const SourceDetails& details)
{
    if (! VisEditingAllowed() || ! VisDisplayEditable())
        return false;
    const auto* data = VDragAndDropData::VfromDescription(details.description);
    return data != nullptr
           && (data->VgetKind() == VDragAndDropData::deviceDefinitionKind
               || data->VgetKind() == VDragAndDropData::systemComponentDefinitionKind);
}

void VProjectEditor::itemDropped(const SourceDetails& details)
{
    if (! isInterestedInDragSource(details))
        return;
    const auto* definition = vdroppedDefinition(*VDragAndDropData::VfromDescription(details.description));
    if (definition == nullptr)
        return;
    auto component = vcreateObjectAs<VSizableComponent>(definition->VgetID(), vgetProject());
    if (component == nullptr)
        return;

    VnotifySelectionChanged();
    VclearSelection();
    VsetAutoSelectNewComponent(true);
    // The description, not the name: the project makes it unique when the block is added.
    if (auto* named = dynamic_cast<VNamedComponent*>(component.get()))
        named->VsetName(definition->VgetDesc());
    else if (auto* label = dynamic_cast<VDrawingLabelComponent*>(component.get()))
        label->VgiveNewLabelItsCaption();
    auto x = details.localPosition.x;
    auto y = details.localPosition.y;
    vsnapPointToGrid(x, y);
    component->VsetPosition(x, y);
    if (VaddComponentChecked(component.get()))
        component.release();
    component.reset();

    VsetAutoSelectNewComponent(false);
    VupdateSidePanels(VisEditingAllowed());
    VtakeKeyboardFocus();
}

bool VProjectEditor::VaddComponentChecked(VBaseObject* object)
{
    if (auto* device = dynamic_cast<VTenoroBaseDevice*>(object))
    {
        device->VreConstructIOPointsFromDefinition();
        // A pasted device brings its documents along; only a new one gets the defaults.
        if (device->VgetChildCount() == 0)
            device->VcreateDefaultChild();
    }
    else if (auto* systemComponent = dynamic_cast<VSystemComponent*>(object))
    {
        systemComponent->VreConstructIOPointsFromDefinition();
    }

    auto* project = vgetProject();
    if (object == nullptr || project == nullptr)
        return false;
    if (auto* sizable = dynamic_cast<VSizableComponent*>(object))
    {
        const auto kept = vkeepInsideContainer({ sizable->VgetX(), sizable->VgetY(), sizable->VgetWidth(),
                                                 sizable->VgetHeight() },
                                               project->VgetContainerWidth(), project->VgetContainerHeight());
        sizable->VsetPosition(kept.x, kept.y);
    }
    return project->VaddChild(object);
}

bool VProjectEditor::vmissingProject(int32_t& status, juce::String& message)
{
    message << "\n" << vgetMessage(vcannotLocateProjectMessageID);
    status = 2;
    return false;
}

bool VProjectEditor::VcopyDeviceValuesToProject(bool copy, int32_t& status, juce::String& message)
{
    auto* project = vgetProject();
    if (project == nullptr)
        return false;
    if (! copy)
        return true;
    return project->VcopyOnlineDeviceValuesToProject(status, message);
}

bool VProjectEditor::VclearGenericProtocolProcessing(int32_t& status, juce::String& message)
{
    auto* project = vgetProject();
    if (project == nullptr)
        return vmissingProject(status, message);
    return project->VclearGenericProtocolProcessing(status, message);
}

bool VProjectEditor::VdownloadProjectToDevices(VLoadedDeviceList& loadedDevices, bool reload, int32_t& status,
                                               juce::String& message)
{
    auto* project = vgetProject();
    if (project == nullptr)
        return vmissingProject(status, message);
    return project->VdownloadToOnlineDevices(loadedDevices, reload, status, message);
}

bool VProjectEditor::VcheckDevicesForOnline(int32_t& sameDesign, juce::String& loadList,
                                            juce::String& sameDesignList, int32_t& status, juce::String& message)
{
    auto* project = vgetProject();
    if (project == nullptr)
        return vmissingProject(status, message);
    return project->VprepareDevicesForOnline(sameDesign, loadList, sameDesignList, status, message);
}

int VProjectEditor::VbeginOnlineCheck()
{
    onlineCheck.reset();
    auto* project = vgetProject();
    if (project == nullptr)
        return 0;
    onlineCheck = std::make_unique<VProjectContainer::VOnlineCheck>(*project);
    return onlineCheck->VgetVisitCount();
}

bool VProjectEditor::VcheckNextDeviceForOnline()
{
    // the check holds the project it began on: a project deleted between two turns ends it
    if (vgetProject() == nullptr)
        onlineCheck.reset();
    return onlineCheck != nullptr && onlineCheck->VvisitNextDevice() && ! onlineCheck->VisFinished();
}

bool VProjectEditor::VfinishOnlineCheck(int32_t& sameDesign, juce::String& loadList, juce::String& sameDesignList,
                                        int32_t& status, juce::String& message)
{
    const auto check = std::move(onlineCheck);
    if (check == nullptr || vgetProject() == nullptr)
        return VcheckDevicesForOnline(sameDesign, loadList, sameDesignList, status, message);
    check->VrunToEnd();
    return check->VgetAnswer(sameDesign, loadList, sameDesignList, status, message);
}

VProjectPresetContainer* VProjectEditor::VgetProjectPresetContainer() const
{
    auto* project = vgetProject();
    return project != nullptr ? project->VgetPresetList() : nullptr;
}
