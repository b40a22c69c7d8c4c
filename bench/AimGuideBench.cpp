// The aim guide's casts of one frame on the fullest board (21 slots, a brick in every cell from the
// top row down to the floor line), through the engine, against the same casts made straight on the
// same shapes in a bare Box2D world.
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
// and the same guide: a circle swept along the aim from the launch point, reflected, four times. Each
// cast queries the sweep's box; with `prefilter` (what the engine does) only fixtures whose box the
// sweep passes through are tested (start overlap, then Box2D's shape cast), and the winner's surface
// normal is found by Box2D's distance; without it, every fixture in the query is shape-cast and the
// shape cast's own normal is taken.
class RawGuide {
 public:
  RawGuide(const FullBoard& game, bool prefilter) : world_(b2Vec2(0, 0)), prefilter_(prefilter) {
    for (engine::Collider2D* c : game.world.ActiveScene()->Root()->GetComponentsInChildren<engine::Collider2D>()) {
      const int layer = c->node()->layer;
      if (layer != IngameField::kWallLayer && layer != IngameField::kBrickLayer) continue;
      const engine::Rect box = c->Bounds();
      b2BodyDef def;
      def.position = PhysicsWorld::ToMeters(box.Center());
      b2Body* body = world_.CreateBody(&def);
      b2PolygonShape shape;
      shape.SetAsBox(box.w / 2 / PhysicsWorld::kUnitsPerMeter, box.h / 2 / PhysicsWorld::kUnitsPerMeter);
      b2FixtureDef fd;
      fd.shape = &shape;
      fd.isSensor = layer == IngameField::kWallLayer;
      fd.userData.pointer = c->node()->tag == "Bottom" ? 1 : 0;
      body->CreateFixture(&fd);
    }
    origin_ = game.caster->ray_source->position();
    circle_.m_radius = IngameField::kBallRadius / PhysicsWorld::kUnitsPerMeter;
  }
  void Aim(float degrees) { dir_ = Vec2{0, 1}.Rotated(-degrees); }
  void Step() {
    b2Vec2 o = PhysicsWorld::ToMeters(origin_);
    b2Vec2 d(dir_.x, dir_.y);
    for (int i = 0; i < UIManager::kGuideSegments; ++i) {
      std::optional<Hit> hit = Cast(o, d);
      if (!hit) break;
      corners.push_back(hit->centre);
      d = d - 2 * b2Dot(d, hit->normal) * hit->normal;
      o = hit->centre + 0.005f * hit->normal;
      if (hit->bottom) break;
    }
    benchmark::DoNotOptimize(corners.data());
    corners.clear();
  }

 private:
  struct Hit {
    b2Vec2 centre, normal;
    float along;
    bool bottom;
  };
  class Collect : public b2QueryCallback {
   public:
    explicit Collect(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* f) override {
      out_.push_back(f);
      return true;
    }

   private:
    std::vector<b2Fixture*>& out_;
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
    const float r = circle_.m_radius;
    const float travel = _2D_Reflection::kCastLength / PhysicsWorld::kUnitsPerMeter;
    b2Vec2 end = o + travel * d;
    b2AABB box;
    box.lowerBound = b2Min(o, end) - b2Vec2(r, r);
    box.upperBound = b2Max(o, end) + b2Vec2(r, r);
    fixtures_.clear();
    Collect collect(fixtures_);
    world_.QueryAABB(&collect, box);
    std::optional<Hit> best;
    b2Fixture* winner = nullptr;
    for (b2Fixture* f : fixtures_) {
      if (prefilter_) {
        b2AABB grown = f->GetAABB(0);
        grown.lowerBound -= b2Vec2(r, r);
        grown.upperBound += b2Vec2(r, r);
        b2AABB start;
        start.lowerBound = start.upperBound = o;
        if (grown.Contains(start)) {
          if (Distance(f, o).distance < r) return Hit{o, -d, 0, f->GetUserData().pointer == 1};
        } else {
          b2RayCastInput ray{o, end, 1};
          b2RayCastOutput entry;
          if (!grown.RayCast(&entry, ray) || (best && entry.fraction * travel > best->along)) continue;
        }
      }
      b2ShapeCastInput in;
      in.proxyA.Set(f->GetShape(), 0);
      in.proxyB.Set(&circle_, 0);
      in.transformA = f->GetBody()->GetTransform();
      in.transformB.Set(o, 0);
      in.translationB = travel * d;
      b2ShapeCastOutput out;
      if (!b2ShapeCast(&out, &in)) continue;
      const float along = out.lambda * travel;
      if (best && best->along <= along) continue;
      best = Hit{o + along * d, out.normal, along, f->GetUserData().pointer == 1};
      winner = f;
    }
    if (prefilter_ && winner) {
      b2DistanceOutput touch = Distance(winner, best->centre);
      best->normal = best->centre - touch.pointA;
      best->normal.Normalize();
    }
    return best;
  }

  b2World world_;
  bool prefilter_;
  b2CircleShape circle_;
  Vec2 origin_, dir_;
  std::vector<b2Fixture*> fixtures_;
  std::vector<b2Vec2> corners;
};

// The guide and a raw one cast in turn, frame by frame over the sweep of aims, so that the ratio
// comes from the same stretch of machine time. 2000 frames per pass; figures per frame (four casts,
// fewer when the guide reaches the catcher sooner).
void RunAgainstRaw(benchmark::State& state, bool prefilter) {
  const int rows = static_cast<int>(state.range(0));
  StepTimes times;
  int bricks = 0;
  int64_t segments = 0;
  for (auto _ : state) {
    state.PauseTiming();
    FullBoard game(rows);
    RawGuide raw(game, prefilter);
    bricks = game.bricks;
    int frame = 0;
    game.Aim(AimOf(frame));
    raw.Aim(AimOf(frame));
    state.ResumeTiming();
    times.Run(game, raw, 2000, [&] {
      segments += static_cast<int64_t>(game.caster->points.size()) - 1;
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
}

// The argument is the number of full rows: every row down to the floor line (the fullest board, where
// the guide meets the lowest row at once), or the upper half (where it has room for its four casts).
constexpr int kAllRows = 99;
constexpr int kHalfRows = 12;

// Against the same casts made straight on Box2D: the engine's cost over Box2D's own.
void BM_AimGuideCastRatio(benchmark::State& state) { RunAgainstRaw(state, true); }
BENCHMARK(BM_AimGuideCastRatio)->Arg(kAllRows)->Arg(kHalfRows)->Unit(benchmark::kMillisecond)->Iterations(3);

// Against the plain way with Box2D, every fixture in the sweep's box shape-cast.
void BM_AimGuideCastVsPlainBox2D(benchmark::State& state) { RunAgainstRaw(state, false); }
BENCHMARK(BM_AimGuideCastVsPlainBox2D)->Arg(kAllRows)->Arg(kHalfRows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
