/*
 * Simulates the globe with Box2D and notices which ball enters the catch zone. Sizes and positions
 * come in as panel units, are divided by 100 for the physics and multiplied back in Position.
 * Advance moves the world and sets caught, Kick clears it, and TakeOut and PutBack switch a ball's
 * body off and on without removing it, so indices stay valid for the machine's whole life.
 */
#include "lobby/GaChaMachine.h"

#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace {

// The machine's world in metres, a hundred panel units to the metre, so the balls fall as balls do.
constexpr float kUnitsPerMeter = 100;
constexpr float kGravity = -9.8f;
// A kick's push, in metres a second of speed for each unit of the push.
constexpr float kPushSpeed = 2.2f;
constexpr int kGlassSides = 48;

b2Vec2 Meters(engine::Vec2 units) { return {units.x / kUnitsPerMeter, units.y / kUnitsPerMeter}; }

}  // namespace

GaChaMachine::GaChaMachine(const std::vector<std::string>& tags)
    : world_(std::make_unique<b2World>(b2Vec2{0, kGravity})) {
  // A default body definition is static and at the origin, so the globe never moves and its centre
  // is the zero point of all positions.
  b2BodyDef glassDef;
  b2Body* glass = world_->CreateBody(&glassDef);
  // Clockwise: a chain collides on the right of its edges only, here the inside of the globe.
  b2Vec2 rim[kGlassSides];
  for (int k = 0; k < kGlassSides; ++k) {
    const float a = -2 * std::numbers::pi_v<float> * static_cast<float>(k) / kGlassSides;
    rim[k] = Meters({kGlassRadius * std::cos(a), kGlassRadius * std::sin(a)});
  }
  b2ChainShape loop;
  loop.CreateLoop(rim, kGlassSides);
  b2FixtureDef glassFixture;
  glassFixture.shape = &loop;
  glassFixture.friction = 0.2f;
  glassFixture.restitution = 0.4f;
  // CreateFixture copies the shape, so the local loop here and the one circle shared by the balls
  // below may go out of scope.
  glass->CreateFixture(&glassFixture);

  b2CircleShape circle;
  circle.m_radius = kBallRadius / kUnitsPerMeter;
  for (size_t i = 0; i < tags.size(); ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = Meters(StartPosition(i));
    def.bullet = true;  // a hard kick never carries a ball through the glass
    def.angularDamping = 0.3f;
    b2Body* body = world_->CreateBody(&def);
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1;
    fixture.friction = 0.3f;
    fixture.restitution = 0.5f;
    body->CreateFixture(&fixture);
    balls_.push_back({tags[i], body, false});
  }
}

GaChaMachine::~GaChaMachine() = default;

// Four balls to a row, 62 apart for a diameter of 60, with odd rows shifted by 20. Ball 5 is row
// 1, column 1: x = -93 + 62 + 20 = -11, y = 100 - 65 = 35.
engine::Vec2 GaChaMachine::StartPosition(size_t i) {
  const auto row = static_cast<float>(i / 4), column = static_cast<float>(i % 4);
  return {-93 + 62 * column + (static_cast<int>(row) % 2 ? 20.0f : 0.0f), 100 - 65 * row};
}

void GaChaMachine::Kick(float power) {
  caught = -1;
  for (Ball& ball : balls_) {
    // Drawn even for a ball that is out, so each kick uses the same count of random numbers.
    const int x = engine::Random::Range(-3, 4);
    if (!ball.body->IsEnabled()) continue;
    const b2Vec2 push{static_cast<float>(x) * kPushSpeed, power * kPushSpeed};
    // An impulse of mass times push changes the speed by exactly the push, whatever the ball
    // weighs.
    ball.body->ApplyLinearImpulseToCenter(ball.body->GetMass() * push, true);
    // Forgetting the zone lets a ball that is still in it after the next step count as a new
    // arrival.
    ball.inZone = false;
  }
}

void GaChaMachine::Advance(double seconds) {
  // Time short of a full step is carried over: 0.02 s runs one step of 1/60 s and leaves about
  // 0.0033 s for the next call.
  pending_ += seconds;
  while (pending_ >= kStep) {
    pending_ -= kStep;
    world_->Step(kStep, 8, 3);
    for (size_t i = 0; i < balls_.size(); ++i) {
      Ball& ball = balls_[i];
      const bool in = ball.body->IsEnabled() && InZone(Position(i));
      // Only entering counts. A later arrival replaces the caught ball, and one that rolls out
      // again stays caught.
      if (in && !ball.inZone) caught = static_cast<int>(i);
      ball.inZone = in;
    }
  }
}

engine::Vec2 GaChaMachine::Position(size_t i) const {
  const b2Vec2 p = balls_[i].body->GetPosition();
  return {p.x * kUnitsPerMeter, p.y * kUnitsPerMeter};
}

bool GaChaMachine::InZone(engine::Vec2 p) const {
  // The zone spans x from -34 to 34 and y from -196 to -164, around the height of -180 where a
  // ball rests at the bottom.
  return std::abs(p.x - kCatchCentre.x) <= kCatchHalf.x && std::abs(p.y - kCatchCentre.y) <= kCatchHalf.y;
}

bool GaChaMachine::InsideGlass(size_t i) const {
  const engine::Vec2 p = Position(i);
  return std::hypot(p.x, p.y) <= kGlassRadius - kBallRadius + 2;
}

void GaChaMachine::TakeOut(size_t i) {
  balls_[i].body->SetEnabled(false);
  balls_[i].inZone = false;
  if (caught == static_cast<int>(i)) caught = -1;
}

void GaChaMachine::PutBack(size_t i) {
  b2Body& body = *balls_[i].body;
  body.SetTransform(Meters({0, kGlassRadius - 2 * kBallRadius}), 0);
  body.SetLinearVelocity({0, 0});
  body.SetAngularVelocity(0);
  // Enabled last, so the ball rejoins the collisions at its new place and at rest.
  body.SetEnabled(true);
}
