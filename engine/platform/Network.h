#pragma once

namespace engine {

// Whether the game may use the network. There is no probing: it is a setting, reachable unless the
// player started the game with --offline.
class Network {
 public:
  static bool IsReachable();
  static void SetReachable(bool reachable);
};

}  // namespace engine
