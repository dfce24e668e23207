#pragma once

#include "panels/VDrawingComponent.h"

/** The embedded web browser of a panel page (definition 112105): the home address WEB_URL its view opens, and
    whether the view shows a menu bar (WEB_MENU) with reload, back and forward buttons (WEB_RELOAD, WEB_BACK,
    WEB_FORWARD). Only http and https addresses are taken, from a file as from the property sheet. Default size
    300 x 200.

    Created by the factory, owned by its page; message thread only. */
class VDrawingWebBrowserComponent : public VDrawingComponent
{
public:
    VDrawingWebBrowserComponent();
    ~VDrawingWebBrowserComponent() override;

    /** No address, every flag clear; the base initialisation; 300 x 200. */
    void VobjectInitialize() override;

    /** The base copy; the address and the four flags only into another web browser. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The base attributes, then WEB_URL (an address that is not http or https is not taken: logged, left
        empty), WEB_MENU, WEB_RELOAD, WEB_BACK and WEB_FORWARD (true only for "TRUE"; a button without the menu
        bar is kept as read). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The base attributes, then WEB_URL (escaped, when not empty) and the four flags, each only when set. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The inherited rows, then 111 (address), 112 (menu bar), 115 (reload), 113 (back) and 114 (forward); the
        three buttons read-only and false while the menu bar is off. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** The inherited rows; 111 stores an accepted address (also an unchanged one) and refuses any other with
        false; 112 to 115 refuse an unchanged value with false, and switching the menu bar off clears the three
        buttons. Each applied row marks the browser modified. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** Whether the text may be a home address: empty, or an http or https address without blanks or control
        characters. */
    static bool VisAcceptedURL(const juce::String& url);

    const juce::String& VgetHomeURL() const noexcept { return homeURL; }
    bool VhasMenuBar() const noexcept { return menuBar; }
    bool VhasReloadButton() const noexcept { return reloadButton; }
    bool VhasBackButton() const noexcept { return backButton; }
    bool VhasForwardButton() const noexcept { return forwardButton; }

private:
    juce::String homeURL;       // WEB_URL
    bool menuBar = false;       // WEB_MENU
    bool reloadButton = false;  // WEB_RELOAD
    bool backButton = false;    // WEB_BACK
    bool forwardButton = false; // WEB_FORWARD

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDrawingWebBrowserComponent)
};
