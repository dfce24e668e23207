#include "devices/VDownloadPages.h"

#include "core/log/VDebugLog.h"
#include "core/object/VBaseObject.h"
#include "core/util/VDocumentTextParser.h"
#include "model/VBaseContainer.h"
#include "model/VControlPanelContainer.h"

bool VDownloadPages::VcopyPages(const VBaseContainer& device)
{
    copies.clear();
    written.clearQuick();
    auto* owner = dynamic_cast<VBaseObject*>(const_cast<VBaseContainer*>(&device));
    int32_t index = 0;
    while (auto* child = device.VgetNextChild(index))
    {
        const auto* page = dynamic_cast<const VControlPanelContainer*>(child);
        if (page == nullptr)
        {
            written.add(child);
            continue;
        }
        juce::MemoryOutputStream text;
        auto copy = vcreateObjectAs<VBaseObject>(child->VgetDefinitionID(), owner);
        const auto element = page->VwriteXML(text, true, 0, 0) ? vparseDocumentText(text.toUTF8()) : nullptr;
        if (copy == nullptr || element == nullptr || ! copy->VloadXML(element.get()))
        {
            VDEBUG_LOG(error, "VDownloadPages::VcopyPages: page does not read back: " + page->VgetName());
            return false;
        }
        written.add(copy.get());
        copies.add(copy.release());
    }
    return true;
}

bool VDownloadPages::VcollectPanelImages(VCastorinPanelImageConfig& images, int32_t& code,
                                         juce::String& message) const
{
    for (auto* copy : copies)
        if (auto* page = dynamic_cast<VControlPanelContainer*>(copy))
            if (! page->VcollectPanelImages(images, code, message))
                return false;
    return true;
}

bool VDownloadPages::VwriteWith(VBaseContainer& device, const std::function<bool()>& write) const
{
    device.VsetWrittenChildren(&written);
    const bool done = write();
    device.VsetWrittenChildren(nullptr);
    return done;
}
