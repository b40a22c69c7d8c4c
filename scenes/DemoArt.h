#pragma once

namespace engine {
class SpriteAtlas;
class AudioBackend;
}

// The art and sounds of the demonstration scene, painted and synthesised at start-up.
class DemoArt {
 public:
  // Adds the sprites ("bg", "ball", "wall", "button", "white") painted at the atlas's paint scale.
  static void Paint(engine::SpriteAtlas& atlas);
  // Registers the clips "tap" and "bounce".
  static void AddSounds(engine::AudioBackend& audio);
};
