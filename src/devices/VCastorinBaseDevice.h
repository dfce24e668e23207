#pragma once

#include "devices/VBaseDevice.h"
#include "model/VModuleConnectivityComponent.h"

class VCastorinDeviceDefinition;

/** The base of the legacy device line: the module block of the project's system view (points from its
    connectivity definition and NUM_IN and NUM_OUT, no I/O cards) joined with the device base. With the device base
    it answers the device questions from its Castorin device definition, reads and writes the device attributes as the current
    line does, and creates the editors of its documents by the kind of its first child.

    Created by the object factory and owned by the project; message thread only. */
class VCastorinBaseDevice : public VModuleConnectivityComponent, public VBaseDevice
{
public:
    explicit VCastorinBaseDevice(VDiscoveredDevice* mappedDevice = nullptr);
    ~VCastorinBaseDevice() override;

    /** The module block's initialisation, then the three point element lists of seven names. */
    void VobjectInitialize() override;

    /** The module block's reading (attributes, documents, points), then the mapping of a positive id. */
    bool VloadXML(const juce::XmlElement* element) override;
    bool VloadXMLAttribute(const juce::XmlElement* element) override;
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The block's rows, then the manufacturer (20) and model (40) rows: the definition's MANUFACTURER and DESC,
        read-only unless the maker is "Unknown" (then a non-empty O_MANUFACTURER or O_MODEL stands in); the
        block's own texts, editable, without a definition. False, with no device rows, when the block's rows
        failed. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The block's drawing, then the device icon (VgetDeviceIconName) under its name bar; false when the icon was
        not written. */
    bool VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const override;

    /** The definition's MANUFACTURER and DESC into the record (a non-empty O_MANUFACTURER or O_MODEL in their
        place; both texts as they are without a definition), then the block's records. Nothing without a record. */
    void VfillBOMList(VBOMData* record, bool include, bool& added, VBOMList& list, bool primary,
                      int32_t& itemCounter, int32_t& cableCounter) override;

    bool VsetModifiedRecursive(bool value) override;
    bool VvalidateLabelChange(bool propagate, VIO* source, const juce::String& text,
                              juce::String& errorText) override;
    bool VapplyLabelChange(bool propagate, VIO* source, int32_t value, const juce::String& text) override;
    bool VnotifyLabelChange(bool propagate, VIO* source, const juce::String& text) override;
    uint16_t VgetOwnerDeviceCompID() const override { return VgetCompID(); }

    /** Editors by the kind of the first child: one for a schematic (220001) or a mini panel (220005); one per
        page in display order, up to the first gap, for PC (220004), touch (220011), web (220013) and control
        pages (220011). False without a child of these kinds. */
    bool VcreateObjectEditor(VBaseObject* owner, int32_t& multiPage, juce::Array<VBaseObject*>& editors) override;
    VBaseObject* VcreateObjectEditorForChild(VBaseObject* owner, VBaseObject* child) override;

    /** The device base's answer, for the block's question too. */
    bool VisConfigIPUsed(const juce::String& ipAddress, juce::String& message) override
    {
        return VBaseDevice::VisConfigIPUsed(ipAddress, message);
    }

    int32_t VgetNumInputs() const override;
    int32_t VgetNumOutputs() const override;
    int32_t VgetNumNetworkInputs() const override;
    int32_t VgetNumNetworkOutputs() const override;
    int32_t VgetNumLogicInputs() const override;
    int32_t VgetNumLogicOutputs() const override;

    /** The Castorin device definition of the block, or none. */
    const VCastorinDeviceDefinition* VgetCastorinDeviceDefinition() const;

    // --- the Dante steps of the ONLINE road over the block's network audio points ---------------------------

    /** As the current line's, but an empty transmit label or receive name is never sent. */
    bool VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                   juce::String& message) override;

    // --- the ONLINE checks, through the mapped physical device ----------------------------------------------

    /** The processor family's firmware state (0: not supported); 0 for any other physical device, a Dante one
        included. */
    int32_t VgetDeviceFirmwareState() const;
    bool VisDevicePasswordProtected() const;
    bool VisDeviceLoggedIn() const;

    /** The ONLINE checks of the line: a firmware state other than 0, and no device password or logged in. */
    bool VisDeviceFirmwareSupported() const override { return VgetDeviceFirmwareState() != 0; }
    bool VisDeviceLoginSatisfied() const override { return ! VisDevicePasswordProtected() || VisDeviceLoggedIn(); }

protected:
    /** The budget the device's maxima and module ids come from: its Castorin device definition. */
    const VProcessorBudgetFields* VgetProcessorBudget() const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinBaseDevice)
};
