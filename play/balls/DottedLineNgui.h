#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Vec2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

// The aim guide's dots: each segment between two corner points is filled with dots `Delta` apart,
// taken from a pool of 70 made on the first frame and used as a ring, so that aiming never creates or
// destroys an object. The dots of a frame stay until the next one; a frame that draws none clears them.
class DottedLineNgui : public engine::Component {
 public:
  static DottedLineNgui* instance;
  static constexpr int kPoolSize = 70;
  // A last segment (isLast) gets at most this many dots.
  static constexpr int kLastSegmentDots = 7;

  float Delta = 79;                      // world units between two dots of a segment
  engine::Template dotRealObj;           // one dot
  engine::Node* forParents = nullptr;    // holds the idle dots; this node when not set
  std::vector<engine::Vec2> positions;   // this frame's dot positions, over all its segments
  std::vector<engine::Node*> dots;       // the dots shown
  std::vector<engine::Node*> firstDots;  // the pool
  int cnt = 0;                           // ring cursor into the pool

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // Adds the dots of the segment from `start` to `end` and shows every dot gathered in this frame.
  void DrawDottedLine(engine::Vec2 start, engine::Vec2 end, bool isLast);
  // The next dot of the ring, shown under this node.
  engine::Node* GetOneDot();
  // Hides a dot and puts it back with the idle ones.
  void FalseDot(engine::Node* go);
  // Puts every shown dot back.
  void DestroyAllDots();
  // Shows one dot at each of `positions`.
  void Render();
  // Takes the line away: every dot back, no positions.
  void ClearLine();

 private:
  int64_t drawnFrame_ = -1;  // the frame whose dots `positions` holds
};
