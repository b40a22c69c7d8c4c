/*
 * Keeps one session with the game service and carries scores, achievements and the saved game over
 * it. Calls made during a session go through Request, which attaches the token, and their replies
 * return to handlers such as Saved and Loaded, which change the state. A successful sign-in leads
 * straight on to a cloud load; a failed sign-in or an unreadable load ends the start-up instead. A
 * non-empty token is what counts as signed in, and slotVersion ties a save to the slot state it
 * replaces.
 */
#include "services/GPGSManager.h"

#include <nlohmann/json.hpp>
#include <string>

#include "data/DataManager.h"
#include "data/PreloadControl.h"
#include "data/StoreKeys.h"
#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "engine/scene/World.h"
#include "services/GameServiceLink.h"
#include "services/ServiceRequests.h"

using json = nlohmann::json;

GPGSManager* GPGSManager::instance = nullptr;

namespace {

// The reply's JSON object, or an empty object for a reply that is none (garbage from a broken service).
json ReplyObject(const GameService::Reply& reply) {
  // Bad text parses to a discarded value, which is no object and so becomes {}; callers can then
  // use contains() without a check of their own.
  json body = json::parse(reply.body, nullptr, /*allow_exceptions=*/false);
  return body.is_object() ? body : json::object();
}

std::string ReplyError(const GameService::Reply& reply) {
  json body = ReplyObject(reply);
  // The type is tested before get, which throws on a mismatch. A 401 with the error "sign in
  // first" reads "status 401: sign in first".
  std::string why = body.contains("error") && body["error"].is_string() ? body["error"].get<std::string>() : "";
  return "status " + std::to_string(reply.status) + (why.empty() ? "" : ": " + why);
}

// Does nothing outside the Preload scene, so a sign-in or load that fails later in the game can
// call it too.
void EndStartUp() {
  DataManager* data = DataManager::instance;
  if (data && data->GetSceneType() == static_cast<int>(SceneType::Preload) && PreloadControl::instance)
    PreloadControl::instance->CheckLongTimeReward();
}

}  // namespace

// Defined here, where ServiceRequests is a complete type; the unique_ptr in the header cannot
// destroy a type that is only declared.
GPGSManager::GPGSManager() = default;
GPGSManager::~GPGSManager() = default;

void GPGSManager::Awake() {
  BindInstance(instance, /*onlyIfEmpty=*/true);
  // A duplicate stops here, so it never takes over the reports.
  if (instance != this) return;
  GameServiceReports::instance = this;
}

void GPGSManager::OnDestroy() {
  if (GameServiceReports::instance == this) GameServiceReports::instance = nullptr;
  requests.reset();
}

// This is where requests is made; while it stays null (no link, no network), sign-in, save and
// load end early.
void GPGSManager::Start() {
  if (instance != this || !link || !DataManager::instance) return;
  engine::PrefsStore& store = DataManager::instance->Store();
  if (engine::Network::IsReachable())
    requests = std::make_unique<ServiceRequests>(link, world().completions().SenderFor(completions));
  if (!engine::Network::IsReachable()) {
    StoreKeys::GoogleLogin.Write(store, false);
    return;
  }
  // A missing key counts as yes, so a first run signs in; only a stored false skips it.
  if (StoreKeys::GoogleLogin.Has(store) && !StoreKeys::GoogleLogin.Read(store)) return;
  // Set before the sign-in, so that StartUpReadUnderWay still holds during the load that follows
  // it.
  mType = GpgsLoginType::first;
  if (!bLogin()) LoginGPGS();
}

void GPGSManager::Update() {
  if (instance != this || !DataManager::instance) return;
  playedCarry += world().clock().UnscaledDeltaTime();
  if (playedCarry < 1) return;
  // Whole seconds are handed over and the rest is kept: three frames of 0.4 s make 1.2, which adds
  // 1 and carries 0.2 on.
  int whole = static_cast<int>(playedCarry);
  playedCarry -= whole;
  DataManager::instance->AddPlayedSeconds(whole);
}

size_t GPGSManager::RequestsWaiting() const { return requests ? requests->Waiting() : 0; }

void GPGSManager::Request(const std::string& method, const std::string& path, const std::string& body,
                          std::function<void(const GameService::Reply&)> done) {
  // The request is dropped and `done` never runs, so callers that raise a flag first must check
  // requests themselves.
  if (!requests) return;
  // The header is fixed now and captured by value: a later sign-out does not alter a queued
  // request, and the worker reads no member.
  std::string authorization = "Bearer " + token;
  requests->Run([method, path, body,
                 authorization](GameServiceLink& service) { return service.Send(method, path, authorization, body); },
                std::move(done));
}

void GPGSManager::LoginGPGS() {
  // signingIn keeps a second sign-in from starting until SignedIn has run for the first.
  if (!requests || signingIn || (DataManager::instance && DataManager::instance->isDevelopment)) return;
  signingIn = true;
  std::string name = accountName, password = accountPassword;
  requests->Run(
      [name, password](GameServiceLink& service) {
        if (name.empty()) return service.LocalSignIn();
        std::string account = json{{"name", name}, {"password", password}}.dump();
        GameService::Reply in = service.Send("POST", "/v1/signin", "", account);
        // Only 401 can mean an unknown name; other refusals, such as 400 or 503, are passed on
        // without trying to sign up.
        if (in.status != 401) return in;
        // The first sign-in of a new name makes the account.
        GameService::Reply up = service.Send("POST", "/v1/signup", "", account);
        // If the name exists and the password is wrong, sign-up answers 409 and the first 401 is
        // returned, so the log says "wrong name or password".
        return up.status == 201 ? service.Send("POST", "/v1/signin", "", account) : in;
      },
      [this](const GameService::Reply& reply) { SignedIn(reply); });
}

void GPGSManager::SignedIn(const GameService::Reply& reply) {
  signingIn = false;
  json body = ReplyObject(reply);
  // Each field is checked for presence and type before anything is stored, so a malformed 200
  // counts as a failed sign-in and leaves the session fields untouched.
  bool success = reply.status == 200 && body.contains("token") && body["token"].is_string() &&
                 body.contains("player") && body["player"].is_number_integer() && body.contains("name") &&
                 body["name"].is_string();
  if (DataManager::instance) StoreKeys::GoogleLogin.Write(DataManager::instance->Store(), success);
  if (success) {
    token = body["token"].get<std::string>();
    playerId = std::to_string(body["player"].get<int64_t>());
    playerName = body["name"].get<std::string>();
  }
  // Runs after the token and names are set, so listeners read the new state, and before the cloud
  // load begins.
  if (onSignInChanged) onSignInChanged();
  if (success) {
    engine::Log::Debug("Authenticate is succeeded!");
    LoadFromCloud();
  } else {
    engine::Log::Debug("Authenticate is failed! (" + ReplyError(reply) + ")");
    EndStartUp();
  }
}

void GPGSManager::LogoutGoogle() {
  if (DataManager::instance) StoreKeys::GoogleLogin.Write(DataManager::instance->Store(), false);
  // Must come before token.clear(), because Request builds the header from the token.
  if (bLogin()) Request("POST", "/v1/signout", "", [](const GameService::Reply&) {});
  token.clear();
  playerId.clear();
  playerName.clear();
  // A version belongs to one player's slot; the next player to sign in must not quote it.
  slotVersion = 0;
  if (onSignInChanged) onSignInChanged();
}

void GPGSManager::setScoreLeaderBoard(int lId, int Score) {
  leaderboardReports.emplace_back(lId, Score);
  engine::Log::Debug("GPGS leaderboard " + std::to_string(lId) + " score " + std::to_string(Score));
  if (bLogin()) Request("POST", "/v1/leaderboards/" + std::to_string(lId), json{{"score", Score}}.dump(), {});
}

void GPGSManager::setAchievements(int idx) {
  DataManager* data = DataManager::instance;
  // The local flag is set only on completion, so the set of indexes under way is what stops a
  // repeat call from sending the report twice.
  if ((data && data->GetAchievement(idx)) || achievementsUnderWay.count(idx)) return;
  achievementReports.push_back(idx);
  engine::Log::Debug("GPGS achievement " + std::to_string(idx));
  if (!requests || !bLogin()) {
    // No service to report to: the report ends here, and the flag is set as after any report.
    if (data) data->SetAchievement(idx);
    return;
  }
  achievementsUnderWay.insert(idx);
  Request("POST", "/v1/achievements/" + std::to_string(idx), "", [this, idx](const GameService::Reply&) {
    achievementsUnderWay.erase(idx);
    if (DataManager::instance) DataManager::instance->SetAchievement(idx);
  });
}

// Player 7 gives "/v1/slots/7_DATA". The id is empty until a sign-in, so callers check bLogin()
// first.
std::string GPGSManager::SlotPath() const { return "/v1/slots/" + playerId + "_DATA"; }

void GPGSManager::SaveToCloud() {
  DataManager* data = DataManager::instance;
  if (!data || !requests) return;
  if (!bLogin()) {
    // The save needs a session: the sign-in starts, and this save is not made.
    LoginGPGS();
    engine::Log::Debug("Fail");
    return;
  }
  engine::Log::Debug("Try to save data");
  onSaving = true;
  saveData = data->SaveGameDataChange();
  engine::Log::Debug(std::string("??") + ">" + saveData);
  // The time goes out in milliseconds with the uncounted fraction: 125 s and a carry of 0.25 give
  // 125250. The product is 64-bit because a 32-bit one would overflow after about 24 days of play.
  json save{{"data", saveData},
            {"playedTime", int64_t{data->PlayedSeconds()} * 1000 + static_cast<int64_t>(playedCarry * 1000)},
            {"description", "Saved at " + data->Now().ToRoundTripText()},
            {"version", slotVersion}};
  Request("PUT", SlotPath(), save.dump(), [this](const GameService::Reply& reply) { Saved(reply); });
}

void GPGSManager::Saved(const GameService::Reply& reply) {
  onSaving = false;
  json body = ReplyObject(reply);
  // A 409 ends here as well: slotVersion keeps its old value although the reply carries the stored
  // slot's version.
  if (reply.status != 200 || !body.contains("version") || !body["version"].is_number_integer()) {
    engine::Log::Debug("Save Fail (" + ReplyError(reply) + ")");
    return;
  }
  // The next save names this version as the one it replaces.
  slotVersion = body["version"].get<int64_t>();
  engine::Log::Debug("Save Complete");
  DataManager* data = DataManager::instance;
  if (!data) return;
  data->CloudSaveGameDataSetup();
  if (data->GetSceneType() == static_cast<int>(SceneType::Lobby) && data->onLobbyRefresh) data->onLobbyRefresh();
}

void GPGSManager::LoadFromCloud() {
  if (!requests) return;
  if (!bLogin()) {
    LoginGPGS();
    return;
  }
  onLoading = true;
  Request("GET", SlotPath(), "", [this](const GameService::Reply& reply) { Loaded(reply); });
}

void GPGSManager::Loaded(const GameService::Reply& reply) {
  onLoading = false;
  DataManager* data = DataManager::instance;
  if (!data) return;
  // An empty slot is a normal answer, not a failure: the data manager is told there is no
  // document, and EndStartUp is not called here.
  if (reply.status == 404) {
    engine::Log::Debug("Success: no saved game");
    data->GetGameDataChange(std::nullopt);
    return;
  }
  json body = ReplyObject(reply);
  bool read = reply.status == 200 && body.contains("data") && body["data"].is_string() && body.contains("version") &&
              body["version"].is_number_integer() && body.contains("playedTime") &&
              body["playedTime"].is_number_integer();
  if (!read) {
    engine::Log::Debug("Load Fail (" + ReplyError(reply) + ")");
    EndStartUp();
    return;
  }
  engine::Log::Debug("Success");
  // A full merge takes the saved game over: its version and its played time are this device's now.
  const bool takesOver = mType == GpgsLoginType::save;
  // The purpose is noted before this call and compared after it: only a read that began as `save`
  // and left mType at `none` counts as taken over.
  data->GetGameDataChange(body["data"].get<std::string>());
  if (takesOver && mType == GpgsLoginType::none) {
    slotVersion = body["version"].get<int64_t>();
    // Played time only ever rises: 250000 ms in the slot against 100 s here adds 150 s, while a
    // smaller slot value adds nothing.
    int64_t played = body["playedTime"].get<int64_t>() / 1000;
    if (played > data->PlayedSeconds())
      data->AddPlayedSeconds(static_cast<int>(std::min<int64_t>(played - data->PlayedSeconds(), INT32_MAX)));
  }
}
