#pragma once

#include "ui/kit/VSharedGUIResources.h"
#include "ui/schematic/VCableLabel.h"
#include "ui/schematic/VGUILink.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>

/** The wire of a cable of the system view. It shows the cable's type and identifier as a small yellow label
    beside its source end, in the editor's component: the label is made when there is a text to show, follows
    the wire's route (left of the source when the wire leaves towards the left) and goes when the text becomes
    empty or the wire is destroyed. The plain wire is stroked as every wire; a typed kind (audio, logic, control,
    their network variants, RS232, RS485, potentiometer, Ethernet) passes its colour, which it is stroked in
    unless it is selected as a whole (orange, 4 px) or marked (red, 4 px).

    Made by the object factory with its source pin as owner and owned by that pin; owns its label, which is a
    child of the editor's component while it exists. Message thread only. */
class VGUISystemLink : public VGUILink
{
public:
    explicit VGUISystemLink(VComponent* modelToShow);
    /** Deletes the label, which leaves the editor. */
    ~VGUISystemLink() override;

    /** The wire's initialisation; a typed kind takes its colour again. */
    void VobjectInitialize() override;
    /** The wire's steps, then the label. */
    void VshowInDisplay() override;
    /** The wire's reading, then the label text from the cable's type and identifier. */
    void VobtainDataFromModel() override;
    /** The path, then the label follows. */
    void VrebuildPath() override;
    /** For a typed kind a change restyles the stroke. */
    void VsetSelected(bool selected) override;
    void VsetHighlighted(bool on) override;

    /** Makes, places, updates or removes the label in the editor; nothing outside an editor. */
    void vupdateCableLabel();

    /** The text of a cable of this type and identifier: "TYPE ID:CABLE", "TYPE", "ID:CABLE" or empty. */
    static juce::String VmakeCableLabelText(const juce::String& cableType, const juce::String& cable);

    const juce::String& VgetCableLabelText() const noexcept { return cableLabelText; }
    /** The label while it exists; null otherwise. */
    VCableLabel* VgetCableLabel() const noexcept { return cableLabel.get(); }

protected:
    /** A typed kind, stroked in this palette colour. */
    VGUISystemLink(VComponent* modelToShow, juce::Colour VSharedPalette::*kindColour);

private:
    void vapplyKindStroke();
    void vdeleteCableLabel();

    /** The kind's colour as it is now; only for a typed kind. */
    juce::Colour vkindColour() const;

    juce::Colour VSharedPalette::*kindColour = nullptr;
    juce::String cableLabelText;
    std::unique_ptr<VCableLabel> cableLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemLink)
};
