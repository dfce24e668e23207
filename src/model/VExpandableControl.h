#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

class VComponent;

/** What the expansion of a panel template does with an item that drives DSP parameters: the panel controls
    implement it, and the template page reaches it through VExpandableComponent::VgetExpandableControl, so that
    the page names no control kind. Message thread only. */
class VExpandableControl
{
public:
    virtual ~VExpandableControl() = default;

    /** The number of parameter identities the control drives. */
    virtual int32_t VgetExpansionParameterCount() const = 0;

    /** The module name (MN) of the first identity; empty without one. */
    virtual juce::String VgetExpansionModuleName() const = 0;

    /** The channel (C) of the first identity; 0 without one. */
    virtual uint8_t VgetExpansionChannel() const = 0;

    /** Whether the control addresses its copies by aux rather than by channel (USE_AUX). */
    virtual bool VusesAuxForExpansion() const = 0;

    /** MAX set to the value, lowered to the maximum of the parameter definition the control is bound to. */
    virtual void VsetExpansionMaximum(int32_t maximum) = 0;

    virtual void VsetExpansionOnlineDisable(bool disabled) = 0;

    /** Every identity takes the module COMP_ID as its module id (its 64-bit key recomputed) and the device
        COMP_ID as its DEVICE_PERM_ID. */
    virtual void VsetExpansionOwners(uint16_t deviceCompID, uint16_t moduleCompID) = 0;

    /** The one identity of a single-parameter control takes the channel and the aux that are given (each
        followed by a new 64-bit key), then the control rebuilds its index of identities. */
    virtual void VaddressExpansionChannel(std::optional<uint8_t> channel, std::optional<uint8_t> aux) = 0;

    /** Design mode on the module (a DSP module of a schematic), or on none. */
    virtual void VbindExpansionModule(VComponent* module) = 0;
};
