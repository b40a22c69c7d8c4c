#pragma once
#include "scenes/IngameField.h"
#include "scenes/IngameHud.h"

class CannonControl;
class ShootingItemControl;

// Builds the shooting mode's part of the in-game scene: the cannon at the launch point, the shop of
// four upgrades in the bottom bar, the money, the field's window with its rail, and the first-game
// tutorial; the HUD shows them only in the shooting mode.
class ShootingHud {
 public:
  struct Parts {
    CannonControl* cannon = nullptr;
    ShootingItemControl* shop = nullptr;
  };

  // The first price of each upgrade (PlusBall, AttackUp, FireUp, ProjUp); later ones follow the shop's curves.
  static constexpr int kFirstPrices[4] = {10, 50, 30, 300};
  // Where the shop's buttons sit in the bottom bar.
  static constexpr float kButtonSpacing = 176;

  static Parts Build(engine::Scene& scene, const IngameHud::Parts& hud, const IngameField::Nodes& field);
  // The path of the upgrade button `idx` (0 PlusBall … 3 ProjUp) under the HUD's root.
  static const char* ButtonPath(int idx);
};
