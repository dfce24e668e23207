#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class VConsoleBaseTableScreen;

/** A table cell that is more than painted text: a widget inside a 1-px grid line at the bottom and the right,
    reporting to the screen it belongs to (observed, may be null). The table owns the cell; when it reuses the
    cell for another row, the screen moves it there (VsetCellPosition). Message thread only. */
class VBaseTableComponent : public juce::Component
{
public:
    VBaseTableComponent(int row, int columnId, VConsoleBaseTableScreen* owner);
    ~VBaseTableComponent() override;

    /** The widget inside the cell. */
    virtual juce::Component* VgetCellComponent() = 0;

    void VsetCellPosition(int newRow, int newColumnId) noexcept;
    int VgetRow() const noexcept { return row; }
    int VgetColumnId() const noexcept { return columnId; }

    void resized() override;
    void paint(juce::Graphics& g) override;

protected:
    VConsoleBaseTableScreen* VgetOwner() const noexcept { return owner; }

private:
    VConsoleBaseTableScreen* owner;
    int row;
    int columnId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VBaseTableComponent)
};
