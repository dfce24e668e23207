#include "export/dxf/VDXFDocWriter.h"

#include "VDXFTestSupport.h"
#include "support/VTestFileSupport.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32_t vnoColour = 0xFF000000;

const juce::String ventitiesStart = "\r\n0\r\nSECTION\r\n2\r\nENTITIES";
const juce::String vsectionEnd = "\r\n0\r\nENDSEC";

juce::String vembedded(std::initializer_list<const char*> names)
{
    juce::String text;
    for (const auto* name : names)
        text << VScopedDXFResources::embeddedText(name);
    return text;
}

// The groups of the ENTITIES section of a drawing.
std::vector<VDXFGroup> ventitySection(const std::vector<VDXFGroup>& groups)
{
    std::vector<VDXFGroup> section;
    bool inside = false;
    for (size_t index = 0; index < groups.size(); ++index)
    {
        if (! inside && groups[index] == VDXFGroup { 2, "ENTITIES" })
        {
            inside = true;
            continue;
        }
        if (inside && groups[index] == VDXFGroup { 0, "ENDSEC" })
            break;
        if (inside)
            section.push_back(groups[index]);
    }
    return section;
}

// A document that draws the given number of lines, one below the other.
VFakeDocument::Drawing vdrawLines(int count)
{
    return [count](VDXFDrawing& drawing, juce::Point<int> origin, int32_t* handle)
    {
        for (int line = 0; line < count; ++line)
            if (! drawing.VwriteLine(handle, origin.x, origin.y - line, origin.x + 10, origin.y - line, vnoColour))
                return false;
        return true;
    };
}

// A document that draws each named picture in a box 40 wide at its origin.
VFakeDocument::Drawing vdrawPictures(juce::StringArray names, const juce::MemoryBlock* ownBytes = nullptr)
{
    return [names, ownBytes](VDXFDrawing& drawing, juce::Point<int> origin, int32_t* handle)
    {
        for (const auto& name : names)
        {
            auto* entry = drawing.VaddImageName(name, handle);
            if (entry == nullptr)
                return false;
            if (ownBytes != nullptr)
                entry->data = ownBytes;
            if (! drawing.VwriteImage(handle, 40, *entry, origin.x, origin.y))
                return false;
        }
        return true;
    };
}

class VDXFDocWriterTest : public VTemporaryFolderTest
{
protected:
    void SetUp() override
    {
        VTemporaryFolderTest::SetUp();
        resources.add("Pot_png", potPicture);
    }

    bool save(std::initializer_list<VBaseObject*> documents, const juce::String& fileName = "Plan.dxf")
    {
        return VDXFDocWriter::VsaveDXF(juce::Array<VBaseObject*>(documents), folder.getChildFile(fileName));
    }

    std::vector<VDXFGroup> groupsOf(const juce::String& fileName = "Plan.dxf") const
    {
        return vparseGroups(folder.getChildFile(fileName).loadFileAsString());
    }

    juce::StringArray picturesIn(const juce::String& imageFolder) const
    {
        juce::StringArray names;
        for (const auto& file : folder.getChildFile(imageFolder).findChildFiles(juce::File::findFiles, false))
            names.add(file.getFileName());
        names.sort(false);
        return names;
    }

    VScopedDXFResources resources;
    const juce::MemoryBlock potPicture = vmakePng(20, 10);
};
} // namespace

TEST_F(VDXFDocWriterTest, DocumentsStandInOneRowFiftyUnitsApartWithTheirTopsAt50)
{
    VFakeDocument wide(3000, 2000), middle(2000, 900), narrow(700, 700);
    ASSERT_TRUE(save({ &wide, &middle, &narrow }));

    EXPECT_EQ(wide.origins, (std::vector<juce::Point<int>> { { 50, 50 } }));
    EXPECT_EQ(middle.origins, (std::vector<juce::Point<int>> { { 3100, 50 } }));
    EXPECT_EQ(narrow.origins, (std::vector<juce::Point<int>> { { 5150, 50 } }));
    EXPECT_EQ(middle.extents, (std::vector<juce::Point<int>> { { 2000, 900 } }));
}

TEST_F(VDXFDocWriterTest, EntitiesAreNumberedFrom1000InDecimalAcrossTheDocumentsOfAFile)
{
    VFakeDocument first(700, 700, vdrawLines(4)), second(700, 700, vdrawLines(7));
    ASSERT_TRUE(save({ &first, &second }));

    juce::StringArray expected;
    for (int handle = 1000; handle <= 1010; ++handle)
        expected.add(juce::String(handle));
    EXPECT_EQ(vvaluesOf(ventitySection(groupsOf()), 5), expected); // the eleventh is 1010, not 100A
}

TEST_F(VDXFDocWriterTest, DrawingIsTheTemplatesAroundItsEntitiesAndEndsWithEOFAlone)
{
    VFakeDocument document(700, 700, vdrawLines(1));
    ASSERT_TRUE(save({ &document }));

    juce::MemoryOutputStream entity;
    int32_t handle = 1000;
    VDXFDocWriter::VwriteLine(entity, &handle, 50, 50, 60, 50, vnoColour);

    const auto drawing = folder.getChildFile("Plan.dxf").loadFileAsString();
    const auto expected = vembedded({ "HEADER_dxf", "CLASSES_dxf", "TABLES_dxf", "BLOCKS_dxf" }) + ventitiesStart
                          + entity.toString() + vsectionEnd + vembedded({ "OBJECTS_dxf" })
                          + "\r\n0\r\nENDSEC\r\n0\r\nEOF";
    EXPECT_EQ(drawing, expected);
    EXPECT_TRUE(drawing.startsWith("0\nSECTION\n2\nHEADER\n"));
    EXPECT_TRUE(drawing.endsWith("\nEOF"));
    EXPECT_EQ(fileNames(), juce::StringArray("Plan.dxf")); // no temporary file, no image folder
}

TEST_F(VDXFDocWriterTest, MissingTemplateWritesNothingForItsSection)
{
    const std::vector<const char*> names { "HEADER_dxf", "CLASSES_dxf", "TABLES_dxf", "BLOCKS_dxf", "OBJECTS_dxf" };
    for (const auto* hidden : names)
    {
        SCOPED_TRACE(hidden);
        resources.hide(hidden);
        VFakeDocument document(700, 700);
        ASSERT_TRUE(save({ &document }));

        juce::String expected;
        for (const auto* name : names)
        {
            if (name == names.back())
                expected << ventitiesStart << vsectionEnd;
            if (name != hidden)
                expected << VScopedDXFResources::embeddedText(name);
        }
        expected << "\r\n0\r\nENDSEC\r\n0\r\nEOF";
        EXPECT_EQ(folder.getChildFile("Plan.dxf").loadFileAsString(), expected);
        resources.show(hidden);
    }
}

TEST_F(VDXFDocWriterTest, PictureUsedTwiceUnderNamesDifferingInCaseGivesOneDefinitionAndOneFile)
{
    VFakeDocument document(700, 700, vdrawPictures({ "Pot_png", "POT_PNG" }));
    ASSERT_TRUE(save({ &document }));

    const auto groups = groupsOf();
    const auto definitions = ventitiesOf(groups, "IMAGEDEF");
    ASSERT_EQ(definitions.size(), 1u);
    EXPECT_EQ(definitions[0], (std::vector<VDXFGroup> { { 0, "IMAGEDEF" }, { 5, "1000" }, { 100, "AcDbRasterImageDef" },
                                                        { 1, ".\\Plan_images\\Pot_png.png" }, { 10, "20" }, { 20, "10" },
                                                        { 280, "1" } }));
    const auto images = ventitiesOf(groups, "IMAGE");
    ASSERT_EQ(images.size(), 2u);
    for (const auto& image : images)
        EXPECT_EQ(vvaluesOf(image, 340), juce::StringArray("1000"));
    EXPECT_EQ(vvaluesOf(images[0], 5), juce::StringArray("1001"));
    EXPECT_EQ(vvaluesOf(images[1], 5), juce::StringArray("1002"));

    EXPECT_EQ(picturesIn("Plan_images"), juce::StringArray("Pot_png.png"));
    juce::MemoryBlock written;
    folder.getChildFile("Plan_images/Pot_png.png").loadFileAsData(written);
    EXPECT_EQ(written, potPicture);
    // The definitions follow the OBJECTS template, and the file still ends the same way.
    EXPECT_TRUE(folder.getChildFile("Plan.dxf").loadFileAsString().endsWith("\r\n280\r\n1\r\n0\r\nENDSEC\r\n0\r\nEOF"));
}

TEST_F(VDXFDocWriterTest, PerDocumentFilesEachStartAtLeftEdge50AndHandle1000WithTheirOwnImageFolder)
{
    const juce::MemoryBlock ownPicture = vmakePng(8, 8);
    VFakeDocument first(3000, 2000, vdrawPictures({ "Pot_png" })), second(700, 700, vdrawPictures({ "logo.png" }, &ownPicture));
    VBaseObject notADocument;
    const auto path = folder.getFullPathName() + "/";
    ASSERT_TRUE(VDXFDocWriter::VsaveDXFPerDocument({ &first, &notADocument, &second }, { path, path, path },
                                                   { "System.dxf", "Skipped.dxf", "Schematic.dxf" }));

    EXPECT_EQ(first.origins, (std::vector<juce::Point<int>> { { 50, 50 } }));
    EXPECT_EQ(second.origins, (std::vector<juce::Point<int>> { { 50, 50 } }));
    EXPECT_EQ(fileNames(), juce::StringArray({ "Schematic.dxf", "Schematic_images", "System.dxf", "System_images" }));
    EXPECT_EQ(picturesIn("System_images"), juce::StringArray("Pot_png.png"));
    EXPECT_EQ(picturesIn("Schematic_images"), juce::StringArray("logo.png.png"));

    const auto groups = groupsOf("Schematic.dxf");
    EXPECT_EQ(vvaluesOf(ventitiesOf(groups, "IMAGEDEF")[0], 1), juce::StringArray(".\\Schematic_images\\logo.png.png"));
    EXPECT_EQ(vvaluesOf(ventitiesOf(groups, "IMAGEDEF")[0], 5), juce::StringArray("1000"));
    EXPECT_EQ(vvaluesOf(ventitySection(groups), 5), juce::StringArray("1001"));
}

TEST_F(VDXFDocWriterTest, PictureWithoutBytesHasNoDefinitionAndAnUndecodableOneASizeOfZero)
{
    const juce::MemoryBlock garbage("GIF89a but not really", 21);
    VFakeDocument missing(700, 700, vdrawPictures({ "NoSuchPicture_png" }));
    VFakeDocument undecodable(700, 700, vdrawPictures({ "Broken.png" }, &garbage));
    ASSERT_TRUE(save({ &missing, &undecodable }));

    const auto groups = groupsOf();
    const auto definitions = ventitiesOf(groups, "IMAGEDEF");
    ASSERT_EQ(definitions.size(), 1u);
    EXPECT_EQ(vvaluesOf(definitions[0], 1), juce::StringArray(".\\Plan_images\\Broken.png.png"));
    EXPECT_EQ(vvaluesOf(definitions[0], 10), juce::StringArray("0"));
    EXPECT_EQ(vvaluesOf(definitions[0], 20), juce::StringArray("0"));
    // The picture without bytes keeps its handle in its IMAGE entity.
    EXPECT_EQ(vvaluesOf(ventitiesOf(groups, "IMAGE")[0], 340), juce::StringArray("1000"));

    EXPECT_EQ(picturesIn("Plan_images"), juce::StringArray("Broken.png.png"));
    juce::MemoryBlock written;
    folder.getChildFile("Plan_images/Broken.png.png").loadFileAsData(written);
    EXPECT_EQ(written, garbage);
}

TEST_F(VDXFDocWriterTest, FailedSaveLeavesTheOldDrawingAndItsPicturesAndTheNextSaveStartsClean)
{
    const auto target = writeFile("Plan.dxf", "old drawing");
    writeFile("Plan_images/Pot_png.png", "old picture");
    VFakeDocument first(3000, 2000, vdrawPictures({ "Pot_png" })), second(700, 700, vdrawLines(300));
    bool saved = true;
    {
        VScopedFileSizeLimit limit(8192); // the system refuses the drawing part way, as a full disk would
        ASSERT_TRUE(limit.isActive());
        saved = save({ &first, &second });
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(target.loadFileAsString(), "old drawing");
    EXPECT_EQ(folder.getChildFile("Plan_images/Pot_png.png").loadFileAsString(), "old picture");
    EXPECT_EQ(fileNames(), juce::StringArray({ "Plan.dxf", "Plan_images" }));

    VFakeDocument next(700, 700, vdrawLines(1));
    ASSERT_TRUE(save({ &next }));
    EXPECT_EQ(next.origins, (std::vector<juce::Point<int>> { { 50, 50 } }));
    const auto groups = groupsOf();
    EXPECT_EQ(vvaluesOf(ventitySection(groups), 5), juce::StringArray("1000"));
    EXPECT_TRUE(ventitiesOf(groups, "IMAGEDEF").empty());
}

TEST_F(VDXFDocWriterTest, FailedWriteInsideADocumentFailsTheSaveWhateverTheDocumentAnswers)
{
    const auto target = writeFile("Plan.dxf", "old drawing");
    // A document that ignores the answers of its writes and reports success.
    VFakeDocument careless(700, 700, [](VDXFDrawing& drawing, juce::Point<int>, int32_t* handle)
    {
        for (int line = 0; line < 2000; ++line)
            drawing.VwriteLine(handle, 0, line, 1, line, vnoColour);
        return true;
    });
    bool saved = true;
    {
        VScopedFileSizeLimit limit(20000);
        ASSERT_TRUE(limit.isActive());
        saved = save({ &careless });
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(target.loadFileAsString(), "old drawing");
    EXPECT_EQ(fileNames(), juce::StringArray("Plan.dxf"));
}

TEST_F(VDXFDocWriterTest, DocumentThatStopsEndsOnlyItsOwnDrawing)
{
    VFakeDocument stopping(700, 700, [](VDXFDrawing& drawing, juce::Point<int> origin, int32_t* handle)
    {
        drawing.VwriteLine(handle, origin.x, origin.y, origin.x + 1, origin.y, vnoColour);
        return false;
    });
    VFakeDocument following(700, 700, vdrawLines(1));
    ASSERT_TRUE(save({ &stopping, &following }));
    EXPECT_EQ(following.origins, (std::vector<juce::Point<int>> { { 800, 50 } }));
    EXPECT_EQ(vvaluesOf(ventitySection(groupsOf()), 5), juce::StringArray({ "1000", "1001" }));
}

TEST_F(VDXFDocWriterTest, ObjectsThatAreNoDocumentsAreSkipped)
{
    VBaseObject notADocument;
    VFakeDocument document(700, 700);
    ASSERT_TRUE(save({ &notADocument, nullptr, &document }));
    EXPECT_EQ(document.origins, (std::vector<juce::Point<int>> { { 50, 50 } }));
}

TEST_F(VDXFDocWriterTest, EmptyListWritesNothing)
{
    EXPECT_FALSE(save({}));
    EXPECT_TRUE(fileNames().isEmpty());
}

TEST_F(VDXFDocWriterTest, PerDocumentSaveReportsAFileThatCouldNotBeSaved)
{
    VFakeDocument first(700, 700), second(700, 700);
    const auto path = folder.getFullPathName() + "/";
    EXPECT_FALSE(VDXFDocWriter::VsaveDXFPerDocument({ &first, &second }, { path }, { "A.dxf", "B.dxf" }));
    EXPECT_TRUE(fileNames().isEmpty());

    writeFile("NotAFolder", "x");
    EXPECT_FALSE(VDXFDocWriter::VsaveDXFPerDocument({ &first, &second }, { path + "NotAFolder/", path },
                                                    { "A.dxf", "B.dxf" }));
    EXPECT_TRUE(folder.getChildFile("B.dxf").existsAsFile()); // the others are still saved
}

TEST_F(VDXFDocWriterTest, PictureNamesCannotLeaveTheImageFolder)
{
    VFakeDocument document(700, 700, vdrawPictures({ "../../escape.png", "a\\b:c.png" }, &potPicture));
    ASSERT_TRUE(save({ &document }, "Site.dxf"));

    EXPECT_EQ(fileNames(), juce::StringArray({ "Site.dxf", "Site_images" }));
    EXPECT_EQ(picturesIn("Site_images"), juce::StringArray({ ".._.._escape.png.png", "a_b_c.png.png" }));
    const auto definitions = ventitiesOf(groupsOf("Site.dxf"), "IMAGEDEF");
    ASSERT_EQ(definitions.size(), 2u);
    EXPECT_EQ(vvaluesOf(definitions[0], 1), juce::StringArray(".\\Site_images\\.._.._escape.png.png"));
    EXPECT_EQ(vvaluesOf(definitions[1], 1), juce::StringArray(".\\Site_images\\a_b_c.png.png"));
}

TEST_F(VDXFDocWriterTest, PictureFileThatCannotBeWrittenIsReportedButTheDrawingIsSaved)
{
    writeFile("Plan_images", "a file where the image folder should be");
    VFakeDocument document(700, 700, vdrawPictures({ "Pot_png" }));
    EXPECT_FALSE(save({ &document }));
    const auto drawing = folder.getChildFile("Plan.dxf").loadFileAsString();
    EXPECT_TRUE(drawing.endsWith("\nEOF"));
    EXPECT_EQ(ventitiesOf(vparseGroups(drawing), "IMAGEDEF").size(), 1u);
}

TEST_F(VDXFDocWriterTest, DocumentOriginStartsAtZeroForEverySave)
{
    VDXFDocWriter::VsetDocumentOrigin({ 123, 456 });
    juce::Point<int> originSeen { -1, -1 };
    VFakeDocument document(700, 700, [&originSeen](VDXFDrawing&, juce::Point<int>, int32_t*)
    {
        originSeen = VDXFDocWriter::VgetDocumentOrigin();
        return true;
    });
    ASSERT_TRUE(save({ &document }));
    EXPECT_EQ(originSeen, juce::Point<int>());
}
