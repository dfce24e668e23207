#pragma once

#include "ui/dialogs/setup/VDeviceSetupKind.h"

class VDanteConnectionDetailDevice;
class VPhysicalDevice;

// How the network-view cards and the Dante view open the setup of a device: the dialog that serves the
// device's kind is filled with it and shown in a modal window (resizable, closed by Escape) with no result to
// wait for; every change is sent from the dialog's screens when the user applies it. Message thread only.

/** The dialog of the kind the device's card has decided on: a stand-alone Dante device, or a device of the
    console's own families (with its Dante interface found, with one supported but not found, or plain). False,
    showing nothing, when the device is not of the kind's family. */
bool vopenDeviceSetupDialog(VPhysicalDevice& device, VDeviceSetupKind kind);

/** A Dante device object of the Dante view. */
void vopenDanteDeviceSetupDialog(VDanteConnectionDetailDevice& device);
