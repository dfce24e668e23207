#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** The font side of the console's look-and-feel, as the settings record drives it. The widget kit's
    VLookAndFeel implements it; the settings record holds it without owning it, so that this library, which
    links no GUI module, can apply the stored font and size of the current language and serve the font
    operations of the preferences. Message thread only. */
class VFontChooser
{
public:
    virtual ~VFontChooser() = default;

    /** Makes the installed typeface of that exact name the default one; false, with nothing changed, when no
        installed typeface has the name. */
    virtual bool VsetDefaultFontTypeFaceName(const juce::String& typefaceName) = 0;

    /** Makes the first installed preferred typeface of the current language the default one and applies its
        font-size index; false, with nothing changed, when none of them is installed. */
    virtual bool vpickPerferredFonts() = 0;

    /** Stores the font-size index and applies its scale (0 to 3; other values keep the scale). */
    virtual void VsetFontSize(int32_t fontSizeIndex) = 0;

    virtual int32_t VgetFontSize() const = 0;

    /** The name of the default typeface; empty while none has been chosen. */
    virtual juce::String VgetDefaultFontTypeFaceName() const = 0;
};
