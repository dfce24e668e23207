#include "model/VDrawingWriter.h"

namespace
{
VDrawingWriter* vinstalledDrawingWriter = nullptr;
} // namespace

VDrawingWriter* vsetDrawingWriter(VDrawingWriter* writer) noexcept
{
    auto* previous = vinstalledDrawingWriter;
    vinstalledDrawingWriter = writer;
    return previous;
}

VDrawingWriter* vgetDrawingWriter() noexcept
{
    return vinstalledDrawingWriter;
}
