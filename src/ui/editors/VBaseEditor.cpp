#include "ui/editors/VBaseEditor.h"

VBaseEditor::VBaseEditor(VBaseContainer* container) : VSelectableDisplay(container)
{
}

VBaseEditor::~VBaseEditor() = default;
