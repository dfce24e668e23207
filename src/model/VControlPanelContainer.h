#pragma once

#include "model/VDeviceMaps.h"
#include "model/VPanelPicture.h"
#include "model/VPropertyID.h"
#include "model/VUndoableContainer.h"

#include <juce_core/juce_core.h>

#include <cstdint>

class VCastorinPanelImageConfig;

/** The common base of the control-panel pages: an undoable container of panel items (controls, labels, images,
    shapes, page buttons) with a background colour and image, a password with its two logout flags, the system
    flag and the screen-size presets of its kind. Each page kind fixes its element name, presets, default size
    and kind bit; the factory never makes a bare page.

    Owned by the project device that holds it (or, for an expandable template, by the panel showing it). Owns
    its items and its image bytes. Message thread only. */
class VControlPanelContainer : public VUndoableContainer
{
public:
    /** The most image bytes a page holds, and so the most a file may ask it to decode: 2 MiB. */
    static constexpr int32_t maxImageBytes = 2097152;

    /** The rows of the property sheet that the pages fill. */
    enum : int32_t
    {
        vrowContainerWidth = vpropertyContainerWidth,
        vrowContainerHeight = vpropertyContainerHeight,
        vrowPassword = vpropertyPassword,
        vrowAutoLogout = vpropertyAutoLogout,
        vrowTimeoutLogout = vpropertyTimeoutLogout,
        vrowBackgroundColour = vpropertyBackgroundColour,
        vrowBackgroundImage = vpropertyBackgroundImage
    };

    struct ScreenSize
    {
        const char* name;
        int32_t width;
        int32_t height;
    };

    ~VControlPanelContainer() override;

    /** Background "transparentBlack", no image name, system flag set, not stale, NAME "Name", then the sizable
        component's initialisation; password, logout flags and image bytes stay. */
    void VobjectInitialize() override;

    /** The named component's copy, then the page's own fields when the target is a page. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The named component's attributes, then PASSWORD, AUTO_LOGOUT, TIMEOUT_LOGOUT, BG_COLOR, BG_IMAGE,
        BG_IMAGE_DATA and SYS. A BG_IMAGE_DATA whose count is not plain digits, is above 2 MiB or is more than its
        text can hold is refused before anything is allocated, and one whose header is no picture's
        (visPictureData) after decoding the text: the bytes stay as they were. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The named component's attributes, then the page's under their conditions; the image bytes only when the
        image name is not an embedded resource and the bytes are not stale (the previous name's). */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The named component's rows without id, name, position, size, colours and font size, then row 58
        (password) and, with a password, rows 116 and 117. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** Rows 48, 49, 58, 116 and 117; each marks the page modified. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** The control-panel editor (220008) of the page; index 0. */
    bool VcreateObjectEditor(VBaseObject* owner, int32_t& multiPage, juce::Array<VBaseObject*>& editors) override;

    /** For one of the page's items: an editor of the whole page; none otherwise. */
    VBaseObject* VcreateObjectEditorForChild(VBaseObject* owner, VBaseObject* child) override;

    /** The run-time display of the page (215000), or none. */
    virtual VBaseObject* VcreateControlDisplay(VBaseObject* owner);

    /** Points the parameter identities of every item of the page, in child order, at the devices of the project
        (VComponent::VupdateParameterTargets with the three maps). Always true; code and message are not
        touched. */
    virtual bool VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                                const VDeviceAttributeListMap& attributeLists, int32_t& code,
                                                juce::String& message);

    const juce::String& VgetBackgroundColour() const noexcept { return backgroundColour; }
    const juce::String& VgetBackgroundImage() const noexcept { return backgroundImage; }
    const juce::MemoryBlock& VgetBackgroundImageData() const noexcept { return backgroundImageData; }
    void VsetBackgroundImageData(const juce::MemoryBlock& data) { backgroundImageData = data; }
    bool VisSystemFlag() const noexcept { return systemFlag; }
    bool VisImageDataStale() const noexcept { return imageDataStale; }

    /** The page's pictures for a panel download, into the image set: first the background, when it has a name
        and bytes and is not stale (BG_IMAGE then takes the name the set answers, "PanelImage_" and its number,
        and SYS is set), then the pictures of every item in child order (VComponent::VcollectPanelImages). An
        item that names a picture it has not loaded adds message 84 with its name and raises a code of 0 to 1.
        The set keeps its own copy of the bytes. False at the first item that answers false. */
    bool VcollectPanelImages(VCastorinPanelImageConfig& images, int32_t& code, juce::String& message) override;

    /** The bytes of the background picture BG_IMAGE (vloadPictureData: its file in the data folder, else the
        embedded resource of its sanitised name); on success the stale mark is cleared. On failure the error text
        (message 83 for no name, 80 with the data-folder path when nothing holds it) and the bytes held before
        stay. */
    bool VloadBackgroundImageData(juce::String& error);

    /** One picture file as the background bytes (vloadPictureFile); the bytes change only on success. */
    bool VloadBackgroundImageFile(const juce::String& path, juce::String& error);

    /** Every item of the page that drives a 3rd-party or generic-protocol device read periodically posts a read
        of its value now (VComponent::VrequestPeriodicRead); the run-time panel calls it for the page it shows. */
    void VrefreshExternalControls();

    /** Whether the device that holds the page accepts control elements: the control-element flag of its device
        definition (TENORO_CONTROL or SUPPORT_TENORO_CONTROL_ELEMENT); false without an owning component or with
        any other definition. */
    bool VisControlElementSupported() const;

    /** Marks a page that is read only to be written out again, as a download's copy of a page: its controls bind
        to no live parameter while it is read or held (no proxy user, no read). Set before the page is read; never
        copied or saved. */
    void VsetUnboundCopy(bool unbound) noexcept { unboundCopy = unbound; }
    bool VisUnboundCopy() const noexcept { return unboundCopy; }

    /** Whether the item lies on a page marked VsetUnboundCopy: its owners are walked up to the first page. */
    static bool VisOnUnboundCopy(const VBaseObject& item);

    /** The page password: stored, copied and written for the panel, which asks for it; never logged. */
    const juce::String& VgetPassword() const noexcept { return password; }
    bool VisAutoLogout() const noexcept { return autoLogout; }
    bool VisTimeoutLogout() const noexcept { return timeoutLogout; }

    const ScreenSize* VgetScreenSizes() const noexcept { return screenSizes; }
    int32_t VgetScreenSizeCount() const noexcept { return screenSizeCount; }
    bool VallowsCustomSize() const noexcept { return customSizeAllowed; }

    /** The bytes of JUCE's memory-block base-64 text, when the text is well formed and its count is within
        maxBytes and what the text holds; false (block untouched) otherwise. */
    static bool VdecodeImageData(const juce::String& text, juce::MemoryBlock& block, int32_t maxBytes = maxImageBytes);

protected:
    VControlPanelContainer(const ScreenSize* sizes, int32_t sizeCount, bool customSize, int32_t width, int32_t height);

    /** Reads the first element of that name of the embedded document into the page; false when there is none
        or the document does not parse (the diagnostic names the class). */
    bool VloadPageFromResource(const juce::String& resourceName, const char* tag, const char* className);

    /** "\n<tag", the attributes, ">", the items and editing attributes, "\n</tag>". */
    bool VwritePageElement(juce::OutputStream& stream, const char* tag, bool full, int32_t a, int32_t b) const;

    void VsetBackgroundColour(const juce::String& colour) { backgroundColour = colour; }
    void VsetBackgroundImage(const juce::String& imageName)
    {
        backgroundImage = imageName;
        backgroundMiss.Vforget();
    }
    void VsetImageDataStale(bool stale) noexcept { imageDataStale = stale; }
    void VfreeBackgroundImageData() { backgroundImageData.reset(); }

private:
    const ScreenSize* screenSizes;
    int32_t screenSizeCount;
    bool customSizeAllowed;

    juce::String backgroundColour;       // BG_COLOR
    juce::MemoryBlock backgroundImageData; // BG_IMAGE_DATA
    juce::String backgroundImage;        // BG_IMAGE
    bool systemFlag = false;             // SYS
    bool imageDataStale = false;
    VPictureMiss backgroundMiss; // not looked for again until the name is set or read again
    juce::String password;               // PASSWORD
    bool autoLogout = false;             // AUTO_LOGOUT
    bool timeoutLogout = false;          // TIMEOUT_LOGOUT
    bool unboundCopy = false;

    // A download's copy of the page names the page it stands for without keeping it alive.
    JUCE_DECLARE_WEAK_REFERENCEABLE(VControlPanelContainer)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlPanelContainer)
};
