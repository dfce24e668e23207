#pragma once

#include "core/object/VBaseObject.h"
#include "core/util/VLeanListenerList.h"
#include "model/VBOMData.h"
#include "model/VDeviceMaps.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>

#include <cstdint>

class VCastorinMiniPanelConfig;
class VCastorinPanelImageConfig;
class VComponentDestroyedListener;
class VIO;
class VObjectDefinition;
class VPropertySet;

/** Every object placed in a document of a project: DSP modules, connection points, links, system-view blocks,
    panel items, project devices and the component side of every named container. It adds to the object base
    the definition of its kind, the NON_EDITABLE flag and the model and manufacturer texts, the modified mark
    that climbs to the project, change broadcasts for its views, destroyed listeners, and the requests that
    travel up the chain of parents (the owners) until an object able to answer them is reached.

    Created by the object factory and owned by its container, point or creator; views and listeners hold plain
    pointers and drop them when told of its destruction. Message thread only; change messages are delivered
    later on the message thread. */
class VComponent : public VBaseObject,
                   public juce::ChangeBroadcaster,
                   public juce::ChangeListener,
                   public juce::ActionListener
{
public:
    VComponent();

    /** Tells the destroyed listeners, the last registered first. */
    ~VComponent() override;

    /** Looks the definition up by DEF_ID, takes the container reference from VgetContainingComponent, clears
        NON_EDITABLE, the modified mark and both texts, then initialises the object base. COMP_ID is not touched. */
    void VobjectInitialize() override;

    /** What the object base copies; for a VComponent target also the definition, NON_EDITABLE and both texts.
        The target's modified mark, owner, container reference and listeners stay as they are. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** COMP_ID (absent: 0, reduced to its low 16 bits), DISPLAY_ORDER (absent: -1), NON_EDITABLE, O_MODEL and
        O_MANUFACTURER. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** DEF_ID, then COMP_ID (unless 0), DISPLAY_ORDER (unless negative), NON_EDITABLE (only "TRUE"), O_MODEL and
        O_MANUFACTURER (escaped, unless empty); false at the first failed write. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** Row 0 (COMP_ID) and row 2 (the definition's DESC, "Unknown" without one), both read-only. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** Rows 20 (O_MANUFACTURER) and 40 (O_MODEL): true and modified when the text changed; false otherwise and
        for every other row. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** Whether the editor may delete the object; true here. */
    virtual bool VisDeletable() const;

    /** The object's bill-of-materials rows. Here the numbering every row shares: without a record the added
        flag becomes false and nothing else happens; otherwise the item counter is raised when primary, else the
        cable counter, the record takes both counters' values, and with include it is appended to the list
        (which then owns it) and the added flag set. Blocks, points and cables add their texts around it. */
    virtual void VfillBOMList(VBOMData* record, bool include, bool& added, VBOMList& list, bool primary,
                              int32_t& itemCounter, int32_t& cableCounter);

    /** Stores the mark; posts a change message whenever the value is true; when the mark changed, passes the
        value to the parent component, so the mark climbs to the project and stops where it was already set. */
    virtual void VsetModified(bool value);

    // Requests that climb the parent chain: each is passed to the parent when it is a component, and answers the
    // stated default at the top of the chain.
    virtual bool VisDSP3rdPartyConfigNameFree(uint16_t deviceCompID, const juce::String& name);          // false
    virtual int32_t VgetDeviceDSP3rdPartyConfigCount(uint16_t deviceCompID);                             // 0
    virtual bool VaddDeviceDSP3rdPartyConfig(uint32_t configurationKey, uint16_t deviceCompID,
                                             uint16_t moduleCompID, const juce::String& configName);     // false
    virtual bool VremoveDeviceDSP3rdPartyConfig(int32_t configurationKey, uint16_t deviceCompID,
                                                uint16_t moduleCompID);                                 // false
    virtual bool VisConfigIPUsed(const juce::String& ipAddress, juce::String& message);                  // false

    /** Sets this object's mark (posting a change message when true) without passing anything up; classes that
        hold other objects pass the value down to them. True when the mark changed. */
    virtual bool VsetModifiedRecursive(bool value);

    /** Asks the parent to post a change message; sizable components post their own. */
    virtual void VsendChangeNotification();

    // The three passes of a point label change, passed up the chain here; points, links and blocks answer them.
    virtual bool VvalidateLabelChange(bool propagate, VIO* source, const juce::String& text,
                                      juce::String& errorText);                                          // false
    virtual bool VapplyLabelChange(bool propagate, VIO* source, int32_t value, const juce::String& text); // false
    virtual bool VnotifyLabelChange(bool propagate, VIO* source, const juce::String& text);               // true

    /** The component side of the container that holds the object; none here. */
    virtual VComponent* VgetContainingComponent() const;

    /** The COMP_ID of the project device that owns the object, asked of the container reference; 0 without one. */
    virtual uint16_t VgetOwnerDeviceCompID() const;

    /** Called by the container just before it removes the object; blocks, points and links detach their links. */
    virtual void VdetachBeforeRemoval();

    /** Stores the container reference. */
    virtual void VsetContainingComponent(VComponent* container);

    /** Called by a container that had to give the object a new COMP_ID because another child held its id; blocks
        re-point the links that name them by their old id. Nothing here. */
    virtual void VcompIDReassigned(uint16_t previousCompID);

    // What a panel page asks of each of its items for a download and while it is shown. The page walks its
    // children through these and names no item kind; the items that take part answer them, every other
    // component keeps the answers here.

    /** Registers the item's pictures in the image set of a panel download and takes the names the set gives
        them; a picture named but not loaded adds message 84 and its name to the message and raises a status of
        0 to 1. False only for a failure that ends the page's walk. Nothing to register here: true. */
    virtual bool VcollectPanelImages(VCastorinPanelImageConfig& images, int32_t& status, juce::String& message);

    /** Points the item's parameter identities at the devices of a push (the maps of VDeviceMaps.h). Nothing
        here. */
    virtual void VupdateParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& allDeviceIDs,
                                         const VDeviceAttributeListMap& attributeLists);

    /** The entries of a mini-panel control in the wall panel's configuration image: the identities pointed at
        the devices of the maps, then the 64-byte entries appended at the image's write position (distinctDevices:
        the devices the all-device map names, each once, for a control that addresses them all). False when the
        write position ends beyond the image. Not a mini-panel control: nothing written, true. */
    virtual bool VappendMiniPanelRecords(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& allDeviceIDs,
                                         const VDeviceAttributeListMap& attributeLists,
                                         const juce::Array<int64_t>& distinctDevices, VCastorinMiniPanelConfig& image);

    /** A control that drives a 3rd-party or generic-protocol device whose first parameter is read periodically
        posts a read of it now, through its first proxy. Nothing here. */
    virtual void VrequestPeriodicRead();

    const VObjectDefinition* VgetObjectDefinition() const noexcept { return objectDefinition; }
    juce::String VgetDefinitionName() const;
    juce::String VgetDefinitionDescription() const;

    bool VisModified() const noexcept { return modifiedFlag; }

    /** Stores the mark and posts a change message when it is true, passing nothing up or down; true when the
        mark changed. */
    bool VsetModifiedFlag(bool value);

    bool VisNonEditable() const noexcept { return nonEditable; }
    void VsetNonEditable(bool value) noexcept { nonEditable = value; }
    const juce::String& VgetModelText() const noexcept { return modelText; }
    void VsetModelText(const juce::String& text) { modelText = text; }
    const juce::String& VgetManufacturerText() const noexcept { return manufacturerText; }
    void VsetManufacturerText(const juce::String& text) { manufacturerText = text; }

    VComponent* VgetContainerReference() const noexcept { return containerReference; }

    /** Adds the listener unless it is null or registered already. */
    void VaddComponentDestroyedListener(VComponentDestroyedListener* listener);

    /** Removes the listener when present; the others keep their order. */
    void VremoveComponentDestroyedListener(VComponentDestroyedListener* listener);

    /** The project above the object (the object itself when it is the project), as a component; none when the
        chain of parents ends without one. */
    VComponent* VgetProjectContainer() const;

    /** A broadcaster the object listens to changed: the object is marked modified (not passed up) and posts its
        own change message. */
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    /** Actions are not handled by components. */
    void actionListenerCallback(const juce::String& message) override;

protected:
    /** The parent (the owner) when it is a component. */
    VComponent* VgetParentComponent() const;

private:
    const VObjectDefinition* objectDefinition = nullptr;
    VComponent* containerReference = nullptr;
    bool modifiedFlag = false;
    bool nonEditable = false;
    juce::String modelText;        // O_MODEL
    juce::String manufacturerText; // O_MANUFACTURER
    VLeanListenerList<VComponentDestroyedListener> destroyedListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VComponent)
};
