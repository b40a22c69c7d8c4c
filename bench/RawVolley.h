#pragma once
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/VolleyGame.h"
#include "engine/physics/PhysicsWorld.h"
#include "scenes/IngameField.h"

// The same bodies in a bare b2World with the same settings: sensor walls, catcher and floor line,
// 100 (or `ballCount`) dynamic circles that do not collide with each other or the floor line. With no game code to
// reflect them, a ball is turned back by a plain test of its position after the step; a landed ball
// is relaunched by RelaunchLanded, which the benchmarks call outside the timing, as they relaunch the
// game's. Solid bricks can be added (AddBrick).
class RawVolley {
 public:
  explicit RawVolley(int ballCount = VolleyGame::kBalls) : world(b2Vec2(0, 0)) {
    const float t = IngameField::kWallThickness, w = IngameField::kHalfWidth, top = IngameField::kTopY;
    const float catcherTop = IngameField::kCatcherY - IngameField::kCatcherGap;
    const float bottom = catcherTop - IngameField::kCatcherDepth;
    struct Box {
      engine::Vec2 centre, size;
    };
    for (const Box& b :
         {Box{{-w - t / 2, (top + t + bottom) / 2}, {t, top + t - bottom}},
          Box{{w + t / 2, (top + t + bottom) / 2}, {t, top + t - bottom}}, Box{{0, top + t / 2}, {2 * (w + t), t}},
          Box{{0, catcherTop - IngameField::kCatcherDepth / 2}, {2 * w, IngameField::kCatcherDepth}}}) {
      AddBox(b2_staticBody, b.centre, b.size, 0x0001, 0xFFFF);
    }
    AddBox(b2_dynamicBody, {0, IngameField::kFloorLineY}, {2 * w, 20}, 0x0004, 0xFFF9);
    for (int i = 0; i < ballCount; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position = engine::PhysicsWorld::ToMeters({0, IngameField::kBallY});
      def.linearVelocity = engine::PhysicsWorld::ToMeters(VolleyGame::LaunchVelocity());
      def.fixedRotation = true;
      b2Body* body = world.CreateBody(&def);
      b2CircleShape circle;
      circle.m_radius = IngameField::kBallRadius / engine::PhysicsWorld::kUnitsPerMeter;
      b2FixtureDef fd;
      fd.shape = &circle;
      fd.friction = 0;
      fd.restitution = 1;
      fd.density = 1;
      fd.filter.categoryBits = 0x0002;
      fd.filter.maskBits = 0xFFF9;  // not balls, not the floor line
      body->CreateFixture(&fd);
      balls.push_back(body);
    }
  }
  // A solid brick: a static box the balls bounce off (until it is destroyed with world.DestroyBody).
  b2Body* AddBrick(engine::Vec2 centre, engine::Vec2 size) {
    return AddBox(b2_staticBody, centre, size, 0x0001, 0xFFFF, false);
  }
  b2Body* AddBox(b2BodyType type, engine::Vec2 centre, engine::Vec2 size, uint16_t category, uint16_t mask,
                 bool sensor = true) {
    b2BodyDef def;
    def.type = type;
    def.position = engine::PhysicsWorld::ToMeters(centre);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(size.x / 2 / engine::PhysicsWorld::kUnitsPerMeter, size.y / 2 / engine::PhysicsWorld::kUnitsPerMeter);
    b2FixtureDef fd;
    fd.shape = &box;
    fd.isSensor = sensor;
    fd.friction = 0;
    fd.restitution = 1;
    fd.filter.categoryBits = category;
    fd.filter.maskBits = mask;
    body->CreateFixture(&fd);
    return body;
  }
  void Step() {
    world.Step(static_cast<float>(engine::Clock::kFixedStep), kVelocityIterations, kPositionIterations);
    const float w = IngameField::kHalfWidth / engine::PhysicsWorld::kUnitsPerMeter;
    const float top = IngameField::kTopY / engine::PhysicsWorld::kUnitsPerMeter;
    for (b2Body* b : balls) {
      b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
      if (std::abs(p.x) > w && p.x * v.x > 0) v.x = -v.x;
      if (p.y > top && v.y > 0) v.y = -v.y;
      b->SetLinearVelocity(v);
    }
  }
  // Balls below the catcher's face start again from the launch point.
  void RelaunchLanded() {
    const float floor = (IngameField::kCatcherY - IngameField::kCatcherGap) / engine::PhysicsWorld::kUnitsPerMeter;
    for (b2Body* b : balls) {
      if (b->GetPosition().y >= floor) continue;
      b->SetTransform(engine::PhysicsWorld::ToMeters({0, IngameField::kBallY}), 0);
      b->SetLinearVelocity(engine::PhysicsWorld::ToMeters(VolleyGame::LaunchVelocity()));
    }
  }
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;
  b2World world;
  std::vector<b2Body*> balls;
};
