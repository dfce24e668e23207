#include "model/VControlPanelContainer.h"

#include "core/resources/VNamedResource.h"
#include "core/util/VDocumentTextParser.h"
#include "core/util/VXmlAttributes.h"
#include "core/util/VXmlEnvelope.h"
#include "model/VContainerListener.h"
#include "model/VModelDiagnostic.h"
#include "model/VPropertySet.h"

namespace
{
constexpr int32_t vpanelEditorID = 220008;
constexpr int32_t vcontrolDisplayID = 215000;

enum : int32_t
{
    vrowContainerWidth = 48,
    vrowContainerHeight = 49,
    vrowPassword = 58,
    vrowAutoLogout = 116,
    vrowTimeoutLogout = 117,
    vrowBackgroundColour = 118,
    vrowBackgroundImage = 119
};

bool visEmbeddedResource(const juce::String& name)
{
    int32_t size = 0;
    return name.isNotEmpty() && vgetNamedResource(name.toRawUTF8(), size) != nullptr;
}

/** The first element of that name in the embedded document, read into the page. */
bool vloadPageFromResource(VControlPanelContainer& page, const juce::String& resourceName, const char* tag,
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
        vformModelDiagnostic(juce::String(className) + "->VloadContainerXMLFromResource: Cannot Parse XML from resource:"
                             + resourceName + " *** Error : " + reason);
        return false;
    }
    const auto* element = document->getChildByName(tag);
    return element != nullptr && page.VloadXML(element);
}
} // namespace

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
    if (element->hasAttribute("BG_IMAGE_DATA")
        && ! VdecodeImageData(element->getStringAttribute("BG_IMAGE_DATA"), backgroundImageData))
        vformModelDiagnostic("VControlPanelContainer::VloadXMLAttribute: background image data refused: " + VgetName());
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
    if (! visEmbeddedResource(backgroundImage) && backgroundImageData.getSize() > 0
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

// --- the page kinds ----------------------------------------------------------------------------------------------

namespace
{
constexpr VControlPanelContainer::ScreenSize vbaseSizes[] = {
    { "800 x 600", 800, 600 }, { "1000 x 750", 1000, 750 }, { "1200 x 900", 1200, 900 }
};

// The last three are 20 pixels higher than their names: the control device's title bar.
constexpr VControlPanelContainer::ScreenSize vcontrolDeviceSizes[] = {
    { "iPhone 4 Landscape", 480, 290 },      { "iPhone 4 Portrait", 320, 450 },
    { "iPhone 5/6/6+ Landsacpe", 568, 290 }, { "iPhone 5/6/6+ Portrait", 320, 538 },
    { "iPad Landscape", 1024, 718 },         { "iPad Portrait", 768, 974 },
    { "Touch Panel", 1360, 600 },            { "800 x 430", 800, 450 },
    { "1024 x 550", 1024, 570 },             { "1024 x 718", 1024, 738 },
};

constexpr VControlPanelContainer::ScreenSize vtouchSizes[] = { { "800 x 430", 800, 430 } };
} // namespace

VTenoroControlPanelContainer::VTenoroControlPanelContainer()
    : VControlPanelContainer(vcontrolDeviceSizes, 10, true, 480, 290)
{
}

bool VTenoroControlPanelContainer::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwritePageElement(stream, "TENORO_PANEL", full, a, b);
}

bool VTenoroControlPanelContainer::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VControlPanelContainer::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;
    const bool readOnly = ! (editingAllowed && displayEditable && ! VisNonEditable());
    set->VaddValue(vrowBackgroundColour, readOnly, VgetBackgroundColour());
    set->VaddValue(vrowBackgroundImage, readOnly, VgetBackgroundImage());
    return true;
}

bool VTenoroControlPanelContainer::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VControlPanelContainer::VsetPropertyValue(propertyID, value))
        return true;
    if (propertyID == vrowBackgroundColour)
        VsetBackgroundColour(value.toString());
    else if (propertyID == vrowBackgroundImage)
    {
        VsetBackgroundImage(value.toString());
        if (VgetBackgroundImage().isNotEmpty())
            VsetImageDataStale(true);
        else
        {
            VfreeBackgroundImageData();
            VsetImageDataStale(false);
        }
    }
    else
        return false;

    const auto colour = VgetBackgroundColour();
    const auto image = VgetBackgroundImage();
    VcallContainerListeners([&](VContainerListener& listener) { listener.VcontainerBackgroundChanged(colour, image); });
    VsetModified(true);
    return true;
}

VControlPanelWebContainer::VControlPanelWebContainer() : VControlPanelContainer(vbaseSizes, 3, true, 800, 600) {}

bool VControlPanelWebContainer::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwritePageElement(stream, "WEB_PANEL", full, a, b);
}

VControlPanelMiniContainer::VControlPanelMiniContainer() : VControlPanelContainer(vbaseSizes, 3, true, 800, 600) {}

bool VControlPanelMiniContainer::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwritePageElement(stream, "MINI_PANEL", full, a, b);
}

bool VControlPanelMiniContainer::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VControlPanelContainer::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set != nullptr)
        set->VresetEntry(vrowPassword);
    return true;
}

bool VControlPanelMiniContainer::VloadContainerXMLFromResource(const juce::String& resourceName)
{
    return vloadPageFromResource(*this, resourceName, "MINI_PANEL", "VControlPanelMiniContainer");
}

VControlPanelPCContainer::VControlPanelPCContainer() : VControlPanelContainer(vbaseSizes, 3, true, 800, 600) {}

bool VControlPanelPCContainer::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwritePageElement(stream, "PC_PANEL", full, a, b);
}

VControlPanelTouchContainer::VControlPanelTouchContainer() : VControlPanelContainer(vtouchSizes, 1, false, 800, 430)
{
}

bool VControlPanelTouchContainer::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwritePageElement(stream, "TOUCH_PANEL", full, a, b);
}

VExpandableControlPanelContainer::VExpandableControlPanelContainer()
    : VControlPanelContainer(vbaseSizes, 3, true, 800, 600)
{
}

bool VExpandableControlPanelContainer::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwritePageElement(stream, "EXPANABLE_PANEL", full, a, b);
}

bool VExpandableControlPanelContainer::VloadContainerXMLFromResource(const juce::String& resourceName)
{
    return vloadPageFromResource(*this, resourceName, "EXPANABLE_PANEL", "VExpandableControlPanelContainer");
}
