#include "boxes/VMessageBoxPresenter.h"

#include <atomic>

namespace
{
// Set once at start-up (or by a test) and read by every box; atomic so that a box asked from the wrong thread
// at least sees a whole pointer.
std::atomic<VMessageBoxPresenter*> installedPresenter { nullptr };
}  // namespace

VMessageBoxPresenter* vsetMessageBoxPresenter(VMessageBoxPresenter* presenter) noexcept
{
    return installedPresenter.exchange(presenter);
}

VMessageBoxPresenter* vgetMessageBoxPresenter() noexcept
{
    return installedPresenter.load();
}
