#pragma once

#include "core/definitions/VObjectDefinition.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

/** One library of definitions of one kind, read from library documents: a root VORLAN element whose LIBRARY
    children hold one DEFINITION element per definition (other children, the VORLAN_HEADER included, and XML
    comments are ignored).      The ID table owns the definitions; the name table finds them by the 64-bit hash of
    their NAME     (juce::String::hashCode64), the only way names are compared. Both are juce::HashMaps with JUCE's
    default     hash functions and slot count, whose iteration order is the order of the lists this class gives out.
    Filled once on the message thread at start-up, then only read until it is cleared at shutdown; lookups     take
    no lock. */
class VObjectDefinitionLibrary
{
public:
    VObjectDefinitionLibrary() = default;
    virtual ~VObjectDefinitionLibrary();

    /** Creates one definition of the library's kind from a DEFINITION element and adds it; false when the
        definition could not be read (it is deleted, and the document's load stops). A definition refused as a
        duplicate ID still answers true: the load goes on without it. */
    virtual bool vloadComponentDefinition(const juce::XmlElement& element) = 0;

    /** Deletes every definition and empties the tables. */
    virtual void VclearDefinitions();

    /** A number that changes whenever a definition is added to or deleted from any library, so that a cache of
        looked-up definitions (VDefinitionLibraryManager) knows when its entries may be gone. Never 0. */
    static uint32_t VgetTablesGeneration() noexcept;

    /** Reads the embedded resource of that name (its bytes up to the terminating zero) into this library;
        a name that is not in the resource table reads as the empty text. */
    bool VloadLibraryXML(const juce::String& resourceName);

    /** The text of an embedded library document: its bytes up to the terminating zero, as UTF-8; the empty
        text for a name that is not in the resource table. */
    static juce::String VreadResourceText(const juce::String& resourceName);

    /** Reads one library document given as text; sourceName names it in the diagnostics. False when the text
        does not parse or a definition could not be read (the definitions added before stay); a root other than
        VORLAN (compared case-sensitively) counts as an empty library and gives true. */
    bool VloadLibraryXMLText(const juce::String& documentText, const juce::String& sourceName);

    /** Enters the definition into the ID and name tables; true when the library took it over. Null, or an ID
        the library holds already, gives false and the caller keeps (and disposes of) the definition. A NAME
        whose hash is taken already leaves the definition reachable by its ID only. */
    bool vaddDefinition(VObjectDefinition* definition);

    /** The definition with this ID, or with a NAME hashing like the text; null when none, without any
        diagnostic. */
    VObjectDefinition* VgetDefinition(int32_t id) const;
    VObjectDefinition* VgetDefinition(const juce::String& name) const;

    /** The definition whose NAME has this 64-bit hash, for callers that ask several libraries for one name. */
    VObjectDefinition* VgetDefinitionByNameHash(juce::int64 nameHash) const;

    /** Every definition in ID-table order, and their DESC texts in the same order. The library keeps
        ownership. */
    juce::Array<VObjectDefinition*> VgetDefinitionList() const;
    juce::StringArray VgetDescriptionList() const;

protected:
    /** Reads a new definition from the element and adds it: false when VloadXML gave 0 (the definition is
        deleted); true otherwise, with the entered definition, or null when it was refused as a duplicate ID
        and deleted. */
    bool vreadDefinition(std::unique_ptr<VObjectDefinition> definition, const juce::XmlElement& element,
                         VObjectDefinition*& entered);

private:
    /** The definitions of a parsed library document (null when it did not parse, with the reader's reason). */
    bool vloadLibraryDocument(const juce::XmlElement* root, const juce::String& reason, const juce::String& sourceName);

    juce::HashMap<int32_t, VObjectDefinition*> definitionsByID;
    juce::HashMap<juce::int64, VObjectDefinition*> definitionsByName;

    JUCE_DECLARE_NON_COPYABLE(VObjectDefinitionLibrary)
};

/** A library whose definitions are all of one class, created with its default values for each DEFINITION. */
template <typename DefinitionClass>
class VTypedDefinitionLibrary : public VObjectDefinitionLibrary
{
public:
    bool vloadComponentDefinition(const juce::XmlElement& element) override
    {
        VObjectDefinition* entered = nullptr;
        return vreadDefinition(std::make_unique<DefinitionClass>(), element, entered);
    }
};
