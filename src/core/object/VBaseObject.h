#pragma once

#include "core/object/VDisplayOrderKeeper.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <memory>

class VPropertySet;
class VDXFDrawing;

/** The DEF_ID of an object of no kind, and the view definition ID of an object that has no view. */
inline constexpr int32_t vnoDefinitionID = 9999999;

/** The root of every object the object factory creates: model objects, views, proxies, physical devices and
    editors. It carries the definition ID (DEF_ID) that names the object's kind, the object it was created
    under, its number in its container, its display order, the definition ID of the view class that shows it
    and whether an undo entry holds it, and it declares the operations through which the rest of the console
    initialises, copies, loads, writes, shows in the property sheet and draws any object without knowing its
    class. Overrides call the base implementation first and then add their own work.

    Objects are created through VcreateObject and owned by whoever holds the pointer it returns; they are
    never copied field by field. The class keeps no shared state and takes no lock; an object is used on the
    thread of its owner. */
class VBaseObject
{
public:
    /** DEF_ID 9999999 (no kind), no owner, COMP_ID 0; the other fields get their values from
        VobjectInitialize. */
    VBaseObject() = default;
    virtual ~VBaseObject() = default;

    /** Sets the view definition ID to 9999999, DISPLAY_ORDER to -1 and the undo-held flag to false. The
        factory calls it once, after it has stored DEF_ID and the owner, so overrides can fetch their
        definition by DEF_ID. */
    virtual void VobjectInitialize();

    /** Copies this object's state into the target, an object just created with the same DEF_ID: the base
        copies the view definition ID, COMP_ID and DISPLAY_ORDER, and neither DEF_ID nor the owner nor the
        undo-held flag. The base ignores the deep flag; overrides hand it on to the clones of their parts. */
    virtual void VobjectClone(VBaseObject* target, bool deep) const;

    /** Loads the object from its element (children included in overrides); the base answers what
        VloadXMLAttribute answers. */
    virtual bool VloadXML(const juce::XmlElement* element);

    /** Reads the object's attributes; the base reads nothing and answers true. No object reads its own
        DEF_ID: the loader that created it read it with VreadDefinitionID. */
    virtual bool VloadXMLAttribute(const juce::XmlElement* element);

    /** Writes the object's element. The base writes the attributes (VwriteXMLAttribute with a and b) and
        then the ">" that closes the start tag; it answers false as soon as a write fails. An override writes
        "<" and its element name before calling the base, and its children and end tag after it. The full flag
        is true for project files and false for device and panel documents; a and b are handed on unchanged. */
    virtual bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const;

    /** Writes the object's attributes, each as a blank, the name, "=" and the value in double quotes, as
        UTF-8. The base writes DEF_ID in decimal for every object, 9999999 included, so DEF_ID always comes
        first in the start tag. False when the write failed. */
    virtual bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const;

    /** Adds the object's rows to the property sheet's multi-selection set. The base adds COMP_ID, read-only,
        as an integer to row 0 and answers true. The flags (editing allowed, display editable) are the
        property display's; the base ignores them. */
    virtual bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const;

    /** Applies a value edited in the property sheet; true when the object took it. The base takes nothing. */
    virtual bool VsetPropertyValue(int32_t propertyID, const juce::var& value);

    /** Writes the object's drawing entities into a DXF drawing: the base calls VwriteDXFEntities with the same
        arguments; containers then write their children. The handle points to the writer's running entity
        handle. */
    virtual bool VwriteDXF(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const;

    /** Writes the object's own drawing entities; the base writes none and answers true. */
    virtual bool VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                                   int32_t* handle) const;

    /** The object factory (VObjectFactory::VgetInstance): a new object of the class that the type id names,
        owned by the caller, or null when the id is refused. The subject goes to the constructors of the
        classes that take one and is ignored for all others; a refused id's text goes to the optional diagnostic. */
    static VBaseObject* VcreateObject(int32_t objectID, VBaseObject* owner, void* subject,
                                      juce::String* diagnostic = nullptr);

    /** Creates the view of this object through the factory, with the view definition ID, the given owner (the
        display that will host the view) and this object as the subject. Null, without calling the factory,
        when the object has no view; null when the factory's object is not a view (it is deleted first). The
        caller owns the view. */
    VBaseObject* VcreateGUIComponent(VBaseObject* owner);

    /** The element's DEF_ID read as strtol reads decimal text ("12abc" is 12, "abc" is 0); 9999999 when the
        element is null or has no DEF_ID attribute. */
    static int32_t VreadDefinitionID(const juce::XmlElement* element);

    /** How VfillPropertySet reaches the property set, whose class belongs to the project document model: that
        subsystem registers the one function that adds a value to a row (VPropertySet::VaddValue). Registered
        once at start-up, before any property sheet exists; until then the base fills nothing. */
    using PropertyValueWriter = void (*)(VPropertySet& set, int32_t propertyID, bool readOnly,
                                         const juce::var& value);
    static void VregisterPropertyValueWriter(PropertyValueWriter writer) noexcept;

    int32_t VgetDefinitionID() const noexcept { return definitionID; }
    VBaseObject* VgetOwner() const noexcept { return owner; }
    void VsetOwner(VBaseObject* newOwner) noexcept { owner = newOwner; }
    uint16_t VgetCompID() const noexcept { return compID; }
    void VsetCompID(uint16_t newCompID) noexcept { compID = newCompID; }
    /** The DISPLAY_ORDER; a container that owes the object a renumbering writes it first. */
    int32_t VgetDisplayOrder() const noexcept
    {
        if (displayOrderKeeper != nullptr)
            displayOrderKeeper->VsettleDisplayOrders();
        return displayOrder;
    }
    void VsetDisplayOrder(int32_t newDisplayOrder) noexcept
    {
        if (displayOrderKeeper != nullptr)
            displayOrderKeeper->VsettleDisplayOrders();
        displayOrder = newDisplayOrder;
    }
    /** The order as stored and its store, past the keeper: for the keeping container only. */
    int32_t VgetStoredDisplayOrder() const noexcept { return displayOrder; }
    void VstoreDisplayOrder(int32_t order) noexcept { displayOrder = order; }
    /** The container that owes the object renumberings, or null; set and cleared by that container. */
    void VsetDisplayOrderKeeper(VDisplayOrderKeeper* keeper) noexcept { displayOrderKeeper = keeper; }
    /** The object's place in the child list of the container that holds it, or -1: kept by that container only,
        which checks it against its list before it trusts it. */
    int32_t VgetListSlot() const noexcept { return listSlot; }
    void VsetListSlot(int32_t slot) noexcept { listSlot = slot; }
    int32_t VgetViewDefinitionID() const noexcept { return viewDefinitionID; }
    bool VisUndoHeld() const noexcept { return undoHeld; }
    void VsetUndoHeld(bool held) noexcept { undoHeld = held; }

private:
    friend class VObjectFactory; // stores DEF_ID, the owner and the view definition ID of a new object

    int32_t definitionID = vnoDefinitionID;
    VBaseObject* owner = nullptr;
    uint16_t compID = 0;
    int32_t displayOrder = -1;
    VDisplayOrderKeeper* displayOrderKeeper = nullptr; // observed
    int32_t listSlot = -1;
    int32_t viewDefinitionID = vnoDefinitionID;
    bool undoHeld = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VBaseObject)
};

/** The object the factory made, as a T and owned by the caller; null when it is null or of another class
    (which is deleted at once). The one place where a creation is checked and cast. */
template <typename T>
std::unique_ptr<T> vtakeObjectAs(std::unique_ptr<VBaseObject> created)
{
    auto* object = dynamic_cast<T*>(created.get());
    if (object == nullptr)
        return nullptr;
    created.release();
    return std::unique_ptr<T>(object);
}

/** A new object of the type id from the process's factory when it is a T, owned by the caller; null when the
    factory refuses the id (its text in the optional diagnostic) or builds an object of another class (which is
    deleted at once). */
template <typename T>
std::unique_ptr<T> vcreateObjectAs(int32_t typeID, VBaseObject* owner, void* subject = nullptr,
                                   juce::String* diagnostic = nullptr)
{
    return vtakeObjectAs<T>(std::unique_ptr<VBaseObject>(VBaseObject::VcreateObject(typeID, owner, subject, diagnostic)));
}

/** The same for the classes whose creator takes its subject over: the subject passes to the new object as soon
    as the factory builds one (an object of another class takes it along when it is deleted), and stays with the
    caller when the id is refused. So a caller tells the two failures apart by whether it still holds the
    subject. */
template <typename T, typename Subject>
std::unique_ptr<T> vcreateObjectAs(int32_t typeID, VBaseObject* owner, std::unique_ptr<Subject>& subject,
                                   juce::String* diagnostic = nullptr)
{
    std::unique_ptr<VBaseObject> created(VBaseObject::VcreateObject(typeID, owner, subject.get(), diagnostic));
    if (created != nullptr)
        subject.release(); // the new object's creator owns it now
    return vtakeObjectAs<T>(std::move(created));
}
