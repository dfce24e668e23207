#pragma once

class VDanteConnectionDetailDevice;
class VPhysicalDevice;

// How the network-view cards and the Dante view open the setup of a device: the dialog that serves the
// device's kind is filled with it and shown in a modal window (resizable, closed by Escape) with no result to
// wait for; every change is sent from the dialog's screens when the user applies it. Message thread only.

/** A stand-alone Dante device, or a device of the console's own families (with its Dante interface found, with
    one not found, or without one). False, showing nothing, for a device of any other kind. */
bool vopenDeviceSetupDialog(VPhysicalDevice& device);

/** A Dante device object of the Dante view. */
void vopenDanteDeviceSetupDialog(VDanteConnectionDetailDevice& device);
