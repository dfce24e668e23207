#include "model/VProjectContainer.h"

#include "boxes/VMessageBoxes.h"
#include "core/log/VDebugLog.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VDocumentTextParser.h"
#include "core/util/VSafeFileSave.h"
#include "core/util/VXmlAttributes.h"
#include "core/util/VXmlEnvelope.h"
#include "model/VDSPBaseDevice.h"
#include "model/VGenericProcessingClearer.h"
#include "model/VProject3rdPartyConfigListener.h"
#include "model/VProjectFileBackups.h"
#include "model/VProjectPresetDevice.h"
#include "model/VPropertyID.h"
#include "model/VSystemComponent.h"

namespace
{
constexpr int32_t vprojectKindMask = 1;
constexpr int32_t vprojectContainerType = 1;
constexpr int32_t vdeviceMapSlots = 101;
constexpr const char* vprojectTemporaryName = "Project.xml";
constexpr const char* vprojectTag = "PROJECT";
constexpr const char* vpresetListTag = "PROJECT_PRESET_LIST";
constexpr const char* vpresetTag = "PROJECT_PRESET";
// The copy-back's line naming the devices it could not read.
constexpr int32_t unreadDevicesMessage = 280;

/** The DSP-device interface of a child that holds a schematic; none otherwise (a console device of another
    kind has the interface but no schematic). */
VDSPBaseDevice* vschematicDeviceOf(VBaseObject* child)
{
    auto* device = dynamic_cast<VProjectDevice*>(child);
    return device != nullptr && device->VisDSPDevice() ? dynamic_cast<VDSPBaseDevice*>(child) : nullptr;
}

/** Calls the preset operation on a child that takes project presets: through the DSP-device interface of the
    processor and console devices, or on the same-named members of the current line's DSP device; false, with
    nothing called, for any other child. */
template <typename Call>
bool vcallPresetDevice(VBaseObject* child, Call&& call)
{
    if (auto* dspDevice = dynamic_cast<VDSPBaseDevice*>(child))
    {
        call(*dspDevice);
        return true;
    }
    if (auto* presetDevice = dynamic_cast<VProjectPresetDevice*>(child))
    {
        call(*presetDevice);
        return true;
    }
    return false;
}

// Element names are compared exactly, as everywhere else in the console's readers.
const juce::XmlElement* vfirstChildNamed(const juce::XmlElement& parent, const char* tag)
{
    for (auto* child : parent.getChildIterator())
        if (child->getTagName() == tag)
            return child;
    return nullptr;
}
} // namespace

const juce::StringArray VProjectContainer::vprojectDeviceElementNames {
    "COMPONENT",       "CASTORIN_DEVICE",  "CASPANEL_MINI_DEVICE",   "CASPANEL_TOUCH_DEVICE",
    "CASPANEL_PC_DEVICE", "DANTE_DEVICE",  "GENERIC_DEVICE",         "CASCONSOLE_DEVICE",
    "TENORO_DSP_DEVICE", "TENORO_CONTROL_DEVICE", "THIRD_PARTY_DEVICE", "CASTORIN_SITE_MASTER_DEVICE",
};

VProjectContainer::VProjectContainer()
{
    VsetChildElementNames(vprojectDeviceElementNames);
    VsetDrawsChildren(true);
    VsetContainerType(vprojectContainerType);

    presetList = vcreateObjectAs<VProjectPresetContainer>(VTypeID::projectPresetList, this);
    if (presetList == nullptr)
    {
        VDEBUG_LOG(error, "VProjectContainer::VProjectContainer: Error creating project preset list");
    }
}

VProjectContainer::~VProjectContainer()
{
    presetList.reset();
}

// --- container operations ----------------------------------------------------------------------------------

bool VProjectContainer::VcreateObjectEditor(VBaseObject* editorOwner, int32_t& multiPage,
                                            juce::Array<VBaseObject*>& editors)
{
    multiPage = 0;
    auto* editor = VBaseObject::VcreateObject(VTypeID::projectEditor, editorOwner, this);
    if (editor == nullptr)
        return false;
    editors.add(editor);
    return true;
}

VBaseObject* VProjectContainer::VcreateObjectEditorForChild(VBaseObject* editorOwner, VBaseObject* child)
{
    if (child == nullptr || VgetChildByCompID(child->VgetCompID()) != child)
        return nullptr;
    return VBaseObject::VcreateObject(VTypeID::projectEditor, editorOwner, this);
}

bool VProjectContainer::VisContainerKind(int32_t mask) const
{
    return (mask & vprojectKindMask) != 0;
}

// --- the PROJECT element ---------------------------------------------------------------------------------------

bool VProjectContainer::VloadXML(const juce::XmlElement* element)
{
    readingProject = true;
    presetSyncWaiting = false;

    bool loaded = VDocumentContainer::VloadXML(element);
    if (loaded && presetList != nullptr)
    {
        // Only the first list counts; a file in the older form has its presets directly under PROJECT.
        if (auto* listElement = vfirstChildNamed(*element, vpresetListTag))
            loaded = presetList->VloadXML(listElement);
        else
            loaded = vreadLegacyPresets(*element);
    }

    readingProject = false;
    if (! loaded)
        return false;
    if (presetSyncWaiting)
        vsyncProjectPresets();
    VsetModifiedRecursive(false);
    return true;
}

bool VProjectContainer::vreadLegacyPresets(const juce::XmlElement& projectElement)
{
    for (auto* presetElement : projectElement.getChildIterator())
    {
        if (presetElement->getTagName() != vpresetTag)
            continue;
        auto preset = vcreateObjectAs<VProjectPreset>(VTypeID::projectPreset, presetList.get());
        if (preset == nullptr || ! preset->VloadXML(presetElement) || ! presetList->VaddChild(preset.get()))
        {
            VDEBUG_LOG(error, "VProjectContainer::VloadXML: Error loading project preset");
            return false;
        }
        preset.release(); // the list owns it now
    }
    return true;
}

bool VProjectContainer::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VDocumentContainer::VloadXMLAttribute(element))
        return false;
    companyName = vreadTextAttribute(*element, "COMPANY_NAME");
    companyAddress = vreadTextAttribute(*element, "COMPANY_ADDRESS");
    author = vreadTextAttribute(*element, "AUTHOR");
    description = vreadTextAttribute(*element, "DESC");
    note = vreadTextAttribute(*element, "NOTE");
    password.VloadStoredValue(vreadTextAttribute(*element, "KEY"));
    return true;
}

bool VProjectContainer::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    if (! vwriteToStream(stream, "\n<PROJECT") || ! VDocumentContainer::VwriteXML(stream, full, a, b))
        return false;
    if (presetList != nullptr && ! presetList->VwriteXML(stream, full, a, b))
        return false;
    return vwriteToStream(stream, "\n</PROJECT>");
}

bool VProjectContainer::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VDocumentContainer::VwriteXMLAttribute(stream, a, b))
        return false;
    const std::pair<const char*, const juce::String*> texts[] = {
        { "COMPANY_NAME", &companyName }, { "COMPANY_ADDRESS", &companyAddress }, { "AUTHOR", &author },
        { "DESC", &description },         { "NOTE", &note },                     { "KEY", &password.VgetStoredValue() },
    };
    for (const auto& [attributeName, text] : texts)
        if (text->isNotEmpty() && ! vwriteAttribute(stream, attributeName, *text))
            return false;
    return true;
}

bool VProjectContainer::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VDocumentContainer::VsetPropertyValue(propertyID, value))
        return true;
    if (propertyID != vpropertyContainerWidth && propertyID != vpropertyContainerHeight)
        return false;

    const auto size = static_cast<int32_t>(static_cast<int>(value));
    if (propertyID == vpropertyContainerWidth)
        VstoreContainerSize(size, VgetContainerHeight());
    else
        VstoreContainerSize(VgetContainerWidth(), size);
    VsetModified(true);
    return true;
}

// --- requests from the components -------------------------------------------------------------------------------

template <typename Visit>
void VProjectContainer::vforEachDevice(Visit&& visit) const
{
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
        if (auto* device = dynamic_cast<VProjectDevice*>(child))
            visit(*device, *child);
}

VDSPBaseDevice* VProjectContainer::vfindSchematicDevice(uint16_t deviceCompID) const
{
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
        if (child->VgetCompID() == deviceCompID)
            if (auto* device = vschematicDeviceOf(child))
                return device;
    return nullptr;
}

bool VProjectContainer::VisDSP3rdPartyConfigNameFree(uint16_t deviceCompID, const juce::String& configName)
{
    auto* device = vfindSchematicDevice(deviceCompID);
    return device != nullptr && device->VisThirdPartyConfigNameFree(configName);
}

int32_t VProjectContainer::VgetDeviceDSP3rdPartyConfigCount(uint16_t deviceCompID)
{
    auto* device = vfindSchematicDevice(deviceCompID);
    return device != nullptr ? static_cast<int32_t>(device->VgetThirdPartyConfigCount()) : 0;
}

bool VProjectContainer::VaddDeviceDSP3rdPartyConfig(uint32_t configurationKey, uint16_t deviceCompID,
                                                    uint16_t moduleCompID, const juce::String& configName)
{
    auto* device = vfindSchematicDevice(deviceCompID);
    if (device == nullptr || ! device->VaddThirdPartyControlConfig(configurationKey, moduleCompID, configName))
        return false;
    vnotifyThirdPartyConfigListeners();
    return true;
}

bool VProjectContainer::VremoveDeviceDSP3rdPartyConfig(int32_t configurationKey, uint16_t deviceCompID,
                                                       uint16_t moduleCompID)
{
    auto* device = vfindSchematicDevice(deviceCompID);
    if (device == nullptr || ! device->VremoveThirdPartyControlConfig(configurationKey, moduleCompID))
        return false;
    vnotifyThirdPartyConfigListeners();
    return true;
}

bool VProjectContainer::VisConfigIPUsed(const juce::String& ipAddress, juce::String& message)
{
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
        if (auto* device = dynamic_cast<VProjectDevice*>(child))
            if (device->VsupportControlMapping() && device->VisConfigIPUsed(ipAddress, message))
                return true;
    return false;
}

bool VProjectContainer::VsetModifiedRecursive(bool value)
{
    VDocumentContainer::VsetModifiedRecursive(value);
    if (presetList != nullptr)
        presetList->VsetModifiedRecursive(value);
    return true;
}

// --- texts, password, listeners -----------------------------------------------------------------------------

void VProjectContainer::VsetProjectPassword(const juce::String& newPassword)
{
    password.VsetPassword(newPassword);
    VsetModified(true);
}

VProjectPresetContainer::VPresetNameTable VProjectContainer::VgetPresetNameTable() const
{
    if (presetList == nullptr)
        return {};
    return presetList->VgetPresetNameTable();
}

void VProjectContainer::VaddProject3rdPartyConfigListener(VProject3rdPartyConfigListener* listener)
{
    if (listener != nullptr)
        thirdPartyConfigListeners.add(listener);
}

void VProjectContainer::VremoveProject3rdPartyConfigListener(VProject3rdPartyConfigListener* listener)
{
    if (listener != nullptr)
        thirdPartyConfigListeners.remove(listener);
}

void VProjectContainer::vnotifyThirdPartyConfigListeners()
{
    thirdPartyConfigListeners.call([](VProject3rdPartyConfigListener& listener) { listener.VprojectThirdPartyConfigChanged(); });
}

// --- presets on the DSP devices ---------------------------------------------------------------------------------

bool VProjectContainer::VapplyPresetToDSPDevices(bool onDevice, uint16_t presetID)
{
    bool everyDeviceRecalled = true;
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
        vcallPresetDevice(child, [&](auto& device) {
            everyDeviceRecalled = device.VapplyPreset(onDevice, presetID) && everyDeviceRecalled;
        });
    return everyDeviceRecalled;
}

bool VProjectContainer::VcopyPresetInDSPDevices(uint16_t fromPresetID, uint16_t toPresetID)
{
    bool everyDeviceCopied = true;
    bool anyDeviceCalled = false;
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
        anyDeviceCalled = vcallPresetDevice(child, [&](auto& device) {
                              everyDeviceCopied = device.VcopyPreset(fromPresetID, toPresetID) && everyDeviceCopied;
                          })
                          || anyDeviceCalled;
    if (anyDeviceCalled)
        VsetModified(true);
    return everyDeviceCopied;
}

bool VProjectContainer::VremovePresetFromDSPDevices(uint16_t presetID)
{
    bool everyDeviceDeleted = true;
    bool anyDeviceCalled = false;
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
        anyDeviceCalled = vcallPresetDevice(child, [&](auto& device) {
                              everyDeviceDeleted = device.VdeletePreset(presetID) && everyDeviceDeleted;
                          })
                          || anyDeviceCalled;
    if (anyDeviceCalled)
        VsetModified(true);
    return everyDeviceDeleted;
}

void VProjectContainer::VgetPresetDetailList(juce::Array<VPresetDetailRow*>& rows, uint16_t presetID)
{
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
        if (auto* device = vschematicDeviceOf(child))
            device->VcollectPresetValues(rows, presetID);
}

void VProjectContainer::vsyncProjectPresets()
{
    if (presetList == nullptr)
        return;
    if (readingProject)
    {
        // The file's own presets are read after the devices: adding now would give them twice.
        presetSyncWaiting = true;
        return;
    }
    presetSyncWaiting = false;

    for (uint16_t presetID = 0; presetID < vprojectPresetCount; ++presetID)
    {
        if (presetList->VfindProjectPreset(presetID) != nullptr)
            continue;
        bool heldByADevice = false;
        int32_t index = 0;
        auto* child = VgetNextChild(index);
        for (; child != nullptr && ! heldByADevice; child = VgetNextChild(index))
            vcallPresetDevice(child, [&](auto& device) { heldByADevice = device.VhasPreset(presetID); });
        if (heldByADevice)
            presetList->VaddProjectPresetData(presetID, "Preset " + juce::String(presetID + 1), true);
    }
}

// --- lists over all devices ---------------------------------------------------------------------------------------

void VProjectContainer::VfillBOMList(VBOMList& list)
{
    int32_t itemCounter = 0;
    int32_t cableCounter = 0;
    bool added = false;
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
    {
        // Devices and system components are items; drawings and labels of the system view are not.
        auto* block = dynamic_cast<VComponent*>(child);
        if (block == nullptr
            || (dynamic_cast<VProjectDevice*>(child) == nullptr && dynamic_cast<VSystemComponent*>(child) == nullptr))
            continue;
        auto record = std::make_unique<VBOMData>();
        added = false;
        block->VfillBOMList(record.get(), true, added, list, true, itemCounter, cableCounter);
        if (record->listed)
            record.release(); // the list owns it
    }
}

void VProjectContainer::VcollectThirdPartyControlConfigs(juce::Array<VDSP3rdPartyControlEntry*>& configurations)
{
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
        if (auto* device = vschematicDeviceOf(child))
            device->VcollectThirdPartyControlConfigs(configurations);
}

juce::String VProjectContainer::VgetDSPModuleName(uint16_t deviceCompID, uint16_t moduleCompID)
{
    auto* device = dynamic_cast<VDSPBaseDevice*>(VgetChildByCompID(deviceCompID));
    return device != nullptr ? device->VgetDSPModuleName(moduleCompID) : juce::String();
}

juce::String VProjectContainer::VgetDSPParameterName(uint16_t deviceCompID, uint16_t moduleCompID, int32_t parameterID)
{
    auto* device = dynamic_cast<VDSPBaseDevice*>(VgetChildByCompID(deviceCompID));
    return device != nullptr ? device->VgetDSPParameterName(moduleCompID, parameterID) : juce::String();
}

void VProjectContainer::VbuildDeviceMaps(VDeviceIDMap& deviceIDs, VDeviceIDMap& dspDeviceIDs,
                                         VDeviceAttributeListMap& attributeLists) const
{
    vforEachDevice([&](VProjectDevice& device, VBaseObject& child) {
        const int32_t key = child.VgetCompID();
        const int64_t address = device.VsupportControlMapping() ? device.VgetControlID() : device.VgetMappedDeviceID();
        deviceIDs.set(key, address);
        // A legacy console device's class offers the DSP-device interface for every kind, but only its processor
        // kind is one: a panel of the legacy line in this map would be the first target of an all-devices control.
        if (dynamic_cast<VDSPBaseDevice*>(&child) != nullptr && device.VisDSPDevice())
            dspDeviceIDs.set(key, address);
        attributeLists.set(key, device.VgetDeviceGenericParameterID());
    });
}

// --- going ONLINE and OFFLINE ------------------------------------------------------------------------------------

namespace
{
/** A device's own code folded into the project's status: 2 is never lowered, 1 only raises a 0. */
void vmergeStatus(int32_t& status, int32_t deviceCode)
{
    if (deviceCode >= 2)
        status = 2;
    else if (deviceCode == 1 && status == 0)
        status = 1;
}

/** The name of a device in the check's messages: its discovered device's NAME, its own NAME without one. */
juce::String vcheckName(const VProjectDevice& device, const VBaseObject& child)
{
    if (device.VhasPhysicalDevice())
        return device.VgetMappedDeviceName();
    const auto* named = dynamic_cast<const VNamedComponent*>(&child);
    return named != nullptr ? named->VgetName() : juce::String();
}
} // namespace

// --- the ONLINE check, one device at a time --------------------------------------------------------------------

struct VProjectContainer::VOnlineCheck::VMaps
{
    VDeviceIDMap deviceIDs { vdeviceMapSlots };
    VDeviceIDMap dspDeviceIDs { vdeviceMapSlots };
    VDeviceAttributeListMap attributeLists { vdeviceMapSlots };
};

VProjectContainer::VOnlineCheck::VOnlineCheck(VProjectContainer& projectToCheck, int32_t initialDesignState,
                                              int32_t initialStatus, Rounds rounds)
    : project(projectToCheck), maps(std::make_unique<VMaps>()), designState(initialDesignState),
      status(initialStatus)
{
    project.vforEachDevice([this](VProjectDevice&, VBaseObject& child) { compIDs.add(child.VgetCompID()); });
    const int deviceCount = compIDs.size();
    firstVisit = rounds == Rounds::checks ? deviceCount : 0;
    lastVisit = rounds == Rounds::preparation ? deviceCount : 2 * deviceCount;
    nextVisit = firstVisit;
    if (nextVisit == lastVisit)
        vfinish();
}

VProjectContainer::VOnlineCheck::~VOnlineCheck() = default;

bool VProjectContainer::VOnlineCheck::VvisitNextDevice()
{
    if (finished)
        return false;
    const int deviceCount = compIDs.size();
    const int visit = nextVisit++;
    const bool preparing = visit < deviceCount;

    auto* child = project.VgetChildByCompID(compIDs.getUnchecked(visit % deviceCount));
    if (auto* device = dynamic_cast<VProjectDevice*>(child))
    {
        if (preparing)
            vprepare(*device);
        else
            vcheck(*device, *child);
    }
    if (preparing)
        lengthAfterPreparation = message.length();

    if (preparing && ! prepared)
    {
        finished = true;
        answer = false;
    }
    else if (nextVisit == lastVisit)
    {
        vfinish();
    }
    return true;
}

void VProjectContainer::VOnlineCheck::VrunToEnd()
{
    while (VvisitNextDevice())
    {
    }
}

bool VProjectContainer::VOnlineCheck::VgetAnswer(int32_t& designStateOut, juce::String& loadListOut,
                                                 juce::String& sameDesignListOut, int32_t& statusOut,
                                                 juce::String& messageOut) const
{
    designStateOut = designState;
    statusOut = status;
    loadListOut << loadList;
    sameDesignListOut << sameDesignList;
    messageOut << message;
    return finished && answer;
}

void VProjectContainer::VOnlineCheck::vprepare(VProjectDevice& device)
{
    // The maps are made again for every visit: a device deleted since the one before (the message loop runs
    // between two visits) must leave neither its address nor a pointer to its attribute list in them.
    maps->deviceIDs.clear();
    maps->dspDeviceIDs.clear();
    maps->attributeLists.clear();
    project.VbuildDeviceMaps(maps->deviceIDs, maps->dspDeviceIDs, maps->attributeLists);
    int32_t code = 0;
    prepared = device.VgenericPushProjectToPhysicalDevice(maps->deviceIDs, maps->dspDeviceIDs, maps->attributeLists,
                                                          designState, loadList, sameDesignList, code, message);
    vmergeStatus(status, code);
}

void VProjectContainer::VOnlineCheck::vcheck(VProjectDevice& device, VBaseObject& child)
{
    if (! device.VsupportConfigMapping())
        return;
    const auto deviceName = vcheckName(device, child);
    const auto report = [&](int32_t messageID, int32_t code) {
        message << "\n" << vgetMessage(12) << deviceName << vgetMessage(messageID);
        vmergeStatus(status, code);
    };
    if (! device.VisMapped())
        report(15, 2);
    if (! device.VisMappedDeviceOnline())
        report(13, 1);
    if (! device.VisDeviceFirmwareSupported())
        report(228, 2);
    if (! device.VisDeviceLoginSatisfied())
        report(229, 2);

    if (device.VhasDanteInterface())
    {
        const auto rate = device.VgetDanteSamplingRate();
        if (rate != 0 && previousRate != 0 && rate != previousRate)
            ratesDiffer = true;
        previousRate = rate;
        rates << "\n" << deviceName << vgetMessage(216) << juce::String(rate);
    }
}

void VProjectContainer::VOnlineCheck::vfinish()
{
    finished = true;
    if (lastVisit <= compIDs.size())
    {
        answer = prepared; // the preparations alone
        return;
    }
    if (ratesDiffer)
    {
        message << "\n" << vgetMessage(218) << rates;
        vmergeStatus(status, 1);
    }
    // The preparations' lines stand before the checks' in the message: only the checks' own decide.
    answer = message.length() == lengthAfterPreparation;
}

namespace
{
bool vrunOnlineCheck(VProjectContainer::VOnlineCheck&& check, int32_t& designState, juce::String& loadList,
                     juce::String& sameDesignList, int32_t& status, juce::String& message)
{
    check.VrunToEnd();
    return check.VgetAnswer(designState, loadList, sameDesignList, status, message);
}
} // namespace

bool VProjectContainer::VprepareDeviceDownloads(int32_t& designState, juce::String& loadList,
                                                juce::String& sameDesignList, int32_t& status, juce::String& message)
{
    return vrunOnlineCheck(VOnlineCheck(*this, designState, status, VOnlineCheck::Rounds::preparation), designState,
                           loadList, sameDesignList, status, message);
}

bool VProjectContainer::VcheckDevicesForOnline(int32_t& status, juce::String& message)
{
    int32_t designState = 0;
    juce::String loadList, sameDesignList;
    return vrunOnlineCheck(VOnlineCheck(*this, designState, status, VOnlineCheck::Rounds::checks), designState,
                           loadList, sameDesignList, status, message);
}

bool VProjectContainer::VprepareDevicesForOnline(int32_t& designState, juce::String& loadList,
                                                 juce::String& sameDesignList, int32_t& status, juce::String& message)
{
    return vrunOnlineCheck(VOnlineCheck(*this, designState, status), designState, loadList, sameDesignList, status,
                           message);
}

bool VProjectContainer::VdownloadToOnlineDevices(VLoadedDeviceList& loadedDevices, bool reload, int32_t& status,
                                                 juce::String& message)
{
    mutedDeviceCompIDs.clear();
    bool muted = true;
    vforEachDevice([&](VProjectDevice& device, VBaseObject& child) {
        if (! muted || ! device.VisMappedDeviceOnline())
            return;
        // Recorded before the call: a device that fails half-way may have muted some of its channels.
        mutedDeviceCompIDs.add(child.VgetCompID());
        int32_t code = 0;
        muted = device.VmuteDanteTransmitChannels(code, message);
        vmergeStatus(status, code);
    });

    bool downloaded = muted;
    if (muted)
        vforEachDevice([&](VProjectDevice& device, VBaseObject&) {
            if (! device.VisMappedDeviceOnline())
                return;
            int32_t code = 0;
            if (! device.VdownloadToPhysicalDevice(loadedDevices, reload, code, message))
                downloaded = false;
            vmergeStatus(status, code);
        });

    if (! downloaded)
    {
        VDEBUG_LOG(warning, "VProjectContainer::VdownloadToOnlineDevices: download failed, unmuting "
                                + juce::String(mutedDeviceCompIDs.size()) + " devices");
        VunmuteDevicesOfFailedOnlineAttempt(status, message);
    }
    return downloaded;
}

bool VProjectContainer::VunmuteDanteTransmitOfOnlineDevices(int32_t& status, juce::String& message)
{
    bool unmuted = true;
    vforEachDevice([&](VProjectDevice& device, VBaseObject&) {
        if (! unmuted || ! device.VisMappedDeviceOnline())
            return;
        int32_t code = 0;
        unmuted = device.VunmuteDanteTransmitChannels(code, message);
        vmergeStatus(status, code);
    });
    if (unmuted)
        mutedDeviceCompIDs.clear();
    return unmuted;
}

bool VProjectContainer::VunmuteDevicesOfFailedOnlineAttempt(int32_t& status, juce::String& message)
{
    // Every muted device is asked, also after one refuses: none may stay silent because another failed.
    bool unmuted = true;
    for (const auto mutedCompID : mutedDeviceCompIDs)
        if (auto* device = dynamic_cast<VProjectDevice*>(VgetChildByCompID(mutedCompID)))
        {
            int32_t code = 0;
            if (! device->VunmuteDanteTransmitChannels(code, message))
                unmuted = false;
            vmergeStatus(status, code);
        }
    mutedDeviceCompIDs.clear();
    return unmuted;
}

bool VProjectContainer::VcopyOnlineDeviceValuesToProject(int32_t& status, juce::String& message)
{
    bool copied = true;
    bool anyAsked = false;
    juce::StringArray unread;
    vforEachDevice([&](VProjectDevice& device, VBaseObject& child) {
        if (! device.VisMappedDeviceOnline())
        {
            // A device that is gone keeps the values it had; the user is told which.
            if (device.VisMapped())
                unread.add(vcheckName(device, child));
            return;
        }
        anyAsked = true;
        int32_t code = 0;
        if (! device.VreGenerateCurrentValueLists(code, message))
            copied = false;
        vmergeStatus(status, code);
    });
    if (! unread.isEmpty())
    {
        message << vgetMessage(unreadDevicesMessage) << unread.joinIntoString("\n") << "\n";
        vmergeStatus(status, 1);
    }
    if (anyAsked)
        VsetModified(true);
    return copied;
}

bool VProjectContainer::VclearGenericProtocolProcessing(int32_t& status, juce::String& message)
{
    juce::ignoreUnused(message);
    vclearGenericProtocolProcessing();
    status = 0;
    return true;
}

// --- the project file --------------------------------------------------------------------------------------------

bool VProjectContainer::vconfirmDesignsForSave()
{
    juce::String messages;
    int32_t worstStatus = 0;
    bool anyDeviceObjected = false;
    vforEachDevice([&](VProjectDevice& device, VBaseObject&) {
        int32_t status = 0;
        if (! device.VvalidateDesign(status, messages))
        {
            anyDeviceObjected = true;
            worstStatus = juce::jmax(worstStatus, status);
        }
    });

    if (! anyDeviceObjected)
        return true;
    if (worstStatus >= 2)
    {
        vshowWarningBox(messages);
        VDEBUG_LOG(error, "VProjectContainer::VsaveProjectXML: design errors, project not saved");
        return false;
    }
    return vshowOkCancelBox(messages);
}

bool VProjectContainer::VsaveProjectXML(const juce::File& target)
{
    // The designs are checked before anything is written, so that a refused save touches nothing.
    if (! vconfirmDesignsForSave())
        return false;

    {
        VDeviceIDMap deviceIDs(vdeviceMapSlots);
        VDeviceIDMap dspDeviceIDs(vdeviceMapSlots);
        VDeviceAttributeListMap attributeLists(vdeviceMapSlots);
        VbuildDeviceMaps(deviceIDs, dspDeviceIDs, attributeLists);
        vforEachDevice([&](VProjectDevice& device, VBaseObject&) {
            device.VupdateControlParameterTargets(deviceIDs, dspDeviceIDs, attributeLists);
        });
    }

    // The safe save writes a temporary file beside the target and puts it over the target only when every
    // write and the final flush succeeded; the backups are rotated only then. An old file that holds its
    // password in the clear goes into the first backup with the password hashed.
    const auto oldContentWithHashedKey = vreadProjectFileWithHashedKey(target);
    VStreamWriter writeFirstBackup;
    if (oldContentWithHashedKey)
        writeFirstBackup = [&](juce::OutputStream& stream) {
            return stream.write(oldContentWithHashedKey->getData(), oldContentWithHashedKey->getSize());
        };
    const char* failedStep = nullptr;
    const bool saved = vsaveFileSafely(
        target, vprojectTemporaryName,
        [&](juce::OutputStream& stream) {
            if (! vwriteFileHeader(stream, vxmlTypeProject))
                failedStep = "Error writing header";
            else if (! VwriteXML(stream, true, 0, 0))
                failedStep = "Error writing project XML";
            else if (! vwriteFileFooter(stream))
                failedStep = "Error writing footer";
            return failedStep == nullptr;
        },
        VBackups::rotate, writeFirstBackup);
    if (! saved)
    {
        VDEBUG_LOG(error, juce::String("VProjectContainer::VsaveProjectXML: ")
                          + (failedStep != nullptr ? failedStep : "Error copying temp file") + " "
                          + target.getFullPathName());
        return false;
    }
    vhashClearKeysInBackups(target);

    VsetModifiedRecursive(false);
    return true;
}

bool VProjectContainer::VsaveProject()
{
    if (projectFilePath.isEmpty())
        return false;
    return VsaveProjectXML(juce::File(projectFilePath));
}

bool VProjectContainer::VloadProjectXML(const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
    {
        VDEBUG_LOG(error, "VProjectContainer::VloadProjectXML: Project file does not exists!");
        return false;
    }
    juce::String reason;
    const auto root = vreadDocumentFile(file, &reason);
    return VloadProjectXML(file, root.get(), reason);
}

bool VProjectContainer::VloadProjectXML(const juce::File& file, const juce::XmlElement* root,
                                        const juce::String& reason)
{
    projectFilePath = file.getFullPathName();
    const auto* projectElement = root != nullptr ? vfirstChildNamed(*root, vprojectTag) : nullptr;
    if (projectElement == nullptr)
    {
        VDEBUG_LOG(error, "VProjectContainer::VloadProjectXML: Project Node not found, Invalid XML file! " + reason);
        return false;
    }
    return VloadXML(projectElement);
}

int32_t vfindInsertIndexByCompID(VBaseObject* const* components, const VBaseObject* object, int32_t count)
{
    if (count <= 0 || components == nullptr)
        return 0;

    int32_t low = 0;
    int32_t high = count;
    do
    {
        const auto* atLow = components[low];
        if (object == nullptr || atLow == nullptr || object->VgetCompID() == atLow->VgetCompID())
            return low + 1;

        const int32_t middle = (low + high) / 2;
        const auto* atMiddle = components[middle];
        const bool beforeMiddle = atMiddle != nullptr && object->VgetCompID() < atMiddle->VgetCompID();
        if (middle == low)
            return beforeMiddle ? low : low + 1;
        if (beforeMiddle)
            high = middle;
        else
            low = middle;
    } while (low < high);
    return low;
}
