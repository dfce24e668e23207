#include "VPanelControlTestSupport.h"

#include "core/resources/VNamedResource.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "model/VDSPDownloadImages.h"
#include "model/VPanelPicture.h"
#include "model/VPropertySet.h"
#include "panels/VControlButtonComponent.h"
#include "panels/VDrawingImageComponent.h"
#include "panels/VDrawingPageButtonComponent.h"
#include "support/VRecordingDrawing.h"
#include "support/VTestConfigHome.h"
#include "support/VTestPictures.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

// The pictures of panel items: looked for in the data folder only, kept only when they are pictures of at most
// 2 MiB, registered for a panel download under the names the set gives, written into a project with their
// bytes unless they name an embedded resource, and exported into a DXF drawing as PNG.

namespace
{
juce::MemoryBlock vpng() { return vtestPNG(); }
juce::MemoryBlock vjpeg() { return vtestJPEG(); }
juce::MemoryBlock vgif() { return vtestGIF(); }

/** A PNG padded after its end to the given size; the decoder stops at its end. */
juce::MemoryBlock vpngOfSize(size_t size)
{
    auto bytes = vpng();
    const auto original = bytes.getSize();
    bytes.setSize(size, true);
    EXPECT_GT(size, original);
    return bytes;
}

class VPanelPictureTest : public VPanelControlTest
{
protected:
    void SetUp() override
    {
        VPanelControlTest::SetUp();
        ASSERT_TRUE(home.isValid());
        VSystemSettings::getInstance().VinitSettings();
        dataFolder = juce::File(VSystemSettings::getInstance().VgetDataFolder());
        ASSERT_EQ(dataFolder, home.getDataFolder());
    }

    juce::File vput(const juce::String& relativePath, const juce::MemoryBlock& bytes) const
    {
        const auto file = dataFolder.getChildFile(relativePath);
        EXPECT_TRUE(file.getParentDirectory().createDirectory());
        EXPECT_TRUE(file.replaceWithData(bytes.getData(), bytes.getSize()));
        return file;
    }

    template <typename Item>
    static std::unique_ptr<Item> vitem(int32_t typeID, const juce::String& attributes = {})
    {
        return vreadControl<Item>("<COMPONENT DEF_ID=\"" + juce::String(typeID) + "\"" + attributes + "/>", typeID);
    }

    static juce::String vwrite(const VBaseObject& object)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE(object.VwriteXML(stream, true, 0, 0));
        return stream.toString();
    }

    VTestConfigHome home;
    juce::File dataFolder;
};
} // namespace

TEST_F(VPanelPictureTest, OnlyPicturesInsideTheDataFolderAreRead)
{
    const auto png = vpng();
    vput("logo.png", png);
    vput("sub/deep.png", vjpeg());
    vput("anim.gif", vgif());
    vput("exact.png", vpngOfSize(2097152));
    vput("big.png", vpngOfSize(2097153));
    vput("text.png", juce::MemoryBlock("just some text", 14));
    vput("broken.png", juce::MemoryBlock(png.getData(), png.getSize() / 2));
    const auto jpeg = vjpeg();
    vput("broken.jpg", juce::MemoryBlock(jpeg.getData(), jpeg.getSize() / 2));
    auto scrambled = jpeg;
    for (size_t index = 20; index < scrambled.getSize(); index += 3)
        scrambled[index] = static_cast<char>(0x5A);
    vput("scrambled.jpg", scrambled);
    // A picture beside the data folder, which no name may reach.
    const auto outside = dataFolder.getParentDirectory().getChildFile("x.png");
    ASSERT_TRUE(outside.replaceWithData(png.getData(), png.getSize()));

    const auto inFolder = dataFolder.getFullPathName();
    const struct
    {
        juce::String name;
        bool loads;
        juce::String error;
    } cases[] = {
        { "logo.png", true, {} },
        { "sub/deep.png", true, {} },
        { "sub\\deep.png", true, {} },
        { "anim.gif", true, {} },
        { inFolder + "/logo.png", true, {} },
        { inFolder + "/sub/deep.png", true, {} },
        { inFolder + "/../x.png", false, vgetMessage(80) + inFolder + "/../x.png" },
        // Names of older projects: their file-name part, in the data folder.
        { "/home/someone/pictures/logo.png", true, {} },
        { "C:\\Users\\someone\\logo.png", true, {} },
        { "\\\\server\\share\\logo.png", true, {} },
        { "exact.png", true, {} },
        { "big.png", false, vgetMessage(81) + "2097153" },
        { "text.png", false, vgetMessage(82) + "text.png" },
        { "broken.png", false, vgetMessage(82) + "broken.png" },
        { "broken.jpg", false, vgetMessage(82) + "broken.jpg" },
        { "scrambled.jpg", false, vgetMessage(82) + "scrambled.jpg" },
        { "../x.png", false, vgetMessage(80) + "../x.png" },
        { "sub/../logo.png", false, vgetMessage(80) + "sub/../logo.png" },
        { "C:\\pictures\\..\\logo.png", false, vgetMessage(80) + "C:\\pictures\\..\\logo.png" },
        { "missing.png", false, vgetMessage(80) + "missing.png" },
        { "sub", false, vgetMessage(80) + "sub" },
    };
    for (const auto& example : cases)
    {
        juce::MemoryBlock data("old", 3);
        juce::String error = "untouched";
        EXPECT_EQ(vloadPictureFile(example.name, data, error), example.loads) << example.name;
        if (example.loads)
        {
            EXPECT_TRUE(visPictureData(data)) << example.name;
            EXPECT_EQ(error, "untouched") << example.name;
        }
        else
        {
            EXPECT_EQ(data, juce::MemoryBlock("old", 3)) << example.name;
            EXPECT_EQ(error, example.error) << example.name;
        }
    }
}

TEST_F(VPanelPictureTest, AMissingPictureIsNotLookedForAgainUntilItsNameIsSetAgain)
{
    auto image = vitem<VDrawingImageComponent>(112101, " IMAGE=\"late.png\"");
    juce::String error;
    EXPECT_FALSE(image->VloadImageData(error));
    EXPECT_TRUE(error.startsWith(vgetMessage(80))) << error;
    const auto firstError = error;

    // The file turns up: a refresh does not look again, a name set again does.
    vput("late.png", vpng());
    error.clear();
    EXPECT_FALSE(image->VloadImageData(error));
    EXPECT_EQ(error, firstError);
    EXPECT_TRUE(image->VsetPropertyValue(vpropertyImageFileName, "late.png"));
    EXPECT_TRUE(image->VloadImageData(error)) << error;
    EXPECT_EQ(image->VgetImage().imageData, vpng());

    // Another name is looked for at once.
    auto other = vitem<VDrawingImageComponent>(112101, " IMAGE=\"never.png\"");
    EXPECT_FALSE(other->VloadImageData(error));
    vput("never2.png", vpng());
    EXPECT_TRUE(other->VsetPropertyValue(vpropertyImageFileName, "never2.png"));
    EXPECT_TRUE(other->VloadImageData(error)) << error;
}

TEST_F(VPanelPictureTest, APictureChosenOutsideTheDataFolderIsReadAtOnceButNeverByAStoredName)
{
    // The installer picks a picture from a folder of their own: its bytes come with the item.
    const auto png = vpng();
    const juce::TemporaryFile elsewhere(".png");
    ASSERT_TRUE(elsewhere.getFile().replaceWithData(png.getData(), png.getSize()));
    const auto chosen = elsewhere.getFile().getFullPathName();
    auto image = vitem<VDrawingImageComponent>(112101);
    ASSERT_NE(image, nullptr);
    ASSERT_TRUE(image->VsetPropertyValue(vpropertyImageFileName, chosen));
    EXPECT_EQ(image->VgetImage().imageData, png);
    EXPECT_FALSE(image->VgetImage().reloadFlag);
    auto button = vitem<VDrawingPageButtonComponent>(112016, " BUTTON_TYPE=\"2\"");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->VsetPropertyValue(vpropertyButtonImageName, chosen));
    EXPECT_EQ(button->VgetImage().imageData, png);

    // The same checks hold: a text named .png is refused and marked for loading, which then fails.
    const juce::TemporaryFile text(".png");
    ASSERT_TRUE(text.getFile().replaceWithText("just some text"));
    auto refused = vitem<VDrawingImageComponent>(112101);
    ASSERT_TRUE(refused->VsetPropertyValue(vpropertyImageFileName, text.getFile().getFullPathName()));
    EXPECT_EQ(refused->VgetImage().imageData.getSize(), 0u);
    EXPECT_TRUE(refused->VgetImage().reloadFlag);

    // A project file naming that path loads nothing from outside the data folder.
    auto stored = vitem<VDrawingImageComponent>(112101, " IMAGE=\"" + chosen + "\"");
    ASSERT_NE(stored, nullptr);
    juce::MemoryBlock data;
    juce::String error;
    EXPECT_FALSE(vloadPictureData(stored->VgetImage().imageName, data, error));
}

TEST_F(VPanelPictureTest, ANameThatNamesNoFileFallsBackToTheEmbeddedResourceOfItsSanitisedForm)
{
    int32_t size = 0;
    const char* resource = vgetNamedResource("BlankImage_png", size);
    ASSERT_NE(resource, nullptr);

    juce::MemoryBlock data;
    juce::String error;
    ASSERT_TRUE(vloadPictureData("BlankImage.png", data, error)) << error;
    EXPECT_EQ(data, juce::MemoryBlock(resource, static_cast<size_t>(size)));

    data.replaceAll("old", 3);
    EXPECT_FALSE(vloadPictureData("Nothing-here.png", data, error));
    EXPECT_EQ(error, vgetMessage(80) + dataFolder.getChildFile("Nothing-here.png").getFullPathName());
    EXPECT_EQ(data, juce::MemoryBlock("old", 3));
    EXPECT_FALSE(vloadPictureData("", data, error));
    EXPECT_EQ(error, vgetMessage(83));
}

TEST_F(VPanelPictureTest, ClearingTheNameDropsAnImagesBytesButAPageButtonKeepsThem)
{
    vput("logo.png", vpng());
    auto image = vitem<VDrawingImageComponent>(112101);
    auto button = vitem<VDrawingPageButtonComponent>(112016, " BUTTON_TYPE=\"2\"");
    juce::String error;

    ASSERT_TRUE(image->VsetPropertyValue(vpropertyImageFileName, "logo.png"));
    EXPECT_TRUE(image->VgetImage().reloadFlag);
    ASSERT_TRUE(image->VloadImageData(error)) << error;
    EXPECT_FALSE(image->VgetImage().reloadFlag);
    EXPECT_TRUE(image->VsetPropertyValue(vpropertyImageFileName, ""));
    EXPECT_EQ(image->VgetImage().imageData.getSize(), 0u);
    EXPECT_FALSE(image->VgetImage().reloadFlag);

    ASSERT_TRUE(button->VsetPropertyValue(vpropertyButtonImageName, "logo.png"));
    ASSERT_TRUE(button->VloadImageData(error)) << error;
    EXPECT_TRUE(button->VsetPropertyValue(vpropertyButtonImageName, ""));
    EXPECT_TRUE(button->VgetImage().reloadFlag);
    EXPECT_EQ(button->VgetImage().imageData, vpng());
    EXPECT_FALSE(button->VloadImageData(error));
    EXPECT_EQ(error, vgetMessage(83));
    EXPECT_TRUE(button->VisModified());

    // A name that loads nothing keeps the picture it had to show, but those bytes are the old name's: the new
    // name is saved without them.
    ASSERT_TRUE(button->VsetPropertyValue(vpropertyButtonImageName, "gone.png"));
    EXPECT_FALSE(button->VloadImageData(error));
    EXPECT_EQ(button->VgetImage().imageData, vpng());
    EXPECT_TRUE(vwrite(*button).contains(" IMAGE=\"gone.png\"")) << vwrite(*button);
    EXPECT_FALSE(vwrite(*button).contains("IMAGE_DATA")) << vwrite(*button);
}

TEST_F(VPanelPictureTest, BytesWaitingForARenamedPictureAreNeitherSavedNorDownloadedUnderTheNewName)
{
    const auto old = vtestGIFText();
    const struct
    {
        const char* what;
        int32_t typeID;
        juce::String attributes;
        int32_t nameRow;
        const char* dataAttribute;
    } cases[] = {
        { "image", 112101, " IMAGE=\"old.png\" IMAGE_DATA=\"" + old + "\"", vpropertyImageFileName, "IMAGE_DATA" },
        { "page button", 112016, " BUTTON_TYPE=\"2\" IMAGE=\"old.png\" IMAGE_DATA=\"" + old + "\"",
          vpropertyButtonImageName, "IMAGE_DATA" },
        { "button's off picture", 112017, " BUTTON_TYPE=\"8\" BUTTON_IMG_NAME=\"old.png\" BUTTON_IMG_DATA=\"" + old + "\"",
          VControlButtonComponent::vrowOffImageName, "BUTTON_IMG_DATA" },
        { "button's on picture", 112017,
          " BUTTON_TYPE=\"8\" BUTTON_ON_IMG_NAME=\"old.png\" BUTTON_ON_IMG_DATA=\"" + old + "\"",
          VControlButtonComponent::vrowOnImageName, "BUTTON_ON_IMG_DATA" },
    };
    for (const auto& example : cases)
    {
        auto item = vitem<VComponent>(example.typeID, example.attributes);
        ASSERT_NE(item, nullptr) << example.what;
        ASSERT_TRUE(vwrite(*item).contains(example.dataAttribute)) << example.what;
        ASSERT_TRUE(item->VsetPropertyValue(example.nameRow, "renamed.png")) << example.what;
        const auto saved = vwrite(*item);
        EXPECT_TRUE(saved.contains("=\"renamed.png\"")) << example.what << ": " << saved;
        EXPECT_FALSE(saved.contains(example.dataAttribute)) << example.what << ": " << saved;

        // A clone (undo, the clipboard) waits for the new picture as well.
        auto clone = vcreateObjectAs<VComponent>(example.typeID, nullptr);
        item->VobjectClone(clone.get(), true);
        EXPECT_EQ(vwrite(*clone), saved) << example.what;

        // The item and the copy a download reads from its element register no bytes for the new name.
        auto copy = vreadControl<VComponent>(saved, example.typeID);
        ASSERT_NE(copy, nullptr) << example.what;
        for (auto* registering : { item.get(), copy.get() })
        {
            VCastorinPanelImageConfig images;
            int32_t status = 0;
            juce::String message;
            ASSERT_TRUE(registering->VcollectPanelImages(images, status, message));
            EXPECT_EQ(status, 1) << example.what;
            EXPECT_EQ(message, vgetMessage(84) + "renamed.png\n") << example.what;
            for (int32_t index = 0; index < images.VgetImageCount(); ++index)
                EXPECT_TRUE(images.VgetImage(index) == nullptr || images.VgetImage(index)->getSize() == 0)
                    << example.what << ": picture " << index;
        }
    }
}

TEST_F(VPanelPictureTest, RegisteringNamesThePicturesInCallOrderAndReportsANameWithoutBytes)
{
    const auto pictureData = vpng();
    VCastorinPanelImageConfig images;
    int32_t status = 0;
    juce::String message = "before\n";

    auto first = vitem<VDrawingImageComponent>(112101, " IMAGE=\"a.png\" SYS=\"FALSE\"");
    auto second = vitem<VDrawingPageButtonComponent>(112016, " IMAGE=\"b.png\"");
    auto unnamed = vitem<VDrawingImageComponent>(112101);
    auto unloaded = vitem<VDrawingImageComponent>(112101, " IMAGE=\"c.png\"");
    for (auto* slot : { &first->VgetImage(), &second->VgetImage() })
        const_cast<VPanelImageSlot*>(slot)->imageData = pictureData;

    EXPECT_TRUE(first->VcollectPanelImages(images, status, message));
    EXPECT_TRUE(second->VcollectPanelImages(images, status, message));
    EXPECT_TRUE(unnamed->VcollectPanelImages(images, status, message));
    EXPECT_TRUE(unloaded->VcollectPanelImages(images, status, message));

    EXPECT_EQ(first->VgetImage().imageName, "PanelImage_1");
    EXPECT_TRUE(first->VgetImage().systemFlag);
    EXPECT_EQ(second->VgetImage().imageName, "PanelImage_2");
    EXPECT_EQ(unnamed->VgetImage().imageName, "PanelImage_3");
    EXPECT_EQ(unloaded->VgetImage().imageName, "c.png");
    EXPECT_EQ(images.VgetImageCount(), 3);
    EXPECT_EQ(*images.VgetImage(0), pictureData);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(message, "before\n" + vgetMessage(84) + "c.png\n");

    // A status already raised further stays.
    status = 2;
    EXPECT_TRUE(unloaded->VcollectPanelImages(images, status, message));
    EXPECT_EQ(status, 2);
}

TEST_F(VPanelPictureTest, AResourceNameIsSavedWithoutItsBytes)
{
    auto image = vitem<VDrawingImageComponent>(112101, " IMAGE=\"BlankImage_png\" IMAGE_DATA=\"" + vtestGIFText() + "\"");
    EXPECT_EQ(image->VgetImage().imageData, vgif());
    EXPECT_FALSE(vwrite(*image).contains("IMAGE_DATA")) << vwrite(*image);

    // Bytes that are absent, empty, without their full stop, too many or no picture leave the item without bytes.
    for (const char* data : { "", "3AHv", "x.!!!!", "99999999.AHv.", "3.AHv." })
        EXPECT_EQ(vitem<VDrawingImageComponent>(112101, " IMAGE=\"a.png\" IMAGE_DATA=\"" + juce::String(data) + "\"")
                      ->VgetImage()
                      .imageData.getSize(),
                  0u)
            << data;
}

TEST_F(VPanelPictureTest, APageButtonOffersTheRowOfItsType)
{
    for (const auto& [type, labelRow, imageRow] : { std::tuple { 1, true, false }, std::tuple { 2, false, true },
                                                    std::tuple { 3, false, false } })
    {
        auto button = vitem<VDrawingPageButtonComponent>(112016, " BUTTON_TYPE=\"" + juce::String(type) + "\"");
        VPropertySet set;
        ASSERT_TRUE(button->VfillPropertySet(&set, true, true));
        EXPECT_TRUE(set.VhasValue(vpropertyPageButtonType));
        EXPECT_TRUE(set.VhasValue(vpropertyScreenName));
        EXPECT_EQ(set.VhasValue(vpropertyButtonLabel), labelRow) << type;
        EXPECT_EQ(set.VhasValue(vpropertyButtonImageName), imageRow) << type;
    }

    // The type refuses its own value; a copy (of undo or the clipboard) keeps type, bytes and SYS.
    auto button = vitem<VDrawingPageButtonComponent>(112016, " IMAGE=\"b.png\" IMAGE_DATA=\"" + vtestGIFText() + "\"");
    EXPECT_FALSE(button->VsetPropertyValue(vpropertyPageButtonType, 1));
    EXPECT_FALSE(button->VisModified());
    EXPECT_TRUE(button->VsetPropertyValue(vpropertyPageButtonType, 2));
    EXPECT_TRUE(button->VisModified());
    auto copy = vcreateObjectAs<VDrawingPageButtonComponent>(112016, nullptr);
    button->VobjectClone(copy.get(), true);
    EXPECT_EQ(copy->VgetButtonType(), 2);
    EXPECT_EQ(copy->VgetImage().imageData, vgif());
    EXPECT_FALSE(copy->VgetImage().systemFlag);
    EXPECT_EQ(vwrite(*copy), vwrite(*button));
    // A type of 0 is not written, so it reads back as 1.
    EXPECT_TRUE(button->VsetPropertyValue(vpropertyPageButtonType, 0));
    EXPECT_EQ(vitem<VDrawingPageButtonComponent>(112016, "")->VgetButtonType(), 1);
    EXPECT_FALSE(vwrite(*button).contains("BUTTON_TYPE"));
}

TEST_F(VPanelPictureTest, ADXFPictureIsNamedByItsSanitisedFileNameAloneAndGoesOutAsPNG)
{
    auto image = vitem<VDrawingImageComponent>(112101, " X=\"10\" Y=\"20\" WIDTH=\"50\" "
                                                      "IMAGE=\"C:\\pics\\..\\my-logo.v2.jpg\"");
    const_cast<VPanelImageSlot&>(image->VgetImage()).imageData = vjpeg();
    VRecordingDrawing drawing;
    int32_t handle = 1;
    ASSERT_TRUE(image->VwriteDXF(drawing, { 100, 500 }, {}, &handle));
    ASSERT_EQ(drawing.images.size(), 1);
    EXPECT_EQ(drawing.images[0]->name, "my_logo_v2");
    ASSERT_NE(drawing.images[0]->data, nullptr);
    juce::PNGImageFormat png;
    juce::MemoryInputStream written(*drawing.images[0]->data, false);
    EXPECT_TRUE(png.canUnderstand(written));
    EXPECT_TRUE(juce::ImageFileFormat::loadFrom(drawing.images[0]->data->getData(), drawing.images[0]->data->getSize())
                    .isValid());
    EXPECT_EQ(drawing.entities, juce::StringArray("image my_logo_v2 50 110 480"));
}

TEST_F(VPanelPictureTest, PicturesAreCheckedFromTheirHeadersAndDecodedOnlyByTheCodecLibraries)
{
    // The check reads headers alone, so a picture whose body is damaged passes it; the decoder, which runs when
    // the picture is shown, refuses such bytes with the null image and never hands them to JUCE's loaders.
    const auto png = vpng();
    auto damagedPNG = png;
    for (size_t index = png.getSize() - 30; index < png.getSize() - 12; ++index)
        damagedPNG[index] = static_cast<char>(0xA5); // inside the image data, past the header chunk
    const auto gif = vgif();
    juce::MemoryBlock cutGIF(gif.getData(), gif.getSize() - 4); // the LZW data ends early
    juce::MemoryBlock hugePNG = png; // IHDR claims 65536 x 65536
    for (const auto offset : { 16, 20 })
    {
        hugePNG[static_cast<size_t>(offset)] = 0;
        hugePNG[static_cast<size_t>(offset + 1)] = 1;
        hugePNG[static_cast<size_t>(offset + 2)] = 0;
        hugePNG[static_cast<size_t>(offset + 3)] = 0;
    }
    const struct
    {
        const char* description;
        juce::MemoryBlock bytes;
        bool passesTheCheck;
        int width; // 0: the decoder refuses the bytes
        int height;
    } cases[] = {
        { "a PNG", png, true, 3, 2 },
        { "a JPEG", vjpeg(), true, 3, 2 },
        { "a GIF", gif, true, 1, 1 },
        { "a PNG with a damaged body", damagedPNG, true, 0, 0 },
        { "a GIF whose image data ends early", cutGIF, true, 0, 0 },
        { "a PNG whose header claims more pixels than a panel may have", hugePNG, false, 0, 0 },
        { "half a PNG", juce::MemoryBlock(png.getData(), png.getSize() / 2), false, 0, 0 },
        { "text", juce::MemoryBlock("just some text", 14), false, 0, 0 },
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(entry.description);
        EXPECT_EQ(visPictureData(entry.bytes), entry.passesTheCheck);
        const auto picture = vdecodePicture(entry.bytes);
        EXPECT_EQ(picture.isValid(), entry.width > 0);
        if (! picture.isValid())
            continue;
        EXPECT_EQ(picture.getWidth(), entry.width);
        EXPECT_EQ(picture.getHeight(), entry.height);
        // The pixels JUCE's own loader gives for whole bytes.
        const auto expected = juce::ImageFileFormat::loadFrom(entry.bytes.getData(), entry.bytes.getSize());
        for (int y = 0; y < entry.height; ++y)
            for (int x = 0; x < entry.width; ++x)
            {
                const auto got = picture.getPixelAt(x, y);
                const auto wanted = expected.getPixelAt(x, y);
                EXPECT_NEAR(got.getRed(), wanted.getRed(), 2) << x << "," << y;
                EXPECT_NEAR(got.getGreen(), wanted.getGreen(), 2) << x << "," << y;
                EXPECT_NEAR(got.getBlue(), wanted.getBlue(), 2) << x << "," << y;
                EXPECT_EQ(got.getAlpha(), wanted.getAlpha()) << x << "," << y;
            }
    }
}
