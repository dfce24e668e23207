#pragma once

#include "core/definitions/VCastorinDeviceDefinitionLibrary.h"
#include "core/definitions/VContainerDefinitionLibrary.h"
#include "core/definitions/VControlDefinitionLibrary.h"
#include "core/definitions/VDSPDefinitionLibrary.h"
#include "core/definitions/VDeviceModelDefinitionLibrary.h"
#include "core/definitions/VDeviceProcessorDefinitionLibrary.h"
#include "core/definitions/VEditorDefinitionLibrary.h"
#include "core/definitions/VGenericProtocolDefinitionLibrary.h"
#include "core/definitions/VIOBoardDefinitionLibrary.h"
#include "core/definitions/VIODefinitionLibrary.h"
#include "core/definitions/VLinkDefinitionLibrary.h"
#include "core/definitions/VMiniPanelDefinitionLibrary.h"
#include "core/definitions/VSystemComponentDefinitionLibrary.h"
#include "core/definitions/VTenoroDeviceDefinitionLibrary.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>

/** The read-only catalogue of every kind of object: 16 definition libraries, loaded once at start-up from the
    17 embedded library documents and asked for definitions by ID, by NAME and by boot id.

    The one manager lives from before the first use to process exit. The main component loads it on the
    message thread during start-up and empties it in its destructor; between the two nothing is added or
    removed, so lookups from any thread need no lock, and the definitions they return stay valid until the
    libraries are unloaded. Model objects never own definitions. */
class VDefinitionLibraryManager
{
public:
    /** Library numbers, the index that VgetDefinitionList takes. */
    enum LibraryIndex : int32_t
    {
        ioLibrary = 0,
        linkLibrary = 1,
        deviceModelLibrary = 2,
        deviceProcessorLibrary = 3,
        ioBoardLibrary = 4,
        controlLibrary = 5,
        containerLibrary = 6,
        editorLibrary = 7,
        miniPanelLibrary = 8,
        dspLibrary = 9,
        systemComponentLibrary = 10,
        castorinDeviceLibrary = 11,
        tenoroDeviceLibrary = 12,
        thirdPartyControlLibrary = 13,
        genericControlLibrary = 14,
        genericProtocolLibrary = 15,
        libraryCount = 16
    };

    /** Gives the text of a library document by its resource name; the empty text when there is none. */
    using DocumentSource = std::function<juce::String(const juce::String& resourceName)>;

    VDefinitionLibraryManager() = default;

    static VDefinitionLibraryManager& VgetInstance();

    /** Reads the 17 embedded documents in their fixed order (device models before the device libraries that
        look them up) and stops at the first that fails; the libraries after it stay empty and the definitions
        read before stay. True when all were read. */
    bool VloadAllLibraries();

    /** The same with the documents taken from the source instead of the embedded resources. */
    bool VloadAllLibraries(const DocumentSource& source);

    /** The resource name of the document the last load stopped at; empty when it read them all. */
    const juce::String& VgetFailedLibraryName() const noexcept { return failedLibrary; }

    /** The definition with this ID, asking the libraries in their fixed lookup order; null when none holds
        it. */
    VObjectDefinition* VgetDefinition(int32_t id) const;

    /** The definition whose NAME hashes like the text, in the same order; null when none. */
    VObjectDefinition* VgetDefinition(const juce::String& name) const;

    /** The device model with this BOOT_ID, or null. */
    VDeviceModelDefinition* VgetDeviceModelDefinitionByBootID(int16_t bootID) const;

    /** Every definition of library k in that library's order; empty for k outside 0 to 15. The libraries
        keep ownership. */
    juce::Array<VObjectDefinition*> VgetDefinitionList(int32_t libraryIndex) const;

    /** The DESC of every generic protocol, paired by index with VgetDefinitionList(15). */
    juce::StringArray VgetGenericProtocolDescriptionList() const;

    /** Deletes every definition of every library and empties all tables; lookups then give null. */
    void VunloadAllLibraries();

    /** Library k, or null for k outside 0 to 15; for reading single documents. */
    VObjectDefinitionLibrary* VgetLibrary(int32_t libraryIndex) noexcept;
    const VObjectDefinitionLibrary* VgetLibrary(int32_t libraryIndex) const noexcept;

private:
    juce::String failedLibrary;
    VIODefinitionLibrary ioDefinitions;
    VLinkDefinitionLibrary linkDefinitions;
    VDeviceModelDefinitionLibrary deviceModelDefinitions;
    VDeviceProcessorDefinitionLibrary deviceProcessorDefinitions;
    VIOBoardDefinitionLibrary ioBoardDefinitions;
    VControlDefinitionLibrary controlDefinitions;
    VContainerDefinitionLibrary containerDefinitions;
    VEditorDefinitionLibrary editorDefinitions;
    VMiniPanelDefinitionLibrary miniPanelDefinitions;
    VDSPDefinitionLibrary dspDefinitions;
    VSystemComponentDefinitionLibrary systemComponentDefinitions;
    VCastorinDeviceDefinitionLibrary castorinDeviceDefinitions;
    VTenoroDeviceDefinitionLibrary tenoroDeviceDefinitions;
    VControlDefinitionLibrary thirdPartyControlDefinitions;
    VControlDefinitionLibrary genericControlDefinitions;
    VGenericProtocolDefinitionLibrary genericProtocolDefinitions;

    JUCE_DECLARE_NON_COPYABLE(VDefinitionLibraryManager)
};
