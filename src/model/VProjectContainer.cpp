#include "model/VProjectContainer.h"

namespace
{
constexpr int32_t vprojectKindMask = 1;
constexpr int32_t vprojectContainerType = 1;
} // namespace

VProjectContainer::VProjectContainer()
{
    VsetDrawsChildren(true);
    VsetContainerType(vprojectContainerType);
}

VProjectContainer::~VProjectContainer() = default;

bool VProjectContainer::VisContainerKind(int32_t mask) const
{
    return (mask & vprojectKindMask) != 0;
}
