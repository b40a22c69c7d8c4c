/*
 * Prices the upgrades from a power curve per button and moves a button to its next level and
 * price.
 */
#include "play/balls/ShootingItemControl.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "play/balls/ShootingItemBtn.h"

namespace {

struct PriceCurve {
  double power;
  double factor;
};
// PlusBall, AttackUp, FireUp, ProjUp.
constexpr std::array<PriceCurve, 4> kCurves{PriceCurve{3, 3}, PriceCurve{3, 15}, PriceCurve{4, 5}, PriceCurve{4, 50}};

}  // namespace

int ShootingItemControl::PriceAt(int idx, int level) {
  const PriceCurve& c = kCurves[static_cast<size_t>(idx)];
  // FireUp at level 3 costs 3^4 * 5 = 405. The cap is applied while the price is still a double,
  // since converting a larger one to int is undefined.
  const double price = std::trunc(std::pow(static_cast<double>(level), c.power)) * c.factor;
  return static_cast<int>(std::min(price, static_cast<double>(INT_MAX)));
}

void ShootingItemControl::LevelUp(int idx) {
  ShootingItemBtn& btn = *btns[static_cast<size_t>(idx)];
  item = btn.item;
  btn.money = PriceAt(idx, btn.level + 1);
  btn.level += 1;
}
