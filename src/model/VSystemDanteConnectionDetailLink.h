#pragma once

#include "model/VSystemLink.h"

/** The cable of the Dante connection detail view (DD_LNK): one Dante subscription. It is never edited by the
    user (written with NON_EDITABLE="TRUE") and has a connection state, 0 normal and 1 disconnect pending, that
    its view sets after asking the receiving device to drop the subscription; the state is never written and
    never goes back to 0. Cloning one changes nothing. Type id 290013. Owned by its source point; message
    thread only. */
class VSystemDanteConnectionDetailLink final : public VSystemLink
{
public:
    VSystemDanteConnectionDetailLink();
    ~VSystemDanteConnectionDetailLink() override;

    /** State 0; the system cable's initialisation; then NON_EDITABLE. */
    void VobjectInitialize() override;

    /** Does nothing: the target keeps all its values. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** State 1, and a change message every time. */
    void VsetDisconnectPending();
    int32_t VgetConnectionState() const noexcept { return connectionState; }

private:
    int32_t connectionState = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemDanteConnectionDetailLink)
};
