#pragma once

namespace engine {
class AudioBackend;
class PrefsStore;
class Resources;
class TrustedClock;
}  // namespace engine
class AnalyticsClient;

// The platform services a scene's objects are built with (owned by the app, or by a test).
struct SceneContext {
  engine::PrefsStore* store = nullptr;
  engine::TrustedClock* trustedClock = nullptr;
  const engine::Resources* resources = nullptr;
  engine::AudioBackend* audio = nullptr;
  AnalyticsClient* analytics = nullptr;  // none: events go nowhere
  bool development = false;              // a developer's run: test tools shown, no analytics
  bool ads = false;                      // house videos may be shown (also needs the network)
  double adSeconds = 5;                  // how long a house video runs, in real seconds
};
