#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>

class VBaseContainer;
class VBaseObject;
class VCastorinPanelImageConfig;

/** The children of a panel device as the file of a download holds them: a copy of every panel page, read from
    the page's own element (so that it writes what the page writes), and every other child itself. The
    download's pictures are collected from the copies and the file is written with them, so the peer gets the
    "PanelImage_" names it needs and the project keeps its own. Held by the panel device from its push to its
    download; message thread only. */
class VDownloadPages
{
public:
    /** Copies of the device's pages, held here (the device is their owner, but they are not its children);
        false, with what was copied so far, at a page whose element does not read back. */
    bool VcopyPages(const VBaseContainer& device);

    /** Every copied page collects its images into the list (VControlPanelContainer::VcollectPanelImages); false
        at the first that fails. */
    bool VcollectPanelImages(VCastorinPanelImageConfig& images, int32_t& code, juce::String& message) const;

    /** The device's element written with the copies in place of its pages. */
    bool VwriteWith(VBaseContainer& device, const std::function<bool()>& write) const;

    const juce::Array<VBaseObject*>& VgetWrittenChildren() const noexcept { return written; }

private:
    juce::OwnedArray<VBaseObject> copies;
    juce::Array<VBaseObject*> written;
};
