/*
 * Holds one process-wide flag, true at first, which any thread may read or set without locking.
 */
#include "engine/platform/Network.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<bool> reachableSetting{true};
}

bool Network::IsReachable() { return reachableSetting.load(std::memory_order_relaxed); }

void Network::SetReachable(bool reachable) { reachableSetting.store(reachable, std::memory_order_relaxed); }

}  // namespace engine
