#include "ui/kit/VPasswordInputTextBox.h"

VPasswordInputTextBox::VPasswordInputTextBox()
{
    editor.setPasswordCharacter(maskCharacter);
}

VPasswordInputTextBox::~VPasswordInputTextBox() = default;
