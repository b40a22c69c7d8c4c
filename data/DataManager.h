#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameMode.h"
#include "core/ProgressStates.h"
#include "core/ServiceTypes.h"
#include "data/BlockColorItem.h"
#include "data/BlockShow.h"
#include "data/IngameRewardData.h"
#include "data/MapDataList.h"
#include "data/RewardTimers.h"
#include "data/SavedRows.h"
#include "data/StoredKey.h"
#include "engine/core/DateTime.h"
#include "engine/core/Vec2.h"
#include "engine/platform/Localization.h"
#include "engine/platform/PrefsStore.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TrustedClock.h"
#include "engine/scene/Component.h"

class AnalyticsClient;

// The game's state: everything that survives a scene change or a restart lives in the preference
// store under the keys below, read and written on every access. Only the stored lists are cached;
// their setters write the whole list back. One lasting instance for the life of the app.
class DataManager : public engine::Component {
 public:
  static DataManager* instance;

  static constexpr int maxStageNum = 1000;
  static constexpr int Ball100MaxIdx = 31;
  static constexpr int maxShopBall = 25;
  static constexpr int maxShopMonster = 18;
  static constexpr int maxShopNum = 24;
  static constexpr int costumeMaxIdx = 24;
  static constexpr int BossTermNum = 10;
  static constexpr int housingItem = 10;
  static constexpr int housingCount = 5;
  static constexpr int chapterCount = 50;
  static constexpr int instanceItemCount = 3;
  static constexpr int maxIngameRewardLevel = 20;
  // Lines the analytics messages must have (indexes 0..18 are logged).
  static constexpr size_t analyticsMsgCount = 19;
  // Upgrade levels run 1..100; the price table holds the step from each level below 100.
  static constexpr size_t upgradePriceCount = 99;

  // Resource names of the tables this object reads.
  static constexpr const char* IngameRewardName = "IngameRewardData";
  static constexpr const char* AnalyticsMsgName = "AnalyticsMsg";
  static constexpr const char* UpgradeStartBallName = "UpgradeStartBallCoins";
  static constexpr const char* UpgradeFireBallName = "UpgradeFireBallCoins";

  // The store, the clock and the resources outlive this object.
  DataManager(engine::PrefsStore& store, engine::TrustedClock& clock, const engine::Resources& resources);

  // Becomes the instance, or removes itself when one already exists; loads the upgrade prices.
  void Awake() override;
  // The first frame: first start-up grants, daily preview reset, InitGameData, analytics messages.
  void Start() override;

  // Deletes every stored value (the developer's data wipe); the collection, booster and housing lists
  // start afresh, the stage lists stay cached until CallStageData builds them again.
  void DeleteAllStored();

  // Reads an upgrade price table (one positive price a line, upgradePriceCount lines) into `prices`,
  // left unchanged on failure; false with `error` naming the table and line.
  static bool ParsePriceTable(std::string_view name, std::string_view text, std::vector<int>& prices,
                              std::string& error);

  // Empty while every table this object reads is well formed; otherwise the first problem found
  // (table, line, field), also logged. Start-up must not go on while it is set.
  const std::string& LoadError() const { return loadError; }

  // --- Start-up ---
  // The first start-up (a store that held no trusted record): levels 1, 300 coins. A store with
  // progress but without "firstLogin" only gets the mark back. Does nothing once "firstLogin" is set.
  void FirstLoginGrant();
  // Rebuilds every cached list from the store and finishes the first start-up (see the .cpp).
  void InitGameData();
  // Builds the stage progress lists (normal or test mode).
  void CallStageData();
  // Loads the block colour table (colorPath) into blockColorLists; a broken table is a load error.
  bool SetBrickColorData();
  // A new day of the trusted clock ends every character-ball trial.
  void DailyPreviewReset();
  // Appends every line of the analytics message list to AnalyticsMsgList.
  void initAnalyticsMsg();

  // --- Language ---
  // Resource name of the table of the game's texts.
  static constexpr const char* LocalizationName = "Localization";
  // The name the localization service knows a language by ("English", "Korean", "Japanese").
  static const char* LanguageName(Language language);
  // The language name for a system locale ("de_DE.UTF-8", "ko-KR", "zh_Hant_TW" …): English,
  // Japanese, Korean and the two Chinese scripts by their names, every other language English.
  static std::string LanguageForLocale(std::string_view locale);
  // Sets the current language: the player's stored choice when there is one, otherwise the system's
  // (systemLocale); then languageState follows the current language when it is one of the game's.
  void SetLocalization();
  // The player picks a language (the command line's --lang; the options' language choice calls this
  // too): it is kept in the store and becomes the current language.
  void ChooseLanguage(Language language);
  // The developer's language button: the next of the three languages, not kept.
  void StepLanguage();

  // --- Analytics ---
  // Logs an event of kind `myType` whose one parameter (named after the kind too) is message `aIdx`
  // of AnalyticsMsgList, or the text `msg`. Nothing is logged in the development environment, without
  // a network, or without an analytics client.
  void LogAnalyticsEvent(AnalyticsType myType, int aIdx);
  void LogAnalyticsEvent(AnalyticsType myType, const std::string& msg);

  // The stored array `pKey` padded with zeros to `stanCount`, or, when absent, a new one: type 0 has
  // `firstData` first, type 1 the first two, type 2 all, and `otherData` elsewhere; other types are
  // empty. Stored when built or padded.
  std::vector<int> initUserLocalData(const std::string& pKey, int stanCount, int firstData, int otherData,
                                     int initDataType);

  // --- Properties (each reads or writes its key) ---
  GameMode CurGameMode() const;
  void SetCurGameMode(GameMode mode);
  // 1 on a fresh install; that read stores it.
  int CurGameStage();
  void SetCurGameStage(int stage);
  int CurrentScore() const;
  void SetCurrentScore(int score);
  int StartBall() const;
  void SetStartBall(int level);
  int FirePower() const;
  void SetFirePower(int level);
  int PlaneSprite() const;
  void SetPlaneSprite(int look);
  int BallSprite() const;
  void SetBallSprite(int slot);
  int PreBallSprite() const;
  void SetPreBallSprite(int slot);
  int SelectMoster() const;
  void SetSelectMoster(int monster);
  int PreSelectMoster() const;
  void SetPreSelectMoster(int monster);
  int TotalStarCount() const;
  void SetTotalStarCount(int stars);
  bool AutoSave() const;
  void SetAutoSave(bool on);
  bool LobbyTutorial() const;
  void SetLobbyTutorial(bool seen);
  int LobbyTutoStep() const;
  void SetLobbyTutoStep(int step);
  bool LobbyTipView() const;
  void SetLobbyTipView(bool shown);
  bool ShootingTuto() const;
  void SetShootingTuto(bool seen);
  // The highest stage whose start tutorial was shown; HasStartTutorial is false before the first one.
  bool HasStartTutorial() const;
  int StartTutorial() const;
  void SetStartTutorial(int stage);
  // The day ("yyyy-MM-dd") on which the free continue was last used; "" when never.
  std::string ContinueDateAD() const;
  void SetContinueDateAD(const std::string& day);
  // The video being shown: its purpose (-1: none) and whether its reward is earned and unpaid.
  int MyAdsType() const;
  void SetMyAdsType(int purpose);
  bool MyAdsEarned() const;
  void SetMyAdsEarned(bool earned);
  // Today on the trusted clock, "yyyy-MM-dd".
  std::string Today();
  // 1 on a fresh install; that read stores it.
  int IngameRewardLevel();
  void SetIngameRewardLevel(int level);
  int LobbyRewardLevel();
  void SetLobbyRewardLevel(int level);
  int DailyRewardCount() const;
  void SetDailyRewardCount(int count);
  bool DailyRewardAD() const;
  void SetDailyRewardAD(bool used);
  // Date-times: the stored round-trip text ("" = never); written from a DateTime only.
  std::string FirstLoginTime() const;
  void SetFirstLoginTime(engine::DateTime time);
  std::string LobbyRewardTime() const { return rewardTimers.LobbyRewardTime(); }
  void SetLobbyRewardTime(engine::DateTime time) { rewardTimers.SetLobbyRewardTime(time); }
  std::string LobbyGetCoinAds() const { return rewardTimers.LobbyGetCoinAds(); }
  void SetLobbyGetCoinAds(engine::DateTime time) { rewardTimers.SetLobbyGetCoinAds(time); }
  std::string DailyRewardTime() const { return rewardTimers.DailyRewardTime(); }
  void SetDailyRewardTime(engine::DateTime time) { rewardTimers.SetDailyRewardTime(time); }
  // Sums of the scores of every finished hundred-ball and shooting game (0 before the first);
  // a sum past the largest int stays there.
  int Sam100BallScore() const;
  void SetSam100BallScore(int64_t sum);
  int SumShootingScore() const;
  void SetSumShootingScore(int64_t sum);
  // Now on the trusted clock (local time).
  engine::DateTime Now() { return clock.Now(); }

  // --- Coins and upgrades ---
  int GetCoin() const;
  // Adds `i` (negative to spend); callers check the balance first.
  void SetCoin(int i);
  // Price of the next start-ball / fire-power step (levels below 100).
  int ReturenStartBallCoin() const;
  int ReturenFireBallCoin() const;

  // --- Scores ---
  // Best score of mode `gIdx` (< 0: the current mode); -1 for a value that is no mode.
  int GetBestScore(int gIdx) const;
  // Stores CurrentScore as the current mode's best (the caller has compared) and reports it.
  void SetBestScore();

  // --- In-game reward bars ---
  int GetIngameRewardScore() const;
  // Stores `data` when `reset`, else adds it.
  void SetIngameRewardScore(int data, bool reset);
  int GetIngameRewardState(int rewardId) const;
  void SetIngameRewardState(int rewardId, int state);
  // Adds the last game's score to the bars, marks full bars achieved, and moves to the next level
  // (at most 20) once both were rewarded.
  void CheckIngameReward();
  // How full bar 1 / bar 2 is: 1 once achieved, else the score over the level's target (may pass 1).
  float GetIngameRewardItemValue_1();
  float GetIngameRewardItemValue_2();

  // --- Lobby gifts and the daily reward (on the trusted clock) ---
  // The star total that unlocks the next star gift: 100, 150, 200, ...
  int GetLobbyRewardCount();
  // The 30-minute coin gift, the 10-minute coins-for-an-ad offer and the daily reward are ready.
  bool GetLobbyRewardTime() { return rewardTimers.GetLobbyRewardTime(); }
  bool GetLobbyGetCoinAdsTime() { return rewardTimers.GetLobbyGetCoinAdsTime(); }
  bool GetDailyRewardTime() { return rewardTimers.GetDailyRewardTime(); }

  // --- Stored lists (index i inside the list's fixed length) ---
  int GetStageStarList(int i) const { return stageStarList.at(i); }
  int GetStageScoreList(int i) const { return stageScoreList.at(i); }
  bool GetStageClearList(int i) const { return stageLockList.at(i) > 0; }
  int GetChapterStateList(int i) const { return stageChapterStateList.at(i); }
  int GetCharBallList(int i) const { return charBallList.at(i); }
  int GetCharBallPreViewList(int i) const { return charBallPreViewList.at(i); }
  int GetInstanceItemList(int i) const { return instanceItemList.at(i); }
  int GetHousingStateList(int i) const { return HousingStateList.at(i); }
  // Stars and best scores only rise: a lower value is ignored.
  void SetStageStarList(int i, int v);
  void SetStageScoreList(int i, int v);
  // The other setters overwrite the element.
  void SetStageClearList(int i, int v);
  void SetChapterStateList(int i, int v);
  void SetCharBallList(int i, int v);
  void SetCharBallPreviewList(int i, int v);
  void SetHousingStateList(int i, int v);
  // Adds `delta` to booster stock `i`.
  void SetInstanceItemList(int i, int delta);
  // -1 locked, 0 collecting, 1 all pieces (reward waiting), 2 reward taken.
  HousingState GetHousingState(int i) const;

  // --- Character balls ---
  // Sprite of character-ball slot `cnt`, from the catalog.
  std::string GetBall(int cnt) const;
  // Ends every trial: PreBallSprite 0, each slot on trial back to not owned.
  void ResetPreviewCharBall();
  // Ends the first trial found, if any.
  void ClearPreviewBallList();
  // Completing housing set `rIdx` gives its pair of character balls.
  void HousingRewardCheck(int rIdx);
  // The pair of character balls of each housing set.
  static constexpr int housingRewardBalls[5][2] = {{4, 5}, {8, 9}, {20, 21}, {18, 19}, {22, 23}};

  // --- Stage files ---
  // Loads the stage file of the current mode into curMapDataList: in BALL100 one of the 30 layouts
  // drawn at random, otherwise stage CurGameStage (a stage number of 0 or less becomes 1). Starts
  // from the empty description and keeps it when the file is missing or broken; then the problem,
  // naming the file, is logged and kept in MapLoadError, and false is returned. Progress is never
  // touched by a load.
  bool SetCurSelectMap();
  const std::string& MapLoadError() const { return mapLoadError; }
  // maxStageBall for the game being started: 10 in SHOOTING, 100 in BALL100, the file's BallCount in
  // STAGE; other modes keep it.
  void SetStageBallCount();
  // curStageStarScoreList = the file's three star scores.
  void SetStageStarScore();
  // The entry of line `lineIndex`, slot `brickIndex`: in BALL100 from the start lines, in STAGE from
  // the extra lines when `isAdd`, else from the start lines; an all-zero entry in other modes and for
  // a slot outside the file.
  BlockShow GetBlockShowData(int lineIndex, int brickIndex, bool isAdd) const;
  // Whole extra lines of the file (0 for the empty description).
  int GetCurStageAddLineCount() const;
  // 3 (CLASSIC) in the endless modes, else the file's MyGM.
  int GetCurStageMode() const;
  // Whether the game being played is a boss stage (every tenth stage of the stage mode whose file says
  // so, once the in-game scene has started): won by its bosses, scored by their hits, no continue.
  bool IsBossStage() const { return curMapDataList.MyGM == static_cast<int>(GameMode::STAGEBOSS); }

  // --- Starting games and changing scenes ---
  // Starts loading scene `scenenum` (SceneType); the current scene is replaced when it is ready.
  void SceneLoad(int scenenum);
  // The build index of the active scene (SceneType).
  int GetSceneType();
  // Starts a game of `gMode` from the lobby or a retry: loads its stage file (STAGE, BALL100), its
  // balls, star scores and boss hit points, advances the in-game rewards and opens the in-game scene.
  // A stage file that cannot be loaded starts nothing: the problem is in MapLoadError and false is
  // returned (the scene stays where it is).
  bool GameStartCall(GameMode gMode);
  // The next game of the current mode after a result (a new layout in BALL100, the next stage in
  // STAGE); time runs at x1 again. False, as GameStartCall, when its stage file cannot be loaded.
  bool NextStagePlay();
  // Loads the lobby; outside the development environment the entry is logged (new_user, message 0).
  void CallLobby();
  // Starts the progress again with a 3000-coin bonus: stage progress, chapters, trials and the chosen
  // ball are forgotten, the stored lists are built again and the lobby loads.
  void GameResetReward();

  // --- Stage progress ---
  // CurrentScore over the third star score (0, or 1 for any positive score, when that score is 0).
  float GetStageStarValue() const;
  // Stars 0..3 of the running game: 3 at the third star score, 2 from 60 % of it, 1 above 0. Unless
  // `isResult`, a stage already holding 3 stars answers 3.
  int GetStageStarCount(bool isResult);
  // The stars a stage game's `score` earns against its third star score `third` (StartArr[2]).
  static int StarsFor(int score, int third);
  // The end of a stage game: a cleared stage records its stars, score and unlocks (a cleared boss
  // stage also opens the chapter after it) and the stage number moves on to the next stage once.
  void SaveGameData(bool isNext);
  // Records stage CurGameStage as `num` (2 cleared) with its best score and stars, opens the next
  // stage, reports the star total, and adds the stage's stars to TotalStarCount. Without `isNext` the
  // stage number moves on here (never past the last stage).
  void SaveStageInfo(int num, bool isNext);
  // Sum of the best stars of all stages.
  int GetTotalStarCount() const;
  // The furthest open, uncleared stage (CurGameStage when none is open).
  int curStageIdx();
  // Place 0..9 on its page of the last chapter being collected; 0 when none is.
  int GetCurrentChapterIdx() const;
  // The stage just played was the last one: past the last stage, or on it with it cleared.
  bool isLastStage();
  // Test mode: stages 1..num-1 get 3 stars (stored); the cached stars of the others read 0.
  void ResetStageStarList(int num);

  // --- Achievement flags ---
  bool GetAchievement(int b) const;
  void SetAchievement(int b);

  // --- The saved rows of an interrupted endless game ---
  bool GetSaveFile() const { return savedRows.GetSaveFile(); }
  void SetSaveFile(bool saved) { savedRows.SetSaveFile(saved); }
  std::vector<int> GetSaveBlock(int i) const { return savedRows.GetSaveBlock(i); }
  void SetSaveBlock(const std::vector<int>& list, int i) { savedRows.SetSaveBlock(list, i); }
  std::vector<int> GetSaveSpecial(int i) const { return savedRows.GetSaveSpecial(i); }
  void SetSaveSpecial(const std::vector<int>& list, int i) { savedRows.SetSaveSpecial(list, i); }
  std::vector<int> GetSaveItems(int i) const { return savedRows.GetSaveItems(i); }
  void SetSaveItems(const std::vector<int>& list, int i) { savedRows.SetSaveItems(list, i); }
  engine::Vec2 GetBrickPos(int i) const { return savedRows.GetBrickPos(i); }
  void SetBrickPos(int i, engine::Vec2 pos) { savedRows.SetBrickPos(i, pos); }
  int GetSaveBrickPosCnt() const { return savedRows.GetSaveBrickPosCnt(); }
  void SetSaveBrickPosCnt(int cnt) { savedRows.SetSaveBrickPosCnt(cnt); }
  bool GetSaveBrickBool() const { return savedRows.GetSaveBrickBool(); }
  void SetSaveBrickBool(bool wrapped) { savedRows.SetSaveBrickBool(wrapped); }
  bool GetOneMoreBool() const { return savedRows.GetOneMoreBool(); }
  void SetOnemore(bool used) { savedRows.SetOnemore(used); }
  int GetSaveOnemoreCnt() const { return savedRows.GetSaveOnemoreCnt(); }
  void SetSaveOnemoreCnt(int cnt) { savedRows.SetSaveOnemoreCnt(cnt); }
  int GetSaveBrickCount() const { return savedRows.GetSaveBrickCount(); }
  void SetSaveBrickCount(int cnt) { savedRows.SetSaveBrickCount(cnt); }

  // --- Fields ---
  std::vector<int> upgradeStartBallCoins;
  std::vector<int> upgradeFireBallCoins;
  // The in-game reward table text; loaded from IngameRewardName when left empty.
  std::string IngameData;
  std::vector<IngameRewardData> IngameRewardList;
  // The analytics message list text; loaded from AnalyticsMsgName when left empty.
  std::string analyticsMsg;
  std::vector<std::string> AnalyticsMsgList;

  // The stage file of the game being started or played, its text, and its star scores.
  MapDataList curMapDataList;
  std::string mapText;
  std::vector<int> curStageStarScoreList;
  std::vector<BlockColorItem> blockColorLists;

  std::vector<int> stageStarList, stageScoreList, stageLockList, stageChapterStateList;
  std::vector<int> charBallList, charBallPreViewList;
  std::vector<int> instanceItemList;
  std::vector<int> HousingStateList;

  int maxStageBall = 0;
  int BossHPCount = 0;
  int bossStageStars = 0;  // the stars a boss stage's star bar shows (the bosses' damage), recorded on a clear
  StageBossType curBossType = StageBossType::normal;
  float curBossSpeed = 0;
  int stagePosCorrection = 0;
  std::vector<int> correctionValue{0, 220, 455};
  int stageSetIndex = 0;
  bool isGameClear = false;
  bool isTestMode = false;
  // A developer's build: events stay out of the analytics.
  bool isDevelopment = false;
  // Where the events go; the app's client, or none.
  AnalyticsClient* analytics = nullptr;
  // Told when a finished game has been saved (the in-game controller's flag that keeps it from
  // being saved twice); set by the scene content.
  std::function<void()> onGameSaved;
  bool isFirstLoginLobby = false;
  std::string Path = "NewMapData/";
  std::string colorPath = "BlockColorData";
  int LobbyRewardTerm = 100;
  Language languageState = Language::English;
  // The system's preferred locale as SDL or the environment gives it (tests set their own).
  std::string systemLocale;
  // The game's texts in every language (loaded from LocalizationName when the object wakes).
  engine::Localization localization;

 private:
  std::vector<int> initUserLocalData(const StoredKey<std::vector<int>>& key, int stanCount, int firstData,
                                     int otherData, int initDataType);
  // The loaded stage file's balls, star scores and boss hit points, the in-game rewards, and the
  // in-game scene: the common end of starting a game.
  void OpenLoadedGame();
  // Stores `value` clamped into the key's range (sums and balances saturate instead of wrapping).
  void SetOverflowSafe(const StoredKey<int>& key, int64_t value);
  bool LoadPriceTable(const char* name, std::vector<int>& prices);
  // A collection that no play can leave (a housing ball owned before its set was rewarded, a ball in
  // use or on trial that is neither) is put right, each fault logged.
  void RepairCollection();
  bool LoadIngameRewardTable();
  bool LoadLocalization();
  // languageState from the current language's name ("Korean" 1, "English" 0, "Japanese" 2).
  void FollowCurrentLanguage();
  const IngameRewardData& CurrentRewardRow();
  float RewardFill(int rewardId, int target);
  void Fail(std::string problem);

  engine::PrefsStore& store;
  engine::TrustedClock& clock;
  const engine::Resources& resources;
  RewardTimers rewardTimers;
  SavedRows savedRows;
  std::string loadError;
  std::string mapLoadError;
};
