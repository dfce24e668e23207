#include "ui/editors/VEditorClipboard.h"

#include "model/VSizableComponent.h"

namespace
{
std::vector<std::unique_ptr<VSizableComponent>>& vclipboardObjects()
{
    static std::vector<std::unique_ptr<VSizableComponent>> objects;
    return objects;
}

int32_t vpasteCounter = 1;
} // namespace

void VEditorClipboard::VclearClipboard()
{
    // Moved out first: an object's destructor never finds itself still listed.
    auto leaving = std::move(vclipboardObjects());
    vclipboardObjects().clear();
    leaving.clear();
}

bool VEditorClipboard::VisEmpty() noexcept
{
    return vclipboardObjects().empty();
}

void VEditorClipboard::VappendObject(std::unique_ptr<VSizableComponent> object)
{
    if (object != nullptr)
        vclipboardObjects().push_back(std::move(object));
}

const std::vector<std::unique_ptr<VSizableComponent>>& VEditorClipboard::VgetObjects() noexcept
{
    return vclipboardObjects();
}

int32_t VEditorClipboard::VgetPasteCounter() noexcept
{
    return vpasteCounter;
}

void VEditorClipboard::VsetPasteCounter(int32_t counter) noexcept
{
    vpasteCounter = counter;
}
