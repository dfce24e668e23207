#include "ui/kit/VPropertyInputBox.h"

VPropertyInputBox::~VPropertyInputBox() = default;

void VPropertyInputBox::VsetVisible(bool shouldBeVisible)
{
    visible = shouldBeVisible;
    if (auto* widget = VgetComponent())
        widget->setVisible(visible);
}

void VPropertyInputBox::VsetBounds(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight)
{
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    vplaceWidget();
}

void VPropertyInputBox::VsetSize(int32_t newWidth, int32_t newHeight)
{
    width = newWidth;
    height = newHeight;
    vplaceWidget();
}

void VPropertyInputBox::VsetTopLeftPosition(int32_t newX, int32_t newY)
{
    x = newX;
    y = newY;
    vplaceWidget();
}

void VPropertyInputBox::VaddListener(VPropertyInputBoxListener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void VPropertyInputBox::VremoveListener(VPropertyInputBoxListener* listener)
{
    listeners.remove(listener);
}

void VPropertyInputBox::VsetMultipleSelection(bool newSeveralObjects, bool newSameValue) noexcept
{
    severalObjects = newSeveralObjects;
    sameValue = newSameValue;
}

void VPropertyInputBox::VnotifyListeners(const juce::var& value)
{
    const auto row = rowId;
    listeners.call([row, &value](VPropertyInputBoxListener& listener) { listener.VpropertyValueChanged(row, value); });
}

void VPropertyInputBox::vplaceWidget()
{
    if (auto* widget = VgetComponent())
    {
        widget->setBounds(x, y, width, height);
        VlayOutWidget();
    }
}
