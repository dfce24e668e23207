#pragma once

#include "model/VSystemIO.h"

/** A Dante channel point of the Dante connection detail view (DD). It is never edited by the user (written
    with NON_EDITABLE="TRUE"), carries a highlight flag and a drag marker that its view sets while it handles a
    drag of a Dante subscription, and passes connection texts to its views. Cloning one changes nothing. Type
    id 280013; its cables are 290013. Owned by its Dante device; message thread only. */
class VSystemDanteConnectionDetailIO final : public VSystemIO
{
public:
    VSystemDanteConnectionDetailIO();
    ~VSystemDanteConnectionDetailIO() override;

    /** Not highlighted, no drag marker; the system point's initialisation; then NON_EDITABLE. */
    void VobjectInitialize() override;

    /** Does nothing: the target keeps all its values. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** Stores the flag; a change posts a change message. */
    void VsetHighlighted(bool value);
    bool VisHighlighted() const noexcept { return highlighted; }

    /** Store the marker (-1: none) and always post a change message. */
    void VsetDragMarker(int32_t marker);
    void VclearDragMarker();
    int32_t VgetDragMarker() const noexcept { return dragMarker; }

    /** Tell every IO listener, the last registered first, to clear its connection texts, or to add one. */
    void VclearConnectionInfo();
    void VaddConnectionInfo(const juce::String& text);

private:
    bool highlighted = false;
    int32_t dragMarker = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemDanteConnectionDetailIO)
};
