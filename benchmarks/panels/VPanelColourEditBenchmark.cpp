// One edit of the property sheet's object colour row (row 7) applied to 200 selected controls of a page, 50 of
// them image toggle buttons carrying 1 MiB of pictures (two of 512 KiB): as the sheet applies an edit, one undo
// group is opened on the page, a copy of each control's state is recorded before its row is set, and the set of
// rows is filled again from all 200. Target 100 ms for the edit.
//
// Each iteration edits the page once more (alternating two colours, so that every edit changes something) and
// then takes the edit back through the page's undo, untimed, so that the history never grows between
// iterations. Memory: the heap in use with the page loaded, what one edit adds to it (its undo copies, measured
// after the first edit), the picture bytes those copies hold, and the peak resident set of the program
// (getrusage, printed once the runs are done; loading the page's text sets it). A program of its own, so that
// the figures are those of the page alone.

#include "VNoisePicture.h"

#include "core/object/VObjectFactory.h"
#include "core/util/VDocumentTextParser.h"
#include "model/VControlPanelContainer.h"
#include "model/VModelRegistration.h"
#include "model/VPropertySet.h"
#include "model/VUndoableContainer.h"
#include "panels/VControlButtonComponent.h"
#include "panels/VPanelsRegistration.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>

#include <memory>
#include <vector>

namespace
{
constexpr int controlCount = 200;
constexpr int pictureButtonCount = 50;
constexpr int pictureSide = 420; // two noise pictures of this side make about 1 MiB
constexpr int32_t objectColourRow = vpropertyCompColour;


/** The bytes the program's heap holds now (malloc's count: JUCE's memory blocks come from malloc too). */
double vheapMiB()
{
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

struct VSelectedPage
{
    VSelectedPage()
    {
        auto& factory = VObjectFactory::VgetInstance();
        vregisterModelClasses(factory);
        vregisterPanelsClasses(factory);
        juce::String text = "<TOUCH_PANEL DEF_ID=\"130013\" COMP_ID=\"1\" NAME=\"Selection\" CONTAINER_WIDTH=\"4000\""
                            " CONTAINER_HEIGHT=\"4000\">";
        for (int index = 0; index < controlCount; ++index)
        {
            text += "<COMPONENT DEF_ID=\"" + juce::String(index < pictureButtonCount ? 112005 : 112003) + "\" COMP_ID=\""
                    + juce::String(index + 2) + "\" DISPLAY_ORDER=\"" + juce::String(index) + "\"";
            if (index < pictureButtonCount)
                text += " BUTTON_TYPE=\"8\" BUTTON_IMG_NAME=\"off.png\" BUTTON_ON_IMG_NAME=\"on.png\" BUTTON_IMG_DATA=\""
                        + vnoisePicture(2 * index, pictureSide).toBase64Encoding() + "\" BUTTON_ON_IMG_DATA=\""
                        + vnoisePicture(2 * index + 1, pictureSide).toBase64Encoding() + "\"";
            text += "/>";
        }
        const auto element = vparseDocumentText(text + "</TOUCH_PANEL>");
        page = vcreateObjectAs<VControlPanelContainer>(130013, nullptr);
        if (element == nullptr || page == nullptr || ! page->VloadXML(element.get()))
        {
            page.reset();
            return;
        }
        int32_t index = 0;
        while (auto* child = page->VgetNextChild(index))
            selection.push_back(child);
    }

    /** The sheet's apply of one row value to every selected object, then its fill again. */
    void vapply(const juce::var& value)
    {
        page->VpushUndoStart();
        page->VbeginUndoGroup();
        for (auto* object : selection)
        {
            page->VpushUndoBuffer(VUndoEntry::modified, object);
            object->VsetPropertyValue(objectColourRow, value);
        }
        page->VendUndoGroup();
        rows.Vreset();
        for (auto* object : selection)
            object->VfillPropertySet(&rows, true, true);
    }

    std::unique_ptr<VControlPanelContainer> page;
    std::vector<VBaseObject*> selection;
    VPropertySet rows;
};

void BM_ColourEditOfTwoHundredControls(benchmark::State& state)
{
    VSelectedPage site;
    if (site.page == nullptr || static_cast<int>(site.selection.size()) != controlCount)
    {
        state.SkipWithError("the page did not load");
        return;
    }
    bool red = false;
    const double heapBefore = vheapMiB();
    double heapAfterEdit = 0.0;
    for (auto _ : state)
    {
        red = ! red;
        site.vapply(red ? "red" : "blue");
        state.PauseTiming();
        if (heapAfterEdit == 0.0)
            heapAfterEdit = vheapMiB();
        site.page->VperformUndoAction();
        state.ResumeTiming();
    }
    state.counters["heap_page_MiB"] = heapBefore;
    state.counters["heap_added_by_edit_MiB"] = heapAfterEdit - heapBefore;
    double pictureBytes = 0.0;
    for (const auto* object : site.selection)
        if (const auto* button = dynamic_cast<const VControlButtonComponent*>(object))
            pictureBytes += static_cast<double>(button->VgetOffImageData().getSize() + button->VgetOnImageData().getSize());
    state.counters["undo_picture_MiB"] = pictureBytes / (1024.0 * 1024.0);
}
BENCHMARK(BM_ColourEditOfTwoHundredControls)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident set: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
