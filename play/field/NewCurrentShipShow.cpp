/*
 * Dresses the cheer sprites from the chosen ball skin and, at turn end, turns BrickManager's
 * saveComboNum into a sound and an animation trigger. Both steps share monsterCount, whose parity
 * picks the costume slot and the trigger's name.
 */
#include "play/field/NewCurrentShipShow.h"

#include <string>

#include "data/DataManager.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Sprite.h"
#include "play/field/BrickManager.h"
#include "services/SoundManager.h"

namespace {

void Wear(engine::Sprite* slot, int skin) {
  if (slot) slot->spriteName = DataManager::instance->GetBall(skin);
}

}  // namespace

void NewCurrentShipShow::Start() { SetMonsterCount(); }

void NewCurrentShipShow::SetMonsterCount() {
  const DataManager& data = *DataManager::instance;
  const GameMode mode = data.CurGameMode();
  const bool stage = mode == GameMode::STAGE || mode == GameMode::STAGEBOSS;
  // A trial skin counts only in the stage modes and only above 0; otherwise the player's own skin
  // is used.
  monsterCount = stage && data.PreBallSprite() > 0 ? data.PreBallSprite() : data.BallSprite();
  Wear(chearCostume[static_cast<size_t>(monsterCount % 2)], monsterCount);
  // The band: the skin with its partner of the other kind.
  const int first = monsterCount % 2 == 1 ? monsterCount - 1 : monsterCount;
  // Skins 4 and 5 both give the pair 4 and 5, so the even one is always in place 0.
  for (auto* pair : {&comboCostume_1, &comboCostume_2}) {
    Wear((*pair)[0], first);
    Wear((*pair)[1], first + 1);
  }
}

void NewCurrentShipShow::SetComboAnim() {
  BrickManager& field = *BrickManager::instance;
  if (field.saveComboNum <= 0 || DataManager::instance->CurGameMode() == GameMode::BALL100) return;
  const int n = field.saveComboNum;
  const int level = n == 1 ? 0 : n <= 3 ? 1 : 2;
  ComboSound(level);
  // Skin 5 with three rows cleared gives level 1 and the trigger "Tibby_01".
  if (charAnim) charAnim->SetTrigger((monsterCount % 2 == 1 ? "Tibby_0" : "Marlo_0") + std::to_string(level));
  // Cleared so that a later call doesn't cheer for the same rows again.
  field.saveComboNum = 0;
}

void NewCurrentShipShow::ComboSound(int idx) {
  if (SoundManager::instance) SoundManager::instance->ChangeEffects(16 + idx, 0.5f);
}
