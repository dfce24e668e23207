#pragma once

#include "ui/kit/VLaidOutText.h"
#include "ui/schematic/VGUIDSPModuleComponent.h"

/** The block of a DSP I/O module (the device's inputs or outputs): a module block that cannot be deleted or
    copied from its popup, whose first pins sit on the highlight band as far as the device's physical inputs and
    outputs are live, and which says whether any is.

    Made by the object factory for the module, owned by the display that shows it. Message thread only. */
class VGUIDSPIOModuleComponent : public VGUIDSPModuleComponent
{
public:
    static constexpr juce::uint32 activeTextColour = 0xFF00FF00;
    static constexpr juce::uint32 inactiveTextColour = 0xFF808080;

    explicit VGUIDSPIOModuleComponent(VComponent* modelToShow);
    ~VGUIDSPIOModuleComponent() override;

    void VobjectInitialize() override;
    /** The highlighted pin counts become the live physical inputs and outputs; then the block's reading. */
    void VobtainDataFromModel() override;
    bool VcanBeDeleted() const override { return false; }
    bool VcanBeCopied() const override { return false; }
    /** The module block, then, unless moving, "Active Physical IO" in lime or "No Physical IO" in grey, on a
        black backing as wide as the text and 3 px more on each side: grey on the module's dark grey fill is hard
        to read (1.9 : 1), on black it stands out (5.3 : 1). */
    void paint(juce::Graphics& g) override;

    static constexpr juce::uint32 textBackingColour = 0xFF000000;

private:
    VLaidOutText physicalIOText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIDSPIOModuleComponent)
};
