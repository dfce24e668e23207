#pragma once

#include "panels/VControlBaseComponent.h"
#include "panels/VControlGraphComponentListener.h"

#include <array>
#include <cstdint>

class VDSPCastorinParameterID;

/** The model of a response graph of a panel page (definition 112010, Graph): the frequency response of one filter
    module of a processor (parametric EQ, shelving filters, all-pass, high- and low-pass filters, graphic EQ),
    whose bands the user moves. Instead of one value it keeps a grid: per graph type, band quantity and band, the
    device's raw value with its two display forms and its text.

    The graph descriptors of the control base say which module parameters feed the grid; from each the graph
    builds one parameter identity per band and quantity (channel 255, aux = band) and binds those identities,
    not the control's own, to the live proxies (online mode) or follows the bound DSP module's current values
    (offline edit mode). Graph views register as VControlGraphComponentListener.

    Created by the factory, owned by its page; message thread only. */
class VControlGraphComponent : public VControlBaseComponent
{
public:
    static constexpr int32_t graphTypeCount = 8;
    static constexpr int32_t parameterKindCount = 7;
    /** The most bands any graph keeps; the grid's width. */
    static constexpr int32_t maximumBandCount = 32;
    /** The graphic equaliser, the one graph type of many bands besides the parametric EQ. */
    static constexpr int32_t graphicEQType = 7;

    using VBandValues = std::array<double, maximumBandCount>;
    using VRawValues = std::array<int32_t, maximumBandCount>;

    VControlGraphComponent();
    ~VControlGraphComponent() override;

    /** No bands, no band identities or values, no band proxies; the control base's initialisation; the control
        disabled until it is bound. */
    void VobjectInitialize() override;

    /** The control base's copy (descriptors included); for a graph target also the band counts. Band
        identities, values and proxies are not copied. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The module's band count for the cell (VsetNumberOfBands). */
    void VexpandForCell(const VExpansionCell& cell) override;

    /** The control base's reading; then every type with a descriptor of a band count other than 0 takes that
        count and is expanded, and the band proxies are bound. False only when the base fails. */
    bool VloadXML(const juce::XmlElement* element) override;

    /** The band count of every type with a descriptor, held to the type's range, in the graph and in the
        descriptor; then every type is expanded again and a change message is sent. */
    void VsetNumberOfBands(uint8_t count);

    /** Builds the band identities of one graph type (0 to 7), or of every type for -1, from the descriptors
        and the control's first identity. Nothing without a first identity. */
    void vexpandDSPParameterBasedOnBand(int32_t graphType = -1);

    /** Stores one raw value (and its display forms and text); false when it is unchanged or out of the grid. */
    bool VsetBandValue(int32_t graphType, int32_t kind, int32_t band, int32_t rawValue);

    /** A value the user dragged: stored, then written into the bound module (offline edit mode) or handed to
        the band's proxy (online mode). Nothing is written when it is unchanged, unless the control always
        sends. The graph listeners are not told. True. */
    bool VupdateBandValue(int32_t graphType, int32_t kind, int32_t band, int32_t rawValue);

    /** A dragged display value as a raw value: at the precision of the row's parameter and within its range;
        without a parameter rounded half away from zero. */
    int32_t VdisplayToRawValue(int32_t graphType, int32_t kind, double displayValue) const;

    /** The 32 raw values and the 32 converted values of a row (zeros for a row out of the grid). */
    const VRawValues& VgetRawValues(int32_t graphType, int32_t kind) const;
    const VBandValues& VgetBandValues(int32_t graphType, int32_t kind) const;
    /** The graph view's own correction of a display value (the graphic equaliser's centres, frequencies raised
        to 20 Hz); the raw value is not touched and nothing is sent. */
    void VsetBandDisplayValue(int32_t graphType, int32_t kind, int32_t band, double value);
    double VgetBandValue(int32_t graphType, int32_t kind, int32_t band) const;
    double VgetScaledBandValue(int32_t graphType, int32_t kind, int32_t band) const;
    juce::String VgetBandValueText(int32_t graphType, int32_t kind, int32_t band) const;
    /** The band count of each graph type, as stored (it may exceed what is expanded). */
    const std::array<uint8_t, graphTypeCount>& VgetNumberOfBands() const noexcept { return bandCounts; }
    /** True where a descriptor exists. */
    std::array<bool, graphTypeCount> VgetGraphTypesPresent() const;

    /** The band identities of a row, one per band, and the proxies bound to them. */
    const juce::OwnedArray<VDSPCastorinParameterID>& VgetBandParameterIDs(int32_t graphType, int32_t kind) const;
    const juce::Array<VDSPProxy*>& VgetBandProxies(int32_t graphType, int32_t kind) const;
    /** The parameter definition of a row's band 0, or none. */
    const VDSPParameterDefinition* VgetBandParameterDefinition(int32_t graphType, int32_t kind) const;
    bool VhasBandParameterKey(int32_t graphType, uint32_t key) const;

    void VaddGraphListener(VControlGraphComponentListener* listener);
    void VremoveGraphListener(VControlGraphComponentListener* listener);

    /** How the module keeps each curve's switch (GRAPH_SHOW_MAG, GRAPH_SHOW_PHASE): 0 never switched. */
    static constexpr int32_t curveHidden = 1;
    static constexpr int32_t curveShown = 2;

    /** The view's display range and switches, kept on the editing attributes of the bound DSP module; the
        module is marked modified only when one of them changed. Nothing without a bound module. */
    void VsetGraphDisplaySettings(bool showMagnitude, bool showPhase, double minimum, double maximum);
    /** The four settings; the arguments stay as they are without a bound module or its attributes, and a curve
        never switched keeps its argument. */
    void VgetGraphDisplaySettings(bool& showMagnitude, bool& showPhase, double& minimum, double& maximum) const;

    /** The band count range of a graph type (the graphic EQ 10 to 31, the parametric EQ 1 to 8, others 1). */
    static int32_t vgetMinimumBandCount(int32_t graphType) noexcept;
    static int32_t vgetMaximumBandCount(int32_t graphType) noexcept;

    // --- the binding of the band identities --------------------------------------------------------------------

    /** The control base's operation, then every band identity. */
    void VsetDSPParameterDevicePermID(uint16_t permID) override;
    /** The control base's operation, then every band identity (its 64-bit key again) and every descriptor. */
    void VsetDSPParameterModuleID(uint16_t moduleID) override;
    /** Every band proxy's value taken, the views told once. */
    void VrefreshFromDSPProxy() override;
    /** For the console's own parameters: a read posted for every bound band proxy that is online and has no
        value yet, through the proxy's own queue. */
    void VrequestNetworkValue() override;
    /** Lets go of every band proxy (listener removed, user count lowered); the control's own are not touched. */
    void VreleaseDSPProxies() override;
    /** Every band identity bound to its proxy; false at the first missing proxy (those bound so far stay). */
    bool vremapAllDSPProxy() override;
    /** The same after pointing every band identity at the device. */
    bool vremapAllDSPProxyToNewDevice(int64_t deviceKey, const VDeviceGenericParameterID* attributes) override;

    /** A band proxy changed: the enabled state follows the proxies, the band takes the value. */
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    /** A current value of the bound module changed (offline edit mode). */
    void VdspModuleValueChanged(VDSPModuleComponent* module, uint32_t parameterKey, bool all) override;

private:
    /** One row of the grid: a band quantity of a graph type. */
    struct VBandRow
    {
        juce::OwnedArray<VDSPCastorinParameterID> identities; // one per band
        juce::Array<VDSPProxy*> proxies;                       // observed; one per band, in band order
        const VDSPParameterDefinition* definition = nullptr;   // of band 0; the library's
        VRawValues raw {};
        VBandValues scaled {};
        VBandValues converted {};
        std::array<juce::String, maximumBandCount> texts;
    };

    static bool visInGrid(int32_t graphType, int32_t kind) noexcept;
    static bool visInGrid(int32_t graphType, int32_t kind, int32_t band) noexcept;
    VBandRow& vrow(int32_t graphType, int32_t kind) { return rows[static_cast<size_t>(graphType)][static_cast<size_t>(kind)]; }
    const VBandRow& vrow(int32_t graphType, int32_t kind) const
    {
        return rows[static_cast<size_t>(graphType)][static_cast<size_t>(kind)];
    }
    void vstoreBandValue(VBandRow& row, int32_t band, int32_t rawValue);
    void vexpandType(int32_t graphType);
    void vclearBandData(int32_t graphType);
    void vreleaseBandProxies(int32_t graphType);
    bool vbindBandProxies(const int64_t* deviceKey);
    /** Whether every bound band proxy is online with a known value. */
    bool vareAllBandProxiesReady() const;
    void vnotifyGraphListeners(int32_t graphType);
    VDSPModuleComponent* vgetEditedModule() const;

    std::array<uint8_t, graphTypeCount> bandCounts {};
    std::array<std::array<VBandRow, parameterKindCount>, graphTypeCount> rows;
    std::array<juce::SortedSet<uint32_t>, graphTypeCount> bandKeys;
    juce::ListenerList<VControlGraphComponentListener> graphListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlGraphComponent)
};
