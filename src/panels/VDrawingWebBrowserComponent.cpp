#include "panels/VDrawingWebBrowserComponent.h"

#include "core/log/VDebugLog.h"
#include "core/util/VXmlAttributes.h"
#include "model/VPropertySet.h"

VDrawingWebBrowserComponent::VDrawingWebBrowserComponent() = default;

VDrawingWebBrowserComponent::~VDrawingWebBrowserComponent() = default;

void VDrawingWebBrowserComponent::VobjectInitialize()
{
    homeURL.clear();
    menuBar = reloadButton = backButton = forwardButton = false;
    VinitializeWithSize(300, 200);
}

void VDrawingWebBrowserComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VDrawingComponent::VobjectClone(target, deep);
    if (auto* other = dynamic_cast<VDrawingWebBrowserComponent*>(target))
    {
        other->homeURL = homeURL;
        other->menuBar = menuBar;
        other->reloadButton = reloadButton;
        other->backButton = backButton;
        other->forwardButton = forwardButton;
    }
}

bool VDrawingWebBrowserComponent::VisAcceptedURL(const juce::String& url)
{
    if (url.isEmpty())
        return true;
    const bool webScheme = url.startsWithIgnoreCase("http://") || url.startsWithIgnoreCase("https://");
    const auto host = url.fromFirstOccurrenceOf("://", false, false);
    if (! webScheme || host.isEmpty() || host.startsWithChar('/'))
        return false;
    for (auto pointer = url.getCharPointer(); ! pointer.isEmpty();)
    {
        const auto character = pointer.getAndAdvance();
        if (character <= ' ' || character == 0x7F)
            return false;
    }
    return true;
}

bool VDrawingWebBrowserComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (! VDrawingComponent::VloadXMLAttribute(element))
        return false;
    homeURL = vreadTextAttribute(*element, "WEB_URL");
    if (! VisAcceptedURL(homeURL))
    {
        VDEBUG_LOG(warning, "VDrawingWebBrowserComponent::VloadXMLAttribute: home address refused, not http or https: "
                                + homeURL);
        homeURL.clear();
    }
    menuBar = vreadFlagAttribute(*element, "WEB_MENU");
    reloadButton = vreadFlagAttribute(*element, "WEB_RELOAD");
    backButton = vreadFlagAttribute(*element, "WEB_BACK");
    forwardButton = vreadFlagAttribute(*element, "WEB_FORWARD");
    return true;
}

bool VDrawingWebBrowserComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    const auto flag = [&stream](const char* name, bool value) {
        return ! value || vwriteFlagAttribute(stream, name, true);
    };
    return VDrawingComponent::VwriteXMLAttribute(stream, a, b)
           && (homeURL.isEmpty() || vwriteAttribute(stream, "WEB_URL", homeURL)) && flag("WEB_MENU", menuBar)
           && flag("WEB_RELOAD", reloadButton) && flag("WEB_BACK", backButton) && flag("WEB_FORWARD", forwardButton);
}

bool VDrawingWebBrowserComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed,
                                                   bool displayEditable) const
{
    if (! VDrawingComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;
    const bool readOnly = VisRowReadOnly(editingAllowed, displayEditable);
    set->VaddValue(vpropertyHomeURL, readOnly, homeURL);
    set->VaddValue(vpropertyShowMenuBar, readOnly, menuBar);
    // The buttons belong to the menu bar: without it they are shown off and cannot be changed.
    set->VaddValue(vpropertyReloadButton, readOnly || ! menuBar, menuBar && reloadButton);
    set->VaddValue(vpropertyBackButton, readOnly || ! menuBar, menuBar && backButton);
    set->VaddValue(vpropertyForwardButton, readOnly || ! menuBar, menuBar && forwardButton);
    return true;
}

bool VDrawingWebBrowserComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VDrawingComponent::VsetPropertyValue(propertyID, value))
        return true;
    const auto changeFlag = [&](bool& flag) {
        const bool wanted = static_cast<bool>(value);
        if (wanted == flag)
            return false;
        flag = wanted;
        return VapplyRow();
    };
    switch (propertyID)
    {
        case vpropertyHomeURL:
        {
            const auto url = value.toString();
            if (! VisAcceptedURL(url))
                return false;
            homeURL = url;
            return VapplyRow();
        }
        case vpropertyShowMenuBar:
            if (! changeFlag(menuBar))
                return false;
            if (! menuBar)
                reloadButton = backButton = forwardButton = false;
            return true;
        case vpropertyBackButton: return changeFlag(backButton);
        case vpropertyForwardButton: return changeFlag(forwardButton);
        case vpropertyReloadButton: return changeFlag(reloadButton);
        default: return false;
    }
}
