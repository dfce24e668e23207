#include "model/VSystemDanteConnectionDetailLink.h"

VSystemDanteConnectionDetailLink::VSystemDanteConnectionDetailLink() : VSystemLink("DD_LNK") {}

VSystemDanteConnectionDetailLink::~VSystemDanteConnectionDetailLink() = default;

void VSystemDanteConnectionDetailLink::VobjectInitialize()
{
    connectionState = 0;
    VSystemLink::VobjectInitialize();
    VsetNonEditable(true);
}

void VSystemDanteConnectionDetailLink::VobjectClone(VBaseObject* target, bool deep) const
{
    juce::ignoreUnused(target, deep);
}

void VSystemDanteConnectionDetailLink::VsetDisconnectPending()
{
    connectionState = 1;
    sendChangeMessage();
}
