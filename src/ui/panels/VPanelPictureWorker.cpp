#include "ui/panels/VPanelPictureWorker.h"

#include "ui/panels/VPanelPictureDecoder.h"

VPanelPictureWorker::VPanelPictureWorker() = default;

VPanelPictureWorker::~VPanelPictureWorker()
{
    // A decode of the largest picture takes a fraction of a second; one that is still running after this long
    // would be a fault of the decoder, and the pool's own destructor then waits for it.
    pool.removeAllJobs(true, 10000);
}

void VPanelPictureWorker::VrequestPicture(const juce::MemoryBlock& bytes, juce::Point<int> shownSize,
                                          juce::Component& owner, Receiver receiver)
{
    JUCE_ASSERT_MESSAGE_THREAD
    if (bytes.isEmpty())
    {
        receiver({});
        return;
    }
    // The receiver is only ever called and compared on the message thread; the worker merely carries it.
    auto deliver = [safeOwner = juce::Component::SafePointer<juce::Component>(&owner),
                    receiver = std::move(receiver)](const juce::Image& picture, juce::int64 key, bool decoded) {
        if (decoded && picture.isValid())
            juce::ImageCache::addImageToCache(picture, key);
        if (safeOwner != nullptr)
            receiver(picture);
    };
    pool.addJob([bytes, shownSize, deliver = std::move(deliver)]() mutable {
        const auto key = vpanelPictureKey(bytes, shownSize.x, shownSize.y);
        auto picture = juce::ImageCache::getFromHashCode(key);
        const bool decoded = ! picture.isValid();
        if (decoded)
            picture = vdecodePanelPictureUncached(bytes, shownSize.x, shownSize.y);
        juce::MessageManager::callAsync([picture, key, decoded, deliver = std::move(deliver)] {
            deliver(picture, key, decoded);
        });
    });
}

bool VPanelPictureWorker::VisIdle() const
{
    return pool.getNumJobs() == 0;
}
