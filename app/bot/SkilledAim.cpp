#include "app/bot/SkilledAim.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/BlockTypes.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/Node.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/field/BrickManager.h"
#include "play/field/Items.h"
#include "scenes/IngameField.h"

using engine::Vec2;

namespace {

constexpr float kRadius = IngameField::kBallRadius;
// An item is taken by a ball passing this close to its centre.
constexpr float kPickupReach = kRadius + 20;
// What an angle earns: per hit taken off a brick, more for each step the brick has come down; per
// brick broken; per extra ball taken; and lost per brick left in the rows next to the floor line,
// the lowest row the dearest.
constexpr double kHitWorth = 1;
constexpr double kDepthWorth = 0.25;
constexpr double kBreakWorth = 3;
constexpr double kPickupWorth = 6;
constexpr double kDangerCost = 40;
constexpr int kDangerRows = 3;

// Where a ray from `p` along `d` enters the box [low, high], and whether it enters through a side
// (rather than the top or bottom); nullopt when it misses or starts inside.
struct Entry {
  float t;
  bool side;
};
std::optional<Entry> EnterBox(Vec2 p, Vec2 d, Vec2 low, Vec2 high) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  float tx0 = -kInf, tx1 = kInf, ty0 = -kInf, ty1 = kInf;
  if (d.x != 0) {
    tx0 = (low.x - p.x) / d.x;
    tx1 = (high.x - p.x) / d.x;
    if (tx0 > tx1) std::swap(tx0, tx1);
  } else if (p.x <= low.x || p.x >= high.x) {
    return std::nullopt;
  }
  if (d.y != 0) {
    ty0 = (low.y - p.y) / d.y;
    ty1 = (high.y - p.y) / d.y;
    if (ty0 > ty1) std::swap(ty0, ty1);
  } else if (p.y <= low.y || p.y >= high.y) {
    return std::nullopt;
  }
  const float enter = std::max(tx0, ty0), leave = std::min(tx1, ty1);
  if (enter > leave || enter <= 1e-3f) return std::nullopt;
  return Entry{enter, tx0 > ty0};
}

// The distance from `q` to the segment from `a` to `b`.
float DistanceToSegment(Vec2 q, Vec2 a, Vec2 b) {
  const Vec2 ab = b - a;
  const float length2 = Vec2::Dot(ab, ab);
  const float t = length2 > 0 ? std::clamp(Vec2::Dot(q - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  const Vec2 nearest = a + ab * t;
  return std::hypot(q.x - nearest.x, q.y - nearest.y);
}

}  // namespace

SkilledAim::SkilledAim(const BrickManager& field, int balls, int damage) {
  balls = std::max(balls, 1);
  groups_ = std::min(balls, kTracedBalls);
  groupDamage_ = std::max(damage, 1) * ((balls + groups_ - 1) / groups_);
  const auto board = std::find(IngameField::kBoardSlots.begin(), IngameField::kBoardSlots.end(), field.bCount);
  const int rows = board == IngameField::kBoardSlots.end()
                       ? IngameField::kBoardRows[0]
                       : IngameField::kBoardRows[static_cast<size_t>(board - IngameField::kBoardSlots.begin())];
  const int floorDepth = rows - 1;
  for (const BrickCount* row : field.bundleList) {
    for (const Brick* brick : row->bricks_) {
      const engine::BoxCollider2D* body = brick->brickCollider;
      if (brick->hitCnt <= 0 || !body || !body->enabled() || !brick->node()->activeInHierarchy()) continue;
      const Vec2 scale = brick->node()->lossyScale();
      const Vec2 centre = brick->node()->position() + Vec2{body->offset().x * scale.x, body->offset().y * scale.y};
      const Vec2 half{std::abs(body->size().x * scale.x) / 2 + kRadius,
                      std::abs(body->size().y * scale.y) / 2 + kRadius};
      if (centre.y - half.y > IngameField::kTopY) continue;  // not on the field yet
      const int danger = std::max(0, row->countNum - (floorDepth - kDangerRows) + 1);
      bodies_.push_back({centre - half, centre + half, brick->hitCnt, row->countNum, danger});
    }
    for (const Items* item : row->items_) {
      const auto type = static_cast<ItemInfo>(item->itemType);
      if ((type != ItemInfo::Ball && type != ItemInfo::Balls) || item->isFalse || !item->node()->activeInHierarchy()) {
        continue;
      }
      pickups_.push_back({item->node()->position()});
    }
  }
}

float SkilledAim::Choose(Vec2 from) const {
  float best = 0;
  double bestScore = -std::numeric_limits<double>::infinity();
  auto tryAngle = [&](float angle) {
    const double score = Score(from, angle);
    if (score > bestScore) {
      bestScore = score;
      best = angle;
    }
  };
  const int coarse = static_cast<int>(std::lround(kWidestAngle / kCoarseStep));
  for (int i = -coarse; i <= coarse; ++i) tryAngle(static_cast<float>(i) * kCoarseStep);
  const float centre = best;
  const int fine = static_cast<int>(std::lround(kCoarseStep / kFineStep));
  for (int i = -fine; i <= fine; ++i) {
    const float angle = centre + static_cast<float>(i) * kFineStep;
    if (i != 0 && std::abs(angle) <= kWidestAngle) tryAngle(angle);
  }
  return best;
}

double SkilledAim::Score(Vec2 from, float angle) const {
  std::vector<Body> bodies = bodies_;
  std::vector<bool> taken(pickups_.size(), false);
  const float right = IngameField::kHalfWidth - kRadius, left = -right;
  const float top = IngameField::kTopY - kRadius, floor = from.y;
  const Vec2 launch = Vec2{0, 1}.Rotated(-angle);
  double score = 0;
  for (int ball = 0; ball < groups_; ++ball) {
    Vec2 p = from, d = launch;
    for (int bounce = 0; bounce < kBouncesPerBall; ++bounce) {
      // The nearest wall on the way, or the launch line on the way down (the ball is back).
      float t = std::numeric_limits<float>::infinity();
      bool side = false, back = false;
      if (d.x > 0) t = (right - p.x) / d.x, side = true;
      if (d.x < 0) t = (left - p.x) / d.x, side = true;
      if (d.y > 0 && (top - p.y) / d.y < t) t = (top - p.y) / d.y, side = false;
      if (d.y < 0 && (floor - p.y) / d.y < t) t = (floor - p.y) / d.y, back = true;
      Body* struck = nullptr;
      for (Body& b : bodies) {
        if (b.hits <= 0) continue;
        if (auto entry = EnterBox(p, d, b.low, b.high); entry && entry->t < t) {
          t = entry->t;
          side = entry->side;
          struck = &b;
          back = false;
        }
      }
      t = std::max(t, 0.0f);
      const Vec2 next = p + d * t;
      for (size_t i = 0; i < pickups_.size(); ++i) {
        if (!taken[i] && DistanceToSegment(pickups_[i].at, p, next) < kPickupReach) {
          taken[i] = true;
          score += kPickupWorth;
        }
      }
      p = next;
      if (back) break;
      if (struck) {
        const int dealt = std::min(struck->hits, groupDamage_);
        struck->hits -= dealt;
        score += kHitWorth * dealt * (1 + kDepthWorth * struck->depth);
        if (struck->hits == 0) score += kBreakWorth * (1 + kDepthWorth * struck->depth);
      }
      if (side) {
        d.x = -d.x;
      } else {
        d.y = -d.y;
      }
    }
  }
  for (const Body& b : bodies) {
    if (b.hits > 0) score -= kDangerCost * b.danger * b.danger;
  }
  return score;
}
