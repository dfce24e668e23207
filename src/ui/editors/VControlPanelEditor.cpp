#include "ui/editors/VControlPanelEditor.h"

#include "core/definitions/VControlDefinition.h"
#include "core/definitions/VObjectDefinition.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VDrawingHelpers.h"
#include "identities/VDSPCastorinParameterID.h"
#include "model/VControlPanelContainer.h"
#include "model/VDragableComponent.h"
#include "model/VProjectPreset.h"
#include "model/VSizableComponent.h"
#include "ui/editors/VEditorGeometry.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VGUIDragableComponent.h"
#include "boxes/VMessageBoxes.h"
#include "ui/panels/VGUIControlComponent.h"
#include "panels/VControlBaseComponent.h"
#include "panels/VControlPresetButtonComponent.h"
#include "panels/VDrawingLabelComponent.h"
#include "ui/kit/VSharedGUIResources.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int32_t vunsupportedObjectMessageID = 226;
constexpr int32_t vsomeNotAddedMessageID = 227;
constexpr int32_t vpresetButtonDefinitionID = 112012;

// A dropped preset button recalls the preset on every device through the console CPU module of each.
constexpr uint16_t vcpuModuleID = 1;
constexpr const char* vcpuModuleName = "CPU____0";
constexpr uint8_t vcpuModuleType = 7;
constexpr uint8_t vallChannels = 255;

// Each refused item on its own bullet line.
const juce::String vrefusedLineStart { "\n\n    - " };

bool visAcceptedKind(const juce::var& description)
{
    using D = VDragAndDropData;
    for (int32_t kind : { D::panelControlDefinitionKind, D::draggedViewsKind, D::thirdPartyControlDefinitionKind,
                          D::genericControlDefinitionKind, D::projectPresetKind })
        if (D::VisOfKind(description, kind))
            return true;
    return false;
}
} // namespace

VControlPanelEditor::VControlPanelEditor(VBaseContainer* page) : VControlPanelEditor(page, nullptr)
{
}

VControlPanelEditor::VControlPanelEditor(VBaseContainer* page, std::unique_ptr<VMouseFilterClock> filterClock)
    : VBaseEditor(page, std::move(filterClock))
{
    if (auto* panelPage = vgetPage())
        VcontainerBackgroundChanged(panelPage->VgetBackgroundColour(), panelPage->VgetBackgroundImage());
    VsetZoomable(true);
}

VControlPanelEditor::~VControlPanelEditor() = default;

VControlPanelContainer* VControlPanelEditor::vgetPage() const
{
    return dynamic_cast<VControlPanelContainer*>(VgetModelContainer());
}

bool VControlPanelEditor::visUnsupportedPage() const
{
    const auto* page = vgetPage();
    return page != nullptr && ! page->VisControlElementSupported();
}

bool VControlPanelEditor::VaddChild(VBaseObject* child)
{
    if (! VBaseEditor::VaddChild(child))
        return false;
    if (auto* view = dynamic_cast<VGUIControlComponent*>(child))
        view->VsetDisplayMode(VgetDisplayMode(), VisDisplayEditable());
    return true;
}

void VControlPanelEditor::VsetDisplayMode(int32_t mode)
{
    VBaseEditor::VsetDisplayMode(mode);
    for (int32_t index = 0; auto* child = VgetNextChild(index);)
    {
        auto* view = dynamic_cast<VGUIControlComponent*>(child);
        auto* control = view != nullptr ? view->VgetControlModel() : nullptr;
        if (control == nullptr)
            continue;
        if (mode == 1)
            control->VrebindDSPProxies();
        else if (mode == 0)
            control->VclearControlBinding();
    }
}

void VControlPanelEditor::VsetEditingAllowed(bool allowed)
{
    VBaseEditor::VsetEditingAllowed(allowed);
    VsetDisplayMode(allowed ? 0 : 1);
}

bool VControlPanelEditor::VaddComponentChecked(VBaseObject* object)
{
    auto* container = VgetModelContainer();
    if (object == nullptr || container == nullptr)
        return false;
    if (const auto* item = dynamic_cast<const VDragableComponent*>(object);
        item != nullptr && visUnsupportedPage() && item->VisTenoroOnlyControl())
        return false;
    if (auto* sizable = dynamic_cast<VSizableComponent*>(object))
    {
        const auto kept = vkeepInsideContainer({ sizable->VgetX(), sizable->VgetY(), sizable->VgetWidth(),
                                                 sizable->VgetHeight() },
                                               container->VgetContainerWidth(), container->VgetContainerHeight());
        sizable->VsetPosition(kept.x, kept.y);
    }
    return container->VaddChild(object);
}

void VControlPanelEditor::VcontainerBackgroundChanged(const juce::String& colourName, const juce::String&)
{
    vloadPageBackgroundImage(VgetModelContainer(), background);
    fill = vpageBackgroundFill(colourName, background.VisLoaded());
    if (fill.valid)
        VsetBackgroundColour(fill.colour);
    else
        VclearBackgroundColour();
    VsetTransparentTile(fill.transparentTile);
    repaint();
}

bool VControlPanelEditor::isInterestedInDragSource(const SourceDetails& details)
{
    return VisEditingAllowed() && VisDisplayEditable() && visAcceptedKind(details.description);
}

bool VControlPanelEditor::visRefusedDefinition(int32_t kind, const VObjectDefinition& definition) const
{
    if (! visUnsupportedPage())
        return false;
    // 3rd-party and generic controls run on control-element devices only, whatever their definition says.
    const auto* control = dynamic_cast<const VControlDefinition*>(&definition);
    return kind != VDragAndDropData::panelControlDefinitionKind || (control != nullptr && control->VisTenoroOnly());
}

bool VControlPanelEditor::visAcceptableDrop(const VDragAndDropData& data) const
{
    switch (data.VgetKind())
    {
        case VDragAndDropData::draggedViewsKind:
        {
            const auto* views = static_cast<const juce::Array<VGUIComponent*>*>(data.VgetPayload());
            if (views == nullptr)
                return false;
            const bool unsupported = visUnsupportedPage() || vgetPage() == nullptr;
            for (auto* view : *views)
                if (auto* dragable = dynamic_cast<VGUIDragableComponent*>(view))
                    if (auto* item = dynamic_cast<VDragableComponent*>(dragable->VgetDataModel()))
                        if (! unsupported || ! item->VisTenoroOnlyControl())
                            return true;
            return false;
        }
        case VDragAndDropData::projectPresetKind:
            return data.VgetPayload() != nullptr;
        default:
        {
            const auto* definition = static_cast<const VObjectDefinition*>(data.VgetPayload());
            return definition != nullptr && ! visRefusedDefinition(data.VgetKind(), *definition);
        }
    }
}

void VControlPanelEditor::vshowDropCover(bool shown)
{
    if (dropCoverShown == shown)
        return;
    dropCoverShown = shown;
    repaint();
}

void VControlPanelEditor::itemDragEnter(const SourceDetails& details)
{
    const auto* data = VDragAndDropData::VfromDescription(details.description);
    vshowDropCover(data != nullptr && isInterestedInDragSource(details) && visAcceptableDrop(*data));
}

void VControlPanelEditor::itemDragMove(const SourceDetails& details)
{
    itemDragEnter(details);
}

void VControlPanelEditor::itemDragExit(const SourceDetails&)
{
    vshowDropCover(false);
}

void VControlPanelEditor::itemDropped(const SourceDetails& details)
{
    vshowDropCover(false);
    if (! VisEditingAllowed() || ! VisDisplayEditable())
        return;
    const auto* data = VDragAndDropData::VfromDescription(details.description);
    // A drag that carries nothing changes nothing, not even the selection.
    if (data == nullptr || data->VgetPayload() == nullptr || ! visAcceptedKind(details.description))
        return;

    VnotifySelectionChanged();
    VclearSelection();
    VsetAutoSelectNewComponent(true);

    const auto point = details.localPosition;
    switch (data->VgetKind())
    {
        case VDragAndDropData::draggedViewsKind:
            vdropViews(*static_cast<const juce::Array<VGUIComponent*>*>(data->VgetPayload()), point);
            break;
        case VDragAndDropData::projectPresetKind:
            vdropPreset(*data, point);
            break;
        default:
            vdropDefinition(*data, point);
            break;
    }

    VsetAutoSelectNewComponent(false);
    VupdateSidePanels(VisEditingAllowed());
    VtakeKeyboardFocus();
}

void VControlPanelEditor::vplace(std::unique_ptr<VBaseObject> object, juce::Point<int32_t> point)
{
    auto* sizable = dynamic_cast<VSizableComponent*>(object.get());
    if (sizable == nullptr)
        return;
    vsnapPointToGrid(point.x, point.y);
    sizable->VsetPosition(point.x, point.y);
    if (VaddComponentChecked(object.get()))
        object.release();
}

void VControlPanelEditor::vdropDefinition(const VDragAndDropData& data, juce::Point<int32_t> point)
{
    const auto* definition = static_cast<const VObjectDefinition*>(data.VgetPayload());
    if (definition == nullptr)
        return;
    const auto kind = data.VgetKind();
    if (visRefusedDefinition(kind, *definition))
    {
        vshowWarningBox(vgetMessage(vunsupportedObjectMessageID) + vrefusedLineStart + definition->VgetDesc());
        return;
    }

    std::unique_ptr<VBaseObject> object(
        VBaseObject::VcreateObject(definition->VgetID(), dynamic_cast<VBaseObject*>(VgetModelContainer()), nullptr));
    if (object == nullptr)
        return;
    if (auto* control = dynamic_cast<VControlBaseComponent*>(object.get()))
    {
        if (kind == VDragAndDropData::thirdPartyControlDefinitionKind)
            control->VmakeThirdPartyControl();
        else if (kind == VDragAndDropData::genericControlDefinitionKind)
            control->VmakeGenericControl();
    }
    if (auto* label = dynamic_cast<VDrawingLabelComponent*>(object.get()))
        label->VgiveNewLabelItsCaption();
    vplace(std::move(object), point);
}

void VControlPanelEditor::vdropViews(const juce::Array<VGUIComponent*>& views, juce::Point<int32_t> point)
{
    auto* container = VgetModelContainer();
    if (container == nullptr)
        return;
    const bool unsupported = visUnsupportedPage() || vgetPage() == nullptr;
    const auto pageWidth = container->VgetContainerWidth();
    const auto pageHeight = container->VgetContainerHeight();

    auto drop = point;
    vsnapPointToGrid(drop.x, drop.y);

    // The group moves as one: its bounds over the dragged items, then pulled back to fit the page.
    auto left = std::numeric_limits<int32_t>::max();
    auto top = std::numeric_limits<int32_t>::max();
    auto right = std::numeric_limits<int32_t>::min();
    auto bottom = std::numeric_limits<int32_t>::min();
    for (auto* view : views)
        if (auto* dragable = dynamic_cast<VGUIDragableComponent*>(view))
            if (auto* item = dynamic_cast<VDragableComponent*>(dragable->VgetDataModel()))
            {
                left = std::min(left, item->VgetX());
                top = std::min(top, item->VgetY());
                right = std::max(right, item->VgetX() + item->VgetWidth());
                bottom = std::max(bottom, item->VgetY() + item->VgetHeight());
            }
    if (left > right)
        left = top = right = bottom = 0;
    const auto groupWidth = right - left;
    const auto groupHeight = bottom - top;
    if (groupWidth + drop.x > pageWidth && pageWidth - groupWidth > 0)
        drop.x = pageWidth - groupWidth;
    if (groupHeight + drop.y > pageHeight && pageHeight - groupHeight > 0)
        drop.y = pageHeight - groupHeight;

    juce::String refused;
    for (auto* view : views)
    {
        auto* dragable = dynamic_cast<VGUIDragableComponent*>(view);
        if (dragable == nullptr)
            continue;
        if (auto* item = dynamic_cast<VDragableComponent*>(dragable->VgetDataModel()))
        {
            auto x = std::max(0, item->VgetX() - left + drop.x);
            auto y = std::max(0, item->VgetY() - top + drop.y);
            x = std::min(x, pageWidth - item->VgetWidth());
            y = std::min(y, pageHeight - item->VgetHeight());

            if (unsupported && item->VisTenoroOnlyControl())
            {
                if (refused.isEmpty())
                    refused = vgetMessage(vunsupportedObjectMessageID);
                refused << vrefusedLineStart << item->VgetDefinitionDescription() << "\n";
            }
            else if (std::unique_ptr<VBaseObject> copy(VBaseObject::VcreateObject(
                         item->VgetDefinitionID(), dynamic_cast<VBaseObject*>(container), nullptr));
                     copy != nullptr)
            {
                item->VobjectClone(copy.get(), true);
                copy->VsetCompID(0);
                copy->VsetDisplayOrder(-1);
                if (auto* sizable = dynamic_cast<VSizableComponent*>(copy.get()))
                {
                    sizable->VsetPosition(x, y);
                    if (VaddComponentChecked(copy.get()))
                        copy.release();
                }
            }
        }
        dragable->VtriggerContainerDeselect();
    }
    if (refused.isNotEmpty())
        vshowWarningBox(refused + "\n" + vgetMessage(vsomeNotAddedMessageID));
}

void VControlPanelEditor::vdropPreset(const VDragAndDropData& data, juce::Point<int32_t> point)
{
    const auto* preset = static_cast<const VProjectPreset*>(data.VgetPayload());
    if (preset == nullptr)
        return;
    auto button = vcreateObjectAs<VControlPresetButtonComponent>(vpresetButtonDefinitionID,
                                                                 dynamic_cast<VBaseObject*>(VgetModelContainer()));
    if (button == nullptr)
        return;
    button->VsetRecallPresetID(preset->VgetID());
    button->VsetShownPresetName(preset->VgetName());
    std::unique_ptr<VDSPParameterID> identity = std::make_unique<VDSPCastorinParameterID>();
    identity->VsetDevicePermID(0);
    identity->VsetModuleID(vcpuModuleID);
    identity->VsetModuleName(vcpuModuleName);
    identity->VsetModuleType(vcpuModuleType);
    identity->VsetChannel(vallChannels);
    identity->VsetAux(0);
    identity->VsetParam(0);
    button->VaddDSPParameterID(identity);
    button->VsetToAllDevices(true);
    vplace(std::move(button), point);
}

void VControlPanelEditor::paint(juce::Graphics& g)
{
    if (background.VisLoaded())
        vdrawPageBackgroundImage(g, background, getWidth(), getHeight());
    else if (fill.valid && VgetDisplayMode() == 0 && ! VisPrintMode())
    {
        g.setColour(fill.colour);
        g.fillRect(g.getClipBounds());
    }
    VBaseEditor::paint(g);
}

void VControlPanelEditor::paintOverChildren(juce::Graphics& g)
{
    VBaseEditor::paintOverChildren(g);
    if (dropCoverShown)
        g.fillAll(VSharedGUIResources::VgetInstance().VgetPalette().controlSelectHandleActive);
}
