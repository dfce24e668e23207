#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class VBaseContainer;
class VBaseObject;
class VCastorinPanelImageConfig;
class VControlPanelContainer;

/** The pages of a panel device as the file of a download holds them: a copy of every panel page, read from the
    page's own element (so that it writes what the page writes) with its controls bound to nothing. The download's
    pictures are collected from the copies and the file is written with them, so the peer gets the "PanelImage_"
    names it needs and the project keeps its own. Held by the panel device from its push to its download; message
    thread only.

    Only the copies are held: the device's other children, and which pages it still has, are taken from the
    device when the file is written, as children may come and go between the push and the download. */
class VDownloadPages
{
public:
    VDownloadPages();
    ~VDownloadPages();

    /** Copies of the device's pages, held here (the device is their owner, but they are not its children);
        false, with what was copied so far, at a page whose element does not read back. */
    bool VcopyPages(const VBaseContainer& device);

    /** Every copied page collects its images into the list (VControlPanelContainer::VcollectPanelImages); false
        at the first that fails. */
    bool VcollectPanelImages(VCastorinPanelImageConfig& images, int32_t& code, juce::String& message) const;

    /** The device's element written with its children as they are now, each page that was copied replaced by
        its copy: a page added since the copy is written as it stands, and the copy of a page gone since is
        left out. */
    bool VwriteWith(VBaseContainer& device, const std::function<bool()>& write) const;

private:
    struct PageCopy
    {
        juce::WeakReference<VControlPanelContainer> page; // the page of the device the copy stands for
        std::unique_ptr<VControlPanelContainer> copy;
    };

    std::vector<PageCopy> copies;

    JUCE_DECLARE_NON_COPYABLE(VDownloadPages)
};
