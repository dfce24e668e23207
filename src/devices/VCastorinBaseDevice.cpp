#include "devices/VCastorinBaseDevice.h"

#include "core/definitions/VCastorinDeviceDefinition.h"
#include "core/object/VObjectTypeIDs.h"
#include "model/VBOMData.h"
#include "model/VControlPanelMiniContainer.h"
#include "model/VControlPanelPCContainer.h"
#include "model/VControlPanelTouchContainer.h"
#include "model/VControlPanelWebContainer.h"
#include "model/VTenoroControlPanelContainer.h"

namespace
{
/** The editor factory id for a child of the device, and whether the kind is edited page by page; 0 for a child
    no editor shows. */
int32_t veditorFor(const VBaseObject* child, bool& multiPage)
{
    multiPage = true;
    if (dynamic_cast<const VControlPanelPCContainer*>(child) != nullptr)
        return VTypeID::pcPanelEditor;
    if (dynamic_cast<const VControlPanelTouchContainer*>(child) != nullptr
        || dynamic_cast<const VTenoroControlPanelContainer*>(child) != nullptr)
        return VTypeID::touchPanelEditor;
    if (dynamic_cast<const VControlPanelWebContainer*>(child) != nullptr)
        return VTypeID::webPanelEditor;
    multiPage = false;
    if (dynamic_cast<const VControlPanelMiniContainer*>(child) != nullptr)
        return VTypeID::miniPanelEditor;
    if (child != nullptr && child->VgetDefinitionID() == VTypeID::schematic)
        return VTypeID::schematicEditor;
    return 0;
}
} // namespace

VCastorinBaseDevice::VCastorinBaseDevice(VDiscoveredDevice* mappedDevice) : VBaseDevice(mappedDevice)
{
    VsetDeviceBlock(*this);
}

// The device base unmaps as it goes, without marking anything modified: the project is going too, or the
// device is leaving it.
VCastorinBaseDevice::~VCastorinBaseDevice() = default;

const VCastorinDeviceDefinition* VCastorinBaseDevice::VgetCastorinDeviceDefinition() const
{
    return dynamic_cast<const VCastorinDeviceDefinition*>(VgetObjectDefinition());
}

void VCastorinBaseDevice::VobjectInitialize()
{
    VModuleConnectivityComponent::VobjectInitialize();
    VsetSize(200, 300);
    VuseSystemPointElementNames();
}

bool VCastorinBaseDevice::VloadXML(const juce::XmlElement* element)
{
    if (! VModuleConnectivityComponent::VloadXML(element))
        return false;
    VmapAfterLoad();
    return true;
}

bool VCastorinBaseDevice::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VModuleConnectivityComponent::VloadXMLAttribute(element))
        return false;
    VreadMappingAttributes(*element);
    return true;
}

bool VCastorinBaseDevice::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    return VModuleConnectivityComponent::VwriteXMLAttribute(stream, a, b) && VwriteMappingAttributes(stream);
}

bool VCastorinBaseDevice::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VModuleConnectivityComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set != nullptr)
        VaddDeviceMakerAndModelRows(*set);
    return true;
}

bool VCastorinBaseDevice::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                                  int32_t* handle) const
{
    return VModuleConnectivityComponent::VwriteDXFEntities(drawing, origin, extent, handle)
           && VwriteDeviceIconDXF(drawing, handle, *this, VgetDeviceIconName(), origin);
}

void VCastorinBaseDevice::VfillBOMList(VBOMData* record, bool include, bool& added, VBOMList& list, bool primary,
                                  int32_t& itemCounter, int32_t& cableCounter)
{
    if (record == nullptr)
        return;
    VfillDeviceBOMNames(*record);
    VModuleConnectivityComponent::VfillBOMList(record, include, added, list, primary, itemCounter, cableCounter);
}

bool VCastorinBaseDevice::VsetModifiedRecursive(bool value)
{
    VModuleConnectivityComponent::VsetModifiedRecursive(value);
    VsetChildrenModified(value);
    return true;
}

bool VCastorinBaseDevice::VvalidateLabelChange(bool propagate, VIO* source, const juce::String& text,
                                               juce::String& errorText)
{
    return VcheckDanteOutputLabel(*this, source, text, errorText)
           && VModuleConnectivityComponent::VvalidateLabelChange(propagate, source, text, errorText);
}

bool VCastorinBaseDevice::VapplyLabelChange(bool propagate, VIO* source, int32_t value, const juce::String& text)
{
    juce::ignoreUnused(propagate, source, value, text);
    return true;
}

bool VCastorinBaseDevice::VnotifyLabelChange(bool propagate, VIO* source, const juce::String& text)
{
    juce::ignoreUnused(propagate, source, text);
    return true;
}

bool VCastorinBaseDevice::VcreateObjectEditor(VBaseObject* editorOwner, int32_t& multiPage,
                                              juce::Array<VBaseObject*>& editors)
{
    int32_t index = 0;
    auto* first = VgetNextChild(index);
    bool pages = false;
    const auto editorID = veditorFor(first, pages);
    multiPage = pages ? 1 : 0;
    if (editorID == 0)
        return false;
    if (! pages)
    {
        auto* editor = VBaseObject::VcreateObject(editorID, editorOwner, first);
        if (editor == nullptr)
            return false;
        editors.add(editor);
        return true;
    }
    for (int32_t order = 0;; ++order)
    {
        int32_t counter = order;
        auto* child = VgetChildByDisplayOrder(counter);
        if (child == nullptr)
            break;
        bool childPages = false;
        if (veditorFor(child, childPages) == editorID)
            if (auto* editor = VBaseObject::VcreateObject(editorID, editorOwner, child))
                editors.add(editor);
    }
    return true;
}

VBaseObject* VCastorinBaseDevice::VcreateObjectEditorForChild(VBaseObject* editorOwner, VBaseObject* child)
{
    int32_t index = 0;
    while (auto* candidate = VgetNextChild(index))
        if (candidate == child)
        {
            bool pages = false;
            const auto editorID = veditorFor(child, pages);
            return editorID != 0 ? VBaseObject::VcreateObject(editorID, editorOwner, child) : nullptr;
        }
    return nullptr;
}

#define VCOUNT_FROM_DEFINITION(call, fallback)                                                                     \
    const auto* definition = VgetCastorinDeviceDefinition();                                                      \
    return definition != nullptr ? static_cast<int32_t>(definition->call) : fallback

int32_t VCastorinBaseDevice::VgetNumInputs() const { VCOUNT_FROM_DEFINITION(VgetNumIn(), VBaseDevice::VgetNumInputs()); }
int32_t VCastorinBaseDevice::VgetNumOutputs() const
{
    VCOUNT_FROM_DEFINITION(VgetNumOut(), VBaseDevice::VgetNumOutputs());
}
int32_t VCastorinBaseDevice::VgetNumNetworkInputs() const
{
    VCOUNT_FROM_DEFINITION(VgetNumNetIn(), VBaseDevice::VgetNumNetworkInputs());
}
int32_t VCastorinBaseDevice::VgetNumNetworkOutputs() const
{
    VCOUNT_FROM_DEFINITION(VgetNumNetOut(), VBaseDevice::VgetNumNetworkOutputs());
}
int32_t VCastorinBaseDevice::VgetNumLogicInputs() const
{
    VCOUNT_FROM_DEFINITION(VgetNumLogIn(), VBaseDevice::VgetNumLogicInputs());
}
int32_t VCastorinBaseDevice::VgetNumLogicOutputs() const
{
    VCOUNT_FROM_DEFINITION(VgetNumLogOut(), VBaseDevice::VgetNumLogicOutputs());
}

#undef VCOUNT_FROM_DEFINITION

const VProcessorBudgetFields* VCastorinBaseDevice::VgetProcessorBudget() const
{
    return VgetCastorinDeviceDefinition();
}

// --- the Dante steps of the ONLINE road and its checks ----------------------------------------------------------

bool VCastorinBaseDevice::VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                                    juce::String& message)
{
    juce::ignoreUnused(loadedDevices, reload, code, message);
    VdownloadDanteSettings(*this, false);
    return true;
}

int32_t VCastorinBaseDevice::VgetDeviceFirmwareState() const
{
    return VgetCastorinFirmwareState();
}

bool VCastorinBaseDevice::VisDevicePasswordProtected() const
{
    return VisCastorinPasswordProtected();
}

bool VCastorinBaseDevice::VisDeviceLoggedIn() const
{
    return VisCastorinLoggedIn();
}
