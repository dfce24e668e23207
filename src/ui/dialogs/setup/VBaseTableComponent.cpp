#include "ui/dialogs/setup/VBaseTableComponent.h"

VBaseTableComponent::VBaseTableComponent(int cellRow, int cellColumnId, VConsoleBaseTableScreen* screen)
    : owner(screen), row(cellRow), columnId(cellColumnId)
{
}

VBaseTableComponent::~VBaseTableComponent() = default;

void VBaseTableComponent::VsetCellPosition(int newRow, int newColumnId) noexcept
{
    row = newRow;
    columnId = newColumnId;
}

void VBaseTableComponent::resized()
{
    if (auto* widget = VgetCellComponent())
        widget->setBounds(2, 2, getWidth() - 4, getHeight() - 4);
}

void VBaseTableComponent::paint(juce::Graphics& g)
{
    const auto width = static_cast<float>(getWidth());
    const auto height = static_cast<float>(getHeight());
    g.setColour(juce::Colour(0xFF808080));
    g.drawLine(0.0f, height, width, height, 1.0f);
    g.drawLine(width, 0.0f, width, height, 1.0f);
}
