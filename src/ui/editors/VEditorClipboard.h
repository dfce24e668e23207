#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class VSizableComponent;

/** The one clipboard that every editor of the process copies into and pastes from: owned copies of the copied
    components, attached to no container, and the number of the next paste since the last copy (1 after a copy,
    one more after every paste), from which each paste takes its offset. It lives in memory only, outlives the
    editor that filled it, and is emptied by the next copy and whenever an editor is destroyed.

    Plain process-wide state, touched on the message thread only. */
class VEditorClipboard
{
public:
    /** Deletes every object held and empties the list; the paste counter stays. */
    static void VclearClipboard();
    static bool VisEmpty() noexcept;
    /** Takes the object over, after those held. */
    static void VappendObject(std::unique_ptr<VSizableComponent> object);
    static const std::vector<std::unique_ptr<VSizableComponent>>& VgetObjects() noexcept;

    static int32_t VgetPasteCounter() noexcept;
    static void VsetPasteCounter(int32_t counter) noexcept;
};
