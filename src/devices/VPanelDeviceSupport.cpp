#include "devices/VPanelDeviceSupport.h"

#include "core/resources/VNamedResource.h"
#include "core/settings/VSystemSettings.h"
#include "core/util/VDocumentTextParser.h"
#include "core/util/VFileHelpers.h"
#include "model/VControlPanelContainer.h"

bool visPlainFileName(const juce::String& name)
{
    return name.isNotEmpty() && ! name.containsAnyOf("/\\") && ! name.contains("..");
}

juce::File vgetPanelTemplateFolder()
{
    const auto& dataFolder = VSystemSettings::getInstance().VgetDataFolder();
    if (dataFolder.isEmpty() || ! juce::File::isAbsolutePath(dataFolder))
        return {};
    return juce::File(dataFolder).getChildFile("ThirdPartyControlScreen");
}

VBaseObject* vaddPagesFromTemplate(VBaseContainer& device, VBaseObject* owner, const juce::String& templateName,
                                   const juce::File& folder, bool tryResource)
{
    if (! visPlainFileName(templateName))
        return nullptr;

    std::unique_ptr<juce::XmlElement> document;
    int32_t size = 0;
    const char* bytes = tryResource ? vgetNamedResource(vsanitizeName(templateName).toRawUTF8(), size) : nullptr;
    if (bytes != nullptr)
        document = vparseDocumentText(juce::String::fromUTF8(bytes, size));
    else if (folder != juce::File())
    {
        const auto file = folder.getChildFile(templateName);
        juce::String consoleApp, appVersion;
        int32_t oemID = 0;
        if (file.existsAsFile() && file.getParentDirectory() == folder
            && vreadFileHeader(file, consoleApp, appVersion, oemID) == vxmlTypeProject)
            document = vparseDocumentText(file.loadFileAsString());
    }
    if (document == nullptr)
        return nullptr;

    VBaseObject* lastPage = nullptr;
    for (auto* element : document->getChildWithTagNameIterator("TENORO_PANEL"))
    {
        auto page = vcreateObjectAs<VBaseObject>(130020, owner);
        if (page == nullptr || ! page->VloadXML(element) || ! device.VaddChild(page.get()))
            return nullptr;
        lastPage = page.release();
    }
    return lastPage;
}

// --- re-targeting the pages' controls -------------------------------------------------------------------------

bool VretargetPanelPageControls(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                const VDeviceAttributeListMap& attributeLists, const VBaseContainer& children,
                                int32_t& code, juce::String& message)
{
    int32_t index = 0;
    while (auto* child = children.VgetNextChild(index))
        if (auto* page = dynamic_cast<VControlPanelContainer*>(child))
            if (! page->VupdateControlParameterTargets(deviceIDs, dspDeviceIDs, attributeLists, code, message))
                return false;
    return true;
}
