#include "ui/kit/VCachedPicture.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace
{
// An opaque run of one colour shorter than this is copied with the pixels around it rather than filled.
constexpr int minimumFilledRun = 4;
// Pixels to copy that lie in the same or in touching cells of this size are copied as one piece.
constexpr int cellSize = 4;
// Beyond this many fills and pieces the calls cost more than the blending they save.
constexpr size_t maximumParts = 24;
// Rough costs of JUCE's software renderer in nanoseconds, as a page of dials measures them: setting up one fill
// or one image copy (clip and edge table), and each pixel filled or blended.
constexpr double fillCallCost = 200.0;
constexpr double copyCallCost = 700.0;
constexpr double filledPixelCost = 0.5;
constexpr double copiedPixelCost = 5.0;
// The plans of the last pictures taken apart.
constexpr size_t keptPlans = 32;
} // namespace

std::vector<VCachedPicture::Plan>& VCachedPicture::vplans()
{
    static std::vector<Plan> plans;
    return plans;
}

std::mutex& VCachedPicture::vplansLock()
{
    static std::mutex lock;
    return lock;
}

bool VCachedPicture::vplan(const juce::Image& image, std::vector<Fill>& fills, std::vector<juce::Rectangle<int>>& boxes)
{
    const int width = image.getWidth();
    const int height = image.getHeight();
    // A picture whose whole copy costs less than two copies' set-up (a knob's dot) cannot be shown for less.
    if (copiedPixelCost * static_cast<double>(width) * height < 2.0 * copyCallCost)
        return false;
    const auto index = [width](int x, int y) {
        return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    };
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    // Per pixel: its value when it is opaque (never 0, its alpha being 0xFF), else 0; and whether it shows.
    std::vector<uint32_t> opaque(index(0, height), 0);
    std::vector<uint8_t> toCopy(opaque.size(), 0);
    for (int y = 0; y < height; ++y)
    {
        const auto* line = reinterpret_cast<const juce::PixelARGB*>(data.getLinePointer(y));
        for (int x = 0; x < width; ++x)
        {
            const auto alpha = line[x].getAlpha();
            opaque[index(x, y)] = alpha == 255 ? line[x].getNativeARGB() : 0u;
            toCopy[index(x, y)] = alpha != 0 ? 1 : 0;
        }
    }

    // The pixels to copy: the translucent ones, and the opaque ones outside a row or column of one colour long
    // enough to be worth a fill. Copying an opaque pixel sets it, and a transparent one is left out, so a fill
    // and a copy set the same pixels.
    const auto markRuns = [&](int lines, int length, size_t lineStep, size_t step) {
        for (int line = 0; line < lines; ++line)
        {
            const size_t first = static_cast<size_t>(line) * lineStep;
            for (int start = 0; start < length;)
            {
                const auto value = opaque[first + static_cast<size_t>(start) * step];
                int end = start + 1;
                if (value != 0)
                    while (end < length && opaque[first + static_cast<size_t>(end) * step] == value)
                        ++end;
                if (value != 0 && end - start >= minimumFilledRun)
                    for (int at = start; at < end; ++at)
                        toCopy[first + static_cast<size_t>(at) * step] = 0;
                start = end;
            }
        }
    };
    markRuns(height, width, static_cast<size_t>(width), 1);
    markRuns(width, height, 1, static_cast<size_t>(width));

    // The pieces: the pixels to copy grouped by the cells of a coarse grid they lie in, touching cells forming
    // one group, and the bounds of each group merged while two of them come within a cell of each other.
    const int columns = (width + cellSize - 1) / cellSize;
    const int rows = (height + cellSize - 1) / cellSize;
    const auto cell = [columns](int column, int row) {
        return static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
    };
    std::vector<juce::Rectangle<int>> cellBounds(cell(0, rows));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (toCopy[index(x, y)] != 0)
            {
                auto& bounds = cellBounds[cell(x / cellSize, y / cellSize)];
                bounds = bounds.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1) : bounds.getUnion({ x, y, 1, 1 });
            }
    std::vector<uint8_t> grouped(cellBounds.size(), 0);
    std::vector<juce::Point<int>> pending;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            if (cellBounds[cell(column, row)].isEmpty() || grouped[cell(column, row)] != 0)
                continue;
            juce::Rectangle<int> box = cellBounds[cell(column, row)];
            grouped[cell(column, row)] = 1;
            pending.push_back({ column, row });
            while (! pending.empty())
            {
                const auto at = pending.back();
                pending.pop_back();
                box = box.getUnion(cellBounds[cell(at.x, at.y)]);
                for (int next = std::max(0, at.y - 1); next <= std::min(rows - 1, at.y + 1); ++next)
                    for (int across = std::max(0, at.x - 1); across <= std::min(columns - 1, at.x + 1); ++across)
                        if (! cellBounds[cell(across, next)].isEmpty() && grouped[cell(across, next)] == 0)
                        {
                            grouped[cell(across, next)] = 1;
                            pending.push_back({ across, next });
                        }
            }
            boxes.push_back(box);
        }
    for (bool merged = true; merged;)
    {
        merged = false;
        for (size_t first = 0; first < boxes.size() && ! merged; ++first)
            for (size_t second = first + 1; second < boxes.size() && ! merged; ++second)
                if (boxes[first].expanded(cellSize).intersects(boxes[second]))
                {
                    boxes[first] = boxes[first].getUnion(boxes[second]);
                    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(second));
                    merged = true;
                }
    }
    if (boxes.size() > maximumParts)
        return false;

    // The fills: the opaque runs of one colour outside the pieces, a run continuing one of the row above
    // (same columns and colour) lengthening its rectangle.
    std::vector<uint8_t> inPiece(toCopy.size(), 0);
    for (const auto& box : boxes)
        for (int y = box.getY(); y < box.getBottom(); ++y)
            std::fill(inPiece.begin() + static_cast<std::ptrdiff_t>(index(box.getX(), y)),
                      inPiece.begin() + static_cast<std::ptrdiff_t>(index(box.getX(), y) + static_cast<size_t>(box.getWidth())),
                      uint8_t { 1 });
    std::vector<size_t> above;
    std::vector<size_t> current;
    for (int y = 0; y < height; ++y)
    {
        current.clear();
        for (int x = 0; x < width;)
        {
            const auto value = opaque[index(x, y)];
            if (inPiece[index(x, y)] != 0 || value == 0)
            {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < width && inPiece[index(end, y)] == 0 && opaque[index(end, y)] == value)
                ++end;
            const auto continued = std::find_if(above.begin(), above.end(), [&](size_t fill) {
                const auto& area = fills[fill].area;
                return area.getX() == x && area.getRight() == end && fills[fill].value == value;
            });
            if (continued != above.end())
            {
                fills[*continued].area.setHeight(fills[*continued].area.getHeight() + 1);
                current.push_back(*continued);
            }
            else
            {
                current.push_back(fills.size());
                const juce::Colour colour(reinterpret_cast<const juce::PixelARGB*>(data.getLinePointer(y))[x]);
                fills.push_back({ { x, y, end - x, 1 }, colour, value });
            }
            x = end;
        }
        std::swap(above, current);
    }

    double splitCost = 0.0;
    for (const auto& fill : fills)
        splitCost += fillCallCost + filledPixelCost * fill.area.getWidth() * fill.area.getHeight();
    for (const auto& box : boxes)
        splitCost += copyCallCost + copiedPixelCost * box.getWidth() * box.getHeight();
    if (fills.size() + boxes.size() > maximumParts
        || splitCost >= copyCallCost + copiedPixelCost * static_cast<double>(width) * height)
    {
        fills.clear();
        return false;
    }
    return true;
}

void VCachedPicture::vsplit()
{
    split = false;
    fills.clear();
    pieces.clear();
    if (drawnScale != 1.0f || image.getFormat() != juce::Image::ARGB)
        return;
    const int width = image.getWidth();
    const int height = image.getHeight();
    if (copiedPixelCost * static_cast<double>(width) * height < 2.0 * copyCallCost)
        return;
    const juce::Image::BitmapData data(image, juce::Image::BitmapData::readOnly);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width), data.getLinePointer(y),
                    static_cast<size_t>(width) * sizeof(uint32_t));

    // A page shows many views of one look: the pictures of equal pixels are taken apart once, and the plans
    // of the last few kept, the pixels compared whole so that a plan never serves another picture.
    std::vector<juce::Rectangle<int>> boxes;
    {
        const std::lock_guard<std::mutex> lock(vplansLock());
        auto& plans = vplans();
        const auto known = std::find_if(plans.begin(), plans.end(), [&](const Plan& plan) {
            return plan.width == width && plan.pixels == pixels;
        });
        if (known != plans.end())
        {
            if (! known->split)
                return;
            fills = known->fills;
            boxes = known->boxes;
        }
        else
        {
            const bool worthIt = vplan(image, fills, boxes);
            if (plans.size() >= keptPlans)
                plans.erase(plans.begin());
            plans.push_back({ width, std::move(pixels), worthIt, fills, boxes });
            if (! worthIt)
                return;
        }
    }
    for (const auto& box : boxes)
    {
        juce::Image copy(juce::Image::ARGB, box.getWidth(), box.getHeight(), false);
        const juce::Image::BitmapData into(copy, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < box.getHeight(); ++y)
            std::memcpy(into.getLinePointer(y), data.getPixelPointer(box.getX(), box.getY() + y),
                        static_cast<size_t>(box.getWidth()) * sizeof(juce::PixelARGB));
        pieces.push_back({ box.getPosition(), std::move(copy) });
    }
    split = true;
}

void VCachedPicture::vshow(juce::Graphics& g, juce::Rectangle<int> area) const
{
    if (split)
    {
        for (const auto& fill : fills)
        {
            g.setColour(fill.colour);
            g.fillRect(fill.area + area.getPosition());
        }
        // Opaque black lets the pieces' own alpha through unchanged.
        g.setColour(juce::Colours::black);
        for (const auto& piece : pieces)
            g.drawImageAt(piece.image, area.getX() + piece.origin.x, area.getY() + piece.origin.y);
        return;
    }
    g.setColour(juce::Colours::black);
    if (drawnScale == 1.0f)
    {
        g.drawImageAt(image, area.getX(), area.getY());
        return;
    }
    const auto scaleX = static_cast<float>(area.getWidth()) / static_cast<float>(image.getWidth());
    const auto scaleY = static_cast<float>(area.getHeight()) / static_cast<float>(image.getHeight());
    g.drawImageTransformed(image,
                           juce::AffineTransform::scale(scaleX, scaleY)
                               .translated(static_cast<float>(area.getX()), static_cast<float>(area.getY())),
                           false);
}
