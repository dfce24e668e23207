#pragma once

#include "devices/VBaseDevice.h"
#include "model/VDragableComponent.h"
#include "model/VParameterTargetControl.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <memory>

class VDSPParameterID;
class VGraphControlDescriptor;

/** The model object behind every parameter-bound item of a panel page (dials, buttons, text boxes, meters, LEDs,
    preset buttons, response graphs, mini-panel controls): which parameters it drives, as an ordered list of
    owned parameter identities of one control type, its range, its online flags, its send interval and the graph
    descriptors of a response graph. It reads and writes its COMPONENT element with the identity and graph
    children, and points its identities at the devices of the project before a push.

    Created by the factory, owned by its page; message thread only. */
class VControlBaseComponent : public VDragableComponent, public VParameterTargetControl
{
public:
    /** The control types: the console's own DSP parameters, 3rd-party command strings, generic-protocol
        parameters. */
    enum : int32_t
    {
        vcontrolTypeDSP = 1,
        vcontrolTypeThirdParty = 2,
        vcontrolTypeGeneric = 3
    };

    /** The values that mean "not set". */
    static constexpr int32_t unsetMax = 0x7FFFFFFF;
    static constexpr int32_t unsetMin = -2147483647;
    static constexpr int32_t unsetStep = 0x7FFFFFFF;
    static constexpr int32_t unsetValue = -1;
    static constexpr int32_t defaultNetDelay = -1;
    static constexpr int32_t graphSlotCount = 8;

    VControlBaseComponent();
    ~VControlBaseComponent() override;

    /** Online mode, no identities, range and value not set, control type 1, every flag clear, no graph
        descriptor; then the expandable component's initialisation and the size 60 x 40. */
    void VobjectInitialize() override;

    /** The expandable component's copy; for a control target also the control's fields, new copies of its
        identities (kind by the control type) and of its graph descriptors. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The attributes (the bases', the control's, the older single parameter), then the identities of the
        DSP_CONTROL, THIRD_PARTY_CONTROL, 3RD_PARTY_CONTROL and GENERIC_CONTROL children and the GRAPH_CONTROL
        descriptors. False at the first identity or descriptor that does not read; what was read stays. */
    bool VloadXML(const juce::XmlElement* element) override;

    /** The expandable component's attributes, then the control's; a missing attribute gives its default. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** "\n<COMPONENT", the attributes, ">", one child per identity, one GRAPH_CONTROL per occupied slot,
        "\n</COMPONENT>"; false at the first failed piece. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** The expandable component's attributes, then the control's, each under its condition. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** Points every identity at the devices of a push: a control marked TO_ALL_DEVICES refills ALL_DEVICE_ID
        from the all-device map and takes its first id; any other takes the entry of its DEVICE_PERM_ID in the
        device map (0 when there is none; a DEVICE_PERM_ID of 0 leaves the identity alone). A generic identity
        also copies the attribute list of its device. The keys are not recomputed. */
    void VmapParameterDevices(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& allDeviceIDs,
                              const VDeviceAttributeListMap& attributeLists) override;

    int32_t VgetControlType() const noexcept { return controlType; }
    int32_t VgetMax() const noexcept { return maxValue; }
    int32_t VgetMin() const noexcept { return minValue; }
    int32_t VgetStep() const noexcept { return stepValue; }
    int32_t VgetValue() const noexcept { return fixedValue; }
    int32_t VgetNetDelay() const noexcept { return netDelay; }
    const juce::String& VgetControlDescription() const noexcept { return controlDescription; }
    bool VisToAllDevices() const noexcept { return toAllDevices; }
    const juce::Array<int64_t>& VgetAllDeviceIDs() const noexcept { return allDeviceIDs; }

    /** The identities in list order; the first one, or none; their number. */
    const juce::OwnedArray<VDSPParameterID>& VgetParameterIDs() const noexcept { return parameterIDs; }
    VDSPParameterID* VgetFirstParameterID() const noexcept { return parameterIDs.getFirst(); }
    int32_t VgetParameterCount() const noexcept { return parameterIDs.size(); }

    /** Whether an identity with that 32-bit key is listed. */
    bool VhasParameterKey(uint32_t key) const { return parameterKeys.contains(key); }
    int32_t VgetParameterKeyCount() const noexcept { return parameterKeys.size(); }

    /** The descriptor of graph type 0 to 7, or none. */
    const VGraphControlDescriptor* VgetGraphControl(int32_t graphType) const;

    /** Appends an identity as reading and copying do: its keys computed, its 32-bit key held once. */
    void VappendParameterID(std::unique_ptr<VDSPParameterID> identity);

protected:
    /** A new identity of the kind that the control type names. */
    std::unique_ptr<VDSPParameterID> VcreateParameterIDForType() const;

private:
    bool VloadParameterIDs(const juce::XmlElement& element);
    bool VloadGraphControls(const juce::XmlElement& element);
    /** The one parameter that older files keep on the COMPONENT element itself (MOD_DEF_NAME). */
    bool VloadLegacySingleParameter(const juce::XmlElement& element);
    void VclearParameterIDs();

    int32_t controlType = vcontrolTypeDSP;
    int32_t dataValueMode = 1;
    bool onlineDisable = false;         // ONLINE_DISABLE
    juce::OwnedArray<VDSPParameterID> parameterIDs;
    juce::SortedSet<uint32_t> parameterKeys;
    std::array<std::unique_ptr<VGraphControlDescriptor>, graphSlotCount> graphControls;
    int32_t maxValue = unsetMax;        // MAX
    int32_t minValue = unsetMin;        // MIN
    int32_t stepValue = unsetStep;      // STEP
    int32_t fixedValue = unsetValue;    // VALUE
    juce::String controlDescription;    // CTRL_DESC
    bool toAllDevices = false;          // TO_ALL_DEVICES
    juce::Array<int64_t> allDeviceIDs;  // ALL_DEVICE_ID
    bool alwaysSend = false;
    int32_t netDelay = defaultNetDelay; // NET_DELAY
    bool nonControllable = false;       // NON_CONTROLLABLE
    bool useAux = false;                // USE_AUX
    bool alwaysOnline = false;          // ALWAYS_ONLINE

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlBaseComponent)
};
