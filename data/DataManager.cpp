/*
 * Keeps the player's progress, settings and coins in a key-value store and combines them with the
 * shipped tables to open a game and record its result. Start-up has two stages: Awake claims the
 * shared instance and loads prices and texts, then Start makes the first grants, ends old trials
 * and fills the lists. Single values are read from the store at each call, while lists are cached
 * and their setters write the whole list back. GameStartCall and NextStagePlay load a stage file
 * and switch scene; SaveGameData records a cleared stage and opens the next. Table problems go
 * through Fail, stage file problems into mapLoadError.
 */
#include "data/DataManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/InstanceItem.h"
#include "data/AnalyticsClient.h"
#include "data/CharBallDataManager.h"
#include "data/GameServiceReports.h"
#include "data/StoreKeys.h"
#include "data/TextTable.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Network.h"
#include "engine/platform/SystemLocale.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

DataManager* DataManager::instance = nullptr;

namespace {

// Best-score key of a mode; the two stage modes share one. nullptr for a value that is no mode.
const StoredKey<int>* BestScoreKey(int mode) {
  // The cast accepts any int and the switch has no default, so a number such as 7 drops through to
  // nullptr. GetBestScore then answers -1 and SetBestScore does nothing.
  switch (static_cast<GameMode>(mode)) {
    case GameMode::STAGE:
    case GameMode::STAGEBOSS:
      return &StoreKeys::Score;
    case GameMode::BALL100:
      return &StoreKeys::Ball100Score;
    case GameMode::CLASSIC:
      return &StoreKeys::ClassicScore;
    case GameMode::SHOOTING:
      return &StoreKeys::ShootingScore;
  }
  return nullptr;
}

// LogAnalyticsEvent sends this text both as the event's name and as the name of its parameter, so
// changing a string here changes both.
const char* AnalyticsTypeName(AnalyticsType type) {
  switch (type) {
    case AnalyticsType::new_user:
      return "new_user";
    case AnalyticsType::daily_bonus:
      return "daily_bonus";
    case AnalyticsType::menu:
      return "menu";
    case AnalyticsType::use_item:
      return "use_item";
    case AnalyticsType::use_ruby:
      return "use_ruby";
    case AnalyticsType::game_result:
      return "game_result";
  }
  return "";
}

// Dividing a chapter's final stage by this gives the zero-based index of the chapter after it:
// stage 40 gives 2, the third chapter.
constexpr int stagesPerChapter = 20;
// Values of stageLockList. An entry of 0 is a stage not opened yet; SaveStageInfo turns it into
// stageOpen when the stage before it is cleared.
constexpr int stageCleared = 2;
constexpr int stageOpen = 1;

}  // namespace

// The system locale is taken here, before any table is loaded; SetLocalization uses it when the
// player has chosen no language.
DataManager::DataManager(engine::PrefsStore& prefs, engine::TrustedClock& trustedClock,
                         const engine::Resources& shipped)
    : systemLocale(engine::SystemLocale::Preferred()),
      store(prefs),
      clock(trustedClock),
      resources(shipped),
      rewardTimers(prefs, trustedClock),
      savedRows(prefs) {}

// Each table is loaded only while its container is empty, so contents supplied before Awake are
// kept. The language is picked after the texts have loaded, and left alone if they did not load.
void DataManager::Awake() {
  // A second manager removes itself and returns before touching the tables or the instance
  // pointer, so the first one stays registered.
  if (instance && instance != this) {
    scene().Destroy(this);
    return;
  }
  BindInstance(instance, /*onlyIfEmpty=*/true);
  if (upgradeStartBallCoins.empty()) LoadPriceTable(UpgradeStartBallName, upgradeStartBallCoins);
  if (upgradeFireBallCoins.empty()) LoadPriceTable(UpgradeFireBallName, upgradeFireBallCoins);
  if (localization.Languages().empty() && LoadLocalization()) SetLocalization();
}

// The order matters. FirstLoginGrant and InitGameData both act on a missing firstLogin mark, and
// InitGameData writes it, so running that one first would lose the starting levels and coins.
// DailyPreviewReset ends trials in the store before InitGameData reads the lists from it.
void DataManager::Start() {
  FirstLoginGrant();
  DailyPreviewReset();
  InitGameData();
  initAnalyticsMsg();
  SetBrickColorData();
}

void DataManager::DeleteAllStored() {
  // The store must be emptied before the lists are built, because initUserLocalData returns a
  // stored list whenever its key still exists.
  store.DeleteAll();
  // The lists the stage data does not build again start afresh, so that what is cached is what is
  // stored; the stage lists stay cached until CallStageData builds them.
  charBallList = initUserLocalData(StoreKeys::charBallList, maxShopNum, 1, 0, 0);
  // Start type 0 gives slot 0 the value 1 and the other slots 0, so in the ball list the first
  // ball is owned (UnUse) and the rest are for sale (Buy).
  charBallPreViewList = initUserLocalData(StoreKeys::charBallPreViewList, maxShopNum, 1, 0, 0);
  instanceItemList = initUserLocalData(StoreKeys::InstanceItemList, instanceItemCount, 0, 0, 0);
  // The first housing set starts at 0, collecting, and the others at -1, which GetHousingState
  // reports as none.
  HousingStateList = initUserLocalData(StoreKeys::HousingStateList, housingCount, 0, -1, 0);
}

// Every problem is logged, but loadError keeps the first one until it is emptied. The text is
// logged before it is moved from, so these two lines cannot be swapped.
void DataManager::Fail(std::string problem) {
  engine::Log::Info(problem);
  if (loadError.empty()) loadError = std::move(problem);
}

// Returns false for a missing or broken table and leaves `prices` as it was, since ParsePriceTable
// assigns it only after a full parse.
bool DataManager::LoadPriceTable(const char* name, std::vector<int>& prices) {
  auto text = resources.LoadText(name);
  if (!text) {
    Fail(std::string(name) + ": table missing");
    return false;
  }
  std::string problem;
  if (!ParsePriceTable(name, *text, prices, problem)) {
    Fail(std::move(problem));
    return false;
  }
  return true;
}

bool DataManager::LoadLocalization() {
  auto text = resources.LoadText(LocalizationName);
  if (!text) {
    Fail(std::string(LocalizationName) + ": table missing");
    return false;
  }
  std::string problem;
  if (!localization.Load(*text, problem)) {
    Fail(std::string(LocalizationName) + " " + problem);
    return false;
  }
  return true;
}

// A number outside the enumeration also ends at "English", so an unexpected stored choice still
// yields a usable name.
const char* DataManager::LanguageName(Language language) {
  switch (language) {
    case Language::Korean:
      return "Korean";
    case Language::Japanese:
      return "Japanese";
    case Language::English:
      break;
  }
  return "English";
}

// Matches are case-sensitive, and an unknown language falls back to English. For example
// "zh_Hant_HK.UTF-8" loses its encoding, splits into "zh" and "Hant_HK", and gives
// ChineseTraditional, while "zh-CN" gives ChineseSimplified.
std::string DataManager::LanguageForLocale(std::string_view locale) {
  // "ll", "ll_CC", "ll-CC", "ll_Ssss_CC", with an encoding (".UTF-8") or modifier ("@euro") after it.
  std::string tag(locale.substr(0, locale.find_first_of(".@")));
  // With one separator left, the split below handles "ko-KR" and "ko_KR" alike.
  std::replace(tag.begin(), tag.end(), '-', '_');
  const std::string language = tag.substr(0, tag.find('_'));
  // The length test covers a tag without a region: for "ko" the substring would start at 3, past
  // the end of a two-character string, and throw std::out_of_range.
  const std::string rest = tag.size() > language.size() ? tag.substr(language.size() + 1) : "";
  if (language == "ko") return "Korean";
  if (language == "ja") return "Japanese";
  if (language == "zh") {
    // Traditional characters: the script named, or the regions that write them.
    const bool traditional =
        rest.rfind("Hant", 0) == 0 || (rest.rfind("Hans", 0) != 0 && (rest == "TW" || rest == "HK" || rest == "MO"));
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  return "English";
}

// A stored choice of 0 or more wins over the system locale; a negative value means that nothing
// was chosen.
void DataManager::SetLocalization() {
  const int chosen = StoreKeys::ChosenLanguage.Read(store);
  localization.SetCurrentLanguage(chosen >= 0 ? LanguageName(static_cast<Language>(chosen))
                                              : LanguageForLocale(systemLocale));
  FollowCurrentLanguage();
}

// Brings languageState in line with the name the text table now uses. A name outside the three
// listed, such as "ChineseSimplified", matches nothing and leaves languageState unchanged.
void DataManager::FollowCurrentLanguage() {
  const std::string& name = localization.CurrentLanguage();
  for (Language language : {Language::English, Language::Korean, Language::Japanese}) {
    if (name == LanguageName(language)) languageState = language;
  }
}

// The choice is stored, so later calls of SetLocalization return to it instead of following the
// system locale.
void DataManager::ChooseLanguage(Language language) {
  StoreKeys::ChosenLanguage.Write(store, static_cast<int>(language));
  localization.SetCurrentLanguage(LanguageName(language));
  FollowCurrentLanguage();
}

// Unlike ChooseLanguage this writes nothing to the store, so the next SetLocalization goes back to
// the stored choice or the locale.
void DataManager::StepLanguage() {
  // The remainder wraps the last language to the first: Japanese is 2, and (2 + 1) % 3 is 0,
  // English. The 3 must match the number of languages in the enumeration.
  languageState = static_cast<Language>((static_cast<int>(languageState) + 1) % 3);
  localization.SetCurrentLanguage(LanguageName(languageState));
}

// Demands exactly upgradePriceCount lines, because the price getters index the table by upgrade
// level. On failure `error` describes the problem and `prices` keeps its old contents.
bool DataManager::ParsePriceTable(std::string_view name, std::string_view text, std::vector<int>& prices,
                                  std::string& error) {
  auto lines = TextTable::SplitLines(text);
  if (lines.size() != upgradePriceCount) {
    error = std::string(name) + ": " + std::to_string(lines.size()) + " lines, expected " +
            std::to_string(upgradePriceCount);
    return false;
  }
  std::vector<int> parsed;
  for (size_t i = 0; i < lines.size(); ++i) {
    auto price = TextTable::ParseInt(lines[i]);
    // Zero and negative prices are refused in the same way as text that is not a number.
    if (!price || *price <= 0) {
      error = TextTable::Where(name, i, "price is not a positive number: " + TextTable::Quoted(lines[i]));
      return false;
    }
    parsed.push_back(*price);
  }
  // Rows are gathered in `parsed` and handed over only here, so a bad line halfway through cannot
  // leave a half-filled table.
  prices = std::move(parsed);
  return true;
}

bool DataManager::LoadIngameRewardTable() {
  // Cleared before anything can fail, so a missing table leaves no rows from an earlier load.
  IngameRewardList.clear();
  // The raw text stays in IngameData, so a repeated call, as from GameResetReward, parses it again
  // without going back to the resources.
  if (IngameData.empty()) {
    auto text = resources.LoadText(IngameRewardName);
    if (!text) {
      Fail(std::string(IngameRewardName) + ": table missing");
      return false;
    }
    IngameData = std::move(*text);
  }
  std::string problem;
  if (!TextTable::ParseRows(IngameRewardName, IngameData, maxIngameRewardLevel, SIZE_MAX, IngameRewardList, problem)) {
    Fail(std::move(problem));
    return false;
  }
  return true;
}

// --- Start-up ---

void DataManager::FirstLoginGrant() {
  // A set mark means that the starting gift was given on an earlier run.
  if (StoreKeys::firstLogin.Read(store)) return;
  // Only a store that held no trusted record is a first start. Progress without its mark (the record
  // edited, deleted or lost with a damaged page) keeps everything, gets its mark back and no second gift.
  if (store.TrustedAtOpen() > 0) {
    engine::Log::Info("DataManager: \"firstLogin\" is missing from a store with progress; it is set again");
    // Writing the mark here also stops InitGameData from adding the starting boosters later in the
    // same start.
    StoreKeys::firstLogin.Write(store, true);
    return;
  }
  // The mark is left unset after this gift, because InitGameData takes its absence as the sign to
  // add the boosters and then writes it.
  SetStartBall(1);
  SetFirePower(1);
  // SetCoin adds to the balance, so a store without coins ends up with 300.
  SetCoin(300);
}

void DataManager::InitGameData() {
  // A failure here does not stop the rest of the set-up; it is recorded through Fail.
  LoadIngameRewardTable();
  // Must come before the housing check below, which reads stageChapterStateList.
  CallStageData();

  charBallList = initUserLocalData(StoreKeys::charBallList, maxShopNum, 1, 0, 0);
  charBallPreViewList = initUserLocalData(StoreKeys::charBallPreViewList, maxShopNum, 1, 0, 0);
  // A stored list longer than the catalog is discarded together with its preview list, and both
  // are rebuilt from the defaults. initUserLocalData itself only lengthens short lists and returns
  // longer ones unchanged, so the keys have to be deleted first.
  if (charBallList.size() > static_cast<size_t>(maxShopNum)) {
    StoreKeys::charBallList.Delete(store);
    StoreKeys::charBallPreViewList.Delete(store);
    charBallList = initUserLocalData(StoreKeys::charBallList, maxShopNum, 1, 0, 0);
    charBallPreViewList = initUserLocalData(StoreKeys::charBallPreViewList, maxShopNum, 1, 0, 0);
  }

  // The stock list has to exist before the gift below, since SetInstanceItemList adds to an
  // existing entry and throws on an empty list.
  instanceItemList = initUserLocalData(StoreKeys::InstanceItemList, instanceItemCount, 0, 0, 0);

  // First start: three of each stocked booster are added, and the mark is written so that later
  // starts skip this block.
  if (!StoreKeys::firstLogin.Read(store)) {
    StoreKeys::firstLogin.Write(store, true);
    SetInstanceItemList(static_cast<int>(InstanceItem::AllBlockDamage), 3);
    SetInstanceItemList(static_cast<int>(InstanceItem::DoubleBall), 3);
    SetInstanceItemList(static_cast<int>(InstanceItem::Undo), 3);
  }

  HousingStateList = initUserLocalData(StoreKeys::HousingStateList, housingCount, 0, -1, 0);
  // A set marked as rewarded keeps that mark only while all ten of its chapters are complete.
  for (int i = 0; i < housingCount; ++i) {
    // 11 is the stored value for a reward already taken; sets with another value are left to the
    // normal progress code.
    if (HousingStateList[i] != 11) continue;
    int complete = 0;
    // Chapters belong to sets in consecutive blocks of housingItem: with ten to a set, set 2
    // covers chapter indexes 20 to 29.
    for (int c = housingItem * i; c < housingItem * (i + 1); ++c) {
      if (stageChapterStateList.at(c) == static_cast<int>(StageStarState::complete)) ++complete;
    }
    // The mark is replaced by the number of chapters that are complete, for example 7, which
    // GetHousingState reads as still collecting.
    if (complete != housingItem) SetHousingStateList(i, complete);
  }
  // Runs last, as it compares the ball list with the housing states settled just above.
  if (!isTestMode) RepairCollection();
}

// The start values passed here apply to keys that are not stored yet; a list already in the store
// is returned as it is, in test mode too.
void DataManager::CallStageData() {
  if (!isTestMode) {
    stageStarList = initUserLocalData(StoreKeys::StageStar, maxStageNum, 0, 0, 0);
    stageScoreList = initUserLocalData(StoreKeys::StageScore, maxStageNum, 0, 0, 0);
    stageLockList = initUserLocalData(StoreKeys::StageClear, maxStageNum, 0, 0, 0);
    // The first chapter starts at 0, collecting, and the others at -1, until SaveGameData opens
    // them.
    stageChapterStateList = initUserLocalData(StoreKeys::stageChapterState, chapterCount, 0, -1, 0);
    HousingStateList = initUserLocalData(StoreKeys::HousingStateList, housingCount, 0, -1, 0);
    return;
  }
  // With no stage chosen yet, test mode starts at the last stage.
  if (CurGameStage() == 0) SetCurGameStage(maxStageNum);
  // Start type 2 fills the whole list with the first value, so new test lists show three stars,
  // score 1 and a cleared state for every stage.
  stageStarList = initUserLocalData(StoreKeys::StageStar, maxStageNum, 3, 3, 2);
  stageScoreList = initUserLocalData(StoreKeys::StageScore, maxStageNum, 1, 1, 2);
  stageLockList = initUserLocalData(StoreKeys::StageClear, maxStageNum, 2, 2, 2);
  stageChapterStateList = initUserLocalData(StoreKeys::stageChapterState, chapterCount, 1, 1, 2);
  charBallList = initUserLocalData(StoreKeys::charBallList, maxShopNum, 0, 0, 2);
  charBallPreViewList = initUserLocalData(StoreKeys::charBallPreViewList, maxShopNum, 0, 0, 2);
  charBallList[0] = static_cast<int>(ShopState::UnUse);
}

bool DataManager::SetBrickColorData() {
  auto text = resources.LoadText(colorPath);
  if (!text) {
    Fail(colorPath + ": table missing");
    return false;
  }
  std::string problem;
  auto list = BlockColorItem::ListFromJson(*text, problem);
  if (!list) {
    Fail(colorPath + ": " + problem);
    return false;
  }
  // Replaced only after a successful parse, so a missing or broken table leaves the colours
  // already loaded in place.
  blockColorLists = std::move(*list);
  return true;
}

// Ends the trial balls when a new day starts and records the time of this start. With no time
// stored there is nothing to compare, so the current time is recorded and the trials are left
// alone.
void DataManager::DailyPreviewReset() {
  // Read once, so the day compared and the time stored below come from the same moment.
  engine::DateTime now = clock.Now();
  std::string stored = FirstLoginTime();
  if (stored.empty()) {
    SetFirstLoginTime(now);
    return;
  }
  auto last = engine::DateTime::ParseRoundTripText(stored);
  // Only the day of the month is compared: the trials end on the first start of another day.
  if (last && last->Day() == now.Day()) return;
  // An unreadable time does not return early; it is logged and handled as a change of day, which
  // also replaces it with a readable one.
  if (!last) engine::Log::Info("FirstLoginTime \"" + stored + "\" is unreadable; counting today as a new day");
  SetFirstLoginTime(now);
  store.DeleteKey(StoreKeys::shopMonsterPreViewList);
  store.DeleteKey(StoreKeys::ballPreViewList);
  ResetPreviewCharBall();
}

void DataManager::initAnalyticsMsg() {
  // Text supplied beforehand, or kept from an earlier call, is used instead of the resource.
  if (analyticsMsg.empty()) {
    auto text = resources.LoadText(AnalyticsMsgName);
    if (!text) {
      Fail(std::string(AnalyticsMsgName) + ": table missing");
      return;
    }
    analyticsMsg = std::move(*text);
  }
  auto lines = TextTable::SplitLines(analyticsMsg);
  // A table that is too short adds none of its lines. LogAnalyticsEvent picks messages by line
  // number, so the positions matter.
  if (lines.size() < analyticsMsgCount) {
    Fail(std::string(AnalyticsMsgName) + ": " + std::to_string(lines.size()) + " lines, expected at least " +
         std::to_string(analyticsMsgCount));
    return;
  }
  for (auto line : lines) AnalyticsMsgList.emplace_back(line);
}

// --- Analytics ---

void DataManager::LogAnalyticsEvent(AnalyticsType myType, int aIdx) {
  // The negative test comes first, since a negative index turned into size_t would become a huge
  // number. A bad index leaves a debug line and sends no event.
  if (aIdx < 0 || static_cast<size_t>(aIdx) >= AnalyticsMsgList.size()) {
    engine::Log::Debug("Analytics: no message " + std::to_string(aIdx));
    return;
  }
  LogAnalyticsEvent(myType, AnalyticsMsgList[static_cast<size_t>(aIdx)]);
}

void DataManager::LogAnalyticsEvent(AnalyticsType myType, const std::string& msg) {
  // Events are dropped, not queued, in development, without a network or while no analytics client
  // is set.
  if (isDevelopment || !engine::Network::IsReachable() || !analytics) return;
  const char* name = AnalyticsTypeName(myType);
  analytics->LogEvent(name, name, msg);
}

// Wraps a key given as text and passes it to the overload below, so both follow the same rules.
std::vector<int> DataManager::initUserLocalData(const std::string& pKey, int stanCount, int firstData, int otherData,
                                                int initDataType) {
  return initUserLocalData(StoredKey<std::vector<int>>{pKey.c_str()}, stanCount, firstData, otherData, initDataType);
}

// Returns the stored list, or builds and stores a new one. For a new list, type 0 puts firstData
// in the first entry, type 1 in the first two and type 2 in all; the rest get otherData. With a
// count of 4, first 0, other -1 and type 0 the result is 0, -1, -1, -1.
std::vector<int> DataManager::initUserLocalData(const StoredKey<std::vector<int>>& key, int stanCount, int firstData,
                                                int otherData, int initDataType) {
  // A negative count is taken as 0, which avoids a huge size after the conversion.
  const size_t count = static_cast<size_t>(std::max(stanCount, 0));
  if (key.Has(store)) {
    std::vector<int> list = key.Read(store);
    // A list longer than the count comes back whole; a caller with a fixed upper size has to check
    // it, as InitGameData does.
    if (list.size() >= count) return list;
    // New entries at the end get 0, whatever firstData and otherData are. The longer list is
    // written back, so cache and store agree.
    list.resize(count, 0);
    key.Write(store, list);
    return list;
  }
  std::vector<int> list;
  // Any other type leaves the list empty, and the empty list is stored as well.
  if (initDataType >= 0 && initDataType <= 2) {
    list.assign(count, otherData);
    size_t leading = initDataType == 0 ? 1 : initDataType == 1 ? 2 : count;
    // The minimum keeps the fill inside a short list: type 1 with a count of 1 writes one entry,
    // not two.
    std::fill_n(list.begin(), std::min(leading, count), firstData);
  }
  key.Write(store, list);
  return list;
}

// --- Properties ---

void DataManager::SetOverflowSafe(const StoredKey<int>& key, int64_t value) {
  // The sum arrives in 64 bits and is held to the key's own limits before narrowing, so a total
  // that is too large stops at key.max instead of wrapping to a negative number.
  key.Write(store, static_cast<int>(std::clamp<int64_t>(value, key.min, key.max)));
}

// The accessors from here on go straight to the store. No copy is cached, so a changed or deleted
// key shows at the next call.
GameMode DataManager::CurGameMode() const { return static_cast<GameMode>(StoreKeys::GameMode.Read(store)); }
void DataManager::SetCurGameMode(GameMode mode) { StoreKeys::GameMode.Write(store, static_cast<int>(mode)); }
int DataManager::CurGameStage() { return StoreKeys::CurGameStage.Read(store); }
void DataManager::SetCurGameStage(int stage) { StoreKeys::CurGameStage.Write(store, stage); }
int DataManager::CurrentScore() const { return StoreKeys::CScore.Read(store); }
void DataManager::SetCurrentScore(int score) { StoreKeys::CScore.Write(store, score); }
int DataManager::StartBall() const { return StoreKeys::StartBalls.Read(store); }
void DataManager::SetStartBall(int level) { StoreKeys::StartBalls.Write(store, level); }
int DataManager::FirePower() const { return StoreKeys::FirePowers.Read(store); }
void DataManager::SetFirePower(int level) { StoreKeys::FirePowers.Write(store, level); }
int DataManager::PlaneSprite() const { return StoreKeys::PlaneSprite.Read(store); }
void DataManager::SetPlaneSprite(int look) { StoreKeys::PlaneSprite.Write(store, look); }
int DataManager::BallSprite() const { return StoreKeys::BallSprite.Read(store); }
void DataManager::SetBallSprite(int slot) { StoreKeys::BallSprite.Write(store, slot); }
int DataManager::PreBallSprite() const { return StoreKeys::PreBallSprite.Read(store); }
void DataManager::SetPreBallSprite(int slot) { StoreKeys::PreBallSprite.Write(store, slot); }
int DataManager::SelectMoster() const { return StoreKeys::SelectMoster.Read(store); }
void DataManager::SetSelectMoster(int monster) { StoreKeys::SelectMoster.Write(store, monster); }
int DataManager::PreSelectMoster() const { return StoreKeys::PreSelectMoster.Read(store); }
void DataManager::SetPreSelectMoster(int monster) { StoreKeys::PreSelectMoster.Write(store, monster); }
int DataManager::TotalStarCount() const { return StoreKeys::TotalStarCount.Read(store); }
void DataManager::SetTotalStarCount(int stars) { StoreKeys::TotalStarCount.Write(store, stars); }
bool DataManager::AutoSave() const { return StoreKeys::AutoSave.Read(store); }
void DataManager::SetAutoSave(bool on) { StoreKeys::AutoSave.Write(store, on); }
bool DataManager::LobbyTutorial() const { return StoreKeys::LobbyTutorial.Read(store); }
void DataManager::SetLobbyTutorial(bool seen) { StoreKeys::LobbyTutorial.Write(store, seen); }
int DataManager::LobbyTutoStep() const { return StoreKeys::LobbyTutoStep.Read(store); }
void DataManager::SetLobbyTutoStep(int step) { StoreKeys::LobbyTutoStep.Write(store, step); }
bool DataManager::LobbyTipView() const { return StoreKeys::LobbyTipView.Read(store); }
void DataManager::SetLobbyTipView(bool shown) { StoreKeys::LobbyTipView.Write(store, shown); }
bool DataManager::ShootingTuto() const { return StoreKeys::ShootingTuto.Read(store); }
void DataManager::SetShootingTuto(bool seen) { StoreKeys::ShootingTuto.Write(store, seen); }
// Tells a tutorial stage that was never stored from a stored one, which StartTutorial's number
// alone may not show.
bool DataManager::HasStartTutorial() const { return StoreKeys::StartTutorial.Has(store); }
int DataManager::StartTutorial() const { return StoreKeys::StartTutorial.Read(store); }
void DataManager::SetStartTutorial(int stage) { StoreKeys::StartTutorial.Write(store, stage); }
std::string DataManager::ContinueDateAD() const { return StoreKeys::continueDateAD.Read(store); }
void DataManager::SetContinueDateAD(const std::string& day) { StoreKeys::continueDateAD.Write(store, day); }
int DataManager::MyAdsType() const { return StoreKeys::myAdsType_.Read(store); }
void DataManager::SetMyAdsType(int purpose) { StoreKeys::myAdsType_.Write(store, purpose); }
bool DataManager::MyAdsEarned() const { return StoreKeys::myAdsEarned_.Read(store); }
void DataManager::SetMyAdsEarned(bool earned) { StoreKeys::myAdsEarned_.Write(store, earned); }
std::string DataManager::Today() { return clock.Now().ToDateText(); }
int DataManager::IngameRewardLevel() { return StoreKeys::IngameRewardLevel.Read(store); }
void DataManager::SetIngameRewardLevel(int level) { StoreKeys::IngameRewardLevel.Write(store, level); }
int DataManager::LobbyRewardLevel() { return StoreKeys::LobbyRewardLevel.Read(store); }
void DataManager::SetLobbyRewardLevel(int level) { StoreKeys::LobbyRewardLevel.Write(store, level); }
int DataManager::DailyRewardCount() const { return StoreKeys::DailyRewardCount.Read(store); }
void DataManager::SetDailyRewardCount(int count) { StoreKeys::DailyRewardCount.Write(store, count); }
bool DataManager::DailyRewardAD() const { return StoreKeys::DailyRewardAD.Read(store); }
void DataManager::SetDailyRewardAD(bool used) { StoreKeys::DailyRewardAD.Write(store, used); }
std::string DataManager::FirstLoginTime() const { return StoreKeys::FirstLoginTime.Read(store); }
void DataManager::SetFirstLoginTime(engine::DateTime time) {
  StoreKeys::FirstLoginTime.Write(store, time.ToRoundTripText());
}
int DataManager::Sam100BallScore() const { return StoreKeys::Sam100BallScore.Read(store); }
// Takes 64 bits so that the caller can add a game's score to the old sum without overflow;
// SetOverflowSafe then limits the result.
void DataManager::SetSam100BallScore(int64_t sum) { SetOverflowSafe(StoreKeys::Sam100BallScore, sum); }
int DataManager::SumShootingScore() const { return StoreKeys::SumShootingScore.Read(store); }
void DataManager::SetSumShootingScore(int64_t sum) { SetOverflowSafe(StoreKeys::SumShootingScore, sum); }

// --- Coins and upgrades ---

int DataManager::GetCoin() const { return StoreKeys::Money.Has(store) ? StoreKeys::Money.Read(store) : 0; }
// Adds `i` to the balance rather than replacing it, so spending passes a negative amount: from
// 300, SetCoin(-50) leaves 250. The addition is done in 64 bits before the limits apply.
void DataManager::SetCoin(int i) { SetOverflowSafe(StoreKeys::Money, int64_t{GetCoin()} + i); }
// Levels count from 1 and the table from 0, so level 1 reads the first price. A level of 0 or one
// past the table makes at() throw.
int DataManager::ReturenStartBallCoin() const { return upgradeStartBallCoins.at(StartBall() - 1); }
int DataManager::ReturenFireBallCoin() const { return upgradeFireBallCoins.at(FirePower() - 1); }

// --- Scores ---

int DataManager::GetBestScore(int gIdx) const {
  // A negative index asks for the mode being played; a number that is no mode gives -1.
  const StoredKey<int>* key = BestScoreKey(gIdx < 0 ? static_cast<int>(CurGameMode()) : gIdx);
  return key ? key->Read(store) : -1;
}

void DataManager::SetBestScore() {
  GameMode mode = CurGameMode();
  const StoredKey<int>* key = BestScoreKey(static_cast<int>(mode));
  if (!key) return;
  // The value is read back after the write, so the services below are told what the store holds.
  // The write happens even when no service is registered.
  key->Write(store, CurrentScore());
  int best = key->Read(store);
  GameServiceReports* gpgs = GameServiceReports::instance;
  if (!gpgs) return;
  switch (mode) {
    case GameMode::BALL100:
      if (best >= 10000) gpgs->setAchievements(1);
      break;
    case GameMode::CLASSIC:
      gpgs->setScoreLeaderBoard(0, best);
      if (best >= 5000) gpgs->setAchievements(0);
      break;
    case GameMode::SHOOTING:
      gpgs->setScoreLeaderBoard(3, best);
      break;
    // Stage modes report nothing here; SaveStageInfo reports their star total.
    case GameMode::STAGE:
    case GameMode::STAGEBOSS:
      break;
  }
}

// --- In-game reward bars ---

int DataManager::GetIngameRewardScore() const { return StoreKeys::IngameRewardScore.Read(store); }
// With `reset` the value replaces the running score; otherwise it is added to it.
void DataManager::SetIngameRewardScore(int data, bool reset) {
  SetOverflowSafe(StoreKeys::IngameRewardScore, reset ? int64_t{data} : int64_t{GetIngameRewardScore()} + data);
}
// Level 1 is row 0. The clamp keeps a stored level inside the table, but with no rows loaded at()
// still throws.
const IngameRewardData& DataManager::CurrentRewardRow() {
  int level = std::clamp(IngameRewardLevel(), 1, maxIngameRewardLevel);
  return IngameRewardList.at(static_cast<size_t>(level - 1));
}

// Gives the filled share of a reward bar: a score of 150 against a target of 200 gives 0.75. The
// result is not capped and can pass 1. A reward already reached counts as full whatever the score
// is, and a target of 0 or less counts as full too.
float DataManager::RewardFill(int rewardId, int target) {
  if (GetIngameRewardState(rewardId) != static_cast<int>(IngameRewardState::None)) return 1.0f;
  return target > 0 ? static_cast<float>(GetIngameRewardScore()) / static_cast<float>(target) : 1.0f;
}

float DataManager::GetIngameRewardItemValue_1() { return RewardFill(1, CurrentRewardRow().rewardItemScore_1); }

float DataManager::GetIngameRewardItemValue_2() { return RewardFill(2, CurrentRewardRow().rewardItemScore_2); }

// Adds the stored score of the last game and moves both bars on. A bar goes from None to Achieve
// once it is full; Rewarded is set elsewhere, and when both bars have it the next level begins.
void DataManager::CheckIngameReward() {
  SetIngameRewardScore(CurrentScore(), false);
  const int none = static_cast<int>(IngameRewardState::None);
  const int achieve = static_cast<int>(IngameRewardState::Achieve);
  const int rewarded = static_cast<int>(IngameRewardState::Rewarded);
  // The state is tested as well as the fill, because RewardFill also returns 1 for a reward
  // already taken, which must not fall back to Achieve.
  if (GetIngameRewardItemValue_1() >= 1.0f && GetIngameRewardState(1) == none) SetIngameRewardState(1, achieve);
  if (GetIngameRewardItemValue_2() >= 1.0f && GetIngameRewardState(2) == none) SetIngameRewardState(2, achieve);
  if (GetIngameRewardState(1) == rewarded && GetIngameRewardState(2) == rewarded) {
    // At the highest level the minimum keeps the level where it is, so that level's rewards can be
    // earned again.
    SetIngameRewardLevel(std::min(IngameRewardLevel() + 1, maxIngameRewardLevel));
    SetIngameRewardState(1, none);
    SetIngameRewardState(2, none);
    // The new level starts from zero; score beyond the old targets is not carried over.
    SetIngameRewardScore(0, true);
  }
}

// Each level asks for 50 more than the one before: level 1 gives LobbyRewardTerm itself and level
// 3 gives LobbyRewardTerm + 100.
int DataManager::GetLobbyRewardCount() { return LobbyRewardTerm + 50 * LobbyRewardLevel() - 50; }

int DataManager::GetIngameRewardState(int rewardId) const { return StoreKeys::IngameRewardState.Read(store, rewardId); }
void DataManager::SetIngameRewardState(int rewardId, int state) {
  StoreKeys::IngameRewardState.Write(store, rewardId, state);
}

// --- Stored lists ---

void DataManager::SetStageStarList(int i, int v) {
  // A stage keeps its best result, so an equal or lower value changes nothing and saves the write.
  // at() throws on a bad index before the unchecked access below.
  if (v <= stageStarList.at(i)) return;
  stageStarList[i] = v;
  StoreKeys::StageStar.Write(store, stageStarList);
}

void DataManager::SetStageScoreList(int i, int v) {
  // As with the stars, only a higher score replaces the stored one.
  if (v <= stageScoreList.at(i)) return;
  stageScoreList[i] = v;
  StoreKeys::StageScore.Write(store, stageScoreList);
}

void DataManager::SetStageClearList(int i, int v) {
  // Here the value is set as given, even if it is lower, so callers that must not take a cleared
  // stage back check first, as SaveStageInfo does.
  stageLockList.at(i) = v;
  StoreKeys::StageClear.Write(store, stageLockList);
}

void DataManager::SetChapterStateList(int i, int v) {
  stageChapterStateList.at(i) = v;
  StoreKeys::stageChapterState.Write(store, stageChapterStateList);
}

void DataManager::SetCharBallList(int i, int v) {
  charBallList.at(i) = v;
  StoreKeys::charBallList.Write(store, charBallList);
}

void DataManager::SetCharBallPreviewList(int i, int v) {
  charBallPreViewList.at(i) = v;
  StoreKeys::charBallPreViewList.Write(store, charBallPreViewList);
}

void DataManager::SetHousingStateList(int i, int v) {
  HousingStateList.at(i) = v;
  StoreKeys::HousingStateList.Write(store, HousingStateList);
}

void DataManager::SetInstanceItemList(int i, int delta) {
  // `delta` is added to the stock: 3 adds three boosters and -1 uses one. The sum is limited to
  // the range of int, not to zero, so the caller has to check that there is stock left.
  int64_t sum = int64_t{instanceItemList.at(i)} + delta;
  instanceItemList[i] =
      static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
  StoreKeys::InstanceItemList.Write(store, instanceItemList);
}

// Decodes the stored number: -1 is a set not begun, 10 a reward waiting, 11 a reward taken.
// Anything else, such as a count of 7 complete chapters, means collecting.
HousingState DataManager::GetHousingState(int i) const {
  switch (HousingStateList.at(i)) {
    case 11:
      return HousingState::complete;
    case 10:
      return HousingState::getreward;
    case -1:
      return HousingState::none;
    default:
      return HousingState::collect;
  }
}

// --- Character balls ---

std::string DataManager::GetBall(int cnt) const { return CharBallDataManager::instance->GetCBData(cnt).spriteName; }

void DataManager::ResetPreviewCharBall() {
  SetPreBallSprite(0);
  // At the first frame the lists are not cached yet; the trials to end are the stored ones.
  if (charBallList.empty()) charBallList = StoreKeys::charBallList.Read(store);
  // Each trial found goes back to 0, for sale. SetCharBallList updates the cache and the store
  // together, so the later reload in InitGameData sees the change.
  for (size_t i = 0; i < charBallList.size(); ++i) {
    if (charBallList[i] == static_cast<int>(ShopState::PreUse)) SetCharBallList(static_cast<int>(i), 0);
  }
}

// Ends the first trial found in the list and leaves PreBallSprite as it is; ResetPreviewCharBall
// clears all trials and that value too.
void DataManager::ClearPreviewBallList() {
  auto trial = std::find(charBallList.begin(), charBallList.end(), static_cast<int>(ShopState::PreUse));
  if (trial == charBallList.end()) return;
  SetCharBallList(static_cast<int>(trial - charBallList.begin()), 0);
}

// Gives the balls of one housing set to the player as owned but not in use. An index outside the
// sets is ignored, and the set's own state is not changed here.
void DataManager::HousingRewardCheck(int rIdx) {
  if (rIdx < 0 || rIdx >= housingCount) return;
  for (int slot : housingRewardBalls[rIdx]) SetCharBallList(slot, static_cast<int>(ShopState::UnUse));
}

// Brings the ball states in line with the housing rewards, then checks the ball in use and the one
// on trial. The housing pass has to come first, since it may take away the ball in use. The ball
// and housing lists must be filled before the call.
void DataManager::RepairCollection() {
  // A ball on trial (PreUse) does not count as owned.
  const auto owned = [this](int ball) {
    const auto state = static_cast<ShopState>(charBallList[static_cast<size_t>(ball)]);
    return state == ShopState::UnUse || state == ShopState::Use;
  };
  for (int set = 0; set < housingCount; ++set) {
    // The reward of this set has been taken, so owning its balls is right.
    if (HousingStateList[static_cast<size_t>(set)] == 11) continue;
    for (int ball : housingRewardBalls[set]) {
      if (!owned(ball)) continue;
      engine::Log::Info("DataManager: ball " + std::to_string(ball) + " is stored as owned before housing set " +
                        std::to_string(set) + " gave it; it is for the set's reward again");
      SetCharBallList(ball, static_cast<int>(ShopState::Buy));
    }
  }
  // Ball 0 is the fallback itself, so it is accepted without being owned.
  if (!owned(BallSprite()) && BallSprite() != 0) {
    engine::Log::Info("DataManager: the ball in use, " + std::to_string(BallSprite()) +
                      ", is not owned; the first ball is used instead");
    SetBallSprite(0);
  }
  const int trial = PreBallSprite();
  // 0 stands for no trial. Any other slot must be marked PreUse in the list, or the trial is
  // dropped.
  if (trial > 0 && charBallList[static_cast<size_t>(trial)] != static_cast<int>(ShopState::PreUse)) {
    engine::Log::Info("DataManager: ball " + std::to_string(trial) +
                      " is stored as on trial but is not; no trial runs");
    SetPreBallSprite(0);
  }
}

// --- Stage files ---

bool DataManager::SetCurSelectMap() {
  // The old map, text and error are cleared first, so a failed load leaves an empty description
  // and not the stage played before.
  curMapDataList = MapDataList{};
  mapText.clear();
  mapLoadError.clear();
  const char* folder = "Stage/";
  int number = 0;
  if (CurGameMode() == GameMode::BALL100) {
    folder = "Ball/";
    // This mode draws one of its own files at random; the other modes load the file of the current
    // stage number.
    number = engine::Random::Range(1, Ball100MaxIdx);
  } else {
    // A stage number of 0 or less is corrected in the store as well, so later reads agree with the
    // file that is loaded.
    if (CurGameStage() <= 0) SetCurGameStage(1);
    number = CurGameStage();
  }
  const std::string name = Path + folder + std::to_string(number);
  // Records and logs the problem and returns false, so each check below can end the method in one
  // statement.
  auto fail = [&](const std::string& problem) {
    mapLoadError = "Stage file " + name + ": " + problem;
    engine::Log::Info(mapLoadError);
    return false;
  };
  if (number > maxStageNum) return fail("there is no such stage");
  auto text = resources.LoadText(name);
  if (!text) return fail("missing");
  std::string problem;
  auto map = MapDataList::FromJson(*text, problem);
  if (!map) return fail(problem);
  // Both members are filled only after the parse has succeeded, so text and map belong to the same
  // file.
  mapText = std::move(*text);
  curMapDataList = std::move(*map);
  return true;
}

// Call it after the stage file is loaded, since STAGE takes its count from the map. The boss and
// classic modes leave the count alone; GameStartCall has set it to 0 for them.
void DataManager::SetStageBallCount() {
  switch (CurGameMode()) {
    case GameMode::SHOOTING:
      maxStageBall = 10;
      break;
    case GameMode::BALL100:
      maxStageBall = 100;
      break;
    case GameMode::STAGE:
      if (CurGameStage() == 0) SetCurGameStage(1);
      maxStageBall = curMapDataList.BallCount;
      break;
    case GameMode::STAGEBOSS:
    case GameMode::CLASSIC:
      break;
  }
}

void DataManager::SetStageStarScore() {
  curStageStarScoreList.assign(curMapDataList.StartArr.begin(), curMapDataList.StartArr.end());
}

BlockShow DataManager::GetBlockShowData(int lineIndex, int brickIndex, bool isAdd) const {
  const std::vector<BlockShow>* list = nullptr;
  switch (CurGameMode()) {
    case GameMode::BALL100:
      list = &curMapDataList.myBlockDatas;
      break;
    case GameMode::STAGE:
      list = isAdd ? &curMapDataList.AddBlockDatas : &curMapDataList.myBlockDatas;
      break;
    default:
      return {};
  }
  const int row = curMapDataList.curRow;
  if (lineIndex < 0 || brickIndex < 0 || brickIndex >= row) return {};
  const size_t index = static_cast<size_t>(lineIndex) * static_cast<size_t>(row) + static_cast<size_t>(brickIndex);
  return index < list->size() ? (*list)[index] : BlockShow{};
}

int DataManager::GetCurStageAddLineCount() const { return curMapDataList.LineCount(/*isAdd=*/true); }

// Both endless modes answer CLASSIC; the others answer with the mode written in the loaded stage
// file.
int DataManager::GetCurStageMode() const {
  GameMode mode = CurGameMode();
  if (mode == GameMode::CLASSIC || mode == GameMode::SHOOTING) return static_cast<int>(GameMode::CLASSIC);
  return curMapDataList.MyGM;
}

// --- Stage progress ---

float DataManager::GetStageStarValue() const {
  // The third star score is the full mark, so 600 of 1000 gives 0.6. The value is not capped at 1.
  // Without a positive mark, any score above 0 counts as full.
  const int score = CurrentScore(), third = curMapDataList.StartArr[2];
  if (third <= 0) return score > 0 ? 1.0f : 0.0f;
  return static_cast<float>(score) / static_cast<float>(third);
}

int DataManager::GetStageStarCount(bool isResult) {
  const int stage = CurGameStage();
  // Outside the result view, a stage that already holds three stars shows three whatever the
  // current score is. With isResult only this game's score counts.
  if (!isResult && stage >= 1 && stage <= maxStageNum && stageStarList.at(stage - 1) > 2) return 3;
  return StarsFor(CurrentScore(), curMapDataList.StartArr[2]);
}

// Against a third score of 1000, a score of 1000 gives three stars, 600 gives two, 599 gives one
// and 0 gives none.
int DataManager::StarsFor(int score, int third) {
  float v = 0;
  // Testing this first gives three stars to a positive score when `third` is 0 and keeps that case
  // away from the division.
  if (score > third) {
    v = 1.0f;
  } else if (third > 0) {
    v = static_cast<float>(score) / static_cast<float>(third);
  }
  if (v >= 1.0f) return 3;
  if (v >= 0.6f) return 2;
  return v > 0 ? 1 : 0;
}

// Records the result of a cleared stage game; other modes and lost games go straight to the
// callback. The chapter is opened before SaveStageInfo, which may move the current stage number
// on.
void DataManager::SaveGameData(bool isNext) {
  const GameMode mode = CurGameMode();
  if ((mode == GameMode::STAGE || mode == GameMode::STAGEBOSS) && isGameClear) {
    const int stage = CurGameStage();
    if (IsBossStage() && stage < maxStageNum) {
      // A boss stage opens the chapter after its own: stage 20 gives index 1, the second chapter.
      // The last stage is excluded because no chapter follows it.
      const int chapter = stage / stagesPerChapter;
      // Only an untouched chapter is opened, so one that waits for its reward or is complete does
      // not fall back to collecting.
      if (GetChapterStateList(chapter) == static_cast<int>(StageStarState::none)) {
        SetChapterStateList(chapter, static_cast<int>(StageStarState::collect));
      }
    }
    // A normal stage cleared with a score of 0 is not recorded, while a boss stage is, by the
    // branch below.
    if (CurrentScore() >= 1) {
      SaveStageInfo(stageCleared, isNext);
      // Without isNext the stage number has moved on in SaveStageInfo already.
      if (isNext && CurGameStage() < maxStageNum) SetCurGameStage(CurGameStage() + 1);
    } else if (IsBossStage()) {
      SaveStageInfo(stageCleared, isNext);
    }
  }
  // Runs after all records are written, in every mode, even when nothing was recorded.
  if (onGameSaved) onGameSaved();
  // The cloud save after a cleared game comes with the cloud document.
}

// --- Starting games and changing scenes ---

void DataManager::SceneLoad(int scenenum) { world().LoadScene(scenenum); }

int DataManager::GetSceneType() { return world().ActiveSceneIndex(); }

// Returns false when the stage file of a STAGE or BALL100 game cannot be loaded; the scene then
// stays as it is, but the new mode is already stored.
bool DataManager::GameStartCall(GameMode gMode) {
  maxStageBall = 0;
  // Must be stored before SetCurSelectMap, which reads the mode to choose the folder.
  SetCurGameMode(gMode);
  BossHPCount = 0;
  curBossType = StageBossType::normal;
  curBossSpeed = 0;
  isGameClear = false;
  // Without its stage file the game cannot be set up: a broken build says so and starts nothing.
  if ((gMode == GameMode::STAGE || gMode == GameMode::BALL100) && !SetCurSelectMap()) return false;
  OpenLoadedGame();
  return true;
}

bool DataManager::NextStagePlay() {
  // A time scale changed during the last game would otherwise carry over into the next one.
  world().clock().timeScale = 1;
  // The endless modes have no stage file: their empty description is what they play on.
  const GameMode mode = CurGameMode();
  // The load is tried in each mode, but a failure stops only the two that need a stage file.
  if (!SetCurSelectMap() && (mode == GameMode::STAGE || mode == GameMode::BALL100)) return false;
  OpenLoadedGame();
  return true;
}

void DataManager::CallLobby() {
  SceneLoad(static_cast<int>(SceneType::Lobby));
  if (!isDevelopment) LogAnalyticsEvent(AnalyticsType::new_user, 0);
}

void DataManager::GameResetReward() {
  // Only these keys are removed. Coins, boosters, owned balls, housing states and the firstLogin
  // mark stay in the store, so InitGameData does not hand out the starting boosters again.
  for (const char* key : {StoreKeys::FirstLoginTime.name, StoreKeys::StageStar.name, StoreKeys::StageScore.name,
                          StoreKeys::StageClear.name, StoreKeys::stageChapterState.name, StoreKeys::ShopBallPreViewList,
                          StoreKeys::BallSprite.name, StoreKeys::PreBallSprite.name}) {
    store.DeleteKey(key);
  }
  // A cloud document would lend its coins to an empty balance here; it comes with the cloud save.
  SetCoin(3000);
  SetCurGameStage(1);
  // FirstLoginTime has just been deleted, so this call records the current time and returns
  // without ending trials.
  DailyPreviewReset();
  // Builds the cached stage lists afresh now that their keys are gone; until then they still hold
  // the old progress.
  InitGameData();
  // With the key gone HasStartTutorial answers false again.
  StoreKeys::StartTutorial.Delete(store);
  initAnalyticsMsg();
  SetBrickColorData();
  SceneLoad(static_cast<int>(SceneType::Lobby));
  LogAnalyticsEvent(AnalyticsType::new_user, 0);
}

// Expects the stage file to be loaded already, since ball count, star scores and boss hit points
// come from it. The scene is loaded last, after all of these are set.
void DataManager::OpenLoadedGame() {
  SetStageBallCount();
  bossStageStars = 0;
  if (CurGameMode() == GameMode::STAGE) {
    SetStageStarScore();
    if (IsBossStage()) BossHPCount = curMapDataList.BossHPCount;
  }
  // CurrentScore still holds the previous game's result here, and that is what goes into the
  // reward score.
  CheckIngameReward();
  SceneLoad(static_cast<int>(SceneType::Ingame));
}

// Stage numbers start at 1 and the lists at 0, so stage 5 is stored at index 4. A stage outside
// the valid range records nothing.
void DataManager::SaveStageInfo(int num, bool isNext) {
  const int stage = CurGameStage();
  if (stage < 1 || stage > maxStageNum) return;
  // Taken before the star list changes, so that the comparison below shows whether this game
  // raised the total.
  const int before = GetTotalStarCount();
  SetStageClearList(stage - 1, num);
  SetStageScoreList(stage - 1, CurrentScore());
  // GetStageStarCount reads the current stage from the store, so this has to run before the stage
  // number moves on below.
  SetStageStarList(stage - 1, IsBossStage() ? bossStageStars : GetStageStarCount(false));
  // Index `stage` is the following stage: after stage 5 it is stage 6. Only an unopened one
  // becomes open, so a stage cleared earlier keeps its state.
  if (stage < maxStageNum && stageLockList.at(stage) == 0) SetStageClearList(stage, stageOpen);
  // With isNext the caller, SaveGameData, advances the number itself; doing both would skip a
  // stage.
  if (!isNext && stage < maxStageNum) SetCurGameStage(stage + 1);
  const int after = GetTotalStarCount();
  if (GameServiceReports* gpgs = GameServiceReports::instance) {
    // The leaderboard hears of a higher total only, while the 500-star achievement is reported at
    // each save from that total on.
    if (after > before) gpgs->setScoreLeaderBoard(2, after);
    if (after >= 500) gpgs->setAchievements(3);
  }
  // Uses the local `stage`, because CurGameStage may already be the next one.
  SetOverflowSafe(StoreKeys::TotalStarCount, int64_t{TotalStarCount()} + stageStarList[stage - 1]);
}

int DataManager::GetTotalStarCount() const {
  int total = 0;
  for (int stars : stageStarList) total += stars;
  return total;
}

// Finds the last open stage by searching from the end. The distance to rend() is its one-based
// number: in 2, 2, 1, 0 the open entry is at index 2 and the answer is 3. With no open stage the
// current one is returned.
int DataManager::curStageIdx() {
  auto open = std::find(stageLockList.rbegin(), stageLockList.rend(), stageOpen);
  if (open == stageLockList.rend()) return CurGameStage();
  return static_cast<int>(stageLockList.rend() - open);
}

// Finds the last chapter being collected and returns its place within its housing set: with ten to
// a set, chapter index 13 gives 3. Without such a chapter the answer is 0.
int DataManager::GetCurrentChapterIdx() const {
  auto collecting = std::find(stageChapterStateList.rbegin(), stageChapterStateList.rend(),
                              static_cast<int>(StageStarState::collect));
  if (collecting == stageChapterStateList.rend()) return 0;
  return static_cast<int>(stageChapterStateList.rend() - collecting - 1) % housingItem;
}

bool DataManager::isLastStage() {
  const int stage = CurGameStage();
  // The last stage counts only once it is cleared. A number past the end is answered first,
  // without looking at the list.
  return stage > maxStageNum || (stage == maxStageNum && stageLockList.at(maxStageNum - 1) == stageCleared);
}

// Gives three stars to all stages before `num`: with 5, stages 1 to 4. The clamp lets a num of 0
// or one beyond the last stage pass without leaving the list.
void DataManager::ResetStageStarList(int num) {
  const int full = std::clamp(num - 1, 0, maxStageNum);
  bool raised = false;
  for (int i = 0; i < full; ++i) {
    if (stageStarList.at(i) < 3) {
      stageStarList[i] = 3;
      raised = true;
    }
  }
  // One write covers all raised stages, and none is made when they already had three stars.
  if (raised) StoreKeys::StageStar.Write(store, stageStarList);
  // The stages from `num` on are zeroed in the cached list, after the write above has been made.
  std::fill(stageStarList.begin() + full, stageStarList.end(), 0);
}

// --- Achievement flags ---

bool DataManager::GetAchievement(int b) const { return StoreKeys::Achievement.Read(store, b); }
// Flags are only ever set here; nothing in this class turns a single one off again.
void DataManager::SetAchievement(int b) { StoreKeys::Achievement.Write(store, b, true); }
