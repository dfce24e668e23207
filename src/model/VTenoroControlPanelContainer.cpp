#include "model/VTenoroControlPanelContainer.h"

#include "model/VPanelPicture.h"

#include "model/VContainerListener.h"
#include "model/VControlPanelScreenSizes.h"
#include "model/VPropertySet.h"

VTenoroControlPanelContainer::VTenoroControlPanelContainer()
    : VControlPanelContainer(vcontrolDevicePanelSizes, 10, true, 480, 290)
{
}

bool VTenoroControlPanelContainer::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwritePageElement(stream, "TENORO_PANEL", full, a, b);
}

bool VTenoroControlPanelContainer::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VControlPanelContainer::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;
    const bool readOnly = ! (editingAllowed && displayEditable && ! VisNonEditable());
    set->VaddValue(vrowBackgroundColour, readOnly, VgetBackgroundColour());
    set->VaddValue(vrowBackgroundImage, readOnly, VgetBackgroundImage());
    return true;
}

bool VTenoroControlPanelContainer::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VControlPanelContainer::VsetPropertyValue(propertyID, value))
        return true;
    if (propertyID == vrowBackgroundColour)
        VsetBackgroundColour(value.toString());
    else if (propertyID == vrowBackgroundImage)
    {
        VsetBackgroundImage(value.toString());
        juce::MemoryBlock chosen;
        if (vreadChosenPicture(VgetBackgroundImage(), chosen))
        {
            VsetBackgroundImageData(chosen);
            VsetImageDataStale(false);
        }
        else if (VgetBackgroundImage().isNotEmpty())
            VsetImageDataStale(true);
        else
        {
            VfreeBackgroundImageData();
            VsetImageDataStale(false);
        }
    }
    else
        return false;

    const auto colour = VgetBackgroundColour();
    const auto image = VgetBackgroundImage();
    VcallContainerListeners([&](VContainerListener& listener) { listener.VcontainerBackgroundChanged(colour, image); });
    VsetModified(true);
    return true;
}
