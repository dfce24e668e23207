#include "model/VSystemDanteConnectionDetailIO.h"

#include "model/VIOListener.h"

VSystemDanteConnectionDetailIO::VSystemDanteConnectionDetailIO() : VSystemIO(VSystemIO::VgetKind(13)) {}

VSystemDanteConnectionDetailIO::~VSystemDanteConnectionDetailIO() = default;

void VSystemDanteConnectionDetailIO::VobjectInitialize()
{
    highlighted = false;
    dragMarker = -1;
    VSystemIO::VobjectInitialize();
    VsetNonEditable(true);
}

void VSystemDanteConnectionDetailIO::VobjectClone(VBaseObject* target, bool deep) const
{
    juce::ignoreUnused(target, deep);
}

void VSystemDanteConnectionDetailIO::VsetHighlighted(bool value)
{
    if (highlighted == value)
        return;
    highlighted = value;
    sendChangeMessage();
}

void VSystemDanteConnectionDetailIO::VsetDragMarker(int32_t marker)
{
    dragMarker = marker;
    sendChangeMessage();
}

void VSystemDanteConnectionDetailIO::VclearDragMarker()
{
    VsetDragMarker(-1);
}

void VSystemDanteConnectionDetailIO::VclearConnectionInfo()
{
    VcallIOListeners([](VIOListener& listener) { listener.VclearConnectionInfo(); });
}

void VSystemDanteConnectionDetailIO::VaddConnectionInfo(const juce::String& text)
{
    VcallIOListeners([&text](VIOListener& listener) { listener.VaddConnectionInfo(text); });
}
