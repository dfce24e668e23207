#pragma once

/** Told by the project after a 3rd-party control configuration of one of its DSP devices was added or removed;
    the project editor panel rebuilds its lists from it. Message thread only. */
class VProject3rdPartyConfigListener
{
public:
    virtual ~VProject3rdPartyConfigListener() = default;

    virtual void VprojectThirdPartyConfigChanged() = 0;
};
