#pragma once

#include "model/VDeviceMaps.h"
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
        text can hold is refused before anything is allocated: the bytes stay as they were. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The named component's attributes, then the page's under their conditions; the image bytes only when the
        image name is not an embedded resource. */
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

    /** Points the parameters of every control of the page, in child order, at the devices of the project
        (VParameterTargetControl::VmapParameterDevices with the three maps). Always true; code and message are
        not touched. */
    virtual bool VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                                const VDeviceAttributeListMap& attributeLists, int32_t& code,
                                                juce::String& message);

    const juce::String& VgetBackgroundColour() const noexcept { return backgroundColour; }
    const juce::String& VgetBackgroundImage() const noexcept { return backgroundImage; }
    const juce::MemoryBlock& VgetBackgroundImageData() const noexcept { return backgroundImageData; }
    void VsetBackgroundImageData(const juce::MemoryBlock& data) { backgroundImageData = data; }
    bool VisSystemFlag() const noexcept { return systemFlag; }
    bool VisImageDataStale() const noexcept { return imageDataStale; }

    /** The page's images for a panel download: a background with a name and data joins the list, and the page
        refers to it by its download name from then on (BG_IMAGE takes the name the list answers, SYS is set).
        The list keeps its own copy of the data, so the page may change or go while the download runs. True. */
    bool VcollectPanelImages(VCastorinPanelImageConfig& images, int32_t& code, juce::String& message);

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
    void VsetBackgroundImage(const juce::String& imageName) { backgroundImage = imageName; }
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
    juce::String password;               // PASSWORD
    bool autoLogout = false;             // AUTO_LOGOUT
    bool timeoutLogout = false;          // TIMEOUT_LOGOUT

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlPanelContainer)
};
