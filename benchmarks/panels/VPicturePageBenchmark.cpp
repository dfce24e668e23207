// A panel page of 300 items carrying 20 MiB of pictures, saved and opened as a project holds it: 280 dials with
// a parameter identity each and 20 images of 1 MiB each (photographs' worth of noise, so that the pictures are
// as hard to check as real ones). The open reads the element with the console's own reader and builds the
// page, checking every picture's bytes (they are kept only when they decode); the save writes the page's
// element. Targets: both well under a second. Reported: the time, the element's size and the peak resident
// memory of the program (ru_maxrss, which only grows), and apart the open's share that checks the pictures.
// Then a page at the size limit: 40 image items, each with a picture of 4096 x 4096, opened (the pictures are
// checked from their headers) and shown at their items' 200 x 200 (decoded once and held at that size, against
// holding them as decoded: shown size 0); reported with the bytes the shown pictures hold; and the page opened in
// the panel editor, its views made, with the message thread's share of it. Only that last case runs a message
// manager.

#include "VNoisePicture.h"

#include "core/object/VObjectFactory.h"
#include "core/util/VDocumentTextParser.h"
#include "model/VControlPanelContainer.h"
#include "model/VModelRegistration.h"
#include "model/VPanelPicture.h"
#include "panels/VPanelsRegistration.h"
#include "ui/VUIRegistration.h"
#include "ui/editors/VControlPanelEditor.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/panels/VGUIDrawingImageComponent.h"
#include "ui/panels/VPanelPictureDecoder.h"

#include <benchmark/benchmark.h>
#include <juce_graphics/juce_graphics.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <sys/resource.h>

#include <memory>

namespace
{
constexpr int dialCount = 280;
constexpr int imageCount = 20;
constexpr int pictureSide = 590; // a noise PNG of this side is just over 1 MiB

juce::String vpageText()
{
    juce::String text = "<TENORO_PANEL DEF_ID=\"130020\" NAME=\"Pictures\">";
    for (int index = 0; index < dialCount; ++index)
        text << "<COMPONENT DEF_ID=\"113001\" COMP_ID=\"" << (index + 1) << "\" X=\"" << (index % 20) * 60
             << "\" Y=\"" << (index / 20) * 50 << "\" WIDTH=\"60\" HEIGHT=\"40\">"
             << "<DSP_CONTROL MN=\"Gain\" MID=\"" << (index + 1)
             << "\" DEVICE_PERM_ID=\"1\" MT=\"3\" C=\"0\" A=\"0\" P=\"1\"/></COMPONENT>";
    for (int index = 0; index < imageCount; ++index)
        text << "<COMPONENT DEF_ID=\"112101\" COMP_ID=\"" << (dialCount + index + 1)
             << "\" WIDTH=\"200\" HEIGHT=\"200\" IMAGE=\"photo" << index << ".png\" IMAGE_DATA=\""
             << vnoisePicture(index, pictureSide).toBase64Encoding() << "\" SYS=\"TRUE\"/>";
    return text + "</TENORO_PANEL>";
}

const juce::String& vsavedPage()
{
    static const juce::String text = [] {
        auto& factory = VObjectFactory::VgetInstance();
        vregisterModelClasses(factory);
        vregisterPanelsClasses(factory);
        return vpageText();
    }();
    return text;
}

std::unique_ptr<VControlPanelContainer> vopen(const juce::String& text)
{
    const auto element = vparseDocumentText(text);
    auto page = vcreateObjectAs<VControlPanelContainer>(130020, nullptr);
    if (element == nullptr || page == nullptr || ! page->VloadXML(element.get()))
        return nullptr;
    return page;
}

double vpeakResidentMB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

/** Opens the page's text again and again, the page dropped outside the timing, and reports the element's size
    and the peak resident memory. */
void vmeasureOpen(benchmark::State& state, const juce::String& text, int childCount)
{
    for (auto _ : state)
    {
        auto page = vopen(text);
        if (page == nullptr || page->VgetChildCount() != childCount)
        {
            state.SkipWithError("the page did not open whole");
            return;
        }
        state.PauseTiming();
        page.reset();
        state.ResumeTiming();
    }
    state.counters["element_MB"] = static_cast<double>(text.getNumBytesAsUTF8()) / (1024.0 * 1024.0);
    state.counters["peak_resident_MB"] = vpeakResidentMB();
}

void VBM_OpenPicturePage(benchmark::State& state)
{
    vmeasureOpen(state, vsavedPage(), dialCount + imageCount);
}

void VBM_SavePicturePage(benchmark::State& state)
{
    const auto page = vopen(vsavedPage());
    if (page == nullptr)
    {
        state.SkipWithError("the page did not open");
        return;
    }
    size_t written = 0;
    for (auto _ : state)
    {
        juce::MemoryOutputStream stream;
        if (! page->VwriteXML(stream, true, 0, 0))
        {
            state.SkipWithError("the page was not written");
            return;
        }
        written = stream.getDataSize();
    }
    state.counters["element_MB"] = static_cast<double>(written) / (1024.0 * 1024.0);
    state.counters["peak_resident_MB"] = vpeakResidentMB();
}

/** The open's share that checks the pictures: the 20 pictures' bytes decoded once each. */
void VBM_CheckPictures(benchmark::State& state)
{
    juce::Array<juce::MemoryBlock> pictures;
    for (int index = 0; index < imageCount; ++index)
        pictures.add(vnoisePicture(index, pictureSide));
    for (auto _ : state)
        for (const auto& picture : pictures)
            if (! visPictureData(picture))
            {
                state.SkipWithError("a picture was refused");
                return;
            }
}
constexpr int largePictureCount = 40;
constexpr int largePictureSide = 4096;
constexpr int shownSide = 200;

/** A 4096 x 4096 PNG of smooth colour, well under 2 MiB; one picture per seed. */
juce::MemoryBlock vlargePicture(int seed)
{
    juce::Image picture(juce::Image::RGB, largePictureSide, largePictureSide, false);
    juce::Graphics g(picture);
    g.setGradientFill(juce::ColourGradient(juce::Colour(static_cast<juce::uint8>(seed * 5), 40, 200), 0.0f, 0.0f,
                                           juce::Colours::orange, static_cast<float>(largePictureSide),
                                           static_cast<float>(largePictureSide), false));
    g.fillAll();
    juce::MemoryBlock bytes;
    juce::MemoryOutputStream stream(bytes, false);
    juce::PNGImageFormat().writeImageToStream(picture, stream);
    stream.flush();
    return bytes;
}

const juce::Array<juce::MemoryBlock>& vlargePictures()
{
    static const juce::Array<juce::MemoryBlock> pictures = [] {
        juce::Array<juce::MemoryBlock> made;
        for (int index = 0; index < largePictureCount; ++index)
            made.add(vlargePicture(index));
        return made;
    }();
    return pictures;
}

const juce::String& vlargePicturePage()
{
    static const juce::String text = [] {
        vsavedPage(); // the classes
        juce::String page = "<TENORO_PANEL DEF_ID=\"130020\" NAME=\"Large pictures\">";
        for (int index = 0; index < largePictureCount; ++index)
            page << "<COMPONENT DEF_ID=\"112101\" COMP_ID=\"" << (index + 1) << "\" X=\"" << (index % 8) * 210
                 << "\" Y=\"" << (index / 8) * 210 << "\" WIDTH=\"" << shownSide << "\" HEIGHT=\"" << shownSide
                 << "\" IMAGE=\"large" << index << ".png\" IMAGE_DATA=\""
                 << vlargePictures().getReference(index).toBase64Encoding() << "\" SYS=\"TRUE\"/>";
        return page + "</TENORO_PANEL>";
    }();
    return text;
}

void VBM_OpenLargePicturePage(benchmark::State& state)
{
    vmeasureOpen(state, vlargePicturePage(), largePictureCount);
}

/** The 40 pictures decoded as their items show them, at the shown side given (0: as decoded). */
void VBM_ShowLargePictures(benchmark::State& state)
{
    const int side = static_cast<int>(state.range(0));
    const auto& pictures = vlargePictures();
    double heldMB = 0.0;
    for (auto _ : state)
    {
        juce::Array<juce::Image> shown;
        for (const auto& bytes : pictures)
            shown.add(vdecodePanelPicture(bytes, side, side));
        heldMB = 0.0;
        for (const auto& image : shown)
            heldMB += image.isValid() ? image.getWidth() * 4.0 * image.getHeight() / (1024.0 * 1024.0) : 0.0;
        state.PauseTiming();
        shown.clear();
        juce::ImageCache::releaseUnusedImages();
        state.ResumeTiming();
    }
    state.counters["held_MB"] = heldMB;
    state.counters["peak_resident_MB"] = vpeakResidentMB();
}
/** The panel editor opened on the page of 40 large pictures, as a double-click on the page does: the editor is
    made and fills its views (timed: the message thread's share), then the message loop runs, untimed, until
    every view shows its picture at its size (decoded off the message thread, or, where views decode as they
    are made, there already). Reported beside it: until_shown_ms, from the start of the open until every
    picture is shown, and the floor, decode_ms: the same 40 pictures decoded at the shown size in a row. */
void VBM_OpenLargePicturesInTheEditor(benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI gui;
    vregisterUIClasses(VObjectFactory::VgetInstance());
    vloadSharedGUIResources();
    const auto page = vopen(vlargePicturePage());
    if (page == nullptr)
    {
        state.SkipWithError("the page did not open");
        return;
    }
    const auto allShown = [](const VControlPanelEditor& editor) {
        int shown = 0;
        for (int32_t index = 0; auto* child = editor.VgetNextChild(index);)
            if (auto* view = dynamic_cast<VGUIDrawingImageComponent*>(child); view != nullptr && view->VgetIconWidth() == shownSide)
                ++shown;
        return shown == largePictureCount;
    };
    double untilShownMs = 0.0;
    for (auto _ : state)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        auto editor = std::make_unique<VControlPanelEditor>(page.get());
        editor->setSize(1700, 1100);
        editor->VrebuildFromModel();
        state.PauseTiming();
        while (! allShown(*editor))
            juce::MessageManager::getInstance()->runDispatchLoopUntil(1);
        untilShownMs += juce::Time::getMillisecondCounterHiRes() - start;
        editor.reset();
        juce::ImageCache::releaseUnusedImages();
        state.ResumeTiming();
    }
    untilShownMs /= static_cast<double>(state.iterations());
    const auto decodeStart = juce::Time::getMillisecondCounterHiRes();
    for (const auto& bytes : vlargePictures())
        benchmark::DoNotOptimize(
            vdecodePicture(bytes).rescaled(shownSide, shownSide, juce::Graphics::mediumResamplingQuality));
    const auto decodeMs = juce::Time::getMillisecondCounterHiRes() - decodeStart;
    state.counters["until_shown_ms"] = untilShownMs;
    state.counters["decode_ms"] = decodeMs;
    state.counters["x_decode"] = untilShownMs / decodeMs;
    vreleaseSharedGUIResources();
}
} // namespace
BENCHMARK(VBM_OpenLargePicturesInTheEditor)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(VBM_OpenLargePicturePage)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(VBM_ShowLargePictures)->Unit(benchmark::kMillisecond)->Arg(shownSide)->Iterations(3);
BENCHMARK(VBM_ShowLargePictures)->Unit(benchmark::kMillisecond)->Arg(0)->Iterations(1);
BENCHMARK(VBM_CheckPictures)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(VBM_OpenPicturePage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(VBM_SavePicturePage)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
