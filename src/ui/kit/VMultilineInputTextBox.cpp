#include "ui/kit/VMultilineInputTextBox.h"

VMultilineInputTextBox::VMultilineInputTextBox()
{
    editor.setMultiLine(true, true);
    editor.setReturnKeyStartsNewLine(true);
}

VMultilineInputTextBox::~VMultilineInputTextBox() = default;
