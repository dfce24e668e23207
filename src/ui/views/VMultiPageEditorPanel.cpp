#include "ui/views/VMultiPageEditorPanel.h"

#include "boxes/VMessageBoxes.h"
#include "core/text/VLocalisedText.h"
#include "devices/VBaseDevice.h"
#include "model/VBaseContainer.h"
#include "model/VComponent.h"
#include "model/VComponentEditingAttributes.h"
#include "model/VControlPanelContainer.h"
#include "model/VNamedComponent.h"
#include "model/VNamedContainer.h"
#include "ui/dialogs/setup/VAsyncControlPageSizeDialog.h"
#include "ui/dialogs/setup/VAsyncUserInputDialog.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VModalDialog.h"

#include <algorithm>

namespace
{
constexpr int32_t emptyNameMessage = 118;
constexpr int32_t sameNameMessage = 119;
constexpr int32_t deletePageMessage = 120;
constexpr int32_t nameInUseMessage = 121;
constexpr int32_t renamePageTitle = 376;
constexpr int32_t pageNamePrompt = 377;
constexpr int32_t resizePageTitle = 421;
constexpr int32_t okResult = 0;
constexpr float dialogFontHeight = 15.0f;
const juce::String firstPageName { "Page 1" };
} // namespace

VMultiPageEditorPanel::VMultiPageEditorPanel(VBaseTitleBarPanel* parent) : VEditorPanel(parent)
{
    VsetLeftMargin(expandedPageListWidth);
    pageList.setBounds(pageList.getX(), pageList.getY(), expandedPageListWidth, 200);
    pageList.VaddResizeListener(this);
    pageList.VaddPageSelectionListener(this);
    addAndMakeVisible(pageList);
}

VMultiPageEditorPanel::~VMultiPageEditorPanel()
{
    vunregisterModalDialogResultListener(this);
    pageList.VremoveResizeListener(this);
    pageList.VremovePageSelectionListener(this);
    VreleaseEditor();
    pageEditors.clear();
}

VBaseEditor* VMultiPageEditorPanel::VgetPageEditor(int index) const
{
    return index >= 0 && index < VgetPageEditorCount() ? pageEditors[static_cast<size_t>(index)].get() : nullptr;
}

VBaseEditor* VMultiPageEditorPanel::vcurrentEditor() const
{
    return VgetPageEditor(currentPage);
}

VBaseContainer* VMultiPageEditorPanel::vcurrentPage() const
{
    auto* shown = vcurrentEditor();
    return shown != nullptr ? shown->VgetModelContainer() : nullptr;
}

void VMultiPageEditorPanel::VsetPages(VBaseObject* editorOfParent, juce::Array<VBaseObject*>& editors,
                                      VBaseContainer* device)
{
    // The editor shown may be one of those about to go.
    VreleaseEditor();
    currentPage = -1;
    pageEditors.clear();
    for (auto* made : editors)
    {
        std::unique_ptr<VBaseObject> held(made);
        if (auto* pageEditor = dynamic_cast<VBaseEditor*>(held.get()))
        {
            held.release();
            pageEditors.emplace_back(pageEditor);
            pageEditor->VrebuildFromModel();
        }
    }
    editors.clearQuick();
    pageDevice = device;
    parentEditor = editorOfParent;
    currentPage = 0;
    if (pageDevice != nullptr)
        pageList.VsetPageList(pageDevice);
    pageList.VselectPage(0);
}

void VMultiPageEditorPanel::VhideCurrentPage()
{
    auto* shown = vcurrentEditor();
    if (shown == nullptr || VgetEditor() != shown)
        return;
    VreleaseEditor();
    currentPage = -1;
}

void VMultiPageEditorPanel::VshowPage(int index)
{
    VhideCurrentPage();
    auto* pageEditor = VgetPageEditor(index);
    if (pageEditor == nullptr)
        return;
    VattachEditor(pageEditor);
    currentPage = index;
    if (auto* attributes = VgetEditingAttributes())
        pageEditor->setTransform(juce::AffineTransform::scale(static_cast<float>(attributes->VgetEditScale())));
}

void VMultiPageEditorPanel::VrefreshPageList()
{
    if (pageDevice != nullptr)
        pageList.VsetPageList(pageDevice);
}

void VMultiPageEditorPanel::VpageSelected(int32_t index, VBaseObject*)
{
    VshowPage(index);
}

void VMultiPageEditorPanel::vaskForName(const juce::String& text, int32_t dialogId)
{
    vexpectModalDialogResult(this, dialogId);
    auto& dialog = VAsyncUserInputDialog::getInstance();
    dialog.VsetFontHeight(static_cast<int>(dialogFontHeight * VLookAndFeel::VgetFontScale()));
    dialog.VsetInput(vgetText(pageNamePrompt), text);
    dialog.VshowModal(vgetText(renamePageTitle), false, true, dialogId);
}

void VMultiPageEditorPanel::VaddPageRequested()
{
    if (VgetPageEditorCount() <= currentPage || pageDevice == nullptr)
        return;
    vaskForName(pageDevice->VmakeUniqueName(firstPageName), addDialogId);
}

void VMultiPageEditorPanel::VrenamePageRequested()
{
    auto* named = dynamic_cast<VNamedComponent*>(vcurrentPage());
    if (named == nullptr)
        return;
    vaskForName(named->VgetName(), renameDialogId);
}

void VMultiPageEditorPanel::VresizePanelRequested()
{
    auto* page = dynamic_cast<VNamedContainer*>(vcurrentPage());
    if (page == nullptr)
        return;
    vexpectModalDialogResult(this, resizeDialogId);
    auto& dialog = VAsyncControlPageSizeDialog::getInstance();
    dialog.VsetDefaultSize();
    // The dialog reads the preset sizes while it shows, which may outlast this panel.
    static std::vector<int> widths, heights;
    widths.clear();
    heights.clear();
    juce::StringArray names;
    int presetCount = 0;
    bool customAllowed = true;
    if (auto* panelPage = dynamic_cast<VControlPanelContainer*>(page))
    {
        presetCount = panelPage->VgetScreenSizeCount();
        customAllowed = panelPage->VallowsCustomSize();
        for (int index = 0; index < presetCount; ++index)
        {
            const auto& size = panelPage->VgetScreenSizes()[index];
            names.add(size.name);
            widths.push_back(size.width);
            heights.push_back(size.height);
        }
    }
    dialog.VsetPanelSize(page->VgetContainerWidth(), page->VgetContainerHeight(), presetCount, names, widths.data(),
                         heights.data(), customAllowed);
    dialog.VshowModal(vgetText(resizePageTitle), false, true, resizeDialogId);
}

void VMultiPageEditorPanel::VdeletePageRequested()
{
    auto* page = vcurrentPage();
    auto* named = dynamic_cast<VNamedComponent*>(page);
    auto* device = dynamic_cast<VComponent*>(pageDevice);
    if (named == nullptr || device == nullptr)
        return;
    // the question runs its own message loop: the panel, or the page shown, may be gone when it returns
    const juce::Component::SafePointer<VMultiPageEditorPanel> self(this);
    const bool confirmed = vshowYesNoBox(vgetMessage(deletePageMessage) + named->VgetName());
    if (self == nullptr || ! confirmed || vcurrentPage() != page)
        return;
    VreleaseEditor();
    vcloseSubPanelsOf(*page);
    const int removed = currentPage;
    pageEditors.erase(pageEditors.begin() + removed);
    pageDevice->VremoveChild(dynamic_cast<VBaseObject*>(page));
    pageDevice->VnormalizeDisplayOrder();
    VrefreshPageList();
    currentPage = -1;
    if (! pageEditors.empty())
        pageList.VselectPage(std::max(removed - 1, 0));
    device->VsetModified(true);
}

void VMultiPageEditorPanel::vcloseSubPanelsOf(const VBaseContainer& page)
{
    // The sub-panels opened from the page's components show them: they go before the page does.
    int32_t index = 0;
    while (auto* child = page.VgetNextChild(index))
    {
        const auto compID = child->VgetCompID();
        if (VgetContainerPanel(compID) != nullptr || VgetModuleParameterPanel(compID) != nullptr
            || VgetDeviceControlPanel(compID) != nullptr)
            VeditComponentRemoveRequest(compID);
    }
}

void VMultiPageEditorPanel::VpageDropped(int32_t insertIndex, VBaseObject* page)
{
    auto* device = dynamic_cast<VComponent*>(pageDevice);
    const auto dragged = std::find_if(pageEditors.begin(), pageEditors.end(), [page](const auto& pageEditor) {
        return page != nullptr && dynamic_cast<VBaseObject*>(pageEditor->VgetModelContainer()) == page;
    });
    if (device == nullptr || dragged == pageEditors.end())
        return;
    const int from = static_cast<int>(dragged - pageEditors.begin());
    int to = insertIndex;
    // An insertion index of the page count drops the page last.
    if (to > VgetPageEditorCount() || to == from || to < 0)
        return;
    pageDevice->VsetChildDisplayOrder(page, to);
    // Taken out of an earlier place, the page lands one place before the insertion index.
    if (from < to)
        --to;
    auto moved = std::move(pageEditors[static_cast<size_t>(from)]);
    pageEditors.erase(pageEditors.begin() + from);
    pageEditors.insert(pageEditors.begin() + to, std::move(moved));
    pageDevice->VnormalizeDisplayOrder();
    device->VsetModified(true);
    VrefreshPageList();
    currentPage = -1;
    pageList.VselectPage(to);
}

juce::String VMultiPageEditorPanel::vagreedName(const juce::String& wanted) const
{
    if (wanted.isEmpty())
    {
        vshowWarningBox(vgetMessage(emptyNameMessage));
        return {};
    }
    const auto unique = pageDevice->VmakeUniqueName(wanted);
    if (unique != wanted && ! vshowYesNoBox(vgetMessage(nameInUseMessage) + unique))
        return {};
    return unique;
}

void VMultiPageEditorPanel::vrenameCurrentPage()
{
    auto* named = dynamic_cast<VNamedComponent*>(vcurrentPage());
    if (named == nullptr || pageDevice == nullptr)
        return;
    const auto wanted = VAsyncUserInputDialog::getInstance().VgetInput();
    if (wanted.isNotEmpty() && wanted == named->VgetName())
    {
        vshowWarningBox(vgetMessage(sameNameMessage));
        return;
    }
    const auto unique = vagreedName(wanted);
    if (unique.isEmpty())
        return;
    named->VreplaceName(unique);
    named->VsetModified(true);
    VrefreshPageList();
    const int shown = currentPage;
    currentPage = -1;
    pageList.VselectPage(shown);
}

void VMultiPageEditorPanel::vaddPage()
{
    if (pageDevice == nullptr)
        return;
    const auto unique = vagreedName(VAsyncUserInputDialog::getInstance().VgetInput());
    auto* device = dynamic_cast<VBaseDevice*>(pageDevice);
    auto* deviceComponent = dynamic_cast<VComponent*>(pageDevice);
    if (unique.isEmpty() || parentEditor == nullptr || device == nullptr || deviceComponent == nullptr)
        return;
    auto* made = device->VcreateDefaultChild();
    auto* newPage = dynamic_cast<VBaseContainer*>(made);
    if (newPage == nullptr)
    {
        vremoveUnshownPage(made);
        return;
    }
    if (auto* shownPage = dynamic_cast<VNamedContainer*>(vcurrentPage());
        shownPage != nullptr && dynamic_cast<VNamedContainer*>(newPage) != nullptr)
        newPage->VsetContainerSize(shownPage->VgetContainerWidth(), shownPage->VgetContainerHeight());
    if (auto* named = dynamic_cast<VNamedComponent*>(made))
        named->VreplaceName(unique);
    std::unique_ptr<VBaseObject> madeEditor(device->VcreateChildEditor(parentEditor, made));
    auto* pageEditor = dynamic_cast<VBaseEditor*>(madeEditor.get());
    if (pageEditor == nullptr)
    {
        madeEditor.reset();
        vremoveUnshownPage(made);
        return;
    }
    madeEditor.release();
    pageEditor->VrebuildFromModel();
    pageEditors.emplace_back(pageEditor);
    pageDevice->VnormalizeDisplayOrder();
    deviceComponent->VsetModified(true);
    VrefreshPageList();
    pageList.VselectPage(pageList.VgetPageCount() - 1);
}

void VMultiPageEditorPanel::vremoveUnshownPage(VBaseObject* made)
{
    // A page no editor shows would stay on the device, out of the page list's reach.
    if (made != nullptr)
    {
        pageDevice->VremoveChild(made);
        pageDevice->VnormalizeDisplayOrder();
    }
}

void VMultiPageEditorPanel::vresizePages()
{
    int width = 0, height = 0;
    VAsyncControlPageSizeDialog::getInstance().VgetPanelSize(width, height);
    for (const auto& pageEditor : pageEditors)
        if (auto* page = dynamic_cast<VNamedContainer*>(pageEditor->VgetModelContainer()))
        {
            page->VsetContainerSize(width, height);
            page->VsetModified(true);
        }
}

void VMultiPageEditorPanel::VmodalDialogResultCallback(int32_t dialogId, int32_t result)
{
    if (dialogId != renameDialogId && dialogId != resizeDialogId && dialogId != addDialogId)
        return;
    vunregisterModalDialogResultListener(this);
    if (result != okResult)
        return;
    switch (dialogId)
    {
        case renameDialogId: vrenameCurrentPage(); break;
        case addDialogId: vaddPage(); break;
        case resizeDialogId: vresizePages(); break;
        default: break;
    }
}

void VMultiPageEditorPanel::VtopLevelPanelResized(int32_t reason)
{
    if (reason != VTopLevelPanelResizeListener::pageList)
        return;
    if (pageList.VisCollapsed() != pageListCollapsed)
    {
        pageListCollapsed = pageList.VisCollapsed();
        resized();
    }
    else if (! pageListCollapsed && pageList.getWidth() != expandedPageListWidth)
    {
        expandedPageListWidth = pageList.getWidth();
        resized();
    }
}

void VMultiPageEditorPanel::resized()
{
    const int margin = pageListCollapsed ? collapsedPageListWidth : expandedPageListWidth;
    VsetLeftMargin(margin);
    VEditorPanel::resized();
    const int titleHeight = VgetTitleBarHeight();
    pageList.setBounds(2, titleHeight + 2, margin, getHeight() - titleHeight - 4);
}

void VMultiPageEditorPanel::VsetDisplayMode(int mode, uint64_t deviceID, VDeviceGenericParameterID* deviceParameters)
{
    pageList.VsetOnlineMode(mode);
    for (const auto& pageEditor : pageEditors)
    {
        pageEditor->VsetDisplayMode(mode);
        pageEditor->VsetEditingAllowed(mode == 0);
    }
    VEditorPanel::VsetDisplayMode(mode, deviceID, deviceParameters);
}
