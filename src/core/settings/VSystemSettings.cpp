#include "core/settings/VSystemSettings.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"
#include "core/resources/VNamedResource.h"
#include "core/text/VJuceTranslations.h"
#include "core/util/VConversions.h"
#include "core/util/VDocumentTextParser.h"
#include "core/util/VSafeFileSave.h"
#include "core/util/VXmlAttributes.h"
#include "core/util/VXmlEnvelope.h"

#include <cstdlib>

namespace
{
constexpr const char* settingsElementName = "SYSTEM_SETTINGS";
constexpr const char* selectedFontPrefix = "SELECTED_FONT_";
constexpr const char* fontSizePrefix = "FONT_SIZE_";

// Values read for attributes that the file does not hold. REGION and DISPLAY_STARTUP differ from the
// built-in defaults on purpose: files written by earlier consoles rely on it.
constexpr int32_t absentRegion = 0;
constexpr int32_t absentOfflineTolerance = 3;
constexpr int32_t absent3rdPartyPeriodicRead = 5;
constexpr int32_t absentFontSize = 1;

juce::String vfontAttributeName(const char* prefix, int32_t languageIndex)
{
    return juce::String(prefix) + juce::String(languageIndex);
}

// The first child element with exactly this name (JUCE's own lookup ignores letter case).
const juce::XmlElement* vfindChildNamed(const juce::XmlElement& parent, const char* name)
{
    for (const auto* child : parent.getChildIterator())
        if (child->getTagName() == name)
            return child;
    return nullptr;
}
} // namespace

VSystemSettings& VSystemSettings::getInstance()
{
    // Lives to the process's exit: every destructor of the shutdown may still read a setting.
    static VSingletonHolder<VSystemSettings> holder("VSystemSettings", VShutdownRank::processLifetime);
    return holder.VgetOrCreate([] {
        std::unique_ptr<VSystemSettings> record(new VSystemSettings());
        record->VinitDefaults();
        return record;
    });
}

void VSystemSettings::VinitDefaults()
{
    initialised = true;
    superUser = false;
    offlineMode = false;
    displayStartup = true;
    language = 0;
    region = 1;
    applicationVersion = vxmlAppVersion;
    editingSimplifyCount = 0;
    offlineTolerance = 3;
    dspPeriodicRead = 0;
    dsp3rdPartyPeriodicRead = 5;
    selectedFonts.fill({});
    fontSizes.fill(1);
    vsetTextLanguages();
}

juce::File VSystemSettings::vgetUserApplicationDataFolder()
{
#if JUCE_LINUX || JUCE_BSD
    // JUCE looks XDG_CONFIG_HOME up only in ~/.config/user-dirs.dirs, not in the environment, so a config
    // home moved by the environment would be missed. A relative value is invalid and ignored, as the XDG
    // base directory rules ask.
    if (const char* configHome = std::getenv("XDG_CONFIG_HOME"))
    {
        const juce::String path = juce::CharPointer_UTF8(configHome);
        if (juce::File::isAbsolutePath(path))
            return juce::File(path);
    }
#endif
    return juce::File::getSpecialLocation(juce::File::userApplicationDataDirectory);
}

bool VSystemSettings::VinitSettings()
{
    const auto folder = vgetUserApplicationDataFolder().getChildFile("Tenoro").getChildFile("Tenoro");
    dataFolder = folder.getFullPathName();

    const bool firstRun = ! folder.exists();
    if (firstRun)
        folder.createDirectory();  // a failure shows later: nothing loads, every save fails

    VloadSettings();  // without a usable file the defaults stay
    dirty = false;

    // Set once here: a language chosen in the preferences takes effect at the next start.
    vsetTextLanguages();

    if (lookAndFeel != nullptr)
        vapplyFontOfLanguage();
    return firstRun;
}

bool VSystemSettings::VloadSettings()
{
    const auto settingsFile = VgetDataFile(settingsFileName);
    if (settingsFile == juce::File() || ! settingsFile.existsAsFile())
        return false;

    const std::unique_ptr<juce::XmlElement> root = vreadDocumentFile(settingsFile);
    const auto* element = root != nullptr ? vfindChildNamed(*root, settingsElementName) : nullptr;
    if (element == nullptr)
    {
        vkeepUnreadableFileAside(settingsFile);
        return false;
    }
    return VloadXMLAttribute(*element);
}

void VSystemSettings::vkeepUnreadableFileAside(const juce::File& settingsFile) const
{
    // The next save would replace the file; whatever the user had in it stays readable under this name.
    const auto keptFile = settingsFile.getParentDirectory().getNonexistentChildFile(unreadableSettingsFileName, {},
                                                                                   false);
    settingsFile.moveFileTo(keptFile);
}

bool VSystemSettings::VloadXMLAttribute(const juce::XmlElement& element)
{
    language = vreadIntAttribute(element, "LANGUAGE", 0);
    region = vreadIntAttribute(element, "REGION", absentRegion);
    superUser = vreadFlagAttribute(element, "SUPER_USER");
    displayStartup = vreadFlagAttribute(element, "DISPLAY_STARTUP");
    lastUsedIP = vreadTextAttribute(element, "LAST_USED_IP");
    lastUsedMAC = vreadTextAttribute(element, "LAST_USED_MAC");
    editingSimplifyCount = vreadIntAttribute(element, "CONSOLE_EDITING_SIMPLIFY_COUNT", 0);
    offlineTolerance = vreadIntAttribute(element, "OFFLINE_TORANCE", absentOfflineTolerance);
    dspPeriodicRead = vreadIntAttribute(element, "DSP_PERIODIC_READ", 0);
    dsp3rdPartyPeriodicRead = vreadIntAttribute(element, "DSP_3RD_PARTY_PERIODIC_READ", absent3rdPartyPeriodicRead);
    for (int32_t n = 0; n < languageCount; ++n)
    {
        fontSizes[static_cast<size_t>(n)] = vreadIntAttribute(element, vfontAttributeName(fontSizePrefix, n),
                                                              absentFontSize);
        selectedFonts[static_cast<size_t>(n)] = vreadTextAttribute(element, vfontAttributeName(selectedFontPrefix, n));
    }
    return true;
}

bool VSystemSettings::VwriteXMLAttribute(juce::OutputStream& stream) const
{
    // "FALSE" is never written: a false flag is left out, and reads back false.
    if (! (vwriteAttribute(stream, "LANGUAGE", language)
           && vwriteAttribute(stream, "REGION", region)
           && (! superUser || vwriteFlagAttribute(stream, "SUPER_USER", true))
           && (! displayStartup || vwriteFlagAttribute(stream, "DISPLAY_STARTUP", true))
           && vwriteAttribute(stream, "LAST_USED_IP", lastUsedIP)
           && vwriteAttribute(stream, "LAST_USED_MAC", lastUsedMAC)
           && vwriteAttribute(stream, "CONSOLE_EDITING_SIMPLIFY_COUNT", editingSimplifyCount)
           && vwriteAttribute(stream, "OFFLINE_TORANCE", offlineTolerance)
           && vwriteAttribute(stream, "DSP_PERIODIC_READ", dspPeriodicRead)
           && vwriteAttribute(stream, "DSP_3RD_PARTY_PERIODIC_READ", dsp3rdPartyPeriodicRead)))
        return false;

    for (int32_t n = 0; n < languageCount; ++n)
    {
        const auto index = static_cast<size_t>(n);
        if (selectedFonts[index].isEmpty())
            continue;
        if (! (vwriteAttribute(stream, vfontAttributeName(selectedFontPrefix, n), selectedFonts[index])
               && vwriteAttribute(stream, vfontAttributeName(fontSizePrefix, n), fontSizes[index])))
            return false;
    }
    return true;
}

bool VSystemSettings::VsaveSettings()
{
    const auto settingsFile = VgetDataFile(settingsFileName);
    if (settingsFile == juce::File())
        return false;

    const bool saved = vsaveXmlDocument(settingsFile, settingsFileName, vxmlTypeProject,
                                        [this](juce::OutputStream& stream)
                                        {
                                            return vwriteToStream(stream, juce::String("\n<") + settingsElementName)
                                                   && VwriteXMLAttribute(stream)
                                                   && vwriteToStream(stream, ">")
                                                   && vwriteToStream(stream, juce::String("\n</")
                                                                                 + settingsElementName + ">\n");
                                        });
    if (saved)
        dirty = false;
    return saved;
}

void VSystemSettings::VattachLookAndFeel(VFontChooser* newLookAndFeel)
{
    lookAndFeel = newLookAndFeel;
    if (lookAndFeel != nullptr)
        vapplyFontOfLanguage();
}

void VSystemSettings::vapplyFontOfLanguage()
{
    const auto index = static_cast<size_t>(VgetLanguageIndex());
    auto& selectedFont = selectedFonts[index];
    auto& fontSize = fontSizes[index];

    if (selectedFont.isNotEmpty())
    {
        // A stored font that is not installed (a file from another machine) gives way to the preferred one.
        if (selectedFont != lookAndFeel->VgetDefaultFontTypeFaceName()
            && ! lookAndFeel->VsetDefaultFontTypeFaceName(selectedFont) && lookAndFeel->vpickPerferredFonts())
            selectedFont = lookAndFeel->VgetDefaultFontTypeFaceName();
        if (fontSize != lookAndFeel->VgetFontSize())
            lookAndFeel->VsetFontSize(fontSize);
    }
    else if (lookAndFeel->vpickPerferredFonts())
    {
        selectedFont = lookAndFeel->VgetDefaultFontTypeFaceName();
        fontSize = lookAndFeel->VgetFontSize();
    }
}

juce::String VSystemSettings::VgetFont() const
{
    return selectedFonts[static_cast<size_t>(VgetLanguageIndex())];
}

int32_t VSystemSettings::VgetFontSize() const
{
    return fontSizes[static_cast<size_t>(VgetLanguageIndex())];
}

bool VSystemSettings::VsetSelectedFont(const juce::String& typefaceName)
{
    auto& selectedFont = selectedFonts[static_cast<size_t>(VgetLanguageIndex())];
    if (typefaceName.isEmpty() || typefaceName == selectedFont || lookAndFeel == nullptr)
        return false;
    selectedFont = typefaceName;
    lookAndFeel->VsetDefaultFontTypeFaceName(typefaceName);  // a name not installed here is kept all the same
    dirty = true;
    return true;
}

bool VSystemSettings::VsetFontSize(int32_t fontSizeIndex)
{
    auto& fontSize = fontSizes[static_cast<size_t>(VgetLanguageIndex())];
    if (fontSizeIndex == fontSize || lookAndFeel == nullptr)
        return false;
    fontSize = fontSizeIndex;
    lookAndFeel->VsetFontSize(fontSizeIndex);
    dirty = true;
    return true;
}

bool VSystemSettings::VrestoreDefaultFont()
{
    if (lookAndFeel == nullptr || ! lookAndFeel->vpickPerferredFonts())
        return false;
    const auto index = static_cast<size_t>(VgetLanguageIndex());
    selectedFonts[index] = lookAndFeel->VgetDefaultFontTypeFaceName();
    fontSizes[index] = lookAndFeel->VgetFontSize();
    dirty = true;
    return true;
}

int32_t VSystemSettings::VgetLanguageIndex() const noexcept
{
    return language >= 0 && language < languageCount ? language : 0;
}

int32_t VSystemSettings::VgetRegionIndex() const noexcept
{
    return region >= 0 && region < regionCount ? region : 0;
}

juce::File VSystemSettings::VgetDataFile(const juce::String& fileName) const
{
    if (dataFolder.isEmpty())
        return {};
    return juce::File(dataFolder).getChildFile(fileName);
}

void VSystemSettings::vsetTextLanguages() const
{
    const auto index = VgetLanguageIndex();
    vsetTextLanguage(index);
    vsetMessageLanguage(index);
    vsetTooltipLanguage(index);
    vinstallJuceTranslations();
}

void VSystemSettings::VsetupSystemDevice(const juce::String& macText, const juce::String& ipText)
{
    if (consoleDeviceID == nullptr && consoleIdentityCreator != nullptr)
        consoleDeviceID = consoleIdentityCreator();

    if (consoleDeviceID != nullptr)
    {
        vloadSystemDeviceDocument();

        uint8_t address[4] {};
        vtextToIP(ipText, address);  // 0.0.0.0 for a text that is not an address
        consoleDeviceID->VsetInterfaceAddress(address);

        if (macText.isNotEmpty())
        {
            uint8_t mac[6] {};
            vtextToMac(macText, mac);
            consoleDeviceID->VsetInterfaceMAC(mac);
        }
        consoleDeviceID->VsetVersionText(applicationVersion);
    }
    else
    {
        VDEBUG_LOG(error, "VSystemSettings::VsetupSystemDevice: no console identity class registered");
    }

    lastUsedIP = ipText;
    lastUsedMAC = macText;
    VsaveSettings();  // a failed save is not reported
}

void VSystemSettings::vloadSystemDeviceDocument()
{
    // The file is the user's: it goes through the strict reader like any document from outside, as bytes, so
    // that invalid UTF-8 is refused rather than read in another encoding.
    juce::String reason;
    std::unique_ptr<juce::XmlElement> root;
    const auto file = VgetDataFile(systemDeviceFileName);
    if (file != juce::File() && file.existsAsFile())
    {
        root = vreadDocumentFile(file, &reason);
    }
    else
    {
        int32_t size = 0;
        const char* bytes = vgetNamedResource(systemDeviceResourceName, size);
        root = vparseDocumentBytes(bytes, bytes != nullptr ? static_cast<size_t>(size) : 0, &reason);
    }

    if (root == nullptr)
    {
        VDEBUG_LOG(warning, "VSystemSettings::VsetupSystemDevice: cannot read the system device document: " + reason);
        return;
    }
    for (const auto* child : root->getChildIterator())
        if (child->getTagName() == "DEVICE")
            consoleDeviceID->VloadDeviceElement(*child);
}
