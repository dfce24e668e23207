#pragma once

#include <cstdint>
#include <vector>

class VBaseEditor;
class VBaseObject;
class VGUIComponent;

// What the four editors of the Dante view share: their display options and the block each makes for a device.

/** View type ids of the four blocks of a device. */
enum VDanteViewTypeId : int32_t
{
    danteOverviewTileTypeId = 420000,
    danteGridBlockTypeId = 420001,
    danteTransmitterHeaderTypeId = 420002,
    danteReceiverHeaderTypeId = 420003
};

/** A transparent editor that edits nothing and draws its rubber band one way in both directions; wire views shown
    or not. */
void VconfigureDanteEditor(VBaseEditor& editor, bool showLinks);

/** The block of the given view type for a connection-detail device in the editor's model: made by the factory
    with the editor as owner, taken as the editor's child (which listens to it) and shown, so that it reads its
    device. Null, and nothing changed, for another child or when the factory makes none. */
VGUIComponent* VaddDanteBlock(VBaseEditor& editor, VBaseObject* child, int32_t viewTypeId);

/** The editor's blocks in display order. */
std::vector<VGUIComponent*> VgetDanteBlocksInDisplayOrder(const VBaseEditor& editor);
