#pragma once

#include "core/settings/VConsoleDeviceIdentity.h"
#include "core/settings/VFontChooser.h"
#include "core/text/VLocalisedText.h"
#include "core/text/VTextTable.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <memory>

/** The console's one settings record: the user's lasting choices, kept in "Settings.xml" in the data folder,
    and the run-time values that many subsystems share (the data folder, the application version, the OFFLINE
    editing flag and the dirty flag). Reached through getInstance, whose first call applies the built-in
    defaults; the main component then calls VinitSettings once.

    The record does not own the look-and-feel: the widget kit creates the one VLookAndFeel, owns it, makes it
    the default look-and-feel and attaches it here (VattachLookAndFeel), which applies the stored font and size
    of the current language. The font operations of the preferences go through it.

    The stored LANGUAGE and REGION are kept as read, so that the file keeps them; tables are only ever indexed
    through VgetLanguageIndex and VgetRegionIndex, which give English and region 0 for a value out of range.

    Only the message thread writes the record. Worker threads read the data folder, the periodic-read values
    and the offline tolerance without a lock; those change only during start-up or through the preferences. */
class VSystemSettings
{
public:
    static constexpr int32_t languageCount = VTextTable::languageCount;
    static constexpr int32_t regionCount = static_cast<int32_t>(vregionNames.size());

    /** The file name of the settings document in the data folder. */
    static constexpr const char* settingsFileName = "Settings.xml";

    /** What an unreadable settings file is renamed to (in the data folder) before the console starts with
        the defaults; a number is appended when such a file exists already. */
    static constexpr const char* unreadableSettingsFileName = "Settings.xml_Unreadable";

    /** The record; the built-in defaults are applied at the first call. */
    static VSystemSettings& getInstance();

    /** Applies the built-in defaults and sets the text languages to English. Leaves the dirty flag, the data
        folder, the last used IP and MAC and the attached look-and-feel as they are. */
    void VinitDefaults();

    /** Locates the data folder (creating it when nothing is there: a first run), loads "Settings.xml", clears
        the dirty flag, sets the text languages from LANGUAGE and, when a look-and-feel is attached already,
        applies the language's font. True on a first run. */
    bool VinitSettings();

    /** Reads "Settings.xml" from the data folder; true when a SYSTEM_SETTINGS element was found and read. A file
        that exists but cannot be used (not XML, or no SYSTEM_SETTINGS element under its root) is renamed to
        unreadableSettingsFileName so that the next save does not overwrite it; the record keeps its values. */
    bool VloadSettings();

    /** Sets every stored setting from the element's attributes, absent ones from the reader's values
        (REGION 0 and DISPLAY_STARTUP false, unlike the built-in defaults). Always true. */
    bool VloadXMLAttribute(const juce::XmlElement& element);

    /** Writes the attribute list of the SYSTEM_SETTINGS element; false at the first failed write. */
    bool VwriteXMLAttribute(juce::OutputStream& stream) const;

    /** Saves "Settings.xml" through the safe save; true when the file was replaced, which clears dirty. A
        failed save leaves the old file and the dirty flag as they were. */
    bool VsaveSettings();

    /** Holds the look-and-feel (not owned; null detaches it) and applies the font and font size stored for the
        current language, taking the look-and-feel's preferred font where none is stored or the stored one is
        not installed. Leaves the dirty flag as it was. */
    void VattachLookAndFeel(VFontChooser* lookAndFeel);
    VFontChooser* VgetLookAndFeel() const noexcept { return lookAndFeel; }

    /** The typeface name and font-size index stored for the current language. */
    juce::String VgetFont() const;
    int32_t VgetFontSize() const;

    /** Stores the typeface name for the current language and asks the look-and-feel to switch to it (a name
        that is not installed is stored all the same); false when the name is empty or unchanged, or no
        look-and-feel is attached. Sets dirty. */
    bool VsetSelectedFont(const juce::String& typefaceName);

    /** Stores and applies the font-size index of the current language; false when unchanged or no
        look-and-feel is attached. Sets dirty. */
    bool VsetFontSize(int32_t fontSizeIndex);

    /** Takes the look-and-feel's preferred font of the current language with its size, when it has one
        installed, and sets dirty; false, with nothing changed, when it has none or no look-and-feel is
        attached. */
    bool VrestoreDefaultFont();

    /** The file name of the console's system-device document in the data folder, read and never written. */
    static constexpr const char* systemDeviceFileName = "SystemDevice.xml";
    /** The embedded document used when the data folder holds none. */
    static constexpr const char* systemDeviceResourceName = "SystemDevice_xml";

    /** Makes an empty console identity record (registered by the device identities subsystem). */
    using ConsoleIdentityCreator = std::unique_ptr<VConsoleDeviceIdentity> (*)();
    void VregisterConsoleIdentityCreator(ConsoleIdentityCreator creator) noexcept { consoleIdentityCreator = creator; }

    /** Sets up the console's own identity once per start, after the network interface is chosen: makes the
        record when there is none yet, reads every DEVICE element of "SystemDevice.xml" in the data folder (or,
        when that file does not exist, of the embedded document) into it, then gives it the interface's address
        (0.0.0.0 for a text that is not one), the MAC and the id it makes when the MAC text is not empty, and
        the application version. A file that exists but does not parse or holds no DEVICE element leaves the
        record as it was. Finally stores both texts as the last used IP and MAC and saves the settings. The
        file is never written. Message thread. */
    void VsetupSystemDevice(const juce::String& macText, const juce::String& ipText);

    /** The console identity, null before the first set-up. */
    VConsoleDeviceIdentity* VgetConsoleDeviceID() const noexcept { return consoleDeviceID.get(); }
    /** Deletes the console identity (the main component does, when it goes). */
    void VdeleteConsoleDeviceID() noexcept { consoleDeviceID.reset(); }

    // --- the plain fields, read and written by the dialogs, views and services ---------------------------
    bool VisDirty() const noexcept { return dirty; }
    void VsetDirty(bool isDirty) noexcept { dirty = isDirty; }

    bool VisSuperUser() const noexcept { return superUser; }
    void VsetSuperUser(bool isSuperUser) noexcept { superUser = isSuperUser; }

    bool VisOfflineMode() const noexcept { return offlineMode; }
    void VsetOfflineMode(bool isOffline) noexcept { offlineMode = isOffline; }

    bool VisDisplayStartup() const noexcept { return displayStartup; }
    void VsetDisplayStartup(bool shouldDisplay) noexcept { displayStartup = shouldDisplay; }

    /** LANGUAGE as stored (possibly out of range); the text languages follow it only at the next start. */
    int32_t VgetLanguage() const noexcept { return language; }
    void VsetLanguage(int32_t newLanguage) noexcept { language = newLanguage; }
    /** The language index 0 to 6 that tables are read with: LANGUAGE, or 0 (English) when it is out of range. */
    int32_t VgetLanguageIndex() const noexcept;

    /** REGION as stored (possibly out of range). */
    int32_t VgetRegion() const noexcept { return region; }
    void VsetRegion(int32_t newRegion) noexcept { region = newRegion; }
    /** The region index 0 to 7 that the region names are read with: REGION, or 0 when it is out of range. */
    int32_t VgetRegionIndex() const noexcept;

    /** The absolute path of the data folder; empty until VinitSettings. */
    const juce::String& VgetDataFolder() const noexcept { return dataFolder; }
    /** A file in the data folder; the empty file while the data folder is not known. */
    juce::File VgetDataFile(const juce::String& fileName) const;

    const juce::String& VgetApplicationVersion() const noexcept { return applicationVersion; }

    const juce::String& VgetLastUsedIP() const noexcept { return lastUsedIP; }
    void VsetLastUsedIP(const juce::String& addressText) { lastUsedIP = addressText; }

    const juce::String& VgetLastUsedMAC() const noexcept { return lastUsedMAC; }
    void VsetLastUsedMAC(const juce::String& macText) { lastUsedMAC = macText; }

    int32_t VgetEditingSimplifyCount() const noexcept { return editingSimplifyCount; }
    void VsetEditingSimplifyCount(int32_t count) noexcept { editingSimplifyCount = count; }

    /** Ticks added to every device proxy's online count-down. */
    int32_t VgetOfflineTolerance() const noexcept { return offlineTolerance; }
    void VsetOfflineTolerance(int32_t ticks) noexcept { offlineTolerance = ticks; }

    int32_t VgetDSPPeriodicRead() const noexcept { return dspPeriodicRead; }
    void VsetDSPPeriodicRead(int32_t ticks) noexcept { dspPeriodicRead = ticks; }

    /** Seconds between the periodic 3rd-party and generic parameter reads; 0 or less: off. */
    int32_t VgetDSP3rdPartyPeriodicRead() const noexcept { return dsp3rdPartyPeriodicRead; }
    void VsetDSP3rdPartyPeriodicRead(int32_t seconds) noexcept { dsp3rdPartyPeriodicRead = seconds; }

private:
    VSystemSettings() = default;

    /** The folder under which the data folder lies: the user's application-data folder. */
    static juce::File vgetUserApplicationDataFolder();

    void vsetTextLanguages() const;
    void vapplyFontOfLanguage();
    void vkeepUnreadableFileAside(const juce::File& settingsFile) const;
    /** Reads the DEVICE elements of the system-device document into the console identity. */
    void vloadSystemDeviceDocument();

    // What static construction gives, until the first access applies the built-in defaults.
    bool initialised = false;
    VFontChooser* lookAndFeel = nullptr;
    bool dirty = false;
    bool superUser = false;
    bool offlineMode = false;
    bool displayStartup = false;
    int32_t language = 0;
    int32_t region = 0;
    juce::String dataFolder;
    juce::String applicationVersion;
    juce::String lastUsedIP;
    juce::String lastUsedMAC;
    int32_t editingSimplifyCount = 0;
    int32_t offlineTolerance = 0;
    int32_t dspPeriodicRead = 0;
    int32_t dsp3rdPartyPeriodicRead = 0;
    std::array<juce::String, languageCount> selectedFonts;
    std::array<int32_t, languageCount> fontSizes {};
    ConsoleIdentityCreator consoleIdentityCreator = nullptr;
    std::unique_ptr<VConsoleDeviceIdentity> consoleDeviceID;

    JUCE_DECLARE_NON_COPYABLE(VSystemSettings)
};
