#include "devices/VCastorinMiniDevice.h"

#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/util/VFileHelpers.h"
#include "devices/VDeviceDownloadSupport.h"
#include "devices/VPanelDeviceSupport.h"
#include "model/VControlPanelMiniContainer.h"

VCastorinMiniDevice::VCastorinMiniDevice(VDiscoveredDevice* mappedDevice) : VCastorinDevice(mappedDevice)
{
    VsetChildElementNames({ "MINI_PANEL" });
}

bool VCastorinMiniDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwriteDeviceElement(stream, "CASPANEL_MINI_DEVICE", full, a, b);
}

bool VCastorinMiniDevice::VcreateObjectEditor(VBaseObject* editorOwner, int32_t& multiPage, juce::Array<VBaseObject*>& editors)
{
    // One editor for the whole mini panel: the first child, only ever edited.
    multiPage = 0;
    int32_t index = 0;
    auto* panel = dynamic_cast<VControlPanelMiniContainer*>(VgetNextChild(index));
    if (panel == nullptr)
        return false;
    auto* editor = VBaseObject::VcreateObject(VTypeID::miniPanelEditor, editorOwner, static_cast<VBaseObject*>(panel));
    if (editor == nullptr)
        return false;
    editors.add(editor);
    return true;
}

VBaseObject* VCastorinMiniDevice::VcreateObjectEditorForChild(VBaseObject* editorOwner, VBaseObject* child)
{
    return vcreatePageEditorForChild<VControlPanelMiniContainer>(*this, VTypeID::miniPanelEditor, editorOwner, child);
}

VBaseObject* VCastorinMiniDevice::VcreateDefaultChild()
{
    auto panel = vcreateObjectAs<VControlPanelMiniContainer>(130008, this);
    const auto* definition = VgetTenoroDeviceDefinition();
    if (panel == nullptr || definition == nullptr || definition->VgetChildContainerTemplate().isEmpty())
        return nullptr;
    if (! panel->VloadContainerXMLFromResource(vsanitizeName(definition->VgetChildContainerTemplate())) || ! VaddChild(panel.get()))
        return nullptr;
    return panel.release();
}

bool VCastorinMiniDevice::VsaveMiniPanelDeviceXML(const juce::File& target) const
{
    return vsavePanelDeviceFile(*this, target, vxmlTypeMiniPanel, false, false);
}

// --- the ONLINE road ---------------------------------------------------------------------------------------------

void VCastorinMiniDevice::vreleasePanelImages()
{
    miniPanelConfig = nullptr;
    panelSchematic = nullptr;
}

bool VCastorinMiniDevice::VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs,
                                                              const VDeviceIDMap& dspDeviceIDs,
                                                              const VDeviceAttributeListMap& attributeLists,
                                                              int32_t& designState, juce::String& loadList,
                                                              juce::String& sameDesignList, int32_t& code,
                                                              juce::String& message)
{
    juce::ignoreUnused(designState, sameDesignList);
    auto* panel = VgetPhysicalDeviceOfKind(VDiscoveredDevice::Kind::castorinMini);
    if (! VisMapped() || panel == nullptr)
        return vfailWith(message, code, vunmappedDeviceMessage(VgetName()));
    if (! vbuildMiniPanelImages(deviceIDs, dspDeviceIDs, attributeLists, *this, VgetName(), miniPanelConfig,
                                panelSchematic, code, message))
        return false;
    if (panel->VisOnline())
        loadList << vdeviceLoadLine(175, VgetName(), *panel);
    return true;
}

bool VCastorinMiniDevice::VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                                    juce::String& message)
{
    if (! VisMapped())
        return vfailWith(message, code, vunmappedDeviceMessage(VgetName()));
    if (miniPanelConfig == nullptr || panelSchematic == nullptr)
    {
        vreleasePanelImages();
        return vfailWith(message, code, vgetMessage(68) + VgetName() + "\n");
    }
    const auto write = [this](const juce::File& target) { return VsaveMiniPanelDeviceXML(target); };
    if (! vpanelFileIntoImage(VgetMappedDeviceID(), "PanelSchematic.xml", write, *panelSchematic, 70, VgetName(),
                              code, message))
    {
        vreleasePanelImages();
        return false;
    }
    const bool loaded = VloadMiniPanelToDevice(VgetName(), VgetPhysicalDevice(), miniPanelConfig.get(),
                                               panelSchematic.get(), loadedDevices, code, message);
    vreleasePanelImages();
    if (! loaded)
        return false;
    return VTenoroBaseDevice::VdownloadToPhysicalDevice(loadedDevices, reload, code, message);
}
