#pragma once
#include <vector>

#include "engine/scene/Component.h"

// The brick field of one board. For now the field is empty: this holds the entry points the volley
// and the floor line call, each doing what an empty field does; rows, bricks, items and scoring
// complete it.
class BrickManager : public engine::Component {
 public:
  static BrickManager* instance;

  int brickCount = 0;     // turn counter: advances in this game
  int scoreMutiple = 0;   // bricks destroyed in the current turn
  int brickCombo = 0;     // rows emptied in the current turn
  int moreCnt_ = 0;       // one-more count restored from the store
  bool isClear = false;   // no row holds a brick (an endless field is never clear before its first row)
  bool isAllBomb = false;  // a field-wide bomb went off in this turn
  bool continueThisStage = false;
  engine::Node* lastMoreCheck = nullptr;  // the row whose brick touched the floor line
  std::vector<engine::Node*> allBombBrickList;  // the field-wide bomb bricks on the field

  void Awake() override;
  // isBool false: one turn's advance; true: restores a saved endless game (none to restore yet).
  void SetUpCount(bool isBool);
  // A new turn's multiplier and combo count.
  void ResetScore();
  // The grey-out before result `num` (0 cleared, 1 failed, 2 end of an endless game), shown `time`
  // seconds of game time later.
  void SetBrickGray(int num, float time);
  // The stage file still has lines to add.
  bool isAddLineMore() const;
  // Hides every hole item of the field.
  void DeleteHoleItem();
  // The row (a direct child of this board) that holds `brick`, or nullptr.
  engine::Node* RowOf(engine::Node* brick) const;
};
