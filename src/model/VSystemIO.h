#pragma once

#include "model/VIO.h"

/** What tells one system-view point kind from another: its point type, the tag of its element names, whether
    its closing tag starts on a new line, and the symbol it draws beside its label. */
struct VSystemIOKind
{
    enum class Symbol
    {
        labelOnly,
        rectangle,    // a filled 13 x 6 rectangle
        arrowHead,    // a filled 13 x 6 arrow head
        controlMark,  // a 9 x 6 rectangle and a 4 x 6 arrow head
        image         // a 13-unit image of imageName
    };

    int32_t pointType = 0;
    const char* tag = "";
    bool closingTagOnNewLine = false;
    Symbol symbol = Symbol::labelOnly;
    const char* imageName = "";
    uint32_t connectedColour = 0x2020A0u;
    uint32_t unconnectedColour = 0x8F8FD1u;
};

/** A connection point of the project's system view: an IO point whose links are system cables. VSystemIO itself
    (type 80002) is the generic point and creates generic cables (90002); each of the eleven kinds (audio, logic,
    control, Ethernet, RS-232, RS-485, potentiometer, network audio, network logic, network control, Dante
    connection detail) is this class with its kind: it sets its point type, writes its element under its own
    name (tag and _IN, _OUT or _INOUT by direction), reads the cables of its own cable element, creates cables of
    its own kind (290000 + its point type) and draws its symbol.

    Created by the object factory with its block as owner; owned by the block. Message thread only. */
class VSystemIO : public VIO
{
public:
    /** The generic system-view point. */
    VSystemIO();
    ~VSystemIO() override;

    /** The point's initialisation, then the kind's point type. */
    void VobjectInitialize() override;

    /** The point's reading, then, for an output or inout point of a kind, every child of the kind's cable
        element: created by its DEF_ID (a child without one, or with 9999999, is skipped), read and added. */
    bool VloadXML(const juce::XmlElement* element) override;

    /** For a kind: a line break, "<" and the element name by direction, the point's content and the closing
        tag. The generic point writes the point's content alone. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** The label, then the kind's symbol at the pin. */
    bool VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const override;

    /** 90002 for the generic point, 290000 + the point type for a kind. */
    int32_t VgetNewLinkDefID() const override;

    /** The kind of a point type (2 to 5 and 7 to 13); null for any other. */
    static const VSystemIOKind* VgetKind(int32_t pointType) noexcept;

    /** The kind of this point; null for the generic point. */
    const VSystemIOKind* VgetSystemKind() const noexcept { return kind; }

    /** The element name for the point's direction: tag and _IN, _OUT, or _INOUT for any other value. */
    juce::String VgetElementName() const;

protected:
    explicit VSystemIO(const VSystemIOKind* pointKind);

private:
    const VSystemIOKind* kind = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemIO)
};
