#pragma once
#include "engine/scene/World.h"
#include "play/field/BrickCount.h"
#include "play/field/BrickManager.h"
#include "scenes/IngameField.h"

// Plays the active endless field forward to `turn` without volleys, as turns would bring it: each
// advance runs its row moves to the end before the next (advances within one frame all step from
// the same heights), and a row that has stepped down `rowsKept` times is emptied before it would
// reach the floor line, so the game goes on.
inline void AdvanceFieldTo(engine::World& world, int turn, int rowsKept) {
  BrickManager& field = *BrickManager::instance;
  while (field.brickCount < turn) {
    for (BrickCount* row : field.bundleList) {
      if (row->countNum < rowsKept - 1) continue;
      row->FalseBrick(false);
      row->FalseItemAll();
    }
    field.SetUpCount(false);
    world.RunFor(IngameField::kRowMoveSeconds + 0.05);
  }
}

// Rolls every row of the first `rowsInField` depths full (a brick in every slot, numbered for the
// turn the field stands at) and empties the rows deeper than that.
inline void RollRowsFull(BrickManager& field, int rowsInField) {
  for (BrickCount* row : field.bundleList) {
    if (row->countNum >= rowsInField) {
      row->FalseBrick(false);
      row->FalseItemAll();
      continue;
    }
    do row->SetBrick();
    while (row->rint < row->Slots() - 1);
  }
}
