#include "ui/views/VDanteEditorSupport.h"

#include "core/object/VBaseObject.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/kit/VGUIComponent.h"

#include <algorithm>
#include <memory>

void VconfigureDanteEditor(VBaseEditor& editor, bool showLinks)
{
    editor.VsetEditingAllowed(false);
    editor.VsetBackgroundColour(juce::Colours::transparentBlack);
    editor.setOpaque(false);
    editor.VsetDirectionalRubberBand(false);
    editor.VsetShowLinks(showLinks);
}

VGUIComponent* VaddDanteBlock(VBaseEditor& editor, VBaseObject* child, int32_t viewTypeId)
{
    auto* device = dynamic_cast<VDanteConnectionDetailDevice*>(child);
    if (device == nullptr)
        return nullptr;
    auto block = vcreateObjectAs<VGUIComponent>(viewTypeId, static_cast<VComponent*>(&editor),
                                                static_cast<VComponent*>(device));
    if (block == nullptr)
        return nullptr;
    block->VsetDisplayOrder(device->VgetDisplayOrder());
    if (! editor.VaddChild(block.get()))
        return nullptr;
    auto* added = block.release();
    added->VsetDisplayMode(editor.VgetDisplayMode(), editor.VisDisplayEditable());
    added->VshowInDisplay();
    return added;
}

std::vector<VGUIComponent*> VgetDanteBlocksInDisplayOrder(const VBaseEditor& editor)
{
    // One pass and a sort: the display's own lookup by order walks every child for each order.
    std::vector<VGUIComponent*> blocks;
    for (int32_t index = 0; auto* child = editor.VgetNextChild(index);)
        if (auto* view = dynamic_cast<VGUIComponent*>(child); view != nullptr && view->VgetDataModel() != nullptr)
            blocks.push_back(view);
    std::stable_sort(blocks.begin(), blocks.end(), [](const VGUIComponent* a, const VGUIComponent* b) {
        return a->VgetDataModel()->VgetDisplayOrder() < b->VgetDataModel()->VgetDisplayOrder();
    });
    return blocks;
}
