#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

/** The identity of one controllable parameter of a device: what a panel control is bound to, what a parameter
    proxy mirrors, and the key under which the proxy manager files that proxy (device key, VgetKey64). Three
    kinds derive from it: the console's own processor parameters (DSP_CONTROL), 3rd-party commands
    (THIRD_PARTY_CONTROL) and generic-protocol parameters (GENERIC_CONTROL). Callers work through this
    interface; only creation needs the kind (vcreateParameterIDForElement).

    The 64-bit key and a kind's 32-bit key are cached; all bits set means not computed. The caches are filled
    on the first get, and refreshed only by the compute operations: whoever changes a field that enters a key
    calls them afterwards. Owned by exactly one owner (control, proxy or temporary list) and deleted through
    the virtual destructor. No lock: proxies and services work on copies of their own. */
class VDSPParameterID
{
public:
    static constexpr int64_t notComputed64 = -1;

    VDSPParameterID() = default;
    virtual ~VDSPParameterID() = default;

    /** Reads the identity from its element through VloadDSPParamXMLAttribute. */
    bool VloadXML(const juce::XmlElement& element);
    virtual bool VloadDSPParamXMLAttribute(const juce::XmlElement& element);

    /** Appends the element as text; false at the first refused write. The base writes the attributes and ">". */
    virtual bool VwriteXML(juce::OutputStream& stream) const;
    virtual bool VwriteXMLAttribute(juce::OutputStream& stream) const;

    virtual bool VisModuleTypeOne() const { return false; }
    virtual bool VisEqual(const VDSPParameterID& other) const;
    virtual bool VisSameModule(const VDSPParameterID&) const { return false; }
    virtual bool VisSameDevice(const VDSPParameterID&) const { return false; }
    virtual bool VisSameModuleID(const VDSPParameterID&) const { return false; }
    virtual bool VisSameModuleParameter(const VDSPParameterID&) const { return false; }
    virtual bool VisSameChannel(const VDSPParameterID&) const { return false; }
    virtual bool VisSameAux(const VDSPParameterID&) const { return false; }
    virtual bool VisSameParam(const VDSPParameterID&) const { return false; }

    /** Copies from an identity of the same kind; nothing for another kind. */
    virtual void VcopyFrom(const VDSPParameterID&) {}

    virtual int64_t VgetDevicePhysicalID() const { return 0; }
    virtual uint16_t VgetDevicePermID() const { return 0; }
    virtual uint16_t VgetModuleID() const { return 0; }
    virtual const juce::String& VgetModuleName() const;
    virtual uint8_t VgetModuleType() const { return 0; }
    virtual uint8_t VgetChannel() const { return 0; }
    virtual uint8_t VgetAux() const { return 0; }
    virtual uint8_t VgetParam() const { return 0; }

    virtual void VsetDevicePhysicalID(int64_t) {}
    virtual void VsetDevicePermID(uint16_t) {}
    virtual void VsetModuleID(uint16_t) {}
    virtual void VsetModuleNameFromBytes(const uint8_t*) {}
    virtual void VsetModuleName(const juce::String&) {}
    virtual void VsetModuleType(uint8_t) {}
    virtual void VsetChannel(uint8_t) {}
    virtual void VsetAux(uint8_t) {}
    virtual void VsetParam(uint8_t) {}

    /** The cached 64-bit key, computed first when it is not computed (by the kinds; the base computes
        nothing). */
    virtual int64_t VgetKey64() const { return key64; }
    /** Computes, stores and answers the 64-bit key (the base answers the cache unchanged). */
    virtual int64_t VcomputeKey64() { return key64; }
    virtual uint32_t VgetKey32() const { return 0; }
    virtual uint32_t VcomputeKey32() { return 0; }

protected:
    mutable int64_t key64 = notComputed64;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSPParameterID)
};

/** A new identity of the kind an owner's child element names: DSP_CONTROL, THIRD_PARTY_CONTROL (also the
    older 3RD_PARTY_CONTROL) or GENERIC_CONTROL; null for any other name. The owner then calls VloadXML. */
std::unique_ptr<VDSPParameterID> vcreateParameterIDForElement(const juce::String& elementName);

/** A new identity of the same kind as the source, copied with VcopyFrom and with both keys computed fresh:
    how an owner duplicates an identity. */
std::unique_ptr<VDSPParameterID> vduplicateParameterID(const VDSPParameterID& source);
