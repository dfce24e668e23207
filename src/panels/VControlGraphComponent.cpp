#include "panels/VControlGraphComponent.h"

#include "compiler/VDSPComponentEditingAttributes.h"
#include "compiler/VDSPModuleComponent.h"
#include "compiler/VDSPModulePreset.h"
#include "core/definitions/VDSPModuleDefinition.h"
#include "core/definitions/VDSPParameterDefinition.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/log/VDebugLog.h"
#include "devices/VGraphControlDescriptor.h"
#include "identities/VDSPCastorinParameterID.h"
#include "proxy/VDSPProxy.h"
#include "proxy/VDSPProxyManager.h"

#include <cmath>

namespace
{
/** The band identity's channel: a graph addresses its module's bands, not a channel. */
constexpr uint8_t vbandChannel = 255;

bool visReady(const VDSPProxy& proxy)
{
    return proxy.VisProxyOnline() && proxy.VisValueInitialised();
}

const VDSPParameterDefinition* vfindParameterDefinition(const VDSPParameterID& identity)
{
    const auto* module = dynamic_cast<const VDSPModuleDefinition*>(
        VDefinitionLibraryManager::VgetInstance().VgetDefinition(identity.VgetModuleName()));
    return module != nullptr ? module->VgetParameterDefinition(static_cast<int8_t>(identity.VgetParam())) : nullptr;
}
} // namespace

VControlGraphComponent::VControlGraphComponent() = default;

VControlGraphComponent::~VControlGraphComponent()
{
    // The base's destruction no longer reaches this class's release.
    VreleaseDSPProxies();
}

int32_t VControlGraphComponent::vgetMinimumBandCount(int32_t graphType) noexcept
{
    return graphType == graphicEQType ? 10 : 1;
}

int32_t VControlGraphComponent::vgetMaximumBandCount(int32_t graphType) noexcept
{
    switch (graphType)
    {
        case 0:
            return 8;
        case graphicEQType:
            return 31;
        default:
            return 1;
    }
}

bool VControlGraphComponent::visInGrid(int32_t graphType, int32_t kind) noexcept
{
    return graphType >= 0 && graphType < graphTypeCount && kind >= 0 && kind < parameterKindCount;
}

bool VControlGraphComponent::visInGrid(int32_t graphType, int32_t kind, int32_t band) noexcept
{
    return visInGrid(graphType, kind) && band >= 0 && band < maximumBandCount;
}

void VControlGraphComponent::VobjectInitialize()
{
    VreleaseDSPProxies();
    bandCounts.fill(0);
    for (int32_t type = 0; type < graphTypeCount; ++type)
        vclearBandData(type);
    VControlBaseComponent::VobjectInitialize();
    VsetEnabledFlag(false);
}

void VControlGraphComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VControlBaseComponent::VobjectClone(target, deep);
    if (auto* graph = dynamic_cast<VControlGraphComponent*>(target); graph != nullptr && graph != this)
        graph->bandCounts = bandCounts;
}

bool VControlGraphComponent::VloadXML(const juce::XmlElement* element)
{
    if (! VControlBaseComponent::VloadXML(element))
        return false;
    for (int32_t type = 0; type < graphTypeCount; ++type)
        if (const auto* descriptor = VgetGraphControl(type); descriptor != nullptr && descriptor->bandCount != 0)
        {
            // The count stands as read; the expansion is held to what the type allows.
            bandCounts[static_cast<size_t>(type)] = descriptor->bandCount;
            vexpandDSPParameterBasedOnBand(type);
        }
    // As the base: a document read without the console's proxy layer binds nothing.
    if (VcanBindProxies())
        vremapAllDSPProxy();
    return true;
}

void VControlGraphComponent::VsetNumberOfBands(uint8_t count)
{
    for (int32_t type = 0; type < graphTypeCount; ++type)
        if (auto* descriptor = VgetGraphControlToChange(type))
        {
            const auto held = static_cast<uint8_t>(juce::jlimit(vgetMinimumBandCount(type), vgetMaximumBandCount(type),
                                                                static_cast<int32_t>(count)));
            bandCounts[static_cast<size_t>(type)] = held;
            descriptor->bandCount = held;
        }
    vexpandDSPParameterBasedOnBand();
    sendChangeMessage();
}

void VControlGraphComponent::vexpandDSPParameterBasedOnBand(int32_t graphType)
{
    if (VgetFirstParameterID() == nullptr)
        return;
    if (graphType >= 0 && graphType < graphTypeCount)
    {
        vexpandType(graphType);
        return;
    }
    for (int32_t type = 0; type < graphTypeCount; ++type)
        vexpandType(type);
}

void VControlGraphComponent::vexpandType(int32_t graphType)
{
    const auto* templateID = VgetFirstParameterID();
    vreleaseBandProxies(graphType);
    vclearBandData(graphType);
    const auto* descriptor = VgetGraphControl(graphType);
    if (templateID == nullptr || descriptor == nullptr)
        return;
    if (descriptor->graphType != graphType)
    {
        VDEBUG_LOG(warning, "VControlGraphComponent->vexpandDSPParameterBasedOnBand: Invalid mismatch graphType:"
                                + juce::String(descriptor->graphType));
        return;
    }
    // However many bands a file claims, a type expands at most its own maximum, and never past the grid.
    const int32_t bands = juce::jmin(static_cast<int32_t>(descriptor->bandCount), vgetMaximumBandCount(graphType),
                                     maximumBandCount);
    const auto& used = VGraphControlDescriptor::graphParameterTable[static_cast<size_t>(graphType)];
    for (int32_t kind = 0; kind < parameterKindCount; ++kind)
    {
        const auto parameter = descriptor->parameterIDs[static_cast<size_t>(kind)];
        if (! used[static_cast<size_t>(kind)] || static_cast<int16_t>(parameter) < 0)
            continue;
        auto& row = vrow(graphType, kind);
        for (int32_t band = 0; band < bands; ++band)
        {
            auto identity = std::make_unique<VDSPCastorinParameterID>();
            identity->VsetDevicePhysicalID(templateID->VgetDevicePhysicalID());
            identity->VsetModuleType(templateID->VgetModuleType());
            identity->VsetModuleID(descriptor->moduleID);
            identity->VsetModuleName(descriptor->moduleDefinitionName);
            identity->VsetChannel(vbandChannel);
            identity->VsetAux(static_cast<uint8_t>(band));
            identity->VsetParam(static_cast<uint8_t>(parameter & 0xFF));
            // The proxies are filed under the 64-bit key, which holds the 32-bit one.
            identity->VcomputeKey64();
            bandKeys[static_cast<size_t>(graphType)].add(identity->VcomputeKey32());
            if (band == 0)
                row.definition = vfindParameterDefinition(*identity);
            row.identities.add(identity.release());
        }
    }
}

void VControlGraphComponent::vclearBandData(int32_t graphType)
{
    for (auto& row : rows[static_cast<size_t>(graphType)])
    {
        row.identities.clear();
        row.proxies.clearQuick();
        row.definition = nullptr;
        row.raw.fill(0);
        row.scaled.fill(0.0);
        row.converted.fill(0.0);
        for (auto& text : row.texts)
            text.clear();
    }
    bandKeys[static_cast<size_t>(graphType)].clearQuick();
}

// --- values ---------------------------------------------------------------------------------------------------

void VControlGraphComponent::vstoreBandValue(VBandRow& row, int32_t band, int32_t rawValue)
{
    const auto index = static_cast<size_t>(band);
    row.raw[index] = rawValue;
    if (row.definition == nullptr)
        return;
    row.scaled[index] = row.definition->VrawToPlainValue(rawValue);
    row.converted[index] = row.definition->VrawToValue(rawValue);
    row.texts[index] = row.definition->VgetValueText(rawValue) + row.definition->VgetUnit();
}

bool VControlGraphComponent::VsetBandValue(int32_t graphType, int32_t kind, int32_t band, int32_t rawValue)
{
    if (! visInGrid(graphType, kind, band))
        return false;
    auto& row = vrow(graphType, kind);
    if (row.raw[static_cast<size_t>(band)] == rawValue)
        return false;
    vstoreBandValue(row, band, rawValue);
    return true;
}

bool VControlGraphComponent::VupdateBandValue(int32_t graphType, int32_t kind, int32_t band, int32_t rawValue)
{
    if (! visInGrid(graphType, kind, band))
        return true;
    auto& row = vrow(graphType, kind);
    if (row.raw[static_cast<size_t>(band)] == rawValue && ! VisAlwaysSend())
        return true;
    vstoreBandValue(row, band, rawValue);
    if (! VisOnlineMode())
    {
        if (auto* module = VgetBoundDSPModule(); module != nullptr && band < row.identities.size())
            module->VsetCurrentValue(row.identities[band]->VgetKey32(), rawValue);
        return true;
    }
    // A graph write goes out at the proxy's own pace: NET_DELAY is a setting of single-value controls.
    if (band < row.proxies.size())
        row.proxies[band]->VupdateNetwork(juce::var(rawValue), VisAlwaysSend());
    return true;
}

int32_t VControlGraphComponent::VdisplayToRawValue(int32_t graphType, int32_t kind, double displayValue) const
{
    const auto* definition = visInGrid(graphType, kind) ? vrow(graphType, kind).definition : nullptr;
    if (definition != nullptr)
    {
        const double scaled = std::floor(displayValue * std::pow(10.0, definition->VgetPrecision()) + 0.5);
        return static_cast<int32_t>(juce::jlimit(static_cast<double>(definition->VgetMinRaw()),
                                                 static_cast<double>(definition->VgetMaxRaw()), scaled));
    }
    const double rounded = displayValue > 0.0 ? std::floor(displayValue + 0.5) : std::ceil(displayValue - 0.5);
    // A value beyond 32 bits (or not a number) must not reach the integer conversion.
    if (! std::isfinite(rounded))
        return 0;
    return static_cast<int32_t>(juce::jlimit(-2147483648.0, 2147483647.0, rounded));
}

const VControlGraphComponent::VRawValues& VControlGraphComponent::VgetRawValues(int32_t graphType, int32_t kind) const
{
    static const VRawValues none {};
    return visInGrid(graphType, kind) ? vrow(graphType, kind).raw : none;
}

const VControlGraphComponent::VBandValues& VControlGraphComponent::VgetBandValues(int32_t graphType, int32_t kind) const
{
    static const VBandValues none {};
    return visInGrid(graphType, kind) ? vrow(graphType, kind).converted : none;
}

void VControlGraphComponent::VsetBandDisplayValue(int32_t graphType, int32_t kind, int32_t band, double value)
{
    if (visInGrid(graphType, kind, band))
        vrow(graphType, kind).converted[static_cast<size_t>(band)] = value;
}

double VControlGraphComponent::VgetBandValue(int32_t graphType, int32_t kind, int32_t band) const
{
    return visInGrid(graphType, kind, band) ? vrow(graphType, kind).converted[static_cast<size_t>(band)] : 0.0;
}

double VControlGraphComponent::VgetScaledBandValue(int32_t graphType, int32_t kind, int32_t band) const
{
    return visInGrid(graphType, kind, band) ? vrow(graphType, kind).scaled[static_cast<size_t>(band)] : 0.0;
}

juce::String VControlGraphComponent::VgetBandValueText(int32_t graphType, int32_t kind, int32_t band) const
{
    return visInGrid(graphType, kind, band) ? vrow(graphType, kind).texts[static_cast<size_t>(band)] : juce::String();
}

std::array<bool, VControlGraphComponent::graphTypeCount> VControlGraphComponent::VgetGraphTypesPresent() const
{
    std::array<bool, graphTypeCount> present {};
    for (int32_t type = 0; type < graphTypeCount; ++type)
        present[static_cast<size_t>(type)] = VgetGraphControl(type) != nullptr;
    return present;
}

const juce::OwnedArray<VDSPCastorinParameterID>& VControlGraphComponent::VgetBandParameterIDs(int32_t graphType,
                                                                                            int32_t kind) const
{
    static const juce::OwnedArray<VDSPCastorinParameterID> none;
    return visInGrid(graphType, kind) ? vrow(graphType, kind).identities : none;
}

const juce::Array<VDSPProxy*>& VControlGraphComponent::VgetBandProxies(int32_t graphType, int32_t kind) const
{
    static const juce::Array<VDSPProxy*> none;
    return visInGrid(graphType, kind) ? vrow(graphType, kind).proxies : none;
}

const VDSPParameterDefinition* VControlGraphComponent::VgetBandParameterDefinition(int32_t graphType, int32_t kind) const
{
    return visInGrid(graphType, kind) ? vrow(graphType, kind).definition : nullptr;
}

bool VControlGraphComponent::VhasBandParameterKey(int32_t graphType, uint32_t key) const
{
    return graphType >= 0 && graphType < graphTypeCount && bandKeys[static_cast<size_t>(graphType)].contains(key);
}

void VControlGraphComponent::VaddGraphListener(VControlGraphComponentListener* listener)
{
    if (listener != nullptr)
        graphListeners.add(listener);
}

void VControlGraphComponent::VremoveGraphListener(VControlGraphComponentListener* listener)
{
    graphListeners.remove(listener);
}

void VControlGraphComponent::vnotifyGraphListeners(int32_t graphType)
{
    graphListeners.call([this, graphType](VControlGraphComponentListener& listener) {
        listener.VgraphValuesChanged(this, graphType);
    });
}

// --- display settings -------------------------------------------------------------------------------------------

void VControlGraphComponent::VsetGraphDisplaySettings(bool showMagnitude, bool showPhase, double minimum, double maximum)
{
    auto* module = VgetBoundDSPModule();
    auto* attributes = module != nullptr ? module->VgetEditingAttributes() : nullptr;
    if (attributes == nullptr)
        return;
    const int32_t magnitude = showMagnitude ? curveShown : curveHidden;
    const int32_t phase = showPhase ? curveShown : curveHidden;
    if (attributes->graphMax == maximum && attributes->graphMin == minimum
        && attributes->graphShowMagnitude == magnitude && attributes->graphShowPhase == phase)
        return;
    attributes->graphMax = maximum;
    attributes->graphMin = minimum;
    attributes->graphShowMagnitude = magnitude;
    attributes->graphShowPhase = phase;
    module->VsetModified(true);
}

void VControlGraphComponent::VgetGraphDisplaySettings(bool& showMagnitude, bool& showPhase, double& minimum,
                                                      double& maximum) const
{
    auto* module = VgetBoundDSPModule();
    const auto* attributes = module != nullptr ? module->VgetEditingAttributes() : nullptr;
    if (attributes == nullptr)
        return;
    // A curve never switched (mode 0) keeps what the caller gave: the view's default for its graph types.
    if (attributes->graphShowMagnitude == curveShown || attributes->graphShowMagnitude == curveHidden)
        showMagnitude = attributes->graphShowMagnitude == curveShown;
    if (attributes->graphShowPhase == curveShown || attributes->graphShowPhase == curveHidden)
        showPhase = attributes->graphShowPhase == curveShown;
    minimum = attributes->graphMin;
    maximum = attributes->graphMax;
}

// --- the binding ------------------------------------------------------------------------------------------------

void VControlGraphComponent::VsetDSPParameterDevicePermID(uint16_t permID)
{
    VControlBaseComponent::VsetDSPParameterDevicePermID(permID);
    for (auto& type : rows)
        for (auto& row : type)
            for (auto* identity : row.identities)
                identity->VsetDevicePermID(permID);
}

void VControlGraphComponent::VsetDSPParameterModuleID(uint16_t moduleID)
{
    VControlBaseComponent::VsetDSPParameterModuleID(moduleID);
    for (auto& type : rows)
        for (auto& row : type)
            for (auto* identity : row.identities)
            {
                identity->VsetModuleID(moduleID);
                identity->VcomputeKey64();
            }
    for (int32_t type = 0; type < graphTypeCount; ++type)
        if (auto* descriptor = VgetGraphControlToChange(type))
            descriptor->moduleID = moduleID;
}

void VControlGraphComponent::VrefreshFromDSPProxy()
{
    changeListenerCallback(nullptr);
}

void VControlGraphComponent::VrequestNetworkValue()
{
    if (VgetControlType() != vcontrolTypeDSP)
        return;
    // Each read waits in its proxy's queue for a pooled worker: a graph of many bands coming online asks for
    // its missing values without a thread of its own per band.
    for (auto& type : rows)
        for (auto& row : type)
            for (auto* proxy : row.proxies)
                if (proxy->VisProxyOnline() && ! proxy->VisValueInitialised())
                    proxy->VreadProxyDSPValueFromNetwork();
}

void VControlGraphComponent::vreleaseBandProxies(int32_t graphType)
{
    for (auto& row : rows[static_cast<size_t>(graphType)])
    {
        for (auto* proxy : row.proxies)
        {
            proxy->removeChangeListener(this);
            // At 0 users the proxy asks the manager's purge for itself; the graph never deletes it.
            proxy->VremoveProxyUser();
        }
        row.proxies.clearQuick();
    }
}

void VControlGraphComponent::VreleaseDSPProxies()
{
    for (int32_t type = 0; type < graphTypeCount; ++type)
        vreleaseBandProxies(type);
}

bool VControlGraphComponent::vremapAllDSPProxy()
{
    return vbindBandProxies(nullptr);
}

bool VControlGraphComponent::vremapAllDSPProxyToNewDevice(int64_t deviceKey, const VDeviceGenericParameterID*)
{
    return vbindBandProxies(&deviceKey);
}

bool VControlGraphComponent::vbindBandProxies(const int64_t* deviceKey)
{
    VreleaseDSPProxies();
    bool allReady = true;
    auto& manager = VgetProxyManager();
    for (auto& type : rows)
        for (auto& row : type)
            for (auto* identity : row.identities)
            {
                if (deviceKey != nullptr)
                {
                    identity->VsetDevicePhysicalID(*deviceKey);
                    identity->VcomputeKey64();
                    identity->VcomputeKey32();
                }
                auto* proxy = manager.VgetDSPProxy(identity->VgetDevicePhysicalID(), *identity);
                if (proxy == nullptr)
                {
                    VDEBUG_LOG(warning, "VControlGraphComponent::vremapAllDSPProxy: no proxy for the band parameter. key "
                                            + juce::String(identity->VgetKey64()));
                    return false;
                }
                // Graph views hear of values through the graph's own listeners, so only the change broadcast
                // is listened to.
                proxy->addChangeListener(this);
                proxy->VaddProxyUser();
                row.proxies.add(proxy);
                allReady = allReady && visReady(*proxy);
            }
    VrefreshFromDSPProxy();
    VsetEnabledFlag(allReady);
    VnotifyEnabledChanged(allReady);
    return true;
}

bool VControlGraphComponent::vareAllBandProxiesReady() const
{
    for (const auto& type : rows)
        for (const auto& row : type)
            for (const auto* proxy : row.proxies)
                if (! visReady(*proxy))
                    return false;
    return true;
}

void VControlGraphComponent::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (! VisOnlineMode())
        return;
    if (source == nullptr)
    {
        for (int32_t type = 0; type < graphTypeCount; ++type)
        {
            if (VgetGraphControl(type) == nullptr)
                continue;
            for (int32_t kind = 0; kind < parameterKindCount; ++kind)
            {
                const auto& bandProxies = vrow(type, kind).proxies;
                for (int32_t band = 0; band < bandProxies.size(); ++band)
                    VsetBandValue(type, kind, band, static_cast<int>(bandProxies[band]->VgetProxyValue()));
            }
        }
        vnotifyGraphListeners(VControlGraphComponentListener::anyGraphType);
        return;
    }
    auto* reporter = dynamic_cast<VDSPProxy*>(source);
    if (reporter == nullptr)
        return;
    bool ready = visReady(*reporter);
    if (ready && ! VisEnabledFlag())
        ready = vareAllBandProxiesReady();
    if (ready != VisEnabledFlag())
    {
        VsetEnabledFlag(ready);
        VnotifyEnabledChanged(ready);
    }
    const auto* reported = reporter->VgetParameterID();
    if (reported == nullptr)
        return;
    const uint32_t key = reported->VgetKey32();
    // The value is copied under the proxy's lock, so a value a worker wrote is seen whole.
    const int32_t value = static_cast<int>(reporter->VgetProxyValue());
    for (int32_t type = 0; type < graphTypeCount; ++type)
    {
        if (VgetGraphControl(type) == nullptr || ! bandKeys[static_cast<size_t>(type)].contains(key))
            continue;
        for (int32_t kind = 0; kind < parameterKindCount; ++kind)
        {
            const auto& identities = vrow(type, kind).identities;
            for (int32_t band = 0; band < identities.size(); ++band)
                if (identities[band]->VgetKey32() == key)
                {
                    if (VsetBandValue(type, kind, band, value))
                        vnotifyGraphListeners(type);
                    return;
                }
        }
    }
}

void VControlGraphComponent::VdspModuleValueChanged(VDSPModuleComponent*, uint32_t parameterKey, bool all)
{
    auto* module = VgetBoundDSPModule();
    if (VisOnlineMode() || module == nullptr)
        return;
    const auto* values = module->VgetCurrentValues();
    for (int32_t type = 0; type < graphTypeCount; ++type)
    {
        if (VgetGraphControl(type) == nullptr || (! all && ! bandKeys[static_cast<size_t>(type)].contains(parameterKey)))
            continue;
        for (int32_t kind = 0; kind < parameterKindCount; ++kind)
        {
            const auto& identities = vrow(type, kind).identities;
            for (int32_t band = 0; band < identities.size(); ++band)
            {
                const uint32_t key = identities[band]->VgetKey32();
                if (! all && key != parameterKey)
                    continue;
                int32_t value = 0;
                const bool held = values != nullptr && values->VgetValue(key, value);
                const bool changed = held && VsetBandValue(type, kind, band, value);
                if (! all)
                {
                    if (changed)
                        vnotifyGraphListeners(type);
                    return;
                }
            }
        }
    }
    if (all)
        vnotifyGraphListeners(VControlGraphComponentListener::anyGraphType);
}

void VControlGraphComponent::VexpandForCell(const VExpansionCell& cell)
{
    VsetNumberOfBands(static_cast<uint8_t>(juce::jlimit(0, 255, cell.bands)));
}
