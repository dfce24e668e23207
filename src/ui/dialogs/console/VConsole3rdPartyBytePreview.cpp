#include "ui/dialogs/console/VConsole3rdPartyBytePreview.h"

#include "identities/VDSP3rdPartyParameterID.h"
#include "ui/kit/VLookAndFeel.h"

namespace
{
bool vinRange(int32_t position, int32_t start, int32_t length) noexcept
{
    return start >= 1 && length >= 1 && position >= start && static_cast<int64_t>(position) < static_cast<int64_t>(start) + length;
}
} // namespace

V3rdPartyCommandMarks vget3rdPartyCommandMarks(const VDSP3rdPartyParameterID& identity, bool reply, bool valueToo)
{
    V3rdPartyCommandMarks marks;
    marks.startUsed = identity.VgetStartType() != 0;
    marks.endLength = identity.VgetEndType() != 0 ? juce::jmax(1, identity.VgetEndLength()) : 0;
    marks.checksumKind = identity.VgetChecksumKind();
    marks.checksumStart = identity.VgetChecksumStart();
    marks.checksumLength = identity.VgetChecksumLength();
    marks.valueUsed = valueToo && identity.VgetValueFormat() != 0;
    marks.valueStart = reply ? identity.VgetReplyValueStart() : identity.VgetWriteValueStart();
    marks.valueLength = reply ? identity.VgetReplyValueLength() : identity.VgetWriteValueLength();
    return marks;
}

V3rdPartyByteMark vget3rdPartyByteMark(const V3rdPartyCommandMarks& marks, int32_t index, int32_t count)
{
    if (index < 0 || index >= count)
        return V3rdPartyByteMark::none;
    const int32_t position = index + 1;
    if ((marks.startUsed && index == 0) || (marks.endLength > 0 && position > count - marks.endLength))
        return V3rdPartyByteMark::framing;
    if (marks.checksumKind == VDSP3rdPartyParameterID::processorChecksum)
    {
        if (position == count - marks.endLength)
            return V3rdPartyByteMark::checksum;
    }
    else if (marks.checksumKind != VDSP3rdPartyParameterID::noChecksum
             && vinRange(position, marks.checksumStart, marks.checksumLength))
    {
        return V3rdPartyByteMark::checksum;
    }
    if (marks.valueUsed && vinRange(position, marks.valueStart, marks.valueLength))
        return V3rdPartyByteMark::value;
    return V3rdPartyByteMark::none;
}

juce::Colour vget3rdPartyMarkColour(V3rdPartyByteMark mark)
{
    switch (mark)
    {
        case V3rdPartyByteMark::framing: return juce::Colour(0xFF87A7FF);
        case V3rdPartyByteMark::checksum: return juce::Colour(0xFF3757FF);
        case V3rdPartyByteMark::value: return juce::Colour(0xFF37FFFF);
        case V3rdPartyByteMark::none: break;
    }
    return juce::Colours::transparentBlack;
}

juce::Rectangle<int> vget3rdPartyTestHexCell(int32_t index, int32_t hexTop)
{
    const int32_t column = index % v3rdPartyBytesPerRow;
    const int32_t row = index / v3rdPartyBytesPerRow;
    return { 180 + v3rdPartyCellWidth * column, hexTop + v3rdPartyRowPitch * row, v3rdPartyCellWidth, v3rdPartyCellHeight };
}

juce::Rectangle<int> vget3rdPartyPreviewHexCell(int32_t index, bool startUsed, int32_t hexTop)
{
    if (startUsed && index == 0)
        return { 232, hexTop, v3rdPartyCellWidth, v3rdPartyCellHeight };
    const int32_t body = startUsed ? index - 1 : index;
    const int32_t column = body % v3rdPartyBytesPerRow;
    const int32_t row = body / v3rdPartyBytesPerRow;
    return { 262 + v3rdPartyCellWidth * column, hexTop + v3rdPartyRowPitch * row, v3rdPartyCellWidth, v3rdPartyCellHeight };
}

juce::Font vget3rdPartyCellFont(float preferredHeight)
{
    return juce::Font(juce::jlimit(VLookAndFeel::minimumCaptionHeight, static_cast<float>(v3rdPartyCellHeight),
                                   preferredHeight));
}

juce::String vget3rdPartyHexText(uint8_t byte)
{
    return juce::String::toHexString(static_cast<int>(byte)).paddedLeft('0', 2);
}
