#pragma once
#include <vector>

#include "engine/scene/Component.h"

class BottomItemBtn;

// A group of booster buttons refreshed together at the end of every turn.
class BottomBtnSet : public engine::Component {
 public:
  std::vector<BottomItemBtn*> btns;

  // Every button of the group that is on the screen follows its stock and the coins again.
  void SetReset();
};
