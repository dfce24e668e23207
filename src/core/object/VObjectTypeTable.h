#pragma once

#include "core/object/VBaseObject.h"
#include "core/object/VObjectClass.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <span>

// The type table of the object factory: for every type id (a definition ID), the class it builds, the view
// definition ID the new object gets, whether the class's constructor takes the subject argument and which
// unique-name and unique-id registries a container gets; or why the id is refused. The table is constant
// data; any thread may read it.

/** What the table says about one type id. */
enum class VObjectTypeKind
{
    buildsClass,       // the id names a class
    notYetImplemented, // a kind that is defined but never built
    processor,         // a DSP processor: a definition only, never an object
    unknown            // the id names no class
};

/** One answer of the type table. For the refused kinds only the kind counts. */
struct VObjectTypeEntry
{
    VObjectTypeKind kind = VObjectTypeKind::unknown;
    VObjectClass objectClass = VObjectClass::VDSPCompilableComponent;
    int32_t viewDefinitionID = vnoDefinitionID;
    bool takesSubject = false;  // the constructor receives the subject argument
    bool nameRegistry = false;  // a container gets a VUniqueName registry of child names
    bool idRegistry = false;    // a container gets a VUnique32BitID registry
};

/** A closed interval of type ids that share one answer. */
struct VObjectTypeRange
{
    int32_t first = 0;
    int32_t last = 0;
    VObjectTypeEntry entry;
};

/** The answer for one type id; kind unknown for every id the table does not list. */
VObjectTypeEntry vlookUpObjectType(int32_t typeID) noexcept;

/** Every range of the table, sorted by their first id; the ranges never overlap. */
std::span<const VObjectTypeRange> vgetObjectTypeRanges() noexcept;

/** The diagnostic the factory forms when it refuses a type id: the refusal's text followed by the id in
    decimal. A class whose creator nobody registered is refused like an unknown id. */
juce::String vgetObjectTypeRefusal(VObjectTypeKind kind, int32_t typeID);
