// The aim guide's casts of one frame on the fullest board (21 slots, a brick in every cell from the
// top row down to the floor line), through the engine, against the same casts made straight on the
// same shapes in a bare Box2D world (the fastest plain way, and the plainest).
#include <benchmark/benchmark.h>
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "bench/ReferenceCheck.h"
#include "bench/StepTimes.h"
#include "bench/VolleyGame.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "play/balls/_2D_Reflection.h"
#include "play/field/Brick.h"
#include "play/field/BrickCount.h"
#include "play/field/BrickManager.h"
#include "play/hud/UIManager.h"

namespace {

using engine::PhysicsWorld;
using engine::Vec2;

constexpr int kSlots = 21;
// Aims swept over the aim's whole range, one per frame.
constexpr int kAims = 41;

float AimOf(int frame) { return -80.0f + 160.0f * static_cast<float>(frame % kAims) / (kAims - 1); }

// A stage game on the 21-slot board with its top `rows` rows full (at most the rows down to the floor
// line: the fullest board).
class FullBoard : public GameHarness {
 public:
  explicit FullBoard(int rows) {
    engine::Log::SetQuiet(true);
    data().maxStageBall = 1;
    Open(GameMode::STAGE, 1, kSlots);
    RunFor(0.3);
    BrickManager& board = *BrickManager::instance;
    const float top = BrickManager::kTopY + static_cast<float>(data().stagePosCorrection);
    for (size_t r = 0; r < board.bundleList.size(); ++r) {
      BrickCount* row = board.bundleList[r];
      const float y = top - BrickManager::kRowHeight * static_cast<float>(r);
      row->node()->SetLocalPosition({0, y});
      for (Brick* b : row->bricks_) {
        const bool inField =
            static_cast<int>(r) < rows &&
            row->node()->TransformPoint({0, -BrickManager::kRowHeight / 2}).y > IngameField::kFloorLineY;
        b->Show(inField);  // its square body is the one shown
        bricks += inField ? 1 : 0;
      }
    }
    RunFor(0.1);
    caster = guide.caster;
  }
  // Turns the aim arrow as the volley controller does, to the frame's aim.
  void Aim(float degrees) { ui().arrowSprite->SetLocalRotation(-degrees); }
  void Step() { caster->Cast(); }

  _2D_Reflection* caster = nullptr;
  int bricks = 0;
};

// The same colliders in a bare b2World (bricks solid, walls and catcher sensors, as the game has them)
// and the same guide: a circle swept along the aim from the launch point, reflected, four times.
// The fastest way with plain Box2D: each cast is a ray cast of the circle's centre through the
// world's own broad-phase tree, whose boxes are the fixtures grown by the circle's radius (each
// fixture's shape carries it), and a fixture the ray reaches is shape-cast; a hit clips the ray, so
// the tree walks only as far as the nearest hit. A cast that starts inside a fixture's grown box
// checks the start for an overlap first, and the winner's surface normal comes from Box2D's
// distance, as the engine's do. (Shape-casting every fixture in the sweep's box, the plainest way,
// is three to four times slower than the engine: no reference.)
class RawGuide {
 public:
  explicit RawGuide(const FullBoard& game) : world_(b2Vec2(0, 0)) {
    circle_.m_radius = IngameField::kBallRadius / PhysicsWorld::kUnitsPerMeter;
    for (engine::Collider2D* c : game.world.ActiveScene()->Root()->GetComponentsInChildren<engine::Collider2D>()) {
      const int layer = c->node()->layer;
      if (layer != IngameField::kWallLayer && layer != IngameField::kBrickLayer) continue;
      const engine::Rect box = c->Bounds();
      b2BodyDef def;
      def.position = PhysicsWorld::ToMeters(box.Center());
      b2Body* body = world_.CreateBody(&def);
      b2PolygonShape shape;
      shape.SetAsBox(box.w / 2 / PhysicsWorld::kUnitsPerMeter, box.h / 2 / PhysicsWorld::kUnitsPerMeter);
      shape.m_radius = circle_.m_radius;  // the world's boxes grow by it; the casts take the box alone
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.isSensor = layer == IngameField::kWallLayer;
      fd.userData.pointer = c->node()->tag == "Bottom" ? 1 : 0;
      body->CreateFixture(&fd);
    }
    origin_ = game.caster->ray_source->position();
  }
  void Aim(float degrees) { dir_ = Vec2{0, 1}.Rotated(-degrees); }
  void Step() {
    b2Vec2 o = PhysicsWorld::ToMeters(origin_);
    b2Vec2 d(dir_.x, dir_.y);
    for (int i = 0; i < UIManager::kGuideSegments; ++i) {
      std::optional<Hit> hit = Cast(o, d);
      if (!hit) break;
      corners_.push_back(hit->centre);
      // The next cast starts where the guide's does: a little way along the new line, off the surface.
      d = d - 2 * b2Dot(d, hit->normal) * hit->normal;
      const float away = b2Dot(d, hit->normal);
      const float clearance = _2D_Reflection::kClearance, lift = _2D_Reflection::kMaxLift;
      const float along = std::min(clearance / std::max(away, clearance / lift), lift);
      o = hit->centre + (along / PhysicsWorld::kUnitsPerMeter) * d +
          (std::max(clearance - along * away, 0.0f) / PhysicsWorld::kUnitsPerMeter) * hit->normal;
      if (hit->bottom) break;
    }
    benchmark::DoNotOptimize(corners_.data());
    last_.swap(corners_);
    corners_.clear();
  }
  // The corners of the last frame's path, in world units.
  std::vector<Vec2> Corners() const {
    std::vector<Vec2> out;
    for (b2Vec2 c : last_) out.push_back(PhysicsWorld::ToUnits(c));
    return out;
  }

 private:
  struct Hit {
    b2Vec2 centre, normal;
    float along;
    bool bottom;
  };
  // One cast's search: where the sweep from `o` along `d` first meets a fixture.
  struct Sweep {
    const RawGuide& guide;
    b2Vec2 o, d;
    float travel;
    std::optional<Hit> best;
    b2Fixture* winner = nullptr;
    // Tests one fixture; false when the circle already overlaps it at the start (the cast ends there).
    bool Test(b2Fixture* f) {
      const float r = guide.circle_.m_radius;
      b2AABB start;
      start.lowerBound = start.upperBound = o;
      if (f->GetAABB(0).Contains(start) && guide.Distance(f, o).distance < r) {
        best = Hit{o, -d, 0, f->GetUserData().pointer == 1};
        winner = nullptr;
        return false;
      }
      b2ShapeCastInput in;
      in.proxyA.Set(f->GetShape(), 0);
      in.proxyA.m_radius = b2_polygonRadius;
      in.proxyB.Set(&guide.circle_, 0);
      in.transformA = f->GetBody()->GetTransform();
      in.transformB.Set(o, 0);
      in.translationB = travel * d;
      b2ShapeCastOutput out;
      if (!b2ShapeCast(&out, &in)) return true;
      const float along = out.lambda * travel;
      if (best && best->along <= along) return true;
      best = Hit{o + along * d, out.normal, along, f->GetUserData().pointer == 1};
      winner = f;
      return true;
    }
    // The broad-phase tree's ray-cast callback: a hit clips the ray to it.
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
      const auto* proxy =
          static_cast<const b2FixtureProxy*>(guide.world_.GetContactManager().m_broadPhase.GetUserData(proxyId));
      if (!Test(proxy->fixture)) return 0;
      return best ? best->along / travel : input.maxFraction;
    }
  };
  b2DistanceOutput Distance(b2Fixture* f, b2Vec2 at) const {
    b2DistanceInput in;
    in.proxyA.Set(f->GetShape(), 0);
    in.proxyB.Set(&circle_, 0);
    in.transformA = f->GetBody()->GetTransform();
    in.transformB.Set(at, 0);
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out;
  }
  std::optional<Hit> Cast(b2Vec2 o, b2Vec2 d) {
    const float travel = _2D_Reflection::kCastLength / PhysicsWorld::kUnitsPerMeter;
    Sweep sweep{*this, o, d, travel, std::nullopt, nullptr};
    const b2RayCastInput ray{o, o + travel * d, 1};
    world_.GetContactManager().m_broadPhase.RayCast(&sweep, ray);
    if (sweep.winner) {
      b2DistanceOutput touch = Distance(sweep.winner, sweep.best->centre);
      sweep.best->normal = sweep.best->centre - touch.pointA;
      sweep.best->normal.Normalize();
    }
    return sweep.best;
  }

  b2World world_;
  b2CircleShape circle_;
  Vec2 origin_, dir_;
  std::vector<b2Vec2> corners_, last_;
};

// The argument is the number of full rows: every row down to the floor line (the fullest board, where
// the guide meets the lowest row at once), or the upper half (where it has room for its four casts).
constexpr int kAllRows = 99;
constexpr int kHalfRows = 12;

// Against the fastest plain Box2D way to the same path: a ray cast per segment through the world's
// broad-phase tree, the fixtures it reaches shape-cast. The two cast in turn, frame by frame over the
// sweep of aims, 2000 frames per pass; figures per frame (four casts, fewer when the guide reaches
// the catcher sooner). `paths_apart` is the farthest (world units) a
// corner of the raw path lay from the guide's.
void BM_AimGuideCastRatio(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  StepTimes times;
  int bricks = 0;
  int64_t segments = 0;
  double apart = 0;  // the farthest a raw path's corner lay from the guide's, over the last frames
  for (auto _ : state) {
    state.PauseTiming();
    FullBoard game(rows);
    RawGuide raw(game);
    bricks = game.bricks;
    int frame = 0;
    game.Aim(AimOf(frame));
    raw.Aim(AimOf(frame));
    state.ResumeTiming();
    times.Run(game, raw, 2000, [&] {
      segments += static_cast<int64_t>(game.caster->points.size()) - 1;
      const std::vector<Vec2> corners = raw.Corners();
      const std::vector<Vec2>& points = game.caster->points;
      if (corners.size() + 1 != points.size()) apart = INFINITY;
      for (size_t i = 0; i < corners.size() && i + 1 < points.size(); ++i) {
        apart = std::max(apart, static_cast<double>(Vec2::Distance(corners[i], points[i + 1])));
      }
      ++frame;
      game.Aim(AimOf(frame));
      raw.Aim(AimOf(frame));
    });
  }
  state.counters["guide_us"] = times.MicrosA();
  state.counters["raw_us"] = times.MicrosB();
  state.counters["ratio"] = times.Ratio();
  CheckReference(state, times.Ratio());
  state.counters["bricks"] = bricks;
  state.counters["casts/frame"] = static_cast<double>(segments) / static_cast<double>(times.steps);
  state.counters["paths_apart"] = apart;
  if (apart > 1) state.SkipWithError("the raw casts do not find the guide's path: no reference");
}

BENCHMARK(BM_AimGuideCastRatio)->Arg(kAllRows)->Arg(kHalfRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
