#pragma once
#include <vector>

#include "engine/core/Vec2.h"

namespace engine {
class PrefsStore;
}

// The saved rows of an interrupted endless game (only CLASSIC and SHOOTING save them): for each row
// its hit counts, special blocks, items and position, and for the field its row cursor, wrap flag,
// one-more state and turn counter. DataManager answers for them; the store outlives this object.
class SavedRows {
 public:
  explicit SavedRows(engine::PrefsStore& store_) : store(store_) {}

  bool GetSaveFile() const;
  void SetSaveFile(bool saved);
  // Row `i`'s lists, each a new list built from the store (empty when absent).
  std::vector<int> GetSaveBlock(int i) const;
  void SetSaveBlock(const std::vector<int>& list, int i);
  std::vector<int> GetSaveSpecial(int i) const;
  void SetSaveSpecial(const std::vector<int>& list, int i);
  std::vector<int> GetSaveItems(int i) const;
  void SetSaveItems(const std::vector<int>& list, int i);
  engine::Vec2 GetBrickPos(int i) const;
  void SetBrickPos(int i, engine::Vec2 pos);
  int GetSaveBrickPosCnt() const;
  void SetSaveBrickPosCnt(int cnt);
  bool GetSaveBrickBool() const;
  void SetSaveBrickBool(bool wrapped);
  bool GetOneMoreBool() const;
  void SetOnemore(bool used);
  int GetSaveOnemoreCnt() const;
  void SetSaveOnemoreCnt(int cnt);
  int GetSaveBrickCount() const;
  void SetSaveBrickCount(int cnt);

 private:
  engine::PrefsStore& store;
};
