#pragma once

#include "ui/panels/VGUIDrawingComponent.h"

/** The view of an image drawing (view id 501305): its picture scaled whole to the view; "BlankImage_png" for a
    picture that cannot be found. Owned by the display that holds it; message thread only. */
class VGUIDrawingImageComponent : public VGUIDrawingComponent
{
public:
    explicit VGUIDrawingImageComponent(VComponent* modelToShow);
    ~VGUIDrawingImageComponent() override;

    /** The movable view's initialisation, then the picture of the model's name: its file in the data folder
        (at most 2 MiB, decoded off the message thread), else the embedded resource of that name, else
        "BlankImage_png". */
    void VobjectInitialize() override;
    /** The movable view's reading, then the picture from the model's bytes (VshowItemPicture). */
    void VobtainDataFromModel() override;

    // juce::Component
    void paint(juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIDrawingImageComponent)
};
