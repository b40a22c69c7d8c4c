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
