#include "VControlFixtureLibrary.h"
#include "VPanelControlTestSupport.h"

#include "core/resources/VNamedResource.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "model/VDSPDownloadImages.h"
#include "model/VPropertySet.h"
#include "net/VNetRegistration.h"
#include "panels/VControlButtonComponent.h"
#include "support/VTestConfigHome.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

#include <memory>

// The buttons of panel pages: their types (older files by their definition name), labels, pictures and how the
// property sheet edits them, the pictures loaded from the data folder only, and their registration for a panel
// download.

namespace
{
constexpr int32_t vactionButtonID = 112017;

class VControlButtonComponentTest : public VPanelControlTest
{
protected:
    void SetUp() override
    {
        VPanelControlTest::SetUp();
        ASSERT_TRUE(configHome.isValid());
        VSystemSettings::getInstance().VinitSettings();
        dataFolder = juce::File(VSystemSettings::getInstance().VgetDataFolder());
        ASSERT_TRUE(dataFolder.createDirectory().wasOk());
    }

    static std::unique_ptr<VControlButtonComponent> vbutton(const juce::String& attributes)
    {
        return vreadControl<VControlButtonComponent>("<COMPONENT DEF_ID=\"112017\" COMP_ID=\"1\"" + attributes + "/>",
                                                     vactionButtonID);
    }

    static juce::String vwrite(const VBaseObject& object, int32_t a = 0, int32_t b = 0)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(object.VwriteXML(stream, true, a, b));
        return stream.toString();
    }

    /** The bytes of a small PNG picture, padded with zeros to the size given (0: as it is). */
    static juce::MemoryBlock vpicture(size_t size = 0)
    {
        juce::Image image(juce::Image::ARGB, 4, 4, true);
        juce::MemoryOutputStream stream;
        juce::PNGImageFormat().writeImageToStream(image, stream);
        auto block = stream.getMemoryBlock();
        if (size > block.getSize())
            block.setSize(size, true);
        return block;
    }

    juce::File vputFile(const juce::String& name, const juce::MemoryBlock& bytes) const
    {
        const auto file = dataFolder.getChildFile(name);
        EXPECT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
        return file;
    }

    VTestConfigHome configHome;
    juce::File dataFolder;
};
} // namespace

TEST_F(VControlButtonComponentTest, EveryButtonDefinitionMakesAPushButtonThatWritesEachPress)
{
    for (const int32_t id : { 112005, 112017, 112018, 112019, 112020, 115000, 116000 })
    {
        auto button = vcreateObjectAs<VControlButtonComponent>(id, nullptr);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_EQ(button->VgetButtonType(), VControlButtonComponent::vpushButton);
        EXPECT_TRUE(button->VisAlwaysSend());
        EXPECT_FALSE(button->VisEnabledFlag());
        EXPECT_TRUE(button->VgetOffPicture().systemFlag);
        EXPECT_TRUE(button->VgetOnPicture().systemFlag);
        EXPECT_EQ(button->VgetWidth(), 60);
    }
}

TEST_F(VControlButtonComponentTest, OlderFilesGiveTheTypeByDefinitionNameAndTheLabelsByName)
{
    const struct
    {
        const char* attributes;
        int32_t type;
        const char* offLabel;
        const char* onLabel;
    } cases[] = {
        { " DEF_NAME=\"ToggleColorButton\"", 5, "", "" },
        { " DEF_NAME=\"ActionButton\"", 1, "", "" },
        { " DEF_NAME=\"ActionColourButton\"", 2, "", "" },
        { " DEF_NAME=\"ToggleRoundButton\" BUTTON_TYPE=\"0\"", 6, "", "" },
        { " DEF_NAME=\"Switch\"", 0, "", "" }, // no type: the view writes nothing
        { " BUTTON_TYPE=\"8\" DEF_NAME=\"ActionButton\"", 8, "", "" },
        { " NAME=\"Mute &amp; hold\"", 0, "Mute & hold", "Mute & hold" },
        { " NAME=\"Mute\" BUTTON_ON_TEXT=\"On\"", 0, "", "On" },
    };
    for (const auto& row : cases)
    {
        const auto button = vbutton(row.attributes);
        ASSERT_NE(button, nullptr) << row.attributes;
        EXPECT_EQ(button->VgetButtonType(), row.type) << row.attributes;
        // A button read from a file writes each press, as a new one does; only the property sheet's type change
        // turns that off for the toggle types.
        EXPECT_TRUE(button->VisAlwaysSend()) << row.attributes;
        EXPECT_EQ(button->VgetOffText(), row.offLabel) << row.attributes;
        EXPECT_EQ(button->VgetOnText(), row.onLabel) << row.attributes;
    }
}

TEST_F(VControlButtonComponentTest, AnImageToggleButtonWritesEverythingInOrderAndReadsBackTheSame)
{
    auto button = vbutton(" BUTTON_TYPE=\"8\" BUTTON_TEXT=\"Off &lt;1&gt;\" BUTTON_ON_TEXT=\"On\" REVERSE=\"TRUE\""
                          " DEF_NAME=\"Toggle&quot;Button\" BUTTON_IMG_NAME=\"off.png\" BUTTON_ON_IMG_NAME=\"on.png\""
                          " IMG_SYS=\"TRUE\"");
    ASSERT_NE(button, nullptr);
    vputFile("off.png", vpicture());
    vputFile("on.png", vpicture(100));
    juce::String error;
    ASSERT_TRUE(button->VloadOffImage(error)) << error;
    ASSERT_TRUE(button->VloadOnImage(error)) << error;
    const auto off = button->VgetOffImageData().toBase64Encoding();
    const auto on = button->VgetOnImageData().toBase64Encoding();

    const auto written = vwrite(*button);
    const auto tail = written.fromFirstOccurrenceOf(" BUTTON_TEXT=", true, false).upToFirstOccurrenceOf(">", false, false);
    EXPECT_EQ(tail, " BUTTON_TEXT=\"Off &lt;1&gt;\" BUTTON_ON_TEXT=\"On\" BUTTON_IMG_NAME=\"off.png\" BUTTON_ON_IMG_NAME=\"on.png\""
                    " BUTTON_IMG_DATA=\"" + off + "\" BUTTON_ON_IMG_DATA=\"" + on
                        + "\" IMG_SYS=\"TRUE\" BUTTON_TYPE=\"8\" REVERSE=\"TRUE\"");
    // The panel devices' form adds the label as NAME and the definition name, escaped.
    EXPECT_TRUE(vwrite(*button, 1, 1).contains(" BUTTON_TYPE=\"8\" NAME=\"On\" REVERSE=\"TRUE\" DEF_NAME=\"Toggle&quot;Button\">"));

    const auto reread = vreadControl<VControlButtonComponent>(written, vactionButtonID);
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(vwrite(*reread), written);
    EXPECT_FALSE(reread->VgetOnPicture().systemFlag); // ON_IMG_SYS was not in the file

    auto copy = vcreateObjectAs<VControlButtonComponent>(vactionButtonID, nullptr);
    button->VobjectClone(copy.get(), true);
    EXPECT_EQ(vwrite(*copy), written);
    EXPECT_TRUE(copy->VgetDefinitionName().isEmpty());
}

TEST_F(VControlButtonComponentTest, PicturesAreWrittenOnlyForImageTypesAndNotForEmbeddedResources)
{
    int32_t size = 0;
    ASSERT_NE(vgetNamedResource("BlankImage_png", size), nullptr);
    auto button = vbutton(" BUTTON_TYPE=\"7\" BUTTON_IMG_NAME=\"BlankImage.png\"");
    ASSERT_NE(button, nullptr);
    juce::String error;
    ASSERT_TRUE(button->VloadOffImage(error)) << error; // no such file: the embedded resource of its sanitised name
    EXPECT_EQ(button->VgetOffImageData().getSize(), static_cast<size_t>(size));
    EXPECT_TRUE(vwrite(*button).contains("BUTTON_IMG_DATA"));

    auto resource = vbutton(" BUTTON_TYPE=\"7\" BUTTON_IMG_NAME=\"BlankImage_png\"");
    ASSERT_TRUE(resource->VloadOffImage(error)) << error;
    EXPECT_FALSE(vwrite(*resource).contains("BUTTON_IMG_DATA")) << vwrite(*resource);

    // Bytes a file carries are kept only when they are a picture.
    const auto png = vpicture().toBase64Encoding();
    const auto kept = vbutton(" BUTTON_TYPE=\"7\" BUTTON_IMG_DATA=\"" + png + "\"");
    EXPECT_EQ(kept->VgetOffImageData().toBase64Encoding(), png);
    const auto refused = vbutton(" BUTTON_TYPE=\"7\" BUTTON_IMG_DATA=\"" + juce::MemoryBlock("no picture", 10).toBase64Encoding() + "\"");
    EXPECT_EQ(refused->VgetOffImageData().getSize(), 0u);

    // A text button keeps the picture it was given but writes none of it.
    auto text = vbutton(" BUTTON_TYPE=\"4\" BUTTON_IMG_NAME=\"off.png\" BUTTON_ON_IMG_NAME=\"on.png\" IMG_SYS=\"TRUE\"");
    EXPECT_EQ(text->VgetOffPicture().imageName, "off.png");
    for (const char* name : { "BUTTON_IMG_NAME", "BUTTON_ON_IMG_NAME", "IMG_SYS" })
        EXPECT_FALSE(vwrite(*text).contains(name)) << name;
}

TEST_F(VControlButtonComponentTest, APictureIsReadOnlyFromTheDataFolderAndOnlyWhenItIsOne)
{
    vputFile("exact.png", vpicture(2097152));
    vputFile("over.png", vpicture(2097153));
    vputFile("note.png", juce::MemoryBlock("just some text", 14));
    ASSERT_TRUE(dataFolder.getChildFile("sub").createDirectory().wasOk());
    vputFile("sub/deep.png", vpicture());
    const auto outside = dataFolder.getParentDirectory().getChildFile("x.png");
    ASSERT_TRUE(outside.replaceWithData(vpicture().getData(), vpicture().getSize()));

    const struct
    {
        juce::String name;
        bool loaded;
        int32_t message; // the error text's message, when refused: the last source tried, the embedded resources
    } cases[] = {
        { "exact.png", true, 0 },
        { "sub/deep.png", true, 0 },
        { "C:\\Projects\\Lobby\\exact.png", true, 0 }, // an older project's Windows name: its file-name part here
        { "/elsewhere/exact.png", true, 0 },
        { "over.png", false, 80 },
        { "note.png", false, 80 },                    // a text named .png is no picture
        { "../x.png", false, 80 },                    // never outside the data folder
        { "", false, 83 },
    };
    for (const auto& row : cases)
    {
        auto button = vbutton(" BUTTON_TYPE=\"7\"");
        ASSERT_TRUE(button->VsetPropertyValue(VControlButtonComponent::vrowOffImageName, row.name));
        EXPECT_TRUE(button->VgetOffPicture().reloadFlag);
        juce::String error;
        EXPECT_EQ(button->VloadOffImage(error), row.loaded) << row.name << ": " << error;
        EXPECT_EQ(button->VgetOffPicture().reloadFlag, ! row.loaded) << row.name;
        if (row.loaded)
            EXPECT_TRUE(button->VhasOffImageData()) << row.name;
        else
        {
            EXPECT_EQ(button->VgetOffImageData().getSize(), 0u) << row.name;
            EXPECT_TRUE(error.startsWith(vgetMessage(row.message))) << row.name << ": " << error;
        }
    }
    // A picture the user chose outside the data folder is read when chosen; a stored name never reaches it.
    {
        auto chosen = vbutton(" BUTTON_TYPE=\"7\"");
        ASSERT_TRUE(chosen->VsetPropertyValue(VControlButtonComponent::vrowOffImageName, outside.getFullPathName()));
        EXPECT_FALSE(chosen->VgetOffPicture().reloadFlag);
        EXPECT_TRUE(chosen->VhasOffImageData());
        auto stored = vbutton(" BUTTON_TYPE=\"7\" BUTTON_IMG_NAME=\"" + outside.getFullPathName() + "\"");
        juce::String error;
        EXPECT_FALSE(stored->VloadOffImage(error));
        EXPECT_FALSE(stored->VhasOffImageData());
        EXPECT_TRUE(error.startsWith(vgetMessage(80))) << error;
    }
    // A refusal keeps the bytes loaded before.
    auto button = vbutton(" BUTTON_TYPE=\"8\" BUTTON_ON_IMG_NAME=\"exact.png\"");
    juce::String error;
    ASSERT_TRUE(button->VloadOnImage(error));
    button->VsetPropertyValue(VControlButtonComponent::vrowOnImageName, "over.png");
    EXPECT_FALSE(button->VloadOnImage(error));
    EXPECT_EQ(button->VgetOnImageData().getSize(), 2097152u);
    EXPECT_FALSE(button->VhasOnImageData()); // named anew, not loaded
}

TEST_F(VControlButtonComponentTest, ADownloadRegistersBothPicturesAndReportsOnesNamedButNotLoaded)
{
    VCastorinPanelImageConfig images;
    int32_t status = 0;
    juce::String message = "before\n";

    // A text button registers its two empty pictures.
    auto text = vbutton(" BUTTON_TYPE=\"1\"");
    ASSERT_TRUE(text->VcollectPanelImages(images, status, message));
    EXPECT_EQ(text->VgetOffPicture().imageName, "PanelImage_1");
    EXPECT_EQ(text->VgetOnPicture().imageName, "PanelImage_2");
    EXPECT_EQ(status, 0);

    vputFile("off.png", vpicture());
    auto image = vbutton(" BUTTON_TYPE=\"8\" BUTTON_IMG_NAME=\"off.png\" BUTTON_ON_IMG_NAME=\"missing.png\"");
    juce::String error;
    ASSERT_TRUE(image->VloadOffImage(error));
    ASSERT_TRUE(image->VcollectPanelImages(images, status, message));
    EXPECT_EQ(image->VgetOffPicture().imageName, "PanelImage_3");
    EXPECT_TRUE(image->VgetOffPicture().systemFlag);
    EXPECT_EQ(image->VgetOnPicture().imageName, "missing.png");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(message, "before\n" + vgetMessage(84) + "missing.png\n");

    status = 2; // a status already above 1 stays
    ASSERT_TRUE(image->VcollectPanelImages(images, status, message));
    EXPECT_EQ(status, 2);
}

TEST_F(VControlButtonComponentTest, ThePropertyRowsFollowTheType)
{
    const struct
    {
        int32_t type;
        std::vector<int32_t> shown;
        std::vector<int32_t> hidden;
    } cases[] = {
        { 1, { 74, 66, 31, 27 }, { 65, 67, 68, 7 } },
        { 2, { 74, 66, 31, 27, 7 }, { 65, 67, 68 } },
        { 7, { 74, 68, 31, 27, 7 }, { 65, 66, 67 } },
        { 4, { 74, 65, 66, 31 }, { 27, 67, 68, 7 } },
        { 6, { 74, 65, 66, 31, 7 }, { 27, 67, 68 } },
        { 8, { 74, 67, 68, 31, 7 }, { 27, 65, 66 } },
    };
    for (const auto& row : cases)
    {
        auto button = vbutton(" BUTTON_TYPE=\"" + juce::String(row.type) + "\"");
        VPropertySet set;
        ASSERT_TRUE(button->VfillPropertySet(&set, true, true));
        for (const int32_t id : row.shown)
            EXPECT_TRUE(set.VhasValue(id)) << row.type << " row " << id;
        for (const int32_t id : row.hidden)
            EXPECT_FALSE(set.VhasValue(id)) << row.type << " row " << id;
    }
}

TEST_F(VControlButtonComponentTest, ChangingTheTypeSetsWhatEachPressWrites)
{
    auto button = vbutton(" BUTTON_TYPE=\"4\" MAX=\"10\" MIN=\"2\" STEP=\"3\"");
    button->VsetModified(false);
    EXPECT_FALSE(button->VsetPropertyValue(VControlButtonComponent::vrowButtonType, 4));
    EXPECT_FALSE(button->VisModified());

    EXPECT_TRUE(button->VsetPropertyValue(VControlButtonComponent::vrowButtonType, 1));
    EXPECT_TRUE(button->VisModified());
    EXPECT_TRUE(button->VisAlwaysSend());
    EXPECT_EQ(button->VgetMax(), VControlBaseComponent::unsetMax);
    EXPECT_EQ(button->VgetMin(), VControlBaseComponent::unsetMin);
    EXPECT_EQ(button->VgetStep(), VControlBaseComponent::unsetStep);

    EXPECT_TRUE(button->VsetPropertyValue(VControlButtonComponent::vrowButtonType, 4));
    EXPECT_FALSE(button->VisAlwaysSend());
}

TEST_F(VControlButtonComponentTest, TheControlValueRowTakesOnlyANumberInTheParametersUnits)
{
    vregisterNetClasses(VObjectFactory::VgetInstance()); // the generic protocols' definitions
    ASSERT_TRUE(vloadLibrariesWithFixtureModule());
    // The fixture's level: 0 to 1000 with two decimals, so "3.25" is the value 325.
    const auto text = "<COMPONENT DEF_ID=\"112017\" COMP_ID=\"1\" VALUE=\"3\">" + vfixtureControl(vlevelParameter, 5)
                      + "</COMPONENT>";
    const struct
    {
        const char* text;
        bool applied;
        int32_t value;
    } cases[] = { { "3.25", true, 325 }, { "0.03", false, 3 }, { "abc", false, 3 },
                  { "1.2.3", false, 3 }, { "1-", false, 3 },   { "", false, 3 } };
    for (const auto& row : cases)
    {
        auto button = vreadControl<VControlButtonComponent>(text, vactionButtonID);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->VsetPropertyValue(VControlButtonComponent::vrowControlValue, juce::String(row.text)), row.applied)
            << row.text;
        EXPECT_EQ(button->VgetValueAttribute(), row.value) << row.text;
    }
    VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();

    for (const int32_t id : { 65, 66, 31 })
    {
        auto button = vbutton({});
        button->VsetModified(false);
        EXPECT_TRUE(button->VsetPropertyValue(id, id == 31 ? juce::var(false) : juce::var(juce::String()))) << id;
        EXPECT_TRUE(button->VisModified()) << id;
    }
}
