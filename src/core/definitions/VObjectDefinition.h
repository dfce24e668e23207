#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class VAttributeIndex;

/** The read-only record that describes one kind of object: its ID (the DEF_ID of the objects made from it),
    its NAME, the text shown to the user and whether the component library hides it. Every definition class
    derives from it and is filled once from one DEFINITION element of a library document; the library that
    created it owns it. After loading a definition never changes, so any thread may read it. */
class VObjectDefinition
{
public:
    VObjectDefinition() = default;
    virtual ~VObjectDefinition() = default;

    /** Reads the definition from its element; the ID, or 0 when the element was not read (no element, or an
        ID that is 0 or not a number where ID 0 is not allowed). The element's attributes are gathered once and
        read by vloadDefinition of the definition's class. */
    virtual int32_t VloadXML(const juce::XmlElement* element);

    int32_t VgetID() const noexcept { return id; }
    const juce::String& VgetName() const noexcept { return name; }
    bool VisHidden() const noexcept { return hidden; }
    const juce::String& VgetDesc() const noexcept { return desc; }
    const juce::String& VgetCategory1() const noexcept { return category1; }
    const juce::String& VgetCategory2() const noexcept { return category2; }

protected:
    /** The reader of each kind, with the element's attributes gathered once: a subclass runs its base's reader
        first and reads nothing of its own when that gives 0; it returns what VloadXML returns. */
    virtual int32_t vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes);

    /** For the kinds whose ID 0 is a valid ID (DSP parameters). */
    explicit VObjectDefinition(bool allowsIDZero) noexcept : idZeroAllowed(allowsIDZero) {}

private:
    int32_t id = 0;
    juce::String name;
    bool idZeroAllowed = false;
    bool hidden = false;
    juce::String desc;
    juce::String category1;
    juce::String category2;

    JUCE_DECLARE_NON_COPYABLE(VObjectDefinition)
};
