#pragma once

#include "model/VUndoableContainer.h"
#include "ui/editors/VBaseEditor.h"

/** A document of 500 x 300 that opens in a plain editor of its own, for the editor panels' tests. */
struct VShownDocument : VUndoableContainer
{
    explicit VShownDocument(const juce::String& documentName)
    {
        VsetName(documentName);
        VstoreContainerSize(500, 300);
    }
    bool VcreateObjectEditor(VBaseObject*, int32_t& multiPage, juce::Array<VBaseObject*>& editors) override
    {
        multiPage = 0;
        editors.add(new VBaseEditor(this));
        return true;
    }
};
