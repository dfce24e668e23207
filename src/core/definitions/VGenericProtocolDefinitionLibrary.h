#pragma once

#include "core/definitions/VObjectDefinitionLibrary.h"

#include <memory>

/** The library of generic 3rd-party protocols (library 15). Its definition class, VGenericProtocolDefinition,
    belongs to the network transport and device protocols, which sit above the core: that subsystem registers
    the function that makes an empty protocol definition (VregisterDefinitionCreator) during start-up, before
    the libraries load. Until it has, the library cannot read a DEFINITION and its load fails at the first
    one; the libraries before it in the load order are not affected. The library and the generic control
    screen use only the base fields (ID, NAME, DESC). */
class VGenericProtocolDefinitionLibrary : public VObjectDefinitionLibrary
{
public:
    using DefinitionCreator = std::unique_ptr<VObjectDefinition> (*)();

    VGenericProtocolDefinitionLibrary() = default;

    /** Registers the maker of empty protocol definitions for every instance; call once at start-up. */
    static void VregisterDefinitionCreator(DefinitionCreator creator) noexcept;

    bool vloadComponentDefinition(const juce::XmlElement& element) override;

private:
    JUCE_DECLARE_NON_COPYABLE(VGenericProtocolDefinitionLibrary)
};
