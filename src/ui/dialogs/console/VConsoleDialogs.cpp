#include "ui/dialogs/console/VConsoleDialogs.h"

#include "core/lifetime/VSingletonRegistry.h"
#include "core/log/VDebugLog.h"
#include "core/resources/VNamedResource.h"
#include "core/text/VLocalisedText.h"
#include "ui/dialogs/setup/VBaseDialog.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VScaledFonts.h"

#include <cmath>

const std::vector<VConsoleDialogInfo>& vgetConsoleDialogTable()
{
    static const std::vector<VConsoleDialogInfo> table {
        { "VConsoleStartUpDialog", 3, 524, 650, 430, false },
        { "VConsoleRegionSetupDialog", 2, 532, 500, 230, false },
        { "VAboutDialog", 0, 204, 250, 300, false },
        { "VConsoleDeviceIPMappingDialog", 100, 640, 640, 130, true },
        { "VConsolePreferenceDialog", 4, 236, 580, 420, false },
        { "VConsoleDocumentDataDialog", 6, 105, 630, 490, false },
        { "VConsoleNewPresetDialog", 1, 307, 480, 260, true },
        { "VConsolePresetManagerDialog", 5, 237, 670, 400, false },
        { "VNetworkInterfaceSelectionDialog", 1, 206, 460, 250, false },
        { "VConsoleProjectPasswordDialog", 7, 440, 550, 150, false },
        { "VConsole3rdPartyDialog", 4, 427, 845, 610, false },
        { "VConsole3rdPartyTestDialog", 0, 482, 700, 430, false },
        { "VConsoleGenericControlDialog", 5, 427, 845, 610, false },
        { "VConsole3rdPartyControlConfigDialog", 2, 477, 600, 380, true },
        { "VConsole3rdPartyControlManagerDialog", 8, 545, 940, 580, false },
        { "VConsolePresetDetailDialog", 3, 553, 760, 580, true },
        { "VConsoleBOMDialog", 9, 554, 900, 580, false },
        { "VConsoleProjectPrintDialog", 10, 594, 700, 580, false },
        { "VConsoleNativeControlStringDialog", 6, 660, 600, 340, false },
    };
    return table;
}

const VConsoleDialogInfo* vfindConsoleDialog(const juce::String& className)
{
    for (const auto& row : vgetConsoleDialogTable())
        if (className == row.className)
            return &row;
    return nullptr;
}

const juce::StringArray& vgetDialogDeletionOrder()
{
    static const juce::StringArray order = [] {
        juce::StringArray names { "VAsyncUserInputDialog",        "VAsyncControlPageSizeDialog",
                                  "VDeviceSetupDialog",           "VDeviceForceDanteSetupDialog",
                                  "VDeviceWithDanteSetupDialog",  "VDanteDeviceSetupDialog",
                                  "VIP232DeviceSetupDialog" };
        for (const auto& row : vgetConsoleDialogTable())
            names.add(row.className);
        return names;
    }();
    return order;
}

int32_t deleteAllDialogs()
{
    int32_t deleted = 0;
    for (const auto& name : vgetDialogDeletionOrder())
        if (VSingletonRegistry::VdeleteInstanceNamed(name))
            ++deleted;
    return deleted;
}

VScreenDialogLayout vlayoutScreenDialog(int32_t width, int32_t height, int32_t initialWidth, int32_t buttonCount,
                                        int32_t firstButtonWidth, int32_t secondButtonWidth)
{
    VScreenDialogLayout layout;
    const int32_t visibleWidth = width - 4;
    layout.scrollWindow = { 0, 0, visibleWidth, height - 54 };
    layout.screenWidth = juce::jmax(visibleWidth, initialWidth) - 20;
    if (buttonCount <= 1)
    {
        layout.firstButton = { (visibleWidth - firstButtonWidth) / 2, height - 39, firstButtonWidth, 30 };
    }
    else
    {
        layout.firstButton = { visibleWidth / 2 - 40 - firstButtonWidth, height - 39, firstButtonWidth, 30 };
        layout.secondButton = { visibleWidth / 2 + 40, height - 39, secondButtonWidth, 30 };
    }
    return layout;
}

void vshowConsoleDialog(VBaseDialog& dialog, const char* className, int32_t dialogIdOverride,
                        int32_t titleTextIDOverride)
{
    const auto* row = vfindConsoleDialog(className);
    if (row == nullptr)
    {
        VDEBUG_LOG(error, juce::String("vshowConsoleDialog: no such console dialog. ") + className);
        return;
    }
    const int32_t id = dialogIdOverride >= 0 ? dialogIdOverride : row->dialogId;
    const int32_t titleTextID = titleTextIDOverride >= 0 ? titleTextIDOverride : row->titleTextID;
    dialog.VshowModal(vgetText(titleTextID), true, row->escapeCloses, id);
}

void vdrawSectionHeading(juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box, juce::Colour background)
{
    VLookAndFeel::VdrawCaption(g, text, box, juce::Justification::centredLeft, juce::Font(VFontHeight12()),
                               VConsoleDialogColours::sectionCaption, background);
}

void vsetLogoFromResource(const juce::String& resourceName, juce::Image& logo)
{
    if (resourceName.isEmpty())
    {
        logo = {};
        return;
    }
    int32_t size = 0;
    const char* bytes = vgetNamedResource(resourceName.toRawUTF8(), size);
    if (bytes == nullptr || size <= 0)
        return;
    auto decoded = juce::ImageCache::getFromMemory(bytes, size);
    if (decoded.isValid())
        logo = decoded;
}

void vstyleDialogCaption(juce::Label& label)
{
    vsetScaledFont(label, 15.0f);
    label.setJustificationType(juce::Justification::centredRight);
    label.setMinimumHorizontalScale(0.5f);
    label.setColour(juce::Label::textColourId, VConsoleDialogColours::fieldCaption);
}

int32_t vgetOneLineWidth(const juce::Label& label)
{
    return juce::roundToInt(std::ceil(label.getFont().getStringWidthFloat(label.getText())))
           + label.getBorderSize().getLeftAndRight() + 1;
}

void vstyleDialogField(juce::TextEditor& editor)
{
    editor.setMultiLine(false);
    vsetScaledFont(editor, 15.0f);
    editor.setColour(juce::TextEditor::backgroundColourId, VConsoleDialogColours::fieldBackground);
    editor.setColour(juce::TextEditor::textColourId, juce::Colours::black);
}

void vpaintDialogTableRow(juce::Graphics& g, int row, bool selected)
{
    if (selected)
        g.fillAll(VConsoleDialogColours::selectedRow);
    else if (row % 2 == 1)
        g.fillAll(VConsoleDialogColours::fieldBackground);
}

void vscaleDialogTable(juce::TableListBox& table)
{
    const float scale = VLookAndFeel::VgetFontScale();
    table.setRowHeight(juce::roundToInt(22.0f * scale));
    table.setHeaderHeight(juce::roundToInt(28.0f * scale));
}

void vpaintDialogSection(juce::Graphics& g, juce::Rectangle<int> frame, const juce::String& title, int32_t titleX)
{
    g.setColour(VConsoleDialogColours::frame);
    g.drawRoundedRectangle(frame.toFloat(), 5.0f, 1.0f);
    const juce::Font font(VFontHeight12());
    // 15 px high, or as high as the font at the largest size; the title stops 5 px short of the frame's right side.
    const int32_t height = std::max(15, static_cast<int32_t>(std::ceil(font.getHeight())) + 1);
    vdrawSectionHeading(g, title, { titleX, frame.getY() + 2, frame.getRight() - 5 - titleX, height },
                        VConsoleDialogColours::background);
}

void vpaintDialogTableCellLines(juce::Graphics& g, int width, int height)
{
    g.setColour(VConsoleDialogColours::outline);
    g.fillRect(0, height - 1, width, 1);
    g.fillRect(width - 1, 0, 1, height);
}
