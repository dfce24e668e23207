#pragma once

#include "ui/schematic/VGUICardConnectivityComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>

class VBaseDevice;

/** What the two status lines at the bottom of a device block say and in which state: the MAC of the discovered
    device the block's device is mapped to, and its control IP. Empty lines are not drawn. */
struct VDeviceStatusLines
{
    juce::String macLine;       // only for a device that can be mapped to a discovered device
    bool macSet = false;        // mapped (grey) or not (brown)
    juce::String controlIPLine; // only for a device addressed by its control IP
    bool controlIPSet = false;
    bool shaded = false; // a mappable device that is not mapped
};

/** The lines of the device; the mapping counts only once the block is initialised. */
VDeviceStatusLines vdeviceStatusLines(const VBaseDevice& device, bool initialised);

/** The block of a project device in the project editor: a captioned, resizable box with the device's pins, its
    icon, a shaded fill while a device that can be mapped is not, the mapping status lines at the bottom, and a
    popup with the editing commands; the family blocks put their own items before those. It also holds the
    mapping menu of the families that map by model name, and the candidate list that a menu was built from.

    Made by the object factory for the device's view id and owned by the display; it observes its device and
    re-reads it on every change the device broadcasts. Message thread only. */
class VDeviceGUIComponent : public VGUICardConnectivityComponent
{
public:
    static constexpr int32_t baseMinimumWidth = 100;
    static constexpr int32_t baseMinimumHeight = 70;
    static constexpr int32_t maximumWidth = 300;
    static constexpr int32_t maximumHeight = 800;
    /** The extra minimum height of a device with both status lines. */
    static constexpr int32_t mappingMargin = 10;

    static constexpr int32_t noDeviceItemID = 1000;
    static constexpr int32_t firstCandidateItemID = 1000001;

    explicit VDeviceGUIComponent(VComponent* modelToShow);
    ~VDeviceGUIComponent() override;

    /** The margin, the pins and minimum size, the device's icon, the colours; then the block counts as
        initialised. */
    void VobjectInitialize() override;
    /** The margin again, then the pins and minimum size from the model. */
    void VobtainDataFromModel() override;

    /** Copy, Delete, a separator, Move to Top, Move to Back: in design mode on an editable display only. */
    bool VaddPopupItems(juce::PopupMenu& menu) override;
    /** The editing commands, sent to the listeners; other ids to the view base. */
    void VperformPopupAction(int32_t itemId) override;

    /** The block, shaded while unmapped, then the status lines (not while it moves). */
    void paint(juce::Graphics& g) override;

    bool VisInitialised() const noexcept { return initialised; }
    /** The mark of a device lost while the project is ONLINE: a frame around the block. */
    void VsetLostMark(bool lost);
    bool VhasLostMark() const noexcept { return lostMark; }
    /** The physical-device ids the last mapping menu offered, in menu order. */
    const juce::Array<int64_t>& VgetCandidates() const noexcept { return candidates; }
    /** The candidates (already in the list) as items 1000001 + i, each "name <MAC>", ticked when mapped;
        vanished devices are skipped. "No Device Available!" (1000, disabled) when the list is empty. */
    void VaddCandidateItems(juce::PopupMenu& menu) const;

protected:
    /** The model as a device; null for any other model. */
    VBaseDevice* VgetDevice() const noexcept;

    /** The "Map Physical Device ..." sub-menu of the discovered devices whose model name is the device's
        physical model, then a separator; nothing for a device that cannot be mapped. */
    void VaddModelNameMappingMenu(juce::PopupMenu& menu);
    /** Items above 1000: the candidate is mapped, or unmapped when it is the mapped one; 1000 does nothing.
        The class name goes into the diagnostics. */
    void VperformMappingAction(int32_t itemId, const char* className);

    /** A file chooser for opening or for saving (with a question before an existing file is replaced), shown
        without waiting; a chosen file reaches the callback while the block exists. One chooser at a time: the
        block owns it, so a block that goes takes its chooser along. */
    void VchooseFile(const juce::String& title, const juce::String& pattern, bool saving,
                     std::function<void(const juce::File&)> chosen);

    juce::Array<int64_t> candidates;

private:
    void vupdateMappingMargin();
    void vapplyColours();

    bool initialised = false;
    bool lostMark = false;
    std::unique_ptr<juce::FileChooser> chooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDeviceGUIComponent)
};
