#include "core/object/VObjectClass.h"

#include <array>
#include <cstddef>

namespace
{
constexpr std::array<const char*, static_cast<size_t>(vobjectClassCount)> vobjectClassNames {
#define TENORO_OBJECT_CLASS_NAME(name) #name,
    TENORO_OBJECT_CLASSES(TENORO_OBJECT_CLASS_NAME)
#undef TENORO_OBJECT_CLASS_NAME
};
} // namespace

const char* vgetObjectClassName(VObjectClass objectClass) noexcept
{
    const auto index = static_cast<int32_t>(objectClass);
    if (index < 0 || index >= vobjectClassCount)
        return "";
    return vobjectClassNames[static_cast<size_t>(index)];
}
