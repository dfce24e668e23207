#pragma once

#include "model/VBOMData.h"
#include "model/VDocumentContainer.h"
#include "model/VProjectDevice.h"
#include "model/VProjectPassword.h"
#include "model/VProjectPresetContainer.h"

#include <cstdint>
#include <memory>

class VDSPBaseDevice;
struct VDSP3rdPartyControlEntry;
class VPresetDetailRow;
class VProject3rdPartyConfigListener;

/** The project: the document behind the project view and the root of everything a project file holds. Its
    children are the objects of the system view, the project devices of every family and the system components
    that stand for other equipment, with the cables between their points; each device holds its own documents.
    It owns the project preset list and keeps the project's descriptive texts (shown in every title block) and
    its password, which it keeps and writes only as a salted hash (VProjectPassword).

    It carries out what concerns all devices at once: the requests that components deep inside a device send up
    their parent chain, the recall, copy and deletion of presets on every DSP device, the bill of materials,
    the names of DSP modules and parameters for the panel controls, and the project file. The devices are
    reached through the interfaces of this library that they implement: every device through VProjectDevice,
    the DSP devices through VDSPBaseDevice and the current line's DSP device through VProjectPresetDevice.

    Created by the object factory (type id 130001, with a name registry and a 32-bit id registry) and owned by
    the main component; it owns its children and its preset list and observes its listeners. Message thread
    only; saving and reading block it for their whole duration. */
class VProjectContainer : public VDocumentContainer
{
public:
    /** The child elements the project reads, in this order: system components and the device elements. */
    static const juce::StringArray vprojectDeviceElementNames;

    VProjectContainer();

    /** Deletes the preset list, then the document with its children. */
    ~VProjectContainer() override;

    // --- container operations ------------------------------------------------------------------------------

    /** One project editor (type id 220000) with the project as its model, appended to the list; false, with
        nothing appended, when the factory builds none. multiPage is set to 0. */
    bool VcreateObjectEditor(VBaseObject* editorOwner, int32_t& multiPage,
                             juce::Array<VBaseObject*>& editors) override;

    /** For a child of the project, a new project editor for the project; null for anything else. */
    VBaseObject* VcreateObjectEditorForChild(VBaseObject* editorOwner, VBaseObject* child) override;

    /** True when the project's kind (bit 0, mask value 1) is in the mask. */
    bool VisContainerKind(int32_t mask) const override;

    // --- the PROJECT element --------------------------------------------------------------------------------

    /** Reads the PROJECT element: the attributes, the children, the editing attributes and the links (as every
        document), then the presets from the first PROJECT_PRESET_LIST or, in the older form without one, from
        the PROJECT_PRESET elements directly under PROJECT; the presets that DSP devices asked for while they
        were read are added then. Every modified mark of the tree is cleared afterwards. False at the first
        element that cannot be read. */
    bool VloadXML(const juce::XmlElement* element) override;

    /** The document's attributes, then COMPANY_NAME, COMPANY_ADDRESS, AUTHOR, DESC, NOTE and KEY (absent:
        empty). A KEY in the clear, from an older file, is hashed at once. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** "\n<PROJECT", the attributes, ">", the children, the editing attributes, the PROJECT_PRESET_LIST
        element (also when it is empty), then "\n</PROJECT>". False at the first failed write. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** The document's attributes, then the six texts of the project, each escaped and only when not empty; KEY
        holds the password's hash, never the password. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The document's rows; then row 48 (Width) and row 49 (Height) store the drawing area's width or height
        directly, without telling the container listeners, and mark the project modified. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    // --- requests that climb from the components inside a device ------------------------------------------

    /** The schematic device with that COMP_ID answers; false without one. */
    bool VisDSP3rdPartyConfigNameFree(uint16_t deviceCompID, const juce::String& configName) override;

    /** The schematic device with that COMP_ID answers; 0 without one. */
    int32_t VgetDeviceDSP3rdPartyConfigCount(uint16_t deviceCompID) override;

    /** The schematic device with that COMP_ID adds the configuration; when it does, every 3rd-party
        configuration listener is told, the last registered first. False, with nobody told, otherwise. */
    bool VaddDeviceDSP3rdPartyConfig(uint32_t configurationKey, uint16_t deviceCompID,
                                     uint16_t moduleCompID, const juce::String& configName) override;

    /** The same for a removal. */
    bool VremoveDeviceDSP3rdPartyConfig(int32_t configurationKey, uint16_t deviceCompID,
                                        uint16_t moduleCompID) override;

    /** True as soon as a device that is addressed by its control IP uses the address (that device writes the
        message); false when none does. */
    bool VisConfigIPUsed(const juce::String& ipAddress, juce::String& message) override;

    /** The named container's (the project and every child), then the same value on the preset list. */
    bool VsetModifiedRecursive(bool value) override;

    // --- the project's texts, password and file path --------------------------------------------------------

    /** Store a text; the project is not marked modified (the caller does that). */
    void VsetCompanyName(const juce::String& text) { companyName = text; }
    void VsetCompanyAddress(const juce::String& text) { companyAddress = text; }
    void VsetAuthor(const juce::String& text) { author = text; }
    void VsetDescription(const juce::String& text) { description = text; }
    void VsetNote(const juce::String& text) { note = text; }

    const juce::String& VgetCompanyName() const noexcept { return companyName; }
    const juce::String& VgetCompanyAddress() const noexcept { return companyAddress; }
    const juce::String& VgetAuthor() const noexcept { return author; }
    const juce::String& VgetDescription() const noexcept { return description; }
    const juce::String& VgetNote() const noexcept { return note; }

    /** Sets the project password (an empty text removes it) and marks the project modified, also when it is
        the same password again. Only its hash is kept. */
    void VsetProjectPassword(const juce::String& password);

    /** Whether the project has a password: the file commands then ask for it before they show the project. */
    bool VhasProjectPassword() const noexcept { return password.VhasPassword(); }

    /** Whether the typed text is the project password (case-sensitive); only the empty text without one. */
    bool VcheckProjectPassword(const juce::String& typed) const { return password.VmatchesPassword(typed); }

    void VsetProjectFilePath(const juce::String& path) { projectFilePath = path; }
    const juce::String& VgetProjectFilePath() const noexcept { return projectFilePath; }

    /** The preset list; null only when the factory could not build one. */
    VProjectPresetContainer* VgetPresetList() const noexcept { return presetList.get(); }

    /** The preset list's name table; every entry empty without a preset list. */
    VProjectPresetContainer::VPresetNameTable VgetPresetNameTable() const;

    /** Adds the listener unless it is null or registered already; VremoveProject3rdPartyConfigListener takes it
        away again. */
    void VaddProject3rdPartyConfigListener(VProject3rdPartyConfigListener* listener);
    void VremoveProject3rdPartyConfigListener(VProject3rdPartyConfigListener* listener);

    // --- presets on the DSP devices ---------------------------------------------------------------------------

    /** Every DSP device recalls the preset, on the live device when onDevice is set, else in its design. Every
        device is called, also after a failure; true only when every call succeeded (and without DSP devices). */
    bool VapplyPresetToDSPDevices(bool onDevice, uint16_t presetID);

    /** Every DSP device copies preset fromID into preset toID; the result as above. The project is marked
        modified when at least one DSP device was called. */
    bool VcopyPresetInDSPDevices(uint16_t fromPresetID, uint16_t toPresetID);

    /** Every DSP device deletes the preset's values; the result and the modified mark as for the copy. */
    bool VremovePresetFromDSPDevices(uint16_t presetID);

    /** Every schematic device appends the values it holds for the preset to the rows. */
    void VgetPresetDetailList(juce::Array<VPresetDetailRow*>& rows, uint16_t presetID);

    /** Adds, for every ID 0 to 69 that the preset list lacks and some DSP device holds, a preset named
        "Preset " and the number the user sees, muting during its recall. A DSP device calls it after it has read
        its schematic; while the project itself is being read the additions wait until its preset list has been
        read, so that the presets of the file are not doubled. Nothing without a preset list. */
    void vsyncProjectPresets();

    // --- lists over all devices --------------------------------------------------------------------------------

    /** The bill of materials: one record per device and system component, in child order, each filled by the
        child itself, and one further record per further cable connection; the list owns the records. */
    void VfillBOMList(VBOMList& list);
    using VDocumentContainer::VfillBOMList; // the component operation stays callable beside the project's

    /** The 3rd-party control configurations of every schematic device, appended to the list with the device's
        COMP_ID and NAME, each device numbering its own from 0; the entries stay owned by their modules. */
    void VcollectThirdPartyControlConfigs(juce::Array<VDSP3rdPartyControlEntry*>& configurations);

    /** The NAME of a module of the processor or console device with that COMP_ID; empty without one. */
    juce::String VgetDSPModuleName(uint16_t deviceCompID, uint16_t moduleCompID);

    /** The name of a parameter of that module; empty without such a device. */
    juce::String VgetDSPParameterName(uint16_t deviceCompID, uint16_t moduleCompID, int32_t parameterID);

    /** The maps over the devices: each device's 64-bit address (its control id when it is addressed by control
        IP, else its mapped device id), the same for the devices with the DSP-device interface only, and each
        device's attribute list; all keyed by the device's COMP_ID. */
    void VbuildDeviceMaps(VDeviceIDMap& deviceIDs, VDeviceIDMap& dspDeviceIDs,
                          VDeviceAttributeListMap& attributeLists) const;

    // --- going ONLINE and OFFLINE ----------------------------------------------------------------------------
    // Status: 0 fine, 1 warnings (the user may go on), 2 errors (ONLINE is refused); a step raises it to 2 for an
    // error and to 1 for a warning only while it is 0, whatever a device answers for itself. The devices' lines
    // and the checks' messages are appended to the message text.

    /** Every device, in child order, builds its download data and compares it with its device
        (VgenericPushProjectToPhysicalDevice) with the three maps of the devices; the design state and the two
        lists collect what they report. The first device that answers false ends it with false. */
    bool VprepareDeviceDownloads(int32_t& designState, juce::String& loadList, juce::String& sameDesignList,
                                 int32_t& status, juce::String& message);

    /** The devices that support config mapping are checked: mapped (message 15, status 2), online (message 13,
        status 1), firmware supported (228, status 2), logged in (229, status 2), each on a new line after
        message 12 and the device's name; then the Dante sample rates of the Dante-capable devices, each compared
        with the one before it (218 with every rate after 216, status 1). Every device is checked; true only when
        nothing was reported. */
    bool VcheckDevicesForOnline(int32_t& status, juce::String& message);

    /** VprepareDeviceDownloads and, when it answered true, VcheckDevicesForOnline, whose answer it gives. */
    bool VprepareDevicesForOnline(int32_t& designState, juce::String& loadList, juce::String& sameDesignList,
                                  int32_t& status, juce::String& message);

    /** VprepareDevicesForOnline taken one device at a time, so that its caller can give the message loop a turn
        between two devices and show how far it got: first every device's download prepared in child order (the
        first that answers false ends the check), then every device checked, with the same texts, status and
        answer. A device removed from the project between two visits is passed over. The project must outlive
        it; message thread only. */
    class VOnlineCheck
    {
    public:
        /** Both rounds, or one of them alone (VprepareDeviceDownloads, VcheckDevicesForOnline). */
        enum class Rounds
        {
            both,
            preparation,
            checks
        };

        /** The check begins with that design state and status, as VprepareDevicesForOnline's arguments. */
        explicit VOnlineCheck(VProjectContainer& project, int32_t designState = 0, int32_t status = 0,
                              Rounds rounds = Rounds::both);
        ~VOnlineCheck();

        /** The visits of its rounds, at most; a failed preparation ends sooner. */
        int VgetVisitCount() const noexcept { return lastVisit - firstVisit; }
        int VgetVisitsDone() const noexcept { return nextVisit - firstVisit; }
        /** The next device's visit: false, doing nothing, once the check is over. */
        bool VvisitNextDevice();
        bool VisFinished() const noexcept { return finished; }
        /** Runs every visit left. */
        void VrunToEnd();

        /** The answer, once finished: the design state and status taken over, the texts appended. */
        bool VgetAnswer(int32_t& designState, juce::String& loadList, juce::String& sameDesignList, int32_t& status,
                        juce::String& message) const;

    private:
        struct VMaps;
        void vprepare(VProjectDevice& device);
        void vcheck(VProjectDevice& device, VBaseObject& child);
        void vfinish();

        VProjectContainer& project;
        std::unique_ptr<VMaps> maps;
        juce::Array<uint16_t> compIDs; // the devices, in child order, as the check began
        int firstVisit = 0, nextVisit = 0, lastVisit = 0; // of the preparations 0 to n - 1, the checks n to 2n - 1
        int lengthAfterPreparation = 0;
        bool finished = false;
        bool answer = false;
        bool prepared = true;
        int32_t designState = 0;
        int32_t status = 0;
        juce::String loadList, sameDesignList, message;
        // The Dante sample rates, compared with the one before.
        juce::String rates;
        int64_t previousRate = 0;
        bool ratesDiffer = false;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VOnlineCheck)
    };

    /** The Dante transmit channels of every online device muted, then every online device downloads; true only
        when every device muted and every download answered true. A failure unmutes every device this attempt
        muted, so that a refused ONLINE request never leaves the audio silenced. */
    bool VdownloadToOnlineDevices(VLoadedDeviceList& loadedDevices, bool reload, int32_t& status,
                                  juce::String& message);

    /** Every online device unmutes its Dante transmit channels, once all loaded devices report ready; the first
        failure ends it with false. */
    bool VunmuteDanteTransmitOfOnlineDevices(int32_t& status, juce::String& message);

    /** For an ONLINE attempt abandoned after its download (a device dropped, a device never became ready):
        every device the last download muted unmutes again. */
    bool VunmuteDevicesOfFailedOnlineAttempt(int32_t& status, juce::String& message);

    /** Going OFFLINE with the devices' values: every online device rebuilds its current values; true only when
        every one succeeded. The project is marked modified when at least one device was asked. */
    bool VcopyOnlineDeviceValuesToProject(int32_t& status, juce::String& message);

    /** Stops every generic-protocol processing of the generic protocol service; the status becomes 0; true. */
    bool VclearGenericProtocolProcessing(int32_t& status, juce::String& message);

    // --- the project file -------------------------------------------------------------------------------------

    /** Writes the project to the file: the devices check their designs first (with a warning box and no save
        for errors, an Ok/Cancel question for warnings); the panel controls are re-targeted to the project's
        devices; then the document is written through the safe save (VSafeFileSave.h) into a temporary file
        beside the target, which replaces the target only when every write and the final flush succeeded, the
        backups "_Backup_1" to "_Backup_3" being rotated just before. On any failure the target and its backups
        stay exactly as they were and the result is false. Afterwards no object of the tree is marked modified.
        The project file path is not changed. */
    bool VsaveProjectXML(const juce::File& target);

    /** VsaveProjectXML with the project file path. */
    bool VsaveProject();

    /** Reads the file into this (new, empty) project: the project file path becomes the file's, then the file's
        bytes are parsed (vreadDocumentFile: well-formed UTF-8 XML only, nothing else opened) and its root's
        first PROJECT child read. False for an empty path, a missing file, a file that does not parse and a root
        without a PROJECT. The envelope is the caller's to check first. */
    bool VloadProjectXML(const juce::File& file);

    /** The same with the file's document already parsed, so that the envelope check (vreadDocumentHeader) and
        the load share one parse; a null root (with the parse's reason) gives false. */
    bool VloadProjectXML(const juce::File& file, const juce::XmlElement* root, const juce::String& reason = {});

private:
    /** The devices among the children, in child order. */
    template <typename Visit>
    void vforEachDevice(Visit&& visit) const;

    /** The child with that COMP_ID when it is a schematic device (the DSP-device interface and a schematic). */
    VDSPBaseDevice* vfindSchematicDevice(uint16_t deviceCompID) const;

    /** The presets of an older file, whose PROJECT_PRESET elements stand directly under PROJECT. */
    bool vreadLegacyPresets(const juce::XmlElement& projectElement);

    /** Asks every device to check its design; false when the save must not go on. */
    bool vconfirmDesignsForSave();

    void vnotifyThirdPartyConfigListeners();

    juce::String projectFilePath;
    juce::String companyName;    // COMPANY_NAME
    juce::String companyAddress; // COMPANY_ADDRESS
    juce::String author;         // AUTHOR
    juce::String description;    // DESC
    juce::String note;           // NOTE
    VProjectPassword password;   // KEY
    std::unique_ptr<VProjectPresetContainer> presetList;
    juce::ListenerList<VProject3rdPartyConfigListener> thirdPartyConfigListeners;
    bool readingProject = false;
    bool presetSyncWaiting = false;
    juce::Array<uint16_t> mutedDeviceCompIDs; // the devices the last download muted, by COMP_ID

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VProjectContainer)
};

/** The index at which the object is to be inserted into an array of count components kept in ascending
    COMP_ID order (the schematic compiler's lists): a binary search that places it after an equal COMP_ID met on
    the way; 0 for an empty array. Null elements or a null object end the search after the element looked at. */
int32_t vfindInsertIndexByCompID(VBaseObject* const* components, const VBaseObject* object, int32_t count);
