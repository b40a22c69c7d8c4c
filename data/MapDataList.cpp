#include "data/MapDataList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/BlockTypes.h"
#include "core/GameMode.h"

namespace {

using nlohmann::json;

constexpr int maxBallCount = 10000;
// CheckList accepts kinds from 0 up to this one, so a kind added to BlockTypes after BombAll is
// refused until this changes.
constexpr int lastBlockKind = static_cast<int>(BlockTypes::BombAll);

bool IsBoss(int kind) { return IsBoss(static_cast<BlockTypes>(kind)); }
// A cell the balls can break: a brick, special block or boss with hits. Blanks, the items and the
// spinning bumper never break.
bool IsBreakable(const BlockShow& cell) {
  return cell.health > 0 && cell.type_ != static_cast<int>(BlockTypes::Blank) &&
         !IsItem(static_cast<BlockTypes>(cell.type_)) && cell.type_ != static_cast<int>(BlockTypes::TriBounce);
}

// Reads the fields of one JSON object by name: the file itself, or entry `index` of list `list`. The
// first problem is kept in `error`, prefixed with where it was found; later reads do nothing once a
// problem is known.
struct FieldReader {
  // Both references must outlive the reader. Nested readers share the outer `error`, so a problem
  // inside one list entry also stops the reads that follow in the file.
  const json& object;
  std::string& error;
  const char* list = nullptr;
  size_t index = 0;

  // Ends with a dot so that the key can follow directly, as in "myBlockDatas[3].health"; for the
  // file itself the key stands alone.
  std::string Where() const { return list ? std::string(list) + "[" + std::to_string(index) + "]." : std::string(); }

  // Null means an absent field or a problem already known. Callers then leave their output
  // untouched, which is how optional fields keep the defaults of the struct.
  const json* Find(const char* key, bool required) {
    if (!error.empty()) return nullptr;
    auto it = object.find(key);
    if (it == object.end()) {
      if (required) error = Where() + key + ": missing";
      return nullptr;
    }
    return &*it;
  }
  static bool ToInt(const json& value, int& out) {
    // The library stores non-negative whole numbers as unsigned, and is_number_integer is true for
    // those as well. Testing them first keeps a huge value from wrapping: 18446744073709551615
    // read as int64_t would turn into -1 and pass.
    if (value.is_number_unsigned()) {
      auto v = value.get<uint64_t>();
      if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
      out = static_cast<int>(v);
      return true;
    }
    // A number written with a fraction or an exponent, such as 3.0, is held as floating point and
    // is refused here.
    if (!value.is_number_integer()) return false;
    auto v = value.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
  }
  void Int(const char* key, bool required, int& out) {
    const json* value = Find(key, required);
    if (value && !ToInt(*value, out)) error = Where() + key + ": not a whole number";
  }
  void Float(const char* key, float& out) {
    const json* value = Find(key, false);
    if (!value) return;
    if (!value->is_number()) {
      error = Where() + key + ": not a number";
      return;
    }
    double v = value->get<double>();
    // The negated form also refuses a NaN, for which the comparison is false. The test has to come
    // before the cast, because converting a double outside the float range is undefined.
    if (!(std::abs(v) <= std::numeric_limits<float>::max())) {
      error = Where() + key + ": out of range";
      return;
    }
    out = static_cast<float>(v);
  }
  void Blocks(const char* key, std::vector<BlockShow>& out) {
    // The key must be present, but an empty list is accepted.
    const json* blocks = Find(key, true);
    if (!blocks) return;
    if (!blocks->is_array()) {
      error = Where() + key + ": not a list";
      return;
    }
    out.reserve(blocks->size());
    for (size_t i = 0; i < blocks->size() && error.empty(); ++i) {
      const json& entry = (*blocks)[i];
      if (!entry.is_object()) {
        error = std::string(key) + "[" + std::to_string(i) + "]: not an object";
        return;
      }
      BlockShow cell;
      // The nested reader carries the list name and index, so a fifth entry without hits is
      // reported as "myBlockDatas[4].health: missing".
      FieldReader fields{entry, error, key, i};
      fields.Int("mIdx", false, cell.mIdx);
      fields.Int("type_", true, cell.type_);
      fields.Int("colorType", true, cell.colorType);
      fields.Int("health", true, cell.health);
      fields.Int("uType", false, cell.uType);
      // An entry with a problem is still appended, but the loop then stops and FromJson discards
      // the whole map.
      out.push_back(cell);
    }
  }
};

std::string Cell(const char* list, int line, int slot) {
  return std::string(list) + " line " + std::to_string(line) + " slot " + std::to_string(slot);
}

// One block list laid out as lines of `width` slots, with the owner found for every further cell of a
// multi-cell or sliding block (-1: none yet). At the start a block reaches down to the lines after its
// owner's; in the lines that enter later it reaches down to the lines that entered before it (lower
// indexes).
struct BlockGrid {
  // The initialisers further down read `cells`, `width` and `isAdd`, so these three must stay
  // declared first. `cells` is a reference and must outlive the grid.
  const std::vector<BlockShow>& cells;
  const int width;
  const bool isAdd;
  const char* const list = isAdd ? "AddBlockDatas" : "myBlockDatas";
  const int lines = static_cast<int>(cells.size()) / width;
  const int down = isAdd ? -1 : 1;
  // Holds the owner's index in `cells`, in the same layout as At computes.
  std::vector<int> owner = std::vector<int>(cells.size(), -1);

  size_t At(int line, int slot) const { return static_cast<size_t>(line * width + slot); }
  const BlockShow& CellAt(int line, int slot) const { return cells[At(line, slot)]; }
  std::string Where(int line, int slot) const { return Cell(list, line, slot); }

  // Every owner (a cell of a multi-cell kind with hits) claims the further cells of its span: each
  // inside the board, of the same kind, with 0 hits and not claimed by another block.
  std::string ClaimFurtherCells() {
    for (int line = 0; line < lines; ++line) {
      for (int slot = 0; slot < width; ++slot) {
        const BlockShow& cell = CellAt(line, slot);
        auto span = BlockSpan(static_cast<BlockTypes>(cell.type_));
        // A cell with 0 hits is passed over here because its owner may come later in the scan, as
        // it does in the lines that enter later. CheckFurtherCells looks at those cells once the
        // claims are complete.
        if (!span || cell.health == 0) continue;
        if (std::string problem = Claim(line, slot, *span); !problem.empty()) return problem;
      }
    }
    return "";
  }

  std::string Claim(int line, int slot, std::pair<int, int> span) {
    const BlockShow& cell = CellAt(line, slot);
    auto [w, h] = span;
    for (int dy = 0; dy < h; ++dy) {
      for (int dx = 0; dx < w; ++dx) {
        int l = line + down * dy, s = slot + dx;
        // This must come before CellAt, which indexes without a bounds check. Slots need no lower
        // limit, since `dx` only adds.
        if (l < 0 || l >= lines || s >= width) {
          return Where(line, slot) + ": block kind " + std::to_string(cell.type_) + " runs off the board";
        }
        if (dx == 0 && dy == 0) continue;
        const BlockShow& part = CellAt(l, s);
        if (part.type_ != cell.type_ || part.health != 0 || owner[At(l, s)] >= 0) {
          return Where(l, s) + ": not a free further cell of the block at " + Where(line, slot);
        }
        // Once recorded, a second block of the same kind that overlaps this cell fails the test
        // above.
        owner[At(l, s)] = static_cast<int>(At(line, slot));
      }
    }
    return "";
  }

  // Every further cell has an owner; at the start it must also be the one the field will find.
  std::string CheckFurtherCells() const {
    for (int line = 0; line < lines; ++line) {
      for (int slot = 0; slot < width; ++slot) {
        const BlockShow& cell = CellAt(line, slot);
        auto span = BlockSpan(static_cast<BlockTypes>(cell.type_));
        if (!span || cell.health != 0) continue;
        if (owner[At(line, slot)] < 0) return Where(line, slot) + ": a further cell of a block without its owner";
        // Claim works forward from the owner and FieldOwnerOf back from the further cell, and both
        // must name the same owner. The search runs only towards lower line indexes, so it does
        // not suit added lines, whose owners sit at higher ones.
        if (!isAdd && FieldOwnerOf(line, slot, *span) != owner[At(line, slot)]) {
          return Where(line, slot) + ": the field would join it to another block";
        }
      }
    }
    return "";
  }

  // The owner the field picks for a further cell: it looks up and left over the block's span for a
  // cell of the same kind with hits.
  int FieldOwnerOf(int line, int slot, std::pair<int, int> span) const {
    auto [w, h] = span;
    const int kind = CellAt(line, slot).type_;
    int found = -1;
    for (int l = line; l >= std::max(0, line - h + 1); --l) {
      for (int s = slot; s >= std::max(0, slot - w + 1); --s) {
        const BlockShow& c = CellAt(l, s);
        if (c.health > 0 && c.type_ == kind) {
          found = static_cast<int>(At(l, s));
          break;
        }
      }
    }
    return found;
  }
};

// The multi-cell and sliding blocks of one list are whole.
std::string CheckBlocks(const std::vector<BlockShow>& cells, int width, bool isAdd) {
  BlockGrid grid{cells, width, isAdd};
  // Claims come first: CheckFurtherCells reads the owners they record, and a -1 left over marks a
  // cell that no block claimed.
  std::string problem = grid.ClaimFurtherCells();
  return problem.empty() ? grid.CheckFurtherCells() : problem;
}

// A boss figure covers its cell's slot and the two to its right, in its cell's line and the two below:
// each one inside the board and clear of every other boss.
std::string CheckBossFigures(const std::vector<BlockShow>& cells, int width) {
  constexpr int figure = 3;
  std::vector<std::pair<int, int>> placed;  // (line, slot) of the bosses so far
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!IsBoss(cells[i].type_) || cells[i].health == 0) continue;
    const int line = static_cast<int>(i) / width, slot = static_cast<int>(i) % width;
    if (slot + figure > width) {
      return Cell("myBlockDatas", line, slot) + ": the boss figure (3 by 3 cells) runs off the board";
    }
    for (auto [l, s] : placed) {
      if (std::abs(l - line) < figure && std::abs(s - slot) < figure) {
        return Cell("myBlockDatas", line, slot) + ": the boss figure overlaps the one at " + Cell("myBlockDatas", l, s);
      }
    }
    placed.emplace_back(line, slot);
  }
  return "";
}

std::string CheckList(const MapDataList& map, bool isAdd) {
  const char* list = isAdd ? "AddBlockDatas" : "myBlockDatas";
  const auto& cells = isAdd ? map.AddBlockDatas : map.myBlockDatas;
  const int width = map.curRow;
  if (cells.size() % static_cast<size_t>(width) != 0) {
    return std::string(list) + ": " + std::to_string(cells.size()) + " entries are not whole lines of " +
           std::to_string(width);
  }
  // Holes are the field's to pair (any number, in any line: one entering later has no pair), and a
  // line may hold several fixed blocks and bumpers: the field plays them all.
  for (size_t i = 0; i < cells.size(); ++i) {
    const BlockShow& cell = cells[i];
    int line = static_cast<int>(i) / width, slot = static_cast<int>(i) % width;
    if (cell.type_ < 0 || cell.type_ > lastBlockKind) return Cell(list, line, slot) + ": unknown block kind";
    if (cell.colorType < -1 || cell.colorType > 5) return Cell(list, line, slot) + ": unknown colour";
    if (cell.health < 0) return Cell(list, line, slot) + ": negative hit count";
    if (IsBoss(cell.type_)) {
      if (isAdd || map.MyGM != static_cast<int>(GameMode::STAGEBOSS) || cell.health == 0) {
        return Cell(list, line, slot) + ": a boss stands only at the start of a boss stage, with hit points";
      }
    }
  }
  if (std::string problem = CheckBossFigures(cells, width); !problem.empty()) return problem;
  return CheckBlocks(cells, width, isAdd);
}

// The ordered type keeps the fields in the order written here, where plain json would sort them by
// name.
nlohmann::ordered_json BlocksJson(const std::vector<BlockShow>& cells) {
  auto list = nlohmann::ordered_json::array();
  for (const BlockShow& c : cells) {
    list.push_back(nlohmann::ordered_json{
        {"mIdx", c.mIdx}, {"type_", c.type_}, {"colorType", c.colorType}, {"health", c.health}, {"uType", c.uType}});
  }
  return list;
}

}  // namespace

int MapDataList::LineCount(bool isAdd) const {
  // A map that has not passed Check may hold any width; 0 or less gives no lines instead of a
  // division by zero. An incomplete last line is not counted.
  if (curRow <= 0) return 0;
  return static_cast<int>((isAdd ? AddBlockDatas : myBlockDatas).size() / static_cast<size_t>(curRow));
}

std::string MapDataList::Check() const {
  if (std::find(std::begin(boardWidths), std::end(boardWidths), curRow) == std::end(boardWidths)) {
    return "curRow: " + std::to_string(curRow) + " is not a board width (9, 15 or 21)";
  }
  if (MyGM != static_cast<int>(GameMode::STAGE) && MyGM != static_cast<int>(GameMode::STAGEBOSS)) {
    return "MyGM: " + std::to_string(MyGM) + " is neither a stage (0) nor a boss stage (1)";
  }
  if (BallCount < 1 || BallCount > maxBallCount) return "BallCount: " + std::to_string(BallCount) + " is out of range";
  if (BossHPCount < 0) return "BossHPCount: negative";
  if (BossType < 0 || BossType > static_cast<int>(StageBossType::speed)) return "BossType: unknown";
  for (int score : StartArr) {
    if (score < 0) return "StartArr: negative star score";
  }
  for (bool isAdd : {false, true}) {
    if (std::string problem = CheckList(*this, isAdd); !problem.empty()) return problem;
  }
  // Either list will do, so a start board without breakable blocks is accepted when later lines
  // bring some.
  if (std::none_of(myBlockDatas.begin(), myBlockDatas.end(), IsBreakable) &&
      std::none_of(AddBlockDatas.begin(), AddBlockDatas.end(), IsBreakable)) {
    return "myBlockDatas, AddBlockDatas: nothing to break, so the stage could never be cleared";
  }
  // Searching the start list is enough, since CheckList refuses bosses in the added lines.
  if (MyGM == static_cast<int>(GameMode::STAGEBOSS) &&
      std::none_of(myBlockDatas.begin(), myBlockDatas.end(), [](const BlockShow& c) { return IsBoss(c.type_); })) {
    return "myBlockDatas: a boss stage without a boss";
  }
  return "";
}

std::optional<MapDataList> MapDataList::FromJson(std::string_view text, std::string& error) {
  // FieldReader takes any text in `error` as a known problem, so a leftover message would make it
  // skip the reads.
  error.clear();
  // With exceptions off, bad syntax comes back as a discarded value.
  json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    error = "not JSON";
    return std::nullopt;
  }
  if (!root.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  MapDataList map;
  FieldReader fields{root, error};
  fields.Int("curCol", false, map.curCol);
  fields.Int("curRow", true, map.curRow);
  fields.Int("StageIdx", false, map.StageIdx);
  fields.Int("MyGM", true, map.MyGM);
  fields.Int("BallCount", true, map.BallCount);
  fields.Int("BossHPCount", false, map.BossHPCount);
  fields.Int("BossType", false, map.BossType);
  fields.Float("BossSpeed", map.BossSpeed);
  // Find gives null after an earlier problem, so the messages set in this block cannot replace it.
  if (const json* stars = fields.Find("StartArr", true)) {
    if (!stars->is_array() || stars->size() != 3) {
      error = "StartArr: not a list of three star scores";
    } else {
      for (size_t i = 0; i < 3; ++i) {
        if (!FieldReader::ToInt((*stars)[i], map.StartArr[i])) error = "StartArr: not whole numbers";
      }
    }
  }
  fields.Blocks("myBlockDatas", map.myBlockDatas);
  fields.Blocks("AddBlockDatas", map.AddBlockDatas);
  if (!error.empty()) return std::nullopt;
  error = map.Check();
  if (!error.empty()) return std::nullopt;
  return map;
}

// Uses the names FromJson looks up, so a new field must be added in both places. Check is not run
// here: a map filled in by code can give text that FromJson refuses.
std::string MapDataList::ToJson() const {
  nlohmann::ordered_json root{{"curCol", curCol},
                              {"curRow", curRow},
                              {"StageIdx", StageIdx},
                              {"MyGM", MyGM},
                              {"BallCount", BallCount},
                              {"BossHPCount", BossHPCount},
                              {"BossType", BossType},
                              {"BossSpeed", BossSpeed},
                              {"StartArr", StartArr},
                              {"myBlockDatas", BlocksJson(myBlockDatas)},
                              {"AddBlockDatas", BlocksJson(AddBlockDatas)}};
  return root.dump();
}
