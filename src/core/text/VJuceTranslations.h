#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// JUCE's own widgets (its file chooser above all) show English texts of their own through TRANS. The console
// feeds JUCE's translation mappings from its text table, so that those widgets speak the chosen language too.

/** One text JUCE shows, as JUCE writes it, and the user-interface text id that holds it in every language. */
struct VJuceText
{
    std::string_view juceText;
    int32_t textId;
};

/** The texts of JUCE's file chooser, its folder dialogs and its list of places, and of a table's column menu
    (which the console's table header shows too). */
inline constexpr std::array<VJuceText, 23> vjuceTexts { {
    { "Cancel", 80 },
    { "New Folder", 755 },
    { "File already exists", 756 },
    { "There's already a file called: FLNM", 757 },  // JUCE puts the file's name in place of FLNM
    { "Are you sure you want to overwrite it?", 758 },
    { "Overwrite", 759 },
    { "Please enter the name for the folder", 760 },
    { "Create Folder", 761 },
    { "Couldn't create the folder!", 762 },
    { "file:", 763 },
    { "Choose", 764 },
    { "Save", 765 },
    { "Open", 766 },
    { "Go up to parent directory", 767 },
    { "Hard Drive", 768 },
    { "CD/DVD drive", 769 },
    { "Documents", 770 },
    { "Music", 771 },
    { "Pictures", 772 },
    { "Desktop", 773 },
    { "Home folder", 774 },
    { "Auto-size this column", 775 },
    { "Auto-size all columns", 776 },
} };

/** Makes JUCE's current translation mappings the texts of the current text language (none for English, where
    JUCE's texts are the table's). Called whenever the text language is set; message thread or start-up. */
void vinstallJuceTranslations();
