// Building the host's configuration on a thread of its own with a large stack, while the main
// thread waits.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace quillon::host {

inline constexpr std::size_t kConfigStackBytes = 8u << 20;

// Runs `work` on a new thread with `stackBytes` of stack and waits for it. False when the thread
// cannot be created (the caller reports "unable to create thread with 8MiB stack").
bool runOnLargeStack(const std::function<void()>& work, std::size_t stackBytes = kConfigStackBytes);

// The stack size of the calling thread, as the system reports it.
std::optional<std::size_t> currentStackSize();

}  // namespace quillon::host
