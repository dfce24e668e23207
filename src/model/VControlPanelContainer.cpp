#include "model/VControlPanelContainer.h"

#include "core/definitions/VDeviceDefinitionFields.h"
#include "core/definitions/VObjectDefinition.h"
#include "core/log/VDebugLog.h"
#include "core/resources/VNamedResource.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VDocumentTextParser.h"
#include "core/util/VXmlAttributes.h"
#include "core/util/VXmlEnvelope.h"
#include "model/VContainerListener.h"
#include "model/VDSPDownloadImages.h"
#include "model/VPanelPicture.h"
#include "model/VPropertySet.h"

namespace
{
constexpr int32_t vpanelEditorID = 220008;
constexpr int32_t vcontrolDisplayID = 215000;

bool visEmbeddedResource(const juce::String& name)
{
    int32_t size = 0;
    return name.isNotEmpty() && vgetNamedResource(name.toRawUTF8(), size) != nullptr;
}

} // namespace

bool VControlPanelContainer::VloadPageFromResource(const juce::String& resourceName, const char* tag,
                                                   const char* className)
{
    int32_t size = 0;
    const char* bytes = vgetNamedResource(resourceName.toRawUTF8(), size);
    juce::String reason = "resource not found";
    std::unique_ptr<juce::XmlElement> document;
    if (bytes != nullptr)
        document = vparseDocumentText(juce::String::fromUTF8(bytes, size), &reason);
    if (document == nullptr)
    {
        VDEBUG_LOG(error, juce::String(className) + "->VloadContainerXMLFromResource: Cannot Parse XML from resource:"
                             + resourceName + " *** Error : " + reason);
        return false;
    }
    const auto* element = document->getChildByName(tag);
    return element != nullptr && VloadXML(element);
}

VControlPanelContainer::VControlPanelContainer(const ScreenSize* sizes, int32_t sizeCount, bool customSize,
                                               int32_t width, int32_t height)
    : screenSizes(sizes), screenSizeCount(sizeCount), customSizeAllowed(customSize)
{
    VsetChildElementNames({ "COMPONENT" });
    VsetContainerType(3);
    VstoreContainerSize(width, height);
}

VControlPanelContainer::~VControlPanelContainer() = default;

void VControlPanelContainer::VobjectInitialize()
{
    backgroundColour = "transparentBlack";
    backgroundImage.clear();
    systemFlag = true;
    imageDataStale = false;
    VsetName("Name");
    VUndoableContainer::VobjectInitialize();
}

void VControlPanelContainer::VobjectClone(VBaseObject* target, bool deep) const
{
    VUndoableContainer::VobjectClone(target, deep);
    if (auto* page = dynamic_cast<VControlPanelContainer*>(target))
    {
        page->password = password;
        page->autoLogout = autoLogout;
        page->timeoutLogout = timeoutLogout;
        page->backgroundColour = backgroundColour;
        page->backgroundImageData = backgroundImageData;
        page->backgroundImage = backgroundImage;
        page->systemFlag = systemFlag;
        page->imageDataStale = imageDataStale;
    }
}

bool VControlPanelContainer::VdecodeImageData(const juce::String& text, juce::MemoryBlock& block, int32_t maxBytes)
{
    const int dot = text.indexOfChar('.');
    if (dot <= 0 || dot > 8)
        return false;
    const auto countText = text.substring(0, dot);
    if (! countText.containsOnly("0123456789"))
        return false;
    const auto count = countText.getLargeIntValue();
    // Every character after the full stop carries 6 bits: a count beyond them would be filled with nothing.
    const auto capacity = (static_cast<int64_t>(text.length() - dot - 1) * 6) / 8;
    if (count > maxBytes || count > capacity)
        return false;
    juce::MemoryBlock decoded;
    if (! decoded.fromBase64Encoding(text))
        return false;
    block = std::move(decoded);
    return true;
}

bool VControlPanelContainer::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VUndoableContainer::VloadXMLAttribute(element))
        return false;
    password = vreadTextAttribute(*element, "PASSWORD");
    autoLogout = vreadFlagAttribute(*element, "AUTO_LOGOUT");
    timeoutLogout = vreadFlagAttribute(*element, "TIMEOUT_LOGOUT");
    backgroundColour = element->hasAttribute("BG_COLOR") ? vreadTextAttribute(*element, "BG_COLOR")
                                                        : juce::String("transparentBlack");
    backgroundImage = vreadTextAttribute(*element, "BG_IMAGE");
    backgroundMiss.Vforget();
    if (element->hasAttribute("BG_IMAGE_DATA"))
    {
        // Only a picture is kept: the bytes go to the views' decoders as they stand.
        juce::MemoryBlock decoded;
        if (VdecodeImageData(element->getStringAttribute("BG_IMAGE_DATA"), decoded) && visPictureData(decoded))
            backgroundImageData = std::move(decoded);
        else
            VDEBUG_LOG(error, "VControlPanelContainer::VloadXMLAttribute: background image data refused: " + VgetName());
    }
    systemFlag = vreadFlagAttribute(*element, "SYS");
    return true;
}

bool VControlPanelContainer::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VUndoableContainer::VwriteXMLAttribute(stream, a, b))
        return false;
    if (password.isNotEmpty() && ! vwriteAttribute(stream, "PASSWORD", password))
        return false;
    if (autoLogout && ! vwriteToStream(stream, " AUTO_LOGOUT=\"TRUE\""))
        return false;
    if (timeoutLogout && ! vwriteToStream(stream, " TIMEOUT_LOGOUT=\"TRUE\""))
        return false;
    // The colour is a name from the console's colour list and is written as it stands.
    if (backgroundColour.isNotEmpty() && ! vwriteToStream(stream, " BG_COLOR=\"" + backgroundColour + "\""))
        return false;
    if (backgroundImage.isNotEmpty() && ! vwriteAttribute(stream, "BG_IMAGE", backgroundImage))
        return false;
    // Stale bytes belong to the previous background, never to the name written.
    if (! visEmbeddedResource(backgroundImage) && backgroundImageData.getSize() > 0 && ! imageDataStale
        && ! vwriteToStream(stream, " BG_IMAGE_DATA=\"" + backgroundImageData.toBase64Encoding() + "\""))
        return false;
    if (systemFlag && ! vwriteToStream(stream, " SYS=\"TRUE\""))
        return false;
    return true;
}

bool VControlPanelContainer::VwritePageElement(juce::OutputStream& stream, const char* tag, bool full, int32_t a,
                                               int32_t b) const
{
    return vwriteToStream(stream, juce::String("\n<") + tag) && VUndoableContainer::VwriteXML(stream, full, a, b)
           && vwriteToStream(stream, juce::String("\n</") + tag + ">");
}

bool VControlPanelContainer::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VNamedComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;
    for (const int32_t row : { vpropertyCompID, vpropertyName, vpropertyX, vpropertyY, vpropertyWidth, vpropertyHeight,
                               vpropertyCompColour, vpropertyBorderColour, vpropertyTextColour, vpropertyFontSize })
        set->VresetEntry(row);
    const bool readOnly = ! (editingAllowed && displayEditable && ! VisNonEditable());
    set->VaddValue(vrowPassword, readOnly, password);
    if (password.isNotEmpty())
    {
        set->VaddValue(vrowAutoLogout, readOnly, autoLogout);
        set->VaddValue(vrowTimeoutLogout, readOnly, timeoutLogout);
    }
    return true;
}

bool VControlPanelContainer::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VNamedComponent::VsetPropertyValue(propertyID, value))
        return true;
    switch (propertyID)
    {
        case vrowContainerWidth:
            VstoreContainerSize(static_cast<int32_t>(value), VgetContainerHeight());
            break;
        case vrowContainerHeight:
            VstoreContainerSize(VgetContainerWidth(), static_cast<int32_t>(value));
            break;
        case vrowPassword:
            password = value.toString();
            break;
        case vrowAutoLogout:
            autoLogout = static_cast<bool>(value);
            break;
        case vrowTimeoutLogout:
            timeoutLogout = static_cast<bool>(value);
            break;
        default:
            return false;
    }
    VsetModified(true);
    return true;
}

bool VControlPanelContainer::VcreateObjectEditor(VBaseObject* editorOwner, int32_t& multiPage,
                                                 juce::Array<VBaseObject*>& editors)
{
    multiPage = 0;
    auto* editor = VBaseObject::VcreateObject(vpanelEditorID, editorOwner, static_cast<VBaseObject*>(this));
    if (editor == nullptr)
        return false;
    editors.add(editor);
    return true;
}

VBaseObject* VControlPanelContainer::VcreateObjectEditorForChild(VBaseObject* editorOwner, VBaseObject* child)
{
    if (child == nullptr || VgetChildByCompID(child->VgetCompID()) != child)
        return nullptr;
    return VBaseObject::VcreateObject(vpanelEditorID, editorOwner, static_cast<VBaseObject*>(this));
}

VBaseObject* VControlPanelContainer::VcreateControlDisplay(VBaseObject* displayOwner)
{
    return VBaseObject::VcreateObject(vcontrolDisplayID, displayOwner, static_cast<VBaseObject*>(this));
}

// --- the images of a panel download -----------------------------------------------------------------------------

bool VControlPanelContainer::VcollectPanelImages(VCastorinPanelImageConfig& images, int32_t& code,
                                                 juce::String& message)
{
    if (backgroundImage.isNotEmpty() && backgroundImageData.getSize() > 0 && ! imageDataStale)
    {
        backgroundImage = images.VaddImage(&backgroundImageData);
        systemFlag = true;
    }
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
        if (auto* item = dynamic_cast<VComponent*>(child))
            if (! item->VcollectPanelImages(images, code, message))
                return false;
    return true;
}

bool VControlPanelContainer::VloadBackgroundImageData(juce::String& error)
{
    if (! backgroundMiss.VloadPictureData(backgroundImage, backgroundImageData, error))
        return false;
    imageDataStale = false;
    return true;
}

bool VControlPanelContainer::VloadBackgroundImageFile(const juce::String& path, juce::String& error)
{
    return vloadPictureFile(path, backgroundImageData, error);
}

bool VControlPanelContainer::VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs,
                                                            const VDeviceIDMap& dspDeviceIDs,
                                                            const VDeviceAttributeListMap& attributeLists,
                                                            int32_t& code, juce::String& message)
{
    juce::ignoreUnused(code, message);
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
        if (auto* item = dynamic_cast<VComponent*>(child))
            item->VupdateParameterTargets(deviceIDs, dspDeviceIDs, attributeLists);
    return true;
}

void VControlPanelContainer::VrefreshExternalControls()
{
    int32_t index = 0;
    while (auto* child = VgetNextChild(index))
        if (auto* item = dynamic_cast<VComponent*>(child))
            item->VrequestPeriodicRead();
}

bool VControlPanelContainer::VisOnUnboundCopy(const VBaseObject& item)
{
    for (const auto* owner = item.VgetOwner(); owner != nullptr; owner = owner->VgetOwner())
        if (const auto* page = dynamic_cast<const VControlPanelContainer*>(owner))
            return page->unboundCopy;
    return false;
}

bool VControlPanelContainer::VisControlElementSupported() const
{
    const auto* device = dynamic_cast<const VComponent*>(VgetOwner());
    if (device == nullptr)
        return false;
    const auto* fields = dynamic_cast<const VDeviceDefinitionFields*>(device->VgetObjectDefinition());
    return fields != nullptr && fields->VisTenoroControl();
}
