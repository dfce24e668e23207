#pragma once

#include "ui/schematic/VGUIModuleConnectivityComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/** The block of a piece of equipment in the system view (a speaker, an amplifier, a microphone, a switch): a
    grey block with pins that shows its definition's picture under its caption, between 80 x 60 and 300 x 500,
    with copy, delete and the two order items in its design-mode menu.

    Made by the object factory for the system component's view id and owned by the display that shows it; owns
    its pin views. Message thread only. */
class VGUISystemComponent : public VGUIModuleConnectivityComponent
{
public:
    static constexpr int32_t copyItemID = 31;
    static constexpr int32_t deleteItemID = 30;
    static constexpr int32_t moveToTopItemID = 32;
    static constexpr int32_t moveToBackItemID = 33;

    explicit VGUISystemComponent(VComponent* modelToShow);
    ~VGUISystemComponent() override;

    /** The block's pins; then the definition's picture as the icon when it is among the embedded resources;
        grey with a black border whatever the model's colours say. */
    void VobjectInitialize() override;
    /** The block's reading of the model; the colours stay grey and black. */
    void VobtainDataFromModel() override;
    /** Copy, delete, move to top and move to back, in design mode and when editable; true in every case. */
    bool VaddPopupItems(juce::PopupMenu& menu) override;
    /** The four items go to the listeners, which act on their selection. */
    void VperformPopupAction(int32_t itemId) override;

private:
    /** Equipment is drawn alike, whatever colours its model carries. */
    void vapplyColours();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUISystemComponent)
};
