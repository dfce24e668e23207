#include "model/VNamedContainer.h"

VNamedContainer::VNamedContainer() = default;

VNamedContainer::~VNamedContainer()
{
    VdeleteAllChildren();
}

bool VNamedContainer::VaddChild(VBaseObject* child)
{
    if (! VBaseContainer::VaddChild(child))
        return false;
    VsetModified(true);
    return true;
}

bool VNamedContainer::VremoveChild(VBaseObject* child)
{
    if (! VBaseContainer::VremoveChild(child))
        return false;
    VsetModified(true);
    return true;
}

bool VNamedContainer::VsetModifiedRecursive(bool value)
{
    VNamedComponent::VsetModifiedRecursive(value);
    VsetChildrenModified(value);
    return true;
}
