#include "ui/kit/VDragAndDropData.h"

VDragAndDropData::VDragAndDropData(int32_t dragKind) : kind(dragKind)
{
}

VDragAndDropData::~VDragAndDropData() = default;

VDragAndDropData* VDragAndDropData::VfromDescription(const juce::var& description)
{
    return dynamic_cast<VDragAndDropData*>(description.getObject());
}

bool VDragAndDropData::VisOfKind(const juce::var& description, int32_t expectedKind)
{
    const auto* data = VfromDescription(description);
    return data != nullptr && data->VgetKind() == expectedKind;
}
