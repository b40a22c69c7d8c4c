/*
 * Turns the player's progress into JSON text and back. Writing copies the fields out as they
 * stand, while reading goes through a helper that looks up one key at a time, checks its type, and
 * clamps numbers or measures lists. The helper keeps the first problem it meets, and every later
 * read then does nothing, so the calls need no checks between them. The half-filled result is
 * dropped at the end if a problem was kept. A new field needs a line on both sides, and documents
 * saved without its key are then refused.
 */
#include "data/GameData.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/DateTime.h"

using ordered_json = nlohmann::ordered_json;

namespace {

constexpr int kMost = std::numeric_limits<int>::max();
// Counted in bytes of UTF-8, not characters; exactly 256 still passes.
constexpr size_t kLongestText = 256;

// Reads the document's keys one by one; the first problem stops it.
class DocumentReader {
 public:
  // Keeps only a reference, so the document must outlive the reader.
  explicit DocumentReader(const ordered_json& document) : doc(document) {}

  void String(const char* key, std::string& out) {
    const ordered_json* value = Find(key);
    if (!value) return;
    if (!value->is_string()) return Wrong(key, "is not text");
    out = value->get<std::string>();
    // The text is already stored by now, which does no harm because a recorded problem makes the
    // caller drop the whole object.
    if (out.size() > kLongestText) Wrong(key, "is too long");
  }
  // A date-time of the store's form, or empty; any other text reads as empty (a timer that is ready).
  void Time(const char* key, std::string& out) {
    String(key, out);
    // Only unparsable text is forgiven here; a missing key, a non-text value or an overlong text
    // still refuses the document through String.
    if (!out.empty() && !engine::DateTime::ParseRoundTripText(out)) out.clear();
  }
  void Int(const char* key, int& out, int low, int high) {
    const ordered_json* value = Find(key);
    if (!value) return;
    // A number written as 3.0 counts as a float and is refused, not rounded.
    if (!value->is_number_integer()) return Wrong(key, "is not a whole number");
    out = Clamp(*value, low, high);
  }
  void Bool(const char* key, bool& out) {
    const ordered_json* value = Find(key);
    if (!value) return;
    if (!value->is_boolean()) return Wrong(key, "is not true or false");
    out = value->get<bool>();
  }
  // `length` 0: any length up to kStages.
  void Ints(const char* key, std::vector<int>& out, size_t length, int low, int high) {
    const ordered_json* value = Find(key);
    if (!value) return;
    if (!value->is_array()) return Wrong(key, "is not a list");
    // With length 3, a list of 2 is refused; with length 0, a list of 1000 passes and 1001 is
    // refused.
    if (length ? value->size() != length : value->size() > GameData::kStages)
      return Wrong(key, "has " + std::to_string(value->size()) + " entries");
    out.clear();
    for (const auto& element : *value) {
      if (!element.is_number_integer()) return Wrong(key, "holds an entry that is not a whole number");
      // Entries out of range are clamped, so unlike a wrong type they don't refuse the document.
      out.push_back(Clamp(element, low, high));
    }
  }
  void Bools(const char* key, std::vector<bool>& out, size_t length) {
    const ordered_json* value = Find(key);
    if (!value) return;
    if (!value->is_array() || value->size() != length) return Wrong(key, "is not a list of " + std::to_string(length));
    out.clear();
    for (const auto& element : *value) {
      if (!element.is_boolean()) return Wrong(key, "holds an entry that is not true or false");
      out.push_back(element.get<bool>());
    }
  }

  std::string problem;

 private:
  const ordered_json* Find(const char* key) {
    // This gate is what makes every read after the first problem a no-op.
    if (!problem.empty()) return nullptr;
    auto it = doc.find(key);
    if (it == doc.end()) {
      problem = std::string("the key '") + key + "' is missing";
      return nullptr;
    }
    return &*it;
  }
  void Wrong(const char* key, const std::string& what) {
    // Keeps the earliest message, so the report names the first key that failed in reading order.
    if (problem.empty()) problem = std::string("'") + key + "' " + what;
  }
  // Needs low <= high and high >= 0, since high is cast to unsigned.
  static int Clamp(const ordered_json& value, int low, int high) {
    // Compared as unsigned first, because a huge value read as int64_t could turn negative and
    // land on low. With bounds 0 to 9999, 18446744073709551615 gives 9999, and -5 takes the signed
    // path to 0.
    if (value.is_number_unsigned())
      return value.get<uint64_t>() > static_cast<uint64_t>(high)
                 ? high
                 : std::max(low, static_cast<int>(value.get<uint64_t>()));
    return static_cast<int>(std::clamp<int64_t>(value.get<int64_t>(), low, high));
  }

  const ordered_json& doc;
};

}  // namespace

std::string GameData::ToJson() const {
  // The ordered type keeps keys as inserted; the plain json type would sort them by name.
  ordered_json doc;
  doc["UId"] = UId;
  doc["UName"] = UName;
  doc["coin"] = coin;
  doc["ball100Score"] = ball100Score;
  doc["ClassicScore"] = ClassicScore;
  doc["shootingScore"] = shootingScore;
  doc["IngameRewardLevel"] = IngameRewardLevel;
  doc["IngameRewardScore"] = IngameRewardScore;
  doc["TotalStarCount"] = TotalStarCount;
  doc["SelectBall"] = SelectBall;
  doc["SelectMonster"] = SelectMonster;
  doc["SelectCharBall"] = SelectCharBall;
  doc["CurGameStage"] = CurGameStage;
  doc["GiftGetTime"] = GiftGetTime;
  doc["GetCoinADsState"] = GetCoinADsState;
  doc["isGiftTime"] = isGiftTime;
  doc["isGetCoinTime"] = isGetCoinTime;
  doc["DailyTime"] = DailyTime;
  doc["DailyCount"] = DailyCount;
  doc["isDailyAds"] = isDailyAds;
  doc["isDailyRewardGet"] = isDailyRewardGet;
  doc["isDailyAdd"] = isDailyAdd;
  // Lists go out at whatever length they have, but Parse demands exact lengths for all except
  // charBallList, so they must be filled first for the text to be readable again.
  doc["ingameItems"] = ingameItems;
  doc["stageStars"] = stageStars;
  doc["stageScores"] = stageScores;
  doc["stageLocks"] = stageLocks;
  doc["stageChapterList"] = stageChapterList;
  doc["charBallList"] = charBallList;
  doc["housingStateList"] = housingStateList;
  doc["Achievements"] = Achievements;
  return doc.dump();
}

std::optional<GameData> GameData::Parse(std::string_view text, std::string& problem) {
  // With exceptions off, malformed text gives a discarded value instead of a throw.
  ordered_json doc = ordered_json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded() || !doc.is_object()) {
    problem = "the document is not a JSON object";
    return std::nullopt;
  }
  GameData data;
  DocumentReader read(doc);
  read.String("UId", data.UId);
  read.String("UName", data.UName);
  read.Int("coin", data.coin, 0, kMost);
  read.Int("ball100Score", data.ball100Score, 0, kMost);
  read.Int("ClassicScore", data.ClassicScore, 0, kMost);
  read.Int("shootingScore", data.shootingScore, 0, kMost);
  read.Int("IngameRewardLevel", data.IngameRewardLevel, 1, 20);
  read.Int("IngameRewardScore", data.IngameRewardScore, 0, kMost);
  // The ceiling is 1000 * 3 = 3000 stars; the total isn't compared with the sum of stageStars.
  read.Int("TotalStarCount", data.TotalStarCount, 0, static_cast<int>(kStages) * 3);
  read.Int("SelectBall", data.SelectBall, 0, static_cast<int>(kCharBalls) - 1);
  read.Int("SelectMonster", data.SelectMonster, 0, static_cast<int>(kCharBalls) - 1);
  read.Int("SelectCharBall", data.SelectCharBall, 0, static_cast<int>(kCharBalls) - 1);
  read.Int("CurGameStage", data.CurGameStage, 0, static_cast<int>(kStages));
  read.Time("GiftGetTime", data.GiftGetTime);
  // Read as a date-time despite its name, so any other text becomes empty.
  read.Time("GetCoinADsState", data.GetCoinADsState);
  read.Bool("isGiftTime", data.isGiftTime);
  read.Bool("isGetCoinTime", data.isGetCoinTime);
  read.Time("DailyTime", data.DailyTime);
  read.Int("DailyCount", data.DailyCount, 0, 5);
  read.Bool("isDailyAds", data.isDailyAds);
  read.Bool("isDailyRewardGet", data.isDailyRewardGet);
  read.Bool("isDailyAdd", data.isDailyAdd);
  read.Ints("ingameItems", data.ingameItems, kBoosters, 0, 9999);
  read.Ints("stageStars", data.stageStars, kStages, 0, 3);
  read.Ints("stageScores", data.stageScores, kStages, 0, kMost);
  read.Ints("stageLocks", data.stageLocks, kStages, 0, 2);
  read.Ints("stageChapterList", data.stageChapterList, kChapters, -1, 2);
  read.Ints("charBallList", data.charBallList, 0, 0, 3);
  read.Ints("housingStateList", data.housingStateList, kHousingSets, -1, 11);
  read.Bools("Achievements", data.Achievements, kAchievements);
  // One check covers all the reads above; on success the caller's `problem` is left untouched.
  if (!read.problem.empty()) {
    problem = read.problem;
    return std::nullopt;
  }
  return data;
}
