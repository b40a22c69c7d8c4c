/*
 * Adds bouncing balls to the demonstration scene and plays its sounds. ClickAdd and the scene's
 * set-up both go through AddBall, which keeps the count; only ClickAdd updates the label.
 */
#include "scenes/DemoBoard.h"

#include <string>

#include "data/DataManager.h"
#include "engine/audio/AudioBackend.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "scenes/DemoBall.h"

using namespace engine;

void DemoBoard::ClickAdd() {
  ++presses_;
  // AddBall has not counted the new ball yet, hence the + 1.
  if (counter) counter->SetText("Balls: " + std::to_string(balls_ + 1));
  // Turns the launch by 37 degrees a press: the tenth gives 370 % 360 = 10.
  AddBall({0, 0}, Vec2{0, 900}.Rotated(static_cast<float>(presses_ * 37 % 360)));
  Play("tap", 0.8f);
}

void DemoBoard::AddBall(Vec2 position, Vec2 velocity) {
  Node* ball = scene().CreateNode("Ball", ballParent);
  ball->tag = "Ball";
  ball->SetPosition(position);
  auto* sprite = ball->AddComponent<Sprite>();
  // The player's selected character ball, as on the field.
  sprite->spriteName = DataManager::instance ? DataManager::instance->GetBall(DataManager::instance->BallSprite()) : "ball";
  sprite->SetSize({40, 40});
  sprite->depth = 2;
  auto* body = ball->AddComponent<Rigidbody2D>();
  body->SetFixedRotation(true);
  auto* collider = ball->AddComponent<CircleCollider2D>(15.0f);
  collider->SetFriction(0);
  collider->SetRestitution(1);
  body->SetVelocity(velocity);
  ball->AddComponent<DemoBall>(this);
  ++balls_;
}

void DemoBoard::PlayBounce() { Play("bounce", 0.5f); }

void DemoBoard::Play(const char* clip, float volume) {
  if (!audio_) return;
  int id = audio_->FindClip(clip);
  if (id < 0) return;
  audio_->Play(nextVoice_, id, volume, false);
  // Takes the voices in turn, so a new sound does not cut off the one just started.
  nextVoice_ = (nextVoice_ + 1) % audio_->VoiceCount();
}
