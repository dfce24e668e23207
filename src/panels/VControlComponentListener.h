#pragma once

class VControlBaseComponent;

/** What a panel control tells its views: that it became usable or unusable, and that its value, display values
    or value text changed. Implemented by the control views, which register with VaddControlListener; called
    from the last registered view to the first, on the message thread. A view may remove itself while called. */
class VControlComponentListener
{
public:
    virtual ~VControlComponentListener() = default;

    /** The view-enabled value of the control (always true in offline edit mode). */
    virtual void VcontrolEnabledChanged(VControlBaseComponent* control, bool enabled) = 0;

    /** The control's value, display values or value text changed. */
    virtual void VcontrolValueChanged(VControlBaseComponent* control) = 0;
};
