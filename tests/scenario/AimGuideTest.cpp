// The dotted aim guide in the in-game scene: where it bends, where it ends, its dots, and when it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Sprite.h"
#include "play/balls/DottedLineNgui.h"
#include "play/balls/_2D_Reflection.h"
#include "tests/helpers/GameHarness.h"

using engine::Node;
using engine::Vec2;

namespace {

using Pointer = engine::PointerEvent::Type;

// A solid block of the field: a brick's square or triangle, turned by `rotation` degrees.
struct Block {
  enum class Shape { Square, Triangle } shape;
  Vec2 at;
  float rotation = 0;
};

// A game on an empty field (no stage file is loaded) with the single first ball, into which a test
// puts fixed blocks that stay where they are when the ball hits them.
class GuideGame {
 public:
  GuideGame() { game.RunFor(0.1); }

  _2D_Reflection& caster() { return *game.guide.caster; }
  DottedLineNgui& dots() { return *game.guide.dots; }
  BallMove& ball() { return *game.volley().ballList.front(); }

  void Place(const std::vector<Block>& blocks) {
    for (const Block& b : blocks) {
      Node* n = game.world.ActiveScene()->CreateNode("Block");
      n->tag = "Brick";
      n->layer = IngameField::kBrickLayer;
      n->SetPosition(b.at);
      n->SetRotation(b.rotation);
      constexpr float c = IngameField::kCell;
      if (b.shape == Block::Shape::Square) {
        n->AddComponent<engine::BoxCollider2D>(Vec2{c, c});
      } else {
        // A triangle brick's body: the right angle at the lower left before the turn.
        n->AddComponent<engine::PolygonCollider2D>(std::vector<Vec2>{{-28, 19.5f}, {-28, -28}, {19.5f, -28}});
      }
    }
    game.RunFor(0.05);
  }

  // The guide's corner points while the finger holds the aim at `at` (the launch point first).
  std::vector<Vec2> Aim(Vec2 at) {
    game.Aim(at);
    return caster().points;
  }

  // Releases the aim at `at` and follows the ball: the centre's corners, one per bounce (where the
  // straight legs before and after meet), and last where it came down on the catcher.
  std::vector<Vec2> FlightCorners(Vec2 at) {
    game.Pointer(Pointer::Up, at);
    std::vector<Vec2> corners;
    game.RunUntil([&] { return ball().isMove; }, 1, kStep);
    Vec2 p = ball().node()->position(), v = ball().rd->velocity();
    for (double t = 0; t < 4 && ball().isMove; t += kStep) {
      game.world.Frame(kStep);
      Vec2 q = ball().node()->position(), w = ball().rd->velocity();
      if (!ball().isMove) {
        // The catcher takes the ball where its circle reaches the catcher's zone.
        const float landY = IngameField::kCatcherY - IngameField::kCatcherGap + IngameField::kBallRadius;
        corners.push_back(p + v * ((landY - p.y) / v.y));
        break;
      }
      const float turn = (v.x * w.y - v.y * w.x) / (v.Magnitude() * w.Magnitude());
      if (std::abs(turn) > 1e-3f || Vec2::Dot(v, w) < 0) corners.push_back(Meet(p, v, q, w));
      p = q;
      v = w;
    }
    return corners;
  }

  static constexpr double kStep = 0.02;  // one physics step a frame
  GameHarness game{GameMode::STAGE};

 private:
  // Where the line through p along v meets the line through q along w.
  static Vec2 Meet(Vec2 p, Vec2 v, Vec2 q, Vec2 w) {
    const float cross = v.x * w.y - v.y * w.x;
    if (std::abs(cross) < 1e-6f) return (p + q) * 0.5f;  // straight back: the midpoint is as good
    const Vec2 d = q - p;
    return p + v * ((d.x * w.y - d.y * w.x) / cross);
  }
};

std::string Show(const std::vector<Vec2>& points) {
  std::string s;
  for (Vec2 p : points) s += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") ";
  return s;
}

// Degrees from straight up, positive to the right, of the way from a to b.
float Heading(Vec2 a, Vec2 b) { return std::atan2(b.x - a.x, b.y - a.y) * 180 / 3.14159265f; }

}  // namespace

// What players go by: the guide bends where the ball will bend. On fixed fields the guide's corners
// are the corners of the path the ball then flies, bounce by bounce, for the first three.
TEST(AimGuide, ItsCornersAreWhereTheFiredBallBounces) {
  using S = Block::Shape;
  struct Field {
    const char* name;
    std::vector<Block> blocks;
    Vec2 aim;
  };
  const std::vector<Field> fields = {
      {"walls only", {}, {300, -250}},
      {"a brick face at 30 degrees", {{S::Square, {-40, 100}, 30}}, {-22, 300}},
      {"a corner between two bricks",
       {{S::Square, {0, 250}},
        {S::Square, {74, 250}},
        {S::Square, {148, 250}},
        {S::Square, {222, 176}},
        {S::Square, {222, 102}},
        {S::Square, {222, 28}}},
       {93.5f, 0}},
      {"a triangle", {{S::Triangle, {-30, 120}, 180}}, {-22.3f, 200}},
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(f.name);
    GuideGame g;
    g.Place(f.blocks);
    std::vector<Vec2> guide = g.Aim(f.aim);
    std::vector<Vec2> flight = g.FlightCorners(f.aim);
    ASSERT_GE(guide.size(), 4u) << Show(guide);
    ASSERT_GE(flight.size(), 3u) << Show(flight);
    for (size_t k = 0; k < 3; ++k) {
      EXPECT_NEAR(guide[k + 1].x, flight[k].x, 3)
          << "corner " << k + 1 << "\nguide " << Show(guide) << "\nball " << Show(flight);
      EXPECT_NEAR(guide[k + 1].y, flight[k].y, 3)
          << "corner " << k + 1 << "\nguide " << Show(guide) << "\nball " << Show(flight);
    }
  }
}

// The guide keeps its path while neither the aim nor anything it meets changes (as while a volley
// flies), and follows the field the moment it does: each path is the one a fresh cast of the field
// as it stands finds.
TEST(AimGuide, ItFollowsTheFieldChangingUnderAStillAim) {
  GuideGame g;
  const std::vector<Vec2> open = g.caster().points;
  ASSERT_GE(open.size(), 3u) << Show(open);
  auto fresh = [&] {
    std::vector<Vec2> kept = g.caster().points;
    g.caster().Cast();
    EXPECT_EQ(kept, g.caster().points) << "kept " << Show(kept) << "\nfresh " << Show(g.caster().points);
    return kept;
  };
  g.Place({{Block::Shape::Square, (open[0] + open[1]) * 0.5f, 30}});
  const std::vector<Vec2> blocked = fresh();
  EXPECT_NE(blocked, open);
  Node* block = g.game.world.ActiveScene()->Find("Block");
  block->SetPosition((open[1] + open[2]) * 0.5f);
  g.game.RunFor(0.05);
  const std::vector<Vec2> moved = fresh();
  EXPECT_NE(moved, blocked);
  EXPECT_NE(moved, open);
  block->SetActive(false);
  g.game.RunFor(0.05);
  EXPECT_EQ(fresh(), open);
  block->SetActive(true);
  g.game.RunFor(0.05);
  EXPECT_EQ(fresh(), moved);
  g.game.world.ActiveScene()->Destroy(block);
  g.game.RunFor(0.05);
  EXPECT_EQ(fresh(), open);
}

// Four segments at most; the catcher ("Bottom") and an obstacle end the guide with the segment that
// reaches them; the count stays within 1..30.
TEST(AimGuide, EndsAtItsSegmentLimitAtTheCatcherOrAtAnObstacle) {
  constexpr int kObstacleLayer = 12;
  struct Case {
    const char* name;
    Vec2 aim;
    bool obstacle;  // a block on the obstacle layer above the launch point
    size_t points;
    float lastY;  // of the last point
  };
  const float onCatcher = IngameField::kCatcherY - IngameField::kCatcherGap + IngameField::kBallRadius;
  for (const Case& c :
       {Case{"four wall bounces", {300, -250}, false, 5, 171},
        Case{"the top wall, then the catcher", {100, 300}, false, 3, onCatcher},
        Case{"an obstacle", {0, 300}, true, 2, 100 - IngameField::kCell / 2 - IngameField::kBallRadius}}) {
    SCOPED_TRACE(c.name);
    GuideGame g;
    EXPECT_EQ(g.caster().current_rays_count, 4);  // the HUD's set-up
    Node* block = nullptr;
    if (c.obstacle) {
      g.caster().obstacle_layers = 1u << kObstacleLayer;
      g.caster().combined_mask |= g.caster().obstacle_layers;
      g.Place({{Block::Shape::Square, {0, 100}}});
      block = g.game.world.ActiveScene()->Find("Block");
      block->layer = kObstacleLayer;
    }
    std::vector<Vec2> guide = g.Aim(c.aim);
    ASSERT_EQ(guide.size(), c.points) << Show(guide);
    EXPECT_NEAR(guide.back().y, c.lastY, 1.5f) << Show(guide);
    const auto& obstacle = g.caster().current_obstacle;
    EXPECT_EQ(obstacle.has_value(), c.obstacle);
    if (obstacle) {
      EXPECT_EQ(obstacle->collider->node(), block);
    }
    // No casts past the end.
    for (size_t i = guide.size() - 1; i < _2D_Reflection::kMaxRays; ++i) EXPECT_FALSE(g.caster().rhits_2d[i]) << i;
  }
  GuideGame g;
  for (auto [asked, kept] : {std::pair{0, 1}, {-3, 1}, {7, 7}, {30, 30}, {31, 30}}) {
    g.caster().Set_Rays_Count(asked);
    EXPECT_EQ(g.caster().current_rays_count, kept) << asked;
  }
  g.caster().Set_Rays_Count(5);
  EXPECT_EQ(g.Aim({300, -250}).size(), 6u);
}

// The dots of a segment are 79 apart from its start, the last one short of its end; each bounce
// starts its segment's dots afresh. The shooting mode shows none.
TEST(AimGuide, DotsAreSpacedAlongEachSegmentFromItsStart) {
  GuideGame g;
  DottedLineNgui& line = g.dots();
  struct Case {
    float length;
    bool isLast;
    size_t dots;
  };
  for (const Case& c : {Case{400, false, 6}, Case{395, false, 5}, Case{1000, false, 13}, Case{1000, true, 7}}) {
    line.ClearLine();
    line.DrawDottedLine({-100, -300}, {-100, -300 + c.length}, c.isLast);
    ASSERT_EQ(line.positions.size(), c.dots) << c.length;
    ASSERT_EQ(line.dots.size(), c.dots);
    for (size_t k = 0; k < c.dots; ++k) {
      EXPECT_NEAR(line.positions[k].y, -300 + 79.0f * static_cast<float>(k), 1e-3f);
      EXPECT_EQ(line.dots[k]->position(), line.positions[k]);
      EXPECT_TRUE(line.dots[k]->activeInHierarchy());
    }
  }

  line.ClearLine();
  std::vector<Vec2> guide = g.Aim({300, -250});
  ASSERT_EQ(guide.size(), 5u);
  for (size_t k = 0; k + 1 < guide.size(); ++k) {
    const bool dotOnCorner = std::any_of(line.positions.begin(), line.positions.end(),
                                         [&](Vec2 p) { return Vec2::Distance(p, guide[k]) < 1e-3f; });
    EXPECT_TRUE(dotOnCorner) << "no dot on corner " << k;
  }

  GuideGame shooting;
  shooting.game.data().SetCurGameMode(GameMode::SHOOTING);
  shooting.dots().DrawDottedLine({0, 0}, {0, 400}, false);
  EXPECT_TRUE(shooting.dots().positions.empty());
  EXPECT_TRUE(shooting.dots().dots.empty());
}

// Seventy dots made on the first frame serve every frame after it, in the player's ball look: aiming
// around for a while creates no object and grows no list.
TEST(AimGuide, ThePoolOfSeventyDotsIsUsedAsARing) {
  GameHarness game;
  game.data().SetBallSprite(5);
  game.Start(GameMode::STAGE);
  DottedLineNgui& line = *game.guide.dots;
  ASSERT_EQ(line.firstDots.size(), 70u);
  const std::set<Node*> pool(line.firstDots.begin(), line.firstDots.end());
  ASSERT_EQ(pool.size(), 70u);
  const std::string ballLook = game.data().GetBall(5);
  ASSERT_NE(ballLook, game.data().GetBall(0));

  game.Aim({300, -250});
  const size_t positionsCapacity = line.positions.capacity(), dotsCapacity = line.dots.capacity();
  const size_t nodes = line.node()->parent()->GetComponentsInChildren<engine::Sprite>(true).size();
  int wraps = 0;
  for (int frame = 0; frame < 240; ++frame) {
    const int before = line.cnt;
    const float x = 300 * std::sin(static_cast<float>(frame) * 0.05f);
    game.Pointer(Pointer::Move, {x, -250 + 400 * std::abs(std::cos(static_cast<float>(frame) * 0.03f))});
    ASSERT_FALSE(line.dots.empty()) << frame;
    if (line.cnt < before) ++wraps;
    for (Node* dot : line.dots) {
      ASSERT_TRUE(pool.count(dot));
      ASSERT_EQ(dot->parent(), line.node());
      ASSERT_EQ(dot->GetComponent<engine::Sprite>()->spriteName, ballLook);
    }
  }
  EXPECT_GT(wraps, 10);
  EXPECT_EQ(line.positions.capacity(), positionsCapacity);
  EXPECT_EQ(line.dots.capacity(), dotsCapacity);
  EXPECT_EQ(line.node()->parent()->GetComponentsInChildren<engine::Sprite>(true).size(), nodes);
  // The idle dots wait hidden with the idle ones.
  for (Node* dot : line.firstDots) {
    if (std::find(line.dots.begin(), line.dots.end(), dot) == line.dots.end()) {
      EXPECT_EQ(dot->parent(), line.forParents);
      EXPECT_FALSE(dot->activeInHierarchy());
    }
  }
}

// The guide is there while the player aims a volley that can fire, and at no other time: not while
// the balls fly (not even from the aim slider), not under the pause panel with the finger still
// down, not once the finger has gone too low to fire.
TEST(AimGuide, ShowsOnlyWhileAVolleyIsAimed) {
  GuideGame g;
  auto shown = [&] { return !g.dots().dots.empty(); };
  g.Aim({150, 200});
  EXPECT_TRUE(shown());
  EXPECT_TRUE(g.caster().lineOn);

  g.game.Pointer(Pointer::Up, {150, 200});
  ASSERT_TRUE(g.game.volley().isPlayGame);
  g.game.RunFor(0.1);
  EXPECT_FALSE(shown()) << "the guide stays over the volley";
  g.game.Pointer(Pointer::Down, {0, -510});  // the aim slider
  g.game.Pointer(Pointer::Move, {-100, -510});
  EXPECT_FALSE(shown()) << "the aim slider shows the guide during the volley";
  g.game.Pointer(Pointer::Up, {-100, -510});
  ASSERT_TRUE(g.game.VolleyEnded());
  g.game.RunFor(0.5);

  g.Aim({-150, 200});
  EXPECT_TRUE(shown());
  g.game.RunFor(LobbyController::kPauseLockSeconds);
  g.game.PressBack();
  ASSERT_EQ(g.game.controller().uiState, UIState::Pause);
  g.game.Pointer(Pointer::Move, {-120, 200});
  EXPECT_FALSE(shown()) << "the guide shows over the pause panel";
  g.game.PressBack();
  ASSERT_EQ(g.game.controller().uiState, UIState::InGame);
  g.game.Pointer(Pointer::Move, {-120, 210});
  EXPECT_TRUE(shown()) << "the held aim lost its guide after the pause";

  // Too low to fire: gone in the same frame.
  g.game.Pointer(Pointer::Move, {-120, -560});
  EXPECT_FALSE(shown());
  EXPECT_FALSE(g.caster().lineOn);
}

// At the aim's limits the guide leaves at 80 degrees either side, turns in the very frame the finger
// moves, meets the side wall first, and the ball follows it.
TEST(AimGuide, FollowsTheAimToEightyDegreesEitherSide) {
  for (float side : {-1.0f, 1.0f}) {
    SCOPED_TRACE(side);
    GuideGame g;
    g.Aim({0, 300});
    const Vec2 far{side * 700, -420};
    g.game.Pointer(Pointer::Move, far);
    ASSERT_FLOAT_EQ(g.game.volley().forceX, side * 80);
    std::vector<Vec2> guide = g.caster().points;
    ASSERT_EQ(guide.size(), 5u) << Show(guide);
    EXPECT_NEAR(Heading(guide[0], guide[1]), side * 80, 0.05f);
    EXPECT_NEAR(guide[1].x, side * (IngameField::kHalfWidth - IngameField::kBallRadius), 1);
    EXPECT_FALSE(g.dots().dots.empty());
    std::vector<Vec2> flight = g.FlightCorners(far);
    ASSERT_GE(flight.size(), 3u);
    for (size_t k = 0; k < 3; ++k) EXPECT_LT(Vec2::Distance(guide[k + 1], flight[k]), 3) << k << Show(flight);
  }
}
