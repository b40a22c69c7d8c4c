/*
 * Passes each value of an interrupted game straight to its key in StoreKeys, with no copy kept
 * here, so a getter sees what the store holds at that moment. The limits apply on reading: a
 * setter writes its value unchecked, and a number outside its key's range later reads as the key's
 * absent value.
 */
#include "data/SavedRows.h"

#include "data/StoreKeys.h"

bool SavedRows::GetSaveFile() const { return StoreKeys::SaveFile.Read(store); }
void SavedRows::SetSaveFile(bool saved) { StoreKeys::SaveFile.Write(store, saved); }
// Row 3 is stored under "blocks3". A negative hit count in the list reads as 0 while the other
// slots keep their values and positions.
std::vector<int> SavedRows::GetSaveBlock(int i) const { return StoreKeys::blocks.Read(store, i); }
void SavedRows::SetSaveBlock(const std::vector<int>& list, int i) { StoreKeys::blocks.Write(store, i, list); }
std::vector<int> SavedRows::GetSaveSpecial(int i) const { return StoreKeys::Specials.Read(store, i); }
void SavedRows::SetSaveSpecial(const std::vector<int>& list, int i) { StoreKeys::Specials.Write(store, i, list); }
std::vector<int> SavedRows::GetSaveItems(int i) const { return StoreKeys::Items.Read(store, i); }
void SavedRows::SetSaveItems(const std::vector<int>& list, int i) { StoreKeys::Items.Write(store, i, list); }
// A position with an infinite or NaN coordinate reads as the default Vec2.
engine::Vec2 SavedRows::GetBrickPos(int i) const { return StoreKeys::BlockPos.Read(store, i); }
void SavedRows::SetBrickPos(int i, engine::Vec2 pos) { StoreKeys::BlockPos.Write(store, i, pos); }
// Accepts 0 to 23, the rows of the tallest board; a stored 24 would read as 0.
int SavedRows::GetSaveBrickPosCnt() const { return StoreKeys::PosCnt.Read(store); }
void SavedRows::SetSaveBrickPosCnt(int cnt) { StoreKeys::PosCnt.Write(store, cnt); }
bool SavedRows::GetSaveBrickBool() const { return StoreKeys::PosBool.Read(store); }
void SavedRows::SetSaveBrickBool(bool wrapped) { StoreKeys::PosBool.Write(store, wrapped); }
bool SavedRows::GetOneMoreBool() const { return StoreKeys::SetOneMore.Read(store); }
void SavedRows::SetOnemore(bool used) { StoreKeys::SetOneMore.Write(store, used); }
int SavedRows::GetSaveOnemoreCnt() const { return StoreKeys::OneMoreCnt.Read(store); }
void SavedRows::SetSaveOnemoreCnt(int cnt) { StoreKeys::OneMoreCnt.Write(store, cnt); }
int SavedRows::GetSaveBrickCount() const { return StoreKeys::SaveBrickCnt.Read(store); }
void SavedRows::SetSaveBrickCount(int cnt) { StoreKeys::SaveBrickCnt.Write(store, cnt); }
