#include "ui/views/VMultiPageControlPanel.h"

#include "core/log/VDebugLog.h"
#include "identities/VDSPParameterID.h"
#include "model/VBaseContainer.h"
#include "model/VControlPanelContainer.h"
#include "panels/VControlBaseComponent.h"
#include "ui/editors/VControlDisplay.h"
#include "ui/panels/VGUIControlComponent.h"

VMultiPageControlPanel::VMultiPageControlPanel(VBaseTitleBarPanel* parent) : VControlPanel(parent, false)
{
}

VMultiPageControlPanel::~VMultiPageControlPanel()
{
    vdeletePages();
}

template <typename Call>
void VMultiPageControlPanel::vforEachPage(Call&& call) const
{
    for (const auto& page : pages)
        if (auto* shown = dynamic_cast<VControlDisplay*>(page.get()))
            call(*shown);
}

VBaseObject* VMultiPageControlPanel::VgetPage(int index) const
{
    return index >= 0 && index < VgetPageCount() ? pages[static_cast<size_t>(index)].get() : nullptr;
}

void VMultiPageControlPanel::vdeletePages()
{
    // The shown page goes out of the panel first, so that nothing points at a deleted display.
    VsetDisplay(nullptr);
    currentPage = -1;
    vforEachPage([this](VControlDisplay& page) {
        page.VremovePageChangeListener(this);
        page.VremoveAllComponents();
    });
    pages.clear();
    pageNames.clear();
}

void VMultiPageControlPanel::VsetPages(VBaseObject* editor, juce::Array<VBaseObject*>& displays,
                                       const juce::StringArray& names)
{
    vdeletePages();
    for (auto* made : displays)
        pages.emplace_back(made);
    displays.clearQuick();
    pageNames = names;
    const int titleHeight = VgetTitleBarHeight();
    vforEachPage([this, titleHeight](VControlDisplay& page) {
        const auto size = vpageSize(page);
        page.setBounds(2, titleHeight + 2, size.x, size.y);
        page.VrebuildFromModel();
        page.VaddPageChangeListener(this);
    });
    editorRef = editor;
    vchangePage(0);
}

void VMultiPageControlPanel::vchangePage(int page)
{
    if (page < 0 || page >= VgetPageCount())
    {
        VDEBUG_LOG(error, "VMultiPageControlPanel->vchangePage: Invalid Page Number" + juce::String(page));
        return;
    }
    currentPage = page;
    if (auto* shown = dynamic_cast<VControlDisplay*>(pages[static_cast<size_t>(page)].get()))
    {
        VsetDisplay(shown);
        resized();
    }
}

void VMultiPageControlPanel::VcontrolPanelPageChanged(const juce::String& pageName)
{
    const int index = pageNames.indexOf(pageName, true);
    if (index >= 0)
        vchangePage(index);
}

void VMultiPageControlPanel::VtopLevelPanelResized(int32_t)
{
    resized();
}

void VMultiPageControlPanel::VsetControlsDevicePermID(int compId)
{
    vforEachPage([compId](VControlDisplay& page) {
        for (int32_t index = 0; auto* child = page.VgetNextChild(index);)
        {
            auto* view = dynamic_cast<VGUIControlComponent*>(child);
            auto* control = view != nullptr ? view->VgetControlModel() : nullptr;
            if (control == nullptr)
                continue;
            for (auto* identity : control->VgetParameterIDs())
                identity->VsetDevicePermID(static_cast<uint16_t>(compId));
        }
    });
}

void VMultiPageControlPanel::resized()
{
    VControlPanel::resized();
    vforEachPage([this](VControlDisplay& page) {
        const auto size = vpageSize(page);
        page.setBounds(0, 0, size.x, size.y);
    });
}

void VMultiPageControlPanel::VsetZoom(float zoom)
{
    VControlPanel::VsetZoom(zoom);
    vforEachPage([zoom](VControlDisplay& page) { vscaleDisplay(page, zoom); });
}

void VMultiPageControlPanel::VsetDisplayMode(int mode, uint64_t deviceID, VDeviceGenericParameterID* deviceParameters)
{
    VControlPanel::VsetDisplayMode(mode, deviceID, deviceParameters);
    vforEachPage([=](VControlDisplay& page) {
        vbindDisplay(page, mode, deviceID, deviceParameters);
        if (mode == 1)
            if (auto* panelPage = dynamic_cast<VControlPanelContainer*>(page.VgetModelContainer()))
                panelPage->VrefreshExternalControls();
    });
}

void VMultiPageControlPanel::VactivatePanel(VBaseTitleBarPanel* panel)
{
    VsetPanelSelected(panel == this);
    if (panel == this)
        return;
    if (auto* shown = VgetDisplay())
        shown->VclearSelection();
    vforEachPage([](VControlDisplay& page) { page.VclearSelection(); });
}
