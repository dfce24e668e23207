#include "model/VGenericProcessingClearer.h"

namespace
{
VGenericProcessingClearer& vclearer() noexcept
{
    static VGenericProcessingClearer clearer = nullptr;
    return clearer;
}
} // namespace

void vregisterGenericProcessingClearer(VGenericProcessingClearer clearer) noexcept
{
    vclearer() = clearer;
}

void vclearGenericProtocolProcessing()
{
    if (const auto clearer = vclearer())
        clearer();
}
