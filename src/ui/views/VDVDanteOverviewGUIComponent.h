#pragma once

#include "devices/VDanteDetailListener.h"
#include "ui/kit/VDragAndDropContainer.h"
#include "ui/views/VDanteConnectionDetailDeviceGUIComponent.h"

#include <functional>

/** A device's tile in the Dante view's overview column: its name, each interface's link, address and clock port
    state, the clock state with its LED, the preferred-master mark and the route mark that turns green while the
    tile or a tile it shares a subscription with is highlighted. Dragging it onto another tile reorders the devices
    in every editor; its popup opens the Dante device setup.

    Made by the factory (420000), owned by the overview; listens to its device's Dante details. Message thread
    only. */
class VDVDanteOverviewGUIComponent : public VDanteConnectionDetailDeviceGUIComponent,
                                     public VDanteDetailListener,
                                     public juce::DragAndDropTarget,
                                     public VDragAndDropContainer
{
public:
    static constexpr int32_t setupItemID = 20;
    static constexpr int32_t setupTextID = 185;

    /** Opens the Dante device setup for a device; the console installs it at start-up (a tile does nothing on the
        item until then). */
    using SetupOpener = std::function<void(VDanteConnectionDetailDevice&)>;
    static void VsetSetupOpener(SetupOpener opener);

    explicit VDVDanteOverviewGUIComponent(VComponent* modelToShow);
    ~VDVDanteOverviewGUIComponent() override;

    void VobjectInitialize() override;
    void VdanteDetailChangedHandler() override;

    bool VaddPopupItems(juce::PopupMenu& menu) override;
    void VperformPopupAction(int32_t itemId) override;

    void VsetRelatedMark(bool related);
    bool VisRelated() const noexcept { return related; }
    bool VisDropBefore() const noexcept { return dropBefore; }
    bool VisDropAfter() const noexcept { return dropAfter; }

    void paint(juce::Graphics& g) override;
    void mouseDrag(const juce::MouseEvent& event) override;

    // juce::DragAndDropTarget
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragMove(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

private:
    /** The other tile a description carries, when it is a tile drag; null otherwise. */
    VDVDanteOverviewGUIComponent* vdraggedTile(const juce::var& description) const;
    void vshowIndicator(int32_t y);
    void vclearIndicators();

    bool related = false;
    bool dropBefore = false;
    bool dropAfter = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDVDanteOverviewGUIComponent)
};
