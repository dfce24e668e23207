#pragma once

#include "model/VPanelPicture.h"

#include <juce_core/juce_core.h>

#include <cstdint>

class VCastorinPanelImageConfig;

/** The picture of a panel item (the image drawing, the page button and each of the button's two pictures): the
    name it came from, the picture file's bytes (never decoded here), the SYS flag and the reload mark that says
    the bytes still have to be loaded for a new name. Loading follows the console's picture rules
    (vloadPictureData: the data folder only, PNG, JPEG or GIF of at most 2 MiB, else an embedded resource).

    A value held by its item; message thread only. */
struct VPanelImageSlot
{
    juce::String imageName;      // IMAGE
    juce::MemoryBlock imageData; // IMAGE_DATA
    bool systemFlag = true;      // SYS
    bool reloadFlag = false;     // not saved
    VPictureMiss miss;           // a name that found no picture, not looked for again until set again

    /** Name empty, SYS set, no reload; the bytes stay. */
    void Vreset();

    /** The bytes for the name (vloadPictureData); on success the reload mark is cleared. On failure the error
        text (message 83 for no name, 80 with the data-folder path) and the bytes held before stay, and the name
        is not looked for again until it is chosen or read again. */
    bool VloadImageData(juce::String& error);

    /** A name typed or chosen in the property sheet: it is held and marked for loading. A picture file the
        user chose outside the data folder is read at once (vloadChosenPictureFile), so that its bytes stay with
        the item; names read from files still resolve inside the data folder only. */
    void VsetChosenName(const juce::String& name);

    /** One picture file as the bytes (vloadPictureFile); they change only on success. */
    bool VloadImageFile(const juce::String& fileName, juce::String& error);

    /** The slot's share of a panel download: a name without bytes, or whose bytes still wait for a reload (they
        are the previous name's), adds message 84, the name and a line break and raises a status of 0 to 1;
        otherwise (also without a name) the set takes a copy of the bytes (none while a reload waits) and the slot
        takes the name it answers ("PanelImage_" and its number) and SYS. True. */
    bool VcollectPanelImage(VCastorinPanelImageConfig& images, int32_t& status, juce::String& message);

    /** IMAGE, IMAGE_DATA (VreadImageData) and SYS (true only for "TRUE"); no reload pending afterwards. */
    void VloadXMLAttributes(const juce::XmlElement& element);

    /** IMAGE when not empty, IMAGE_DATA (VwriteImageData), SYS when set; false at a failed write. */
    bool VwriteXMLAttributes(juce::OutputStream& stream) const;

    /** Whether the bytes are written: not empty, no reload waiting (stale bytes are the previous name's and are
        never saved under the new one), and the name is not itself an embedded resource. */
    bool VwritesImageData() const;

    /** attributeName="<count>.<JUCE base 64>" when VwritesImageData. */
    bool VwriteImageData(juce::OutputStream& stream, juce::StringRef attributeName) const;

    /** The bytes of the attribute when it is well formed and they are a picture (visPictureData); otherwise they
        stay (and an absent, empty, malformed or refused attribute leaves a new item without bytes). */
    void VreadImageData(const juce::XmlElement& element, juce::StringRef attributeName);
};
