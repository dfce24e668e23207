#pragma once

#include "devices/VCastorinDevice.h"
#include "devices/VDiscoveredDevice.h"
#include "devices/VDownloadPages.h"
#include "devices/VTenoroBaseDevice.h"
#include "model/VDSPDownloadImages.h"

#include <memory>

#include <cstdint>

/** What tells one kind of paged panel device from another (touch panel, PC panel, control device): one row of
    the table below. Rows are constants; the devices only point at theirs. */
struct VPanelDeviceKind
{
    /** The signature every panel loader shares; a kind without page images ignores the image list. */
    using Loader = bool (*)(const juce::String& deviceName, VDiscoveredDevice* physicalDevice,
                            VCastorinPanelConfig* configuration, VCastorinPanelImageConfig* images,
                            juce::Array<VDiscoveredDevice*>& loadedDevices, int32_t& code, juce::String& message);

    const char* element;         // the device element of the project file
    const char* pageElement;     // the only child element read
    int32_t pageID;              // factory id of the first page
    int32_t editorID;            // factory id of a page's editor
    bool (*isPage)(const VBaseObject*);
    VDiscoveredDevice::Kind physicalKind; // the kind of discovered device it downloads to
    const char* downloadFileName; // the panel file of a download, "<id>temp_" before it
    bool withDisplayMapping;      // the two flags of the panel file's controls
    bool withDefinitionNames;
    int32_t loadLineMessageID;    // the load-list line of the push
    bool keepsImageList;          // the push makes a page image list to send with the configuration
    bool collectsPageImages;      // the push fills it from the pages
    bool releasesImageListAfterDownload;
    Loader load;
};

/** The kinds of paged panel device. The PC panel collects no page images: its list goes out empty and stays
    until the next push replaces it, so nothing of an earlier design can be sent again from it. */
namespace VPanelDeviceKinds
{
extern const VPanelDeviceKind touch;
extern const VPanelDeviceKind pc;
extern const VPanelDeviceKind control;
} // namespace VPanelDeviceKinds

/** A paged panel device of one kind over the device base Base (VCastorinDevice for the family's panels,
    VTenoroBaseDevice for the control device): its element, its pages and their editors, its panel file, and
    its push and download. The concrete classes only name their kind. Created by the object factory and owned
    by the project; message thread only. */
template <typename Base>
class VPanelDevice : public Base
{
public:
    VPanelDevice(const VPanelDeviceKind& kindRow, VDiscoveredDevice* mappedDevice);

    const VPanelDeviceKind& VgetPanelKind() const noexcept { return kind; }

    /** "\n<element", the element body, "\n</element>"; the flags go to the pages unchanged. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** One editor per page of the kind in display order, up to the first gap; multiPage 1; true. */
    bool VcreateObjectEditor(VBaseObject* owner, int32_t& multiPage, juce::Array<VBaseObject*>& editors) override;

    /** The editor of one of the device's pages; none for any other object. */
    VBaseObject* VcreateObjectEditorForChild(VBaseObject* owner, VBaseObject* child) override;

    /** The first page of the kind, named "Page 1". */
    VBaseObject* VcreateDefaultChild() override;

    /** The device element as the panel file of a download (XML_TYPE vxmlTypePanelPages) with the kind's flags,
        through the safe save. */
    bool VsavePanelDeviceXML(const juce::File& target) const;

    /** Mapped to a physical device of the kind (else the unmapped line, code 2, false): a new, empty page image
        list when the kind sends one, the pages' controls re-targeted, the page images collected when the kind
        collects them; an online panel adds its load line. Nothing is compared: an online panel is always
        loaded. */
    bool VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                             const VDeviceAttributeListMap& attributeLists, int32_t& designState,
                                             juce::String& loadList, juce::String& sameDesignList, int32_t& code,
                                             juce::String& message) override;

    /** Mapped (else the unmapped line, code 2, false): a new panel configuration for the mapped device id, the
        panel file written into the data folder, read back into it and removed (message 74 when not written, 68
        when not read back, code 2); then the kind's loader. The configuration, and the image list when the kind
        says so, are released whatever happens; a loaded panel goes on with the Dante part of the current line. */
    bool VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                   juce::String& message) override;

    /** Points the controls of every page at the project's devices (VretargetPanelPageControls); the code, the
        text and the answer are dropped. */
    void VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                        const VDeviceAttributeListMap& attributeLists) override;

    VCastorinPanelConfig* VgetPanelConfig() const noexcept { return panelConfig.get(); }
    VCastorinPanelImageConfig* VgetPanelImageConfig() const noexcept { return panelImageConfig.get(); }

private:
    const VPanelDeviceKind& kind;
    VCastorinPanelConfig::Ptr panelConfig;
    VCastorinPanelImageConfig::Ptr panelImageConfig;
    std::unique_ptr<VDownloadPages> downloadPages; // the pages as the download sends them, from the push on

    JUCE_DECLARE_NON_COPYABLE(VPanelDevice)
};

extern template class VPanelDevice<VCastorinDevice>;
extern template class VPanelDevice<VTenoroBaseDevice>;
