/*
 * Runs a boss from its entry to its explosion. Start registers it in the field's m_Boss list and
 * adds its hit points to the HUD total; OnDestroy takes it off the list. Ball contacts, accessory
 * contacts and the bomb booster all end in HitBossCount, which alone lowers bossHP and handles
 * death. MoveBoss separately tracks how deep the figure stands and sets the warning.
 */
#include "play/field/BossControl.h"

#include <algorithm>
#include <string>

#include "data/DataManager.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TweenAlpha.h"
#include "engine/ui/TweenPosition.h"
#include "play/field/BrickManager.h"
#include "play/hud/UIManager.h"
#include "services/GameSounds.h"
#include "services/SoundManager.h"

namespace {

constexpr float kBossCell = BrickManager::kRowHeight;
constexpr float kBossGreyBody = 90.0f / 255.0f;
constexpr float kGreyEdge = 35.0f / 255.0f;

// The face named `from` with its mood part swapped.
std::string Mood(std::string face, const char* from, const char* to) {
  // Both mood parts are three characters long; a name without `from` comes back unchanged.
  if (size_t at = face.find(from); at != std::string::npos) face.replace(at, 3, to);
  return face;
}

}  // namespace

void BossControl::Start() {
  BrickManager& field = *BrickManager::instance;
  field.SetBoss();
  if (!anim) anim = GetComponent<engine::Animator>();
  // Must come before the HUD total and the label, which both use the final value.
  if (bossHP == 0) bossHP = DataManager::instance->BossHPCount;
  UIManager::instance->sumBossHp(bossHP);
  bossLabel->SetText(std::to_string(bossHP));
  // Kept before any hit changes the face, so later swaps start from this name and not from the one
  // on show.
  bossFaceStr = bossFace->spriteName;
  // Counts the depth of the lowest row: a figure 3 rows high starts at 3 and reaches a bCount of 9
  // after six steps.
  posCount += mHeight;
  field.m_Boss.push_back(this);
  // Both ends start at the current place because MoveBoss takes the old `to` as its next start.
  b_Pos->from = node()->localPosition();
  b_Pos->to = node()->localPosition();
}

void BossControl::OnDestroy() {
  // The field may already be gone when the scene is torn down.
  if (BrickManager* field = BrickManager::instance) std::erase(field->m_Boss, this);
}

void BossControl::OnCollisionEnter2D(const engine::Collision2D& collision) {
  if (collision.collider->node()->tag == "Ball") HitBossCount(1);
}

void BossControl::HitAcc(engine::Node* col) {
  if (col->tag == "Ball") HitBossCount(1);
}

void BossControl::HitBossCount(int damage) {
  // A boss that has gone takes no further hits (the bomb booster reaches every boss of the stage).
  if (isDead) return;
  bossHP -= damage;
  bossLabel->SetText(std::to_string(std::max(bossHP, 0)));
  // With single hits the face turns hurt at 30 and recovers at 22. A hit of 10 from 35 to 25 meets
  // neither test and leaves it as it was.
  if (bossHP % 10 == 0) bossFace->spriteName = Mood(bossFaceStr, "_00", "_01");
  if (bossHP % 10 == 2) bossFace->spriteName = Mood(bossFaceStr, "_01", "_00");
  const engine::Vec2 centre = Centre();
  if (bossHP % 20 == 0) PlayFXeffect(centre);
  if (hitAlpha) {
    hitAlpha->ResetToBeginning();
    hitAlpha->PlayForward();
  }
  if (anim) anim->SetTrigger("Hit");
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(GameSounds::kBossHit, 0.5f);
  if (bossHP <= 0) {
    mWarning = false;
    // Set before the field is told, so a hit arriving during those calls is ignored.
    isDead = true;
    if (boomEffect) {
      // Hung on the parent, since the boss's own node is switched off below and would hide it.
      engine::Node* boom = node()->scene().Instantiate(boomEffect, node()->parent());
      boom->SetPosition(centre);
    }
    BrickManager& field = *BrickManager::instance;
    field.EndGameBoss();
    field.TurnWarningSpriteBoss();
    node()->SetActive(false);
  }
  UIManager::instance->CheckBossStar();
}

void BossControl::MoveBoss(int bCount) {
  // Starts from the last target, not the current position, so a step cut short still ends a whole
  // cell further down.
  b_Pos->from = b_Pos->to;
  b_Pos->to = b_Pos->from + engine::Vec2{0, -kBossCell};
  b_Pos->ResetToBeginning();
  b_Pos->PlayForward();
  posCount += 1;
  mWarning = bossHP > 0 && posCount >= bCount;
}

void BossControl::PlayFXeffect(engine::Vec2 vec) {
  engine::ParticleEmitter* fx = ps_[static_cast<size_t>(engine::Random::Range(0, 2))];
  if (!fx) return;
  fx->node()->SetPosition(vec);
  fx->Play();
}

void BossControl::SetGray() {
  bossSprite->color = engine::Color{kBossGreyBody, kBossGreyBody, kBossGreyBody, bossSprite->color.a};
  edgeSprite->color = engine::Color{kGreyEdge, kGreyEdge, kGreyEdge, edgeSprite->color.a};
}

engine::Vec2 BossControl::Centre() const {
  // The node sits at the centre of its top left cell, so a 3 by 3 figure has its middle one cell
  // right and one down.
  return node()->TransformPoint(
      {kBossCell * static_cast<float>(mWidth - 1) / 2, -kBossCell * static_cast<float>(mHeight - 1) / 2});
}
