#include "devices/VDownloadPages.h"

#include "core/log/VDebugLog.h"
#include "core/object/VBaseObject.h"
#include "core/util/VDocumentTextParser.h"
#include "model/VBaseContainer.h"
#include "model/VControlPanelContainer.h"

#include <algorithm>

VDownloadPages::VDownloadPages() = default;
VDownloadPages::~VDownloadPages() = default;

bool VDownloadPages::VcopyPages(const VBaseContainer& device)
{
    copies.clear();
    auto* owner = dynamic_cast<VBaseObject*>(const_cast<VBaseContainer*>(&device));
    int32_t index = 0;
    while (auto* child = device.VgetNextChild(index))
    {
        auto* page = dynamic_cast<VControlPanelContainer*>(child);
        if (page == nullptr)
            continue;
        juce::MemoryOutputStream text;
        auto copy = vcreateObjectAs<VControlPanelContainer>(child->VgetDefinitionID(), owner);
        if (copy != nullptr)
            copy->VsetUnboundCopy(true); // before its controls are read, which would bind them otherwise
        const auto element = page->VwriteXML(text, true, 0, 0) ? vparseDocumentText(text.toUTF8()) : nullptr;
        if (copy == nullptr || element == nullptr || ! copy->VloadXML(element.get()))
        {
            VDEBUG_LOG(error, "VDownloadPages::VcopyPages: page does not read back: " + page->VgetName());
            return false;
        }
        copies.push_back({ page, std::move(copy) });
    }
    return true;
}

bool VDownloadPages::VcollectPanelImages(VCastorinPanelImageConfig& images, int32_t& code,
                                         juce::String& message) const
{
    for (const auto& entry : copies)
        if (! entry.copy->VcollectPanelImages(images, code, message))
            return false;
    return true;
}

bool VDownloadPages::VwriteWith(VBaseContainer& device, const std::function<bool()>& write) const
{
    juce::Array<VBaseObject*> written;
    int32_t index = 0;
    while (auto* child = device.VgetNextChild(index))
    {
        const auto entry = std::find_if(copies.begin(), copies.end(),
                                        [child](const PageCopy& held) { return held.page.get() == child; });
        written.add(entry != copies.end() ? static_cast<VBaseObject*>(entry->copy.get()) : child);
    }
    device.VsetWrittenChildren(&written);
    const bool done = write();
    device.VsetWrittenChildren(nullptr);
    return done;
}
