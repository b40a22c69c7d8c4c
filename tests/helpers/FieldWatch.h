#pragma once
#include <cmath>
#include <string>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "play/balls/BallManager.h"
#include "play/balls/BallMove.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/field/BrickManager.h"
#include "scenes/IngameField.h"

// Checks the field after every physics step: each row's record of a slot's hit count is what the
// slot's brick shows (no text when the record is 0), and every ball is a number inside the field.
// Counts the steps that broke a rule and keeps the first break in words.
class FieldWatch : public engine::Component {
 public:
  int steps = 0;
  int brickMismatches = 0;
  int ballsOutside = 0;
  std::string firstBreak;

  void Start() override { StartCoroutine(Watch()); }

 private:
  engine::Routine Watch() {
    for (;;) {
      co_await engine::WaitForFixedUpdate{};
      ++steps;
      if (const BrickManager* field = BrickManager::instance) CheckBricks(*field);
      if (const BallManager* volley = BallManager::instance) CheckBalls(*volley);
    }
  }

  void CheckBricks(const BrickManager& field) {
    for (int r = 0; r < field.Rows(); ++r) {
      const BrickCount& row = *field.bundleList[static_cast<size_t>(r)];
      for (int s = 0; s < row.Slots(); ++s) {
        int recorded = row.brickInt[static_cast<size_t>(s)];
        const Brick* brick = row.SlotBrick(s);
        bool shows = brick && brick->Shown() && brick->label_->enabled();
        std::string shown = shows ? brick->label_->text() : "";
        std::string expected = recorded > 0 ? Brick::HitText(recorded) : "";
        if (shown == expected) continue;
        ++brickMismatches;
        Note("row " + std::to_string(r) + " slot " + std::to_string(s) + ": recorded " + std::to_string(recorded) +
             ", shown '" + shown + "'");
      }
    }
  }

  // Every ball, lined up or in flight (the shooting mode's flying balls are in no list).
  void CheckBalls(const BallManager& volley) {
    for (const auto& child : volley.bundleTrans->children()) {
      const BallMove* ball = child->GetComponent<BallMove>();
      if (!ball) continue;
      engine::Vec2 p = ball->node()->position();
      if (std::isfinite(p.x) && std::isfinite(p.y) && IngameField::Contains(p)) continue;
      ++ballsOutside;
      Note("ball at " + std::to_string(p.x) + ", " + std::to_string(p.y));
    }
  }

  void Note(const std::string& what) {
    if (firstBreak.empty()) firstBreak = "step " + std::to_string(steps) + ": " + what;
  }
};
