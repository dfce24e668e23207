#include "panels/VControlTextBoxComponent.h"

VControlTextBoxComponent::VControlTextBoxComponent() = default;

VControlTextBoxComponent::~VControlTextBoxComponent() = default;

void VControlTextBoxComponent::VobjectInitialize()
{
    VControlBaseComponent::VobjectInitialize();
    VsetEnabledFlag(false);
    VsetSize(100, 30);
}
