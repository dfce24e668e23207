#include "VPanelControlTestSupport.h"

#include "model/VPropertySet.h"
#include "panels/VDrawingWebBrowserComponent.h"

#include <gtest/gtest.h>

// The web browser drawing: its home address (http and https only) and the menu bar with its three buttons.

namespace
{
class VDrawingWebBrowserComponentTest : public VPanelControlTest
{
protected:
    static std::unique_ptr<VDrawingWebBrowserComponent> vbrowser(const juce::String& attributes = {})
    {
        return vreadControl<VDrawingWebBrowserComponent>("<COMPONENT DEF_ID=\"112105\"" + attributes + "/>", 112105);
    }

    static juce::String vwrite(const VBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(object.VwriteXML(stream, true, 0, 0));
        return stream.toString();
    }
};
} // namespace

TEST_F(VDrawingWebBrowserComponentTest, OnlyWebAddressesAreTakenFromAFileOrTheSheet)
{
    const struct
    {
        const char* url;
        bool accepted;
    } cases[] = {
        { "http://panel.local/", true },   { "HTTPS://example.org/a?b=1&c=2", true }, { "", true },
        { "file:///etc/passwd", false },   { "javascript:alert(1)", false },        { "ftp://host/x", false },
        { "http://", false },              { "http:///path", false },               { "example.org", false },
        { "http://a b/", false },          { "http://a/\tb", false },               { " http://a/", false },
    };
    for (const auto& example : cases)
    {
        EXPECT_EQ(VDrawingWebBrowserComponent::VisAcceptedURL(example.url), example.accepted) << example.url;
        auto fromFile = vbrowser(" WEB_URL=\"" + juce::String(example.url).replace("&", "&amp;") + "\"");
        EXPECT_EQ(fromFile->VgetHomeURL(), example.accepted ? example.url : "") << example.url;

        auto edited = vbrowser(" WEB_URL=\"http://before/\"");
        EXPECT_EQ(edited->VsetPropertyValue(vpropertyHomeURL, example.url), example.accepted)
            << example.url;
        EXPECT_EQ(edited->VgetHomeURL(), example.accepted ? example.url : "http://before/") << example.url;
        EXPECT_EQ(edited->VisModified(), example.accepted) << example.url;
    }

    // The same address again still counts as an edit.
    auto browser = vbrowser(" WEB_URL=\"http://a/\"");
    EXPECT_TRUE(browser->VsetPropertyValue(vpropertyHomeURL, "http://a/"));
    EXPECT_TRUE(browser->VisModified());
}

TEST_F(VDrawingWebBrowserComponentTest, TheButtonsBelongToTheMenuBar)
{
    auto browser = vbrowser(" WEB_MENU=\"TRUE\" WEB_BACK=\"TRUE\" WEB_FORWARD=\"TRUE\"");
    VPropertySet on;
    ASSERT_TRUE(browser->VfillPropertySet(&on, true, true));
    EXPECT_TRUE(static_cast<bool>(on.VgetEntry(vpropertyBackButton).value));
    EXPECT_FALSE(on.VgetEntry(vpropertyBackButton).readOnly);

    // Its own value is refused and changes nothing.
    EXPECT_FALSE(browser->VsetPropertyValue(vpropertyBackButton, true));
    EXPECT_FALSE(browser->VisModified());

    EXPECT_TRUE(browser->VsetPropertyValue(vpropertyShowMenuBar, false));
    EXPECT_FALSE(browser->VhasBackButton());
    EXPECT_FALSE(browser->VhasForwardButton());
    EXPECT_TRUE(browser->VisModified());
    EXPECT_TRUE(browser->VsetPropertyValue(vpropertyShowMenuBar, true));
    EXPECT_FALSE(browser->VhasBackButton() || browser->VhasForwardButton() || browser->VhasReloadButton());
    EXPECT_FALSE(browser->VsetPropertyValue(vpropertyShowMenuBar, true));

    // A file may hold a button without the menu bar: kept as read and written back, offered read-only and off.
    auto readBack = vbrowser(" WEB_BACK=\"TRUE\"");
    EXPECT_TRUE(readBack->VhasBackButton());
    EXPECT_FALSE(readBack->VhasMenuBar());
    EXPECT_TRUE(vwrite(*readBack).contains(" WEB_BACK=\"TRUE\">"))
        << vwrite(*readBack);
    EXPECT_FALSE(vwrite(*readBack).contains("WEB_MENU"));
    VPropertySet off;
    ASSERT_TRUE(readBack->VfillPropertySet(&off, true, true));
    for (const int32_t row : { vpropertyReloadButton, vpropertyBackButton,
                               vpropertyForwardButton })
    {
        EXPECT_TRUE(off.VgetEntry(row).readOnly) << row;
        EXPECT_FALSE(static_cast<bool>(off.VgetEntry(row).value)) << row;
    }
    EXPECT_FALSE(off.VgetEntry(vpropertyShowMenuBar).readOnly);

    // A copy keeps the address and every flag.
    auto full = vbrowser(" WEB_URL=\"https://x/\" WEB_MENU=\"TRUE\" WEB_RELOAD=\"TRUE\" WEB_FORWARD=\"TRUE\"");
    auto copy = vcreateObjectAs<VDrawingWebBrowserComponent>(112105, nullptr);
    full->VobjectClone(copy.get(), true);
    EXPECT_EQ(vwrite(*copy), vwrite(*full));
}
