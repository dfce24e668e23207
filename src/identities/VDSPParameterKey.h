#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** Names one parameter inside a DSP module: module type, channel, aux and parameter number, with the cached
    32-bit key made of the four bytes (module type most significant). Shared by the processor parameter
    identities, the module presets and the module 3rd-party control lists. A plain value; no lock. */
class VDSPParameterKey
{
public:
    static constexpr uint32_t notComputed32 = 0xFFFFFFFFu;

    VDSPParameterKey() = default;

    /** Copies the four numbers (not the cache); nothing for null. */
    void VcopyFrom(const VDSPParameterKey* other);
    /** Sets the four numbers from a key (module type from bits 24-31 ... parameter from 0-7); the cache stays. */
    void VsetFromKey32(uint32_t key);

    /** Computes and stores the 32-bit key. */
    uint32_t VcomputeKey32() const;
    /** The cached key, computed when not computed. */
    uint32_t VgetKey32() const;

    bool VisSameParam(const VDSPParameterKey* other) const { return other != nullptr && param == other->param; }
    bool VisSameAux(const VDSPParameterKey* other) const { return other != nullptr && aux == other->aux; }
    bool VisSameChannel(const VDSPParameterKey* other) const { return other != nullptr && channel == other->channel; }
    bool VisSameModuleTypeAndParam(const VDSPParameterKey* other) const
    {
        return other != nullptr && moduleType == other->moduleType && param == other->param;
    }
    bool VisEqual(const VDSPParameterKey* other) const
    {
        return VisSameModuleTypeAndParam(other) && channel == other->channel && aux == other->aux;
    }

    /** MT, C, A and P, always. */
    bool VwriteXMLAttribute(juce::OutputStream& stream) const;
    /** The current names, or MOD_TYPE, CHNL_ID, AUX_ID and PARAM_ID when MOD_DEF_NAME is present and not
        empty; numbers keep their low 8 bits. Always true; the cache stays. */
    bool VloadXMLAttribute(const juce::XmlElement& element);

    uint8_t moduleType = 0;
    uint8_t channel = 0;
    uint8_t aux = 0;
    uint8_t param = 0;

private:
    mutable uint32_t key32 = notComputed32;
};
