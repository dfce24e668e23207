#include "ui/editors/VBaseEditor.h"

VBaseEditor::VBaseEditor() = default;

VBaseEditor::~VBaseEditor() = default;
