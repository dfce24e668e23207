#pragma once

#include "panels/VControlBaseComponent.h"

/** A text field of a panel page bound to one parameter of a generic-protocol device (definition 116004,
    GenericPartyTextBox): what the user types is written as a text value (VupdateNetworkDSPText), once per
    changed text. It adds no data to the control base.

    Created by the factory, owned by its page; message thread only. */
class VControlTextBoxComponent : public VControlBaseComponent
{
public:
    VControlTextBoxComponent();
    ~VControlTextBoxComponent() override;

    /** The control base's initialisation; not enabled; 100 x 30. */
    void VobjectInitialize() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VControlTextBoxComponent)
};
