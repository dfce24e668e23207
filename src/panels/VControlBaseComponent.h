#pragma once

#include "compiler/VDSPModuleComponentListener.h"
#include "devices/VBaseDevice.h"
#include "model/VComponentDestroyedListener.h"
#include "model/VDragableComponent.h"
#include "model/VExpandableControl.h"
#include "panels/VControlComponentListener.h"
#include "proxy/VDSPProxyChangeDelivery.h"

#include <juce_core/juce_core.h>

#include <array>
#include <functional>
#include <cstdint>
#include <memory>

class VDSP3rdPartyParameterID;
class VDSPGenericParameterID;
class VDSPModuleComponent;
class VDSPParameterDefinition;
class VDSPParameterID;
class VDSPProxy;
class VDSPProxyManager;
class VDeviceGenericParameterID;
class VGraphControlDescriptor;
class VPropertySet;

/** The model object behind every parameter-bound item of a panel page (dials, buttons, text boxes, meters, LEDs,
    preset buttons, response graphs, mini-panel controls): which parameters it drives, as an ordered list of
    owned parameter identities of one control type, its range, its online flags, its send interval and the graph
    descriptors of a response graph. It reads and writes its COMPONENT element with the identity and graph
    children, and points its identities at the devices of the project before a push.

    It is bound either to the live parameter proxies of its devices (online mode: one proxy per identity, each
    holding one user count of the control) or to a DSP module of the schematic (offline edit mode: it mirrors and
    edits the module's current values). Gestures of its views come in through VupdateNetworkDSPValue; values
    of proxies and modules come in through VsetControlValue, and the views hear of both through
    VControlComponentListener.

    Created by the factory, owned by its page; message thread only (proxy changes reach it there). The changes
    its proxies' manager delivers in one batch reach its views once, after the batch: the views read the newest
    value and state of all of them. */
class VControlBaseComponent : public VDragableComponent,
                              public VComponentDestroyedListener,
                              public VDSPModuleComponentListener,
                              public VExpandableControl,
                              private VDSPProxyChangeDelivery::VDeliveryListener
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
    /** The most parameter identities one control drives. */
    static constexpr int32_t maximumParameterCount = 32;
    /** The most "STR_" value texts the device form writes for one control. */
    static constexpr int32_t maximumValueTextCount = 64;
    static constexpr int32_t onlineMode = 1;
    static constexpr int32_t offlineEditMode = 0;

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

    /** The sizable component's rows, then the control's: the rows of its identities by control type (the device
        rows of 3rd-party and generic controls, the parameter rows or the "Control List" of type 1, the expert
        rows with the SUPER_USER setting), then the three range rows. False only when the sizable rows fail. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** Applies a row the control fills (the sizable component's first); true when the control changed. A refused
        value leaves the control as it was and, for the range, port and address rows, tells the user why. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** Points every identity at the devices of a push: a control marked TO_ALL_DEVICES refills ALL_DEVICE_ID
        from the all-device map and takes its first id; any other takes the entry of its DEVICE_PERM_ID in the
        device map (0 when there is none; a DEVICE_PERM_ID of 0 leaves the identity alone). A generic identity
        also copies the attribute list of its device. The keys are not recomputed. */
    void VupdateParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& allDeviceIDs,
                                 const VDeviceAttributeListMap& attributeLists) override;

    /** VrequestNetworkValue when the control is read periodically (VisPeriodicReadEnabled: a 3rd-party or
        generic control whose first identity says PERIODIC_READ). */
    void VrequestPeriodicRead() override;

    // --- a template page's expansion --------------------------------------------------------------------------

    VExpandableControl* VgetExpandableControl() noexcept override { return this; }
    int32_t VgetExpansionParameterCount() const override { return parameterIDs.size(); }
    juce::String VgetExpansionModuleName() const override { return VgetFirstModuleName(); }
    uint8_t VgetExpansionChannel() const override { return VgetFirstChannel(); }
    bool VusesAuxForExpansion() const override { return useAux; }
    void VsetExpansionMaximum(int32_t maximum) override { VsetMaxValue(maximum); }
    void VsetExpansionOnlineDisable(bool disabled) override { onlineDisable = disabled; }
    /** The module id of every identity (new 64-bit keys), the device's DEVICE_PERM_ID, the identity index. */
    void VsetExpansionOwners(uint16_t deviceCompID, uint16_t moduleCompID) override;
    void VaddressExpansionChannel(std::optional<uint8_t> channel, std::optional<uint8_t> aux) override;
    /** VresetControlBinding with the module when it is a DSP module, else with none. */
    void VbindExpansionModule(VComponent* module) override;

    int32_t VgetControlType() const noexcept { return controlType; }
    int32_t VgetMax() const noexcept { return maxValue; }
    int32_t VgetMin() const noexcept { return minValue; }
    int32_t VgetStep() const noexcept { return stepValue; }
    int32_t VgetValue() const noexcept { return fixedValue; }
    int32_t VgetNetDelay() const noexcept { return netDelay; }
    const juce::String& VgetControlDescription() const noexcept { return controlDescription; }
    bool VisToAllDevices() const noexcept { return toAllDevices; }
    void VsetToAllDevices(bool value) noexcept { toAllDevices = value; }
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

    // --- the parameter cache and the derived range ---------------------------------------------------------

    /** Fills the cache from the identity (the first one, normally) and computes the network value, the display
        values and the value text of the current value; the DSP parameter definition for type 1, else none. */
    const VDSPParameterDefinition* vobtainDSPParameterCache(const VDSPParameterID* identity);
    const VDSPParameterDefinition* VgetParameterDefinition() const noexcept { return parameterDefinition; }

    /** MAX narrowed to the definition's D_MAX, MIN raised to its D_MIN; the definition's D_STEP when STEP is not
        set, else the larger of the two (without a definition MAX, MIN and STEP). */
    int32_t VgetEffectiveMax() const noexcept;
    int32_t VgetEffectiveMin() const noexcept;
    int32_t VgetEffectiveStep() const noexcept;

    /** The text of a control value: a dynamic name, else the definition's text with its unit, else the 3rd-party
        or generic identity's text; empty without any. */
    juce::String VgetValueText(int32_t value) const;
    /** A displayed number as a control value (rounded half up at the precision); the current value without a
        conversion. */
    int32_t VdisplayToControlValue(double displayed) const;
    /** A number the user typed: VdisplayToControlValue, or the current value when that lies outside the range. */
    int32_t VconvertDisplayToValue(double displayed) const;
    /** Display value two of a control value. */
    double VconvertValueToDisplay(int32_t value) const;
    /** As VgetValueText; for types 2 and 3 a device value is first mapped into the control range. */
    juce::String VgetMappedValueText(int32_t deviceValue) const;
    /** The definition's UNIT; empty without a definition. */
    juce::String VgetUnitText() const;
    /** MAX, narrowed to the definition's D_MAX. */
    void VsetMaxValue(int32_t value);

    int32_t VgetControlValue() const noexcept { return currentValue; }
    const juce::var& VgetNetworkValue() const noexcept { return networkValue; }
    double VgetDisplayValue() const noexcept { return displayValueTwo; }
    double VgetPlainDisplayValue() const noexcept { return displayValueOne; }
    const juce::String& VgetCurrentValueText() const noexcept { return valueText; }
    int32_t VgetValueAttribute() const noexcept { return fixedValue; }
    void VsetValueAttribute(int32_t value) noexcept { fixedValue = value; }

    // --- the value road -------------------------------------------------------------------------------------

    /** A value a proxy or the module reported: taken when it differs (type and value) from the network value,
        converted by the cache, and told to the views. */
    virtual void VsetControlValue(const juce::var& value);

    /** A gesture's integer value: snapped onto the step inside the range, skipped when it equals the current
        value (unless the control always sends), then written into the bound module's current values (offline
        edit mode) or handed to every bound proxy with the always-send flag and NET_DELAY. Always true. */
    bool VupdateNetworkDSPValue(int32_t value);
    /** A typed text, for generic controls only: skipped when equal to the network value (unless the control
        always sends), stored as the control's value and, online, sent as typed to every proxy; true once stored.
        False for other controls and, online, for a text the protocol's write message cannot carry (the user is
        shown why; the value stays). */
    bool VupdateNetworkDSPText(const juce::String& text);

    // --- the binding ----------------------------------------------------------------------------------------

    /** Sets DEVICE_PERM_ID of every identity. */
    virtual void VsetDSPParameterDevicePermID(uint16_t permID);
    /** Sets the module id of every identity and recomputes its 64-bit key. */
    virtual void VsetDSPParameterModuleID(uint16_t moduleID);
    /** The first proxy's state taken as if it had reported; nothing without proxies. */
    virtual void VrefreshFromDSPProxy();
    /** Posts a read on the first proxy when the control needs a fresh value. */
    virtual void VrequestNetworkValue();
    /** Offline edit binding of a type-1 control to the module (the last one when null); types 2 and 3 become
        not controllable offline. */
    virtual void VattachDSPModule(VDSPModuleComponent* module);
    virtual void VdetachDSPModule();
    /** Lets go of every proxy: listeners removed, user counts lowered (a proxy left without users is the
        manager's to purge). */
    virtual void VreleaseDSPProxies();
    /** The proxies again for the identities' own devices; false at a missing identity or proxy. */
    virtual bool vremapAllDSPProxy();
    /** Points every identity at the device (a generic one also takes the attribute list), then the proxies. */
    virtual bool vremapAllDSPProxyToNewDevice(int64_t deviceKey, const VDeviceGenericParameterID* attributes);

    /** Offline edit mode on the module (the last bound one when null), its value loaded; views told true. */
    void VresetControlBinding(VDSPModuleComponent* module);
    /** Online mode on the device's proxies; views told the view-enabled value. */
    void VbindToDevice(int64_t deviceKey, const VDeviceGenericParameterID* attributes);
    /** Proxies obtained again for the identities as they stand; the mode stays. */
    void VrebindDSPProxies();
    /** Module and proxies let go and the value set to 0; the mode stays. */
    void VclearControlBinding();

    bool VisOnlineMode() const noexcept { return dataValueMode == onlineMode; }
    /** True in offline edit mode; in online mode enabled and not ONLINE_DISABLE. */
    bool VisControlEnabled() const noexcept;
    bool VisControllable() const noexcept { return ! nonControllable && ! notControllableOffline; }
    bool VisEnabledFlag() const noexcept { return enabledFlag; }
    void VaddControlListener(VControlComponentListener* listener);
    void VremoveControlListener(VControlComponentListener* listener);
    bool VisThirdPartyControl() const noexcept { return controlType == vcontrolTypeThirdParty; }
    bool VisGenericControl() const noexcept { return controlType == vcontrolTypeGeneric; }
    /** PERIODIC_READ of the first 3rd-party or generic identity: whether the page refreshes it while shown. */
    bool VisPeriodicReadEnabled() const;
    void VsetOnlineDisable(bool value) noexcept { onlineDisable = value; }
    bool VisOnlineDisable() const noexcept { return onlineDisable; }
    bool VisAlwaysOnline() const noexcept { return alwaysOnline; }
    bool VisUseAux() const noexcept { return useAux; }
    bool VisNonControllable() const noexcept { return nonControllable; }
    bool VisAlwaysSend() const noexcept { return alwaysSend; }
    VDSPModuleComponent* VgetBoundDSPModule() const noexcept { return boundModule; }
    VDSPModuleComponent* VgetLastBoundDSPModule() const noexcept { return lastBoundModule; }
    const juce::Array<VDSPProxy*>& VgetDSPProxies() const noexcept { return proxies; }

    /** The manager the control takes its proxies from: the console's (VDSPProxyManager::VgetInstance) unless
        one of its own was given (tests and benchmarks give managers over services of their own). */
    void VsetDSPProxyManager(VDSPProxyManager* manager) noexcept { proxyManager = manager; }

    /** A proxy changed (value, online or value-known state). */
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    /** A current value of the bound module changed. */
    void VdspModuleValueChanged(VDSPModuleComponent* module, uint32_t parameterKey, bool all) override;
    /** The bound or last bound module is going. */
    void VcomponentDestroyed(VComponent* component) override;

    // --- the identity list ------------------------------------------------------------------------------------

    /** Type 1 only: appends the identity (the control takes it), refills the cache and marks the control
        modified; false (the caller keeps it) for other types or a full list. */
    bool VaddDSPParameterID(std::unique_ptr<VDSPParameterID>& identity);
    /** Type 1 only: copies of the other control's identities that this one lacks, up to 32 in all; whether
        anything was added. */
    bool VaddDSPParametersFrom(const VControlBaseComponent& other);
    /** Whether the identities of the other controls would fit together with this one's (at most 32). */
    bool VcanMergeParametersFrom(const juce::Array<const VControlBaseComponent*>& others) const;
    /** Type 1 only: removes the identity (and its key); true when done. */
    bool VremoveDSPParameter(const VDSPParameterID* identity);
    void VmakeGenericControl();
    void VmakeThirdPartyControl();
    /** Every identity, both bindings and the all-device list let go. */
    bool VclearDSPParameters();
    void VrebuildParameterKeySet();
    bool VisModuleTypeOneControl() const noexcept { return moduleTypeOne; }
    void VinitRangeFrom3rdPartyParameter();
    void VinitRangeFromGenericParameter();
    void VsetDSPParameterChannelID(uint8_t channel);
    void VsetDSPParameterAuxID(uint8_t aux);
    uint8_t VgetFirstChannel() const;
    juce::String VgetFirstModuleName() const;
    bool VisSameParameterAs(const VControlBaseComponent& other) const;
    /** Whether the other control may be dropped onto this one: both hold an identity and this one's first takes
        the other's first as the same parameter. */
    bool VisDropCompatibleWith(const VControlBaseComponent& other) const;
    bool VisMiniControlType(int32_t kind) const;
    bool VisThirdToggle() const;
    bool VisThirdIncrement() const;
    bool VisModTypeOne() const;
    bool VisThirdType() const;
    VComponent* VgetModuleProjectContainer() const;

    // --- module presets and 3rd-party control entries (type 1, offline edit mode, a bound module) -----------

    bool VstoreInPreset(uint16_t presetID);
    bool VremoveFromPreset(uint16_t presetID);
    bool VisInPreset(uint16_t presetID) const;
    bool VhasThirdPartyControlEntry() const;
    bool VgetThirdPartyControlName(juce::String& name) const;
    bool VaddThirdPartyControlEntry(const juce::String& name);
    bool VrenameThirdPartyControlEntry(const juce::String& name);
    bool VremoveThirdPartyControlEntry();
    int32_t VgetThirdPartyControlCount() const;
    /** Whether the device of the one identity's module has no element of that name (letter case ignored); an
        empty name counts as free. False without a single identity on an edited module. */
    bool VisThirdPartyControlNameFree(const juce::String& name) const;
    /** The definition's THIRD_TYPE (0 none, 1 boolean, 2 string, 3 number); 0 for other control types and
        without a definition. */
    int32_t VgetThirdType() const;
    /** The removal the 3rd-party control configuration asks for: the entry of the one identity's key on its
        module; false without a single identity on an edited module, or when the owners refuse. */
    bool VremoveThirdPartyControlConfig() { return VremoveThirdPartyControlEntry(); }
    /** Whether outside control may only read the parameter: its definition's MODTYPE is 1; true for controls
        of types 2 and 3 and without a definition. */
    bool VisReadOnly() const { return VisModTypeOne(); }

    /** The first proxy's texts of the write command (for the network value) and of the read command; nothing
        written without a proxy. */
    void VgetWriteCommandText(juce::String& text) const;
    void VgetReadCommandText(juce::String& text) const;

protected:
    /** A new identity of the kind that the control type names. */
    std::unique_ptr<VDSPParameterID> VcreateParameterIDForType() const;
    /** The kinds that write one value each press (buttons, preset buttons) set it. */
    void VsetAlwaysSend(bool value) noexcept { alwaysSend = value; }
    /** MAX, MIN and STEP back to not set. */
    void VclearRange() noexcept
    {
        maxValue = unsetMax;
        minValue = unsetMin;
        stepValue = unsetStep;
    }
    void VsetEnabledFlag(bool value) noexcept { enabledFlag = value; }
    /** The read-only flag of the kinds' own rows: read-only unless both permissions are given and the control is
        not NON_EDITABLE. */
    bool VisStandardRowReadOnly(bool editingAllowed, bool displayEditable) const noexcept
    {
        return ! (editingAllowed && displayEditable && ! VisNonEditable());
    }
    /** Whether the control shows the single-parameter rows whatever the number of its identities (the preset
        button, which recalls a preset and drives no parameter list of its own). */
    virtual bool VshowsSingleParameterRows() const { return false; }
    /** Tells every view (during a delivery of proxy changes that reached the control, once after it). */
    void VnotifyEnabledChanged(bool enabled);
    void VnotifyValueChanged();
    /** The descriptor of graph type 0 to 7 for a kind that changes it in place (the response graph), or none. */
    VGraphControlDescriptor* VgetGraphControlToChange(int32_t graphType);
    VDSPProxyManager& VgetProxyManager() const;
    /** Whether a proxy manager is there to bind to (one of the control's own, or the console's) and the control
        lies on no unbound copy of a page (VControlPanelContainer::VisOnUnboundCopy). */
    bool VcanBindProxies() const;

private:
    /** The delivery the control's views wait for: what it held back is told now. */
    void VproxyChangesDelivered() override;
    void VfillThirdPartyRows(VPropertySet& set, bool readOnly) const;
    void VfillGenericRows(VPropertySet& set, bool readOnly) const;
    void VfillDSPRows(VPropertySet& set) const;
    /** Rows 24 to 26: the typed text as a control value against the range; false when refused or unchanged. */
    bool VapplyRangeRow(int32_t propertyID, const juce::String& text);
    /** The device rows of 3rd-party and generic identities (103 to 109). */
    bool VapplyDeviceRow(int32_t propertyID, const juce::var& value);
    bool VapplyControlListRow(const juce::var& value);
    bool VloadParameterIDs(const juce::XmlElement& element);
    bool VloadGraphControls(const juce::XmlElement& element);
    bool VloadLegacyGraph(const juce::XmlElement& element);
    /** The one parameter that older files keep on the COMPONENT element itself (MOD_DEF_NAME). */
    bool VloadLegacySingleParameter(const juce::XmlElement& element);
    bool VwriteDeviceAttributes(juce::OutputStream& stream) const;
    /** MAX, MIN and STEP that are not set take the device range and the step 1; modified when any did. */
    void VfillUnsetRange(int32_t deviceMax, int32_t deviceMin);
    /** Changes the one identity of a single-parameter control and recomputes its keys; nothing with several. */
    void VreaddressSingleParameter(const std::function<void(VDSPParameterID&)>& change);
    void VclearParameterIDs();
    void VclearParameterCache() noexcept;
    /** The proxies released, the module detached and the last bound module forgotten. */
    void VletGoOfEverything();
    /** The module the preset and entry operations work on: type 1, offline edit mode, bound; else none. */
    VDSPModuleComponent* VgetEditedModule() const;
    VDSPModuleComponent* VgetSingleEntryModule() const;
    /** The step for the 32-bit key of every identity on the edited module; true when every step was. False
        without an edited module. */
    bool VforEveryParameterKey(const std::function<bool(VDSPModuleComponent&, uint32_t)>& step);
    /** Takes the proxy of the identity on the device, counts the control as one of its users, listens to it. */
    bool VbindProxy(int64_t deviceKey, const VDSPParameterID& identity);
    /** The remap's walk over the identities, pointing each at the device first when one is given. */
    bool VremapProxies(const int64_t* deviceKey, const VDeviceGenericParameterID* attributes);
    /** Values computed from the current value by the cache. */
    void VcomputeValuesFromCurrent();
    /** Whether the write message of the generic protocol can carry the text; a refusal is shown to the user. */
    bool VcheckTextForDevice(const juce::String& text) const;
    /** The snap of a gesture value onto the step inside the range. */
    int32_t VsnapValue(int32_t value) const;
    /** The control range of the 3rd-party and generic conversions (64 bits, equal limits never divide). */
    int64_t VmapDeviceToControl(int32_t deviceValue) const;
    int64_t VmapControlToDevice(int64_t controlValue) const;
    /** What the cache converts with: the definition when there is one, else the 3rd-party or generic identity
        (both convert by the same names), else otherwise. */
    template <typename Result, typename OnDefinition, typename OnIdentity>
    Result VonCache(OnDefinition&& onDefinition, OnIdentity&& onIdentity, Result otherwise) const;

    int32_t controlType = vcontrolTypeDSP;
    int32_t dataValueMode = onlineMode;
    bool onlineDisable = false;         // ONLINE_DISABLE
    bool moduleTypeOne = false;
    bool enabledFlag = true;
    bool notControllableOffline = false;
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

    // Values: the position in MIN..MAX, the device's value, the two displayed numbers and the text.
    int32_t currentValue = 0;
    juce::var networkValue { 0 };
    double displayValueOne = 0.0;
    double displayValueTwo = 0.0;
    juce::String valueText;

    // The cache of the first identity: a definition (type 1) or the identity itself (types 2 and 3).
    const VDSPParameterDefinition* parameterDefinition = nullptr;
    const VDSP3rdPartyParameterID* thirdPartyCache = nullptr;
    const VDSPGenericParameterID* genericCache = nullptr;

    VDSPModuleComponent* boundModule = nullptr;     // observed; forgotten when it is destroyed
    VDSPModuleComponent* lastBoundModule = nullptr; // observed; forgotten when it is destroyed
    juce::Array<VDSPProxy*> proxies;                // observed; the manager owns them, each counts this control
    VDSPProxyManager* proxyManager = nullptr;       // observed; null: the console's
    juce::ListenerList<VControlComponentListener> controlListeners;
    // While a delivery of proxy changes that reached the control runs: it, and what the views are told after it.
    VDSPProxyChangeDelivery* heldForDelivery = nullptr; // observed; set only while it delivers
    bool enabledNoticeHeld = false;
    bool enabledHeld = false;
    bool valueNoticeHeld = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlBaseComponent)
};
