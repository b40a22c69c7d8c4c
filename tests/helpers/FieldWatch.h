#pragma once
#include <cmath>
#include <string>

#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Label.h"
#include "play/balls/BallManager.h"
#include "play/balls/BallMove.h"
#include "play/field/BossControl.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/field/BrickManager.h"
#include "scenes/IngameField.h"

// Checks the field after every physics step: each row's record of a slot's hit count is what the
// slot's brick (or the block it is a cell of) shows (no text when the record is 0) until the field is won,
// every ball is a number inside the field, and every boss shows its hit points, stands inside the field and
// is counted while it lives. Counts the steps that broke a rule and keeps the first break in words.
class FieldWatch : public engine::Component {
 public:
  int steps = 0;
  int brickMismatches = 0;
  int ballsOutside = 0;
  int bossMismatches = 0;
  std::string firstBreak;

  void Start() override { StartCoroutine(Watch()); }

 private:
  engine::Routine Watch() {
    for (;;) {
      co_await engine::WaitForFixedUpdate{};
      ++steps;
      if (const BrickManager* field = BrickManager::instance) {
        // A won boss stage hides the bricks still standing for its grey-out.
        if (!field->isClear) CheckBricks(*field);
        CheckBosses(*field);
      }
      if (const BallManager* volley = BallManager::instance) CheckBalls(*volley);
    }
  }

  void CheckBricks(const BrickManager& field) {
    for (int r = 0; r < field.Rows(); ++r) {
      const BrickCount& row = *field.bundleList[static_cast<size_t>(r)];
      for (int s = 0; s < row.Slots(); ++s) {
        int recorded = row.brickInt[static_cast<size_t>(s)];
        const Brick* brick = row.SlotBrick(s);
        // A further cell of a block shows its count on the owner's label.
        if (brick && brick->Shown() && brick->myOriginBrick && brick->myOriginBrick != brick) {
          brick = brick->myOriginBrick;
        }
        bool shows = brick && brick->Shown() && brick->label_->enabled();
        std::string shown = shows ? brick->label_->text() : "";
        std::string expected = recorded > 0 ? Brick::HitText(recorded) : "";
        // The dynamite shows "0" from its blast to its end.
        if (shown == expected || (recorded == 0 && shown == "0")) continue;
        ++brickMismatches;
        Note("row " + std::to_string(r) + " slot " + std::to_string(s) + ": recorded " + std::to_string(recorded) +
             ", shown '" + shown + "'");
      }
    }
  }

  void CheckBosses(const BrickManager& field) {
    int living = 0;
    for (const BossControl* boss : field.m_Boss) {
      if (boss->isDead) continue;
      ++living;
      const engine::Vec2 at = boss->Centre();
      if (boss->bossHP > 0 && boss->bossLabel->text() == std::to_string(boss->bossHP) && IngameField::Contains(at))
        continue;
      ++bossMismatches;
      Note("boss with " + std::to_string(boss->bossHP) + " hit points shows '" + boss->bossLabel->text() + "' at " +
           std::to_string(at.x) + ", " + std::to_string(at.y));
    }
    if (!field.m_Boss.empty() && living != field.bossCnt) {
      ++bossMismatches;
      Note(std::to_string(living) + " bosses living, " + std::to_string(field.bossCnt) + " counted");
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
