#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Decodes the pictures of panel items off the message thread, so that a page of many large pictures opens at
    once and shows each picture when it is ready. One worker thread, shared by the views that ask: each holds it
    through a juce::SharedResourcePointer, so it lives while one of them does, and its destruction drops what is
    queued and waits for the decode that runs. A finished picture goes into JUCE's image cache (under
    vdecodePanelPicture's key, so that a later look-up decodes nothing) and to its receiver, on the message thread,
    only while the component that asked still exists. Asked on the message thread only. */
class VPanelPictureWorker
{
public:
    VPanelPictureWorker();
    ~VPanelPictureWorker();

    using Receiver = std::function<void(const juce::Image& picture)>;

    /** Queues the bytes (copied) for a decode at the shown size (0 x 0: as decoded); the receiver gets the picture,
        or the null image for bytes that are no picture, unless the owner has gone by then. Empty bytes give the
        null image at once. */
    void VrequestPicture(const juce::MemoryBlock& bytes, juce::Point<int> shownSize, juce::Component& owner,
                         Receiver receiver);

    /** Whether no decode is queued or running; its picture may still be on its way to the message thread. */
    bool VisIdle() const;

private:
    juce::ThreadPool pool { 1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VPanelPictureWorker)
};
