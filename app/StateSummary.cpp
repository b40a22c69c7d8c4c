#include "app/StateSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "app/bot/AutoPlayer.h"
#include "core/GameMode.h"
#include "data/DataManager.h"
#include "engine/core/LogicalScreen.h"
#include "engine/input/UIFocus.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/UICollider.h"
#include "lobby/LobbyManager.h"
#include "lobby/StagePupControl.h"
#include "play/balls/BallManager.h"
#include "play/balls/BallMove.h"
#include "play/balls/CannonControl.h"
#include "play/balls/DottedLineNgui.h"
#include "play/balls/_2D_Reflection.h"
#include "play/field/BossControl.h"
#include "play/field/BrickManager.h"
#include "play/hud/LobbyController.h"
#include "play/hud/UIManager.h"
#include "popups/AdsMessagePupControl.h"
#include "popups/PopupBase.h"
#include "services/AdsManager.h"
#include "services/CustomUILocalize.h"
#include "services/HouseAdPlayer.h"

namespace {

// Every place in the summary is a point of the logical 720x1280 screen in pixels from its top-left
// corner, y growing downwards, whatever the window's size: a world point (origin at the screen's
// centre, y up) moves there.
nlohmann::ordered_json ScreenPoint(engine::Vec2 world) {
  const engine::Vec2 p{world.x + engine::LogicalScreen::kCentre.x, engine::LogicalScreen::kCentre.y - world.y};
  return {std::round(p.x * 10) / 10, std::round(p.y * 10) / 10};
}
float ScreenX(float worldX) { return worldX + engine::LogicalScreen::kCentre.x; }

// The popups open in the scene (their nodes' names), in the scene's order; the front one last when
// one opened over another.
nlohmann::ordered_json OpenPopups(engine::World& world) {
  nlohmann::ordered_json names = nlohmann::ordered_json::array();
  if (engine::Scene* scene = world.ActiveScene()) {
    for (const PopupBase* popup : scene->Root()->GetComponentsInChildren<PopupBase>(true)) {
      if (popup->IsOpen()) names.push_back(popup->node()->name);
    }
  }
  // A house video plays over every scene and popup.
  if (AdsManager::SpotOnScreen()) names.push_back("HouseAd");
  return names;
}

// The button the keys' focus ring stands around, by its node's name, or null while no ring shows.
nlohmann::ordered_json FocusedButton(engine::World& world) {
  engine::Scene* scene = world.ActiveScene();
  if (!scene) return nullptr;
  for (const engine::UIFocus* focus : scene->Root()->GetComponentsInChildren<engine::UIFocus>()) {
    const engine::UICollider* focused = focus->Focused();
    if (focus->RingShown() && focused) return focused->node()->name;
  }
  return nullptr;
}

const char* ModeName(GameMode mode) {
  switch (mode) {
    case GameMode::STAGE:
      return "stage";
    case GameMode::STAGEBOSS:
      return "boss";
    case GameMode::BALL100:
      return "ball100";
    case GameMode::CLASSIC:
      return "classic";
    case GameMode::SHOOTING:
      return "shooting";
  }
  return "";
}

// The direction of the first ball in flight, in degrees from straight up, positive to the right.
nlohmann::ordered_json FlightAngle(const BallManager& volley) {
  for (const BallMove* ball : volley.ballList) {
    if (!ball->rd) continue;
    engine::Vec2 v = ball->rd->velocity();
    if (v.SqrMagnitude() > 1) return std::atan2(v.x, v.y) * 180.0 / 3.14159265358979;
  }
  return nullptr;
}

// The aim guide: whether its dots are on the screen, how many, and its corner points (world units,
// the launch point first).
nlohmann::ordered_json Guide(const _2D_Reflection& caster) {
  const DottedLineNgui* line = DottedLineNgui::instance;
  nlohmann::ordered_json guide;
  guide["shown"] = line && !line->dots.empty();
  guide["dots"] = line ? line->dots.size() : 0;
  nlohmann::ordered_json points = nlohmann::ordered_json::array();
  for (engine::Vec2 p : caster.points) points.push_back(ScreenPoint(p));
  guide["points"] = points;
  return guide;
}

// The boss figures of a boss stage: hit points, where each stands (its middle, world units), how deep
// the row below it is, whether it warns and whether it has gone.
nlohmann::ordered_json Bosses(const BrickManager& field) {
  nlohmann::ordered_json bosses = nlohmann::ordered_json::array();
  for (const BossControl* boss : field.m_Boss) {
    const engine::Vec2 at = boss->Centre();
    bosses.push_back({{"hp", boss->bossHP},
                      {"at", ScreenPoint(at)},
                      {"depth", boss->posCount},
                      {"warning", boss->mWarning},
                      {"dead", boss->isDead}});
  }
  return bosses;
}

// The shooting game: the cannon's turn (degrees, positive to the left), whether it fires and how
// often, the balls it has fired and those ready, the money and the upgrades' effects.
nlohmann::ordered_json Shooting(const BallManager& volley) {
  nlohmann::ordered_json shooting;
  shooting["cannon_angle"] = std::round(volley.cannon->node()->localRotation() * 10) / 10;
  shooting["firing"] = volley.isFire;
  shooting["fire_time"] = volley.fireTime;
  shooting["shots"] = volley.shotCount;
  shooting["ready"] = volley.ballList.size();
  shooting["balls"] = volley.ballCnt;
  shooting["money"] = volley.money;
  shooting["attack"] = volley.attack;
  shooting["force"] = volley.force;
  return shooting;
}

// The collection: each ball's state (buy, owned, in use, trial), the ball in use and the ball on
// trial (0: none).
nlohmann::ordered_json Collection(const DataManager& data) {
  static constexpr const char* kStates[] = {"buy", "owned", "in_use", "trial"};
  nlohmann::ordered_json balls = nlohmann::ordered_json::array();
  for (int i = 0; i < DataManager::maxShopNum; ++i) balls.push_back(kStates[data.GetCharBallList(i)]);
  return {{"balls", balls}, {"in_use", data.BallSprite()}, {"trial", data.PreBallSprite()}};
}

// The housing sets: pieces in place (0 to 10) and the set's state.
nlohmann::ordered_json Housing(const DataManager& data) {
  nlohmann::ordered_json sets = nlohmann::ordered_json::array();
  for (int i = 0; i < DataManager::housingCount; ++i) {
    const int stored = data.GetHousingStateList(i);
    static constexpr const char* kStates[] = {"locked", "collect", "reward", "complete"};
    sets.push_back({{"pieces", std::clamp(stored, 0, DataManager::housingItem)},
                    {"state", kStates[static_cast<int>(data.GetHousingState(i)) + 1]}});
  }
  return sets;
}

// The localized texts the screen shows now (of the active scene and the lasting one), as they read.
nlohmann::ordered_json ShownTexts(engine::World& world) {
  nlohmann::ordered_json texts = nlohmann::ordered_json::array();
  for (engine::Scene* scene : {world.ActiveScene(), &world.LastingScene()}) {
    if (!scene) continue;
    for (const CustomUILocalize* text : scene->Root()->GetComponentsInChildren<CustomUILocalize>()) {
      const auto* label = text->GetComponent<engine::Label>();
      if (label && label->enabled() && !label->text().empty()) texts.push_back(label->text());
    }
  }
  return texts;
}

// The videos: whether one can be shown, the spot playing (its countdown and whether its close button
// shows), the "no video" message in front, the pause screen's advertisement, and what videos paid.
nlohmann::ordered_json Ads(const AdsManager& ads) {
  nlohmann::ordered_json state{{"ready", ads.isRewardLoad(adsType::none)},
                               {"watched", ads.adsWatched},
                               {"coins_paid", ads.coinsPaid},
                               {"pause_ad", ads.NativeShown()}};
  const AdsMessagePupControl* message = UIManager::instance      ? UIManager::instance->myAdsMessPup
                                        : LobbyManager::instance ? LobbyManager::instance->myAdsMessPup
                                                                 : nullptr;
  state["no_video"] = message && message->IsOpen();
  if (ads.player && ads.player->IsPlaying()) {
    state["spot"] = {{"name", HouseAdPlayer::SpotTitle(ads.player->Spot())},
                     {"seconds_left", ads.player->SecondsLeft()},
                     {"close_shown", ads.player->CloseShown()},
                     {"purpose", AdsManager::PurposeName(ads.myAdsType)}};
  }
  return state;
}

}  // namespace

nlohmann::ordered_json StateSummary::Of(engine::World& world, const AutoPlayer* bot) {
  nlohmann::ordered_json summary;
  summary["scene"] = world.ActiveScene() ? world.ActiveScene()->name() : "";
  summary["frames"] = world.clock().FrameCount();
  summary["real_seconds"] = world.clock().RealTime();
  summary["game_seconds"] = world.clock().Time();
  if (DataManager* data = DataManager::instance) {
    summary["mode"] = ModeName(data->CurGameMode());
    summary["coins"] = data->GetCoin();
    summary["score"] = data->CurrentScore();
    summary["stage"] = data->CurGameStage();
    summary["boosters"] = data->instanceItemList;
    summary["collection"] = Collection(*data);
    summary["housing"] = Housing(*data);
  }
  summary["pointer"] = ScreenPoint(world.input().PointerWorld());
  summary["popups"] = OpenPopups(world);
  summary["focus"] = FocusedButton(world);
  if (LobbyController* controller = LobbyController::instance) {
    summary["ui_state"] = static_cast<int>(controller->uiState);
  }
  // In the lobby: the kind of popup in front (a PopupType; 0 none) and the stage map's page.
  if (LobbyManager* lobby = LobbyManager::instance) {
    summary["lobby_popup"] = lobby->curPopup ? static_cast<int>(lobby->curPopup->myTypeEnum) : 0;
    if (lobby->stagePup) summary["map_page"] = lobby->stagePup->table_idx + 1;
  }
  if (BallManager* volley = BallManager::instance) {
    summary["aim"] = volley->forceX;
    summary["volley"] = volley->isPlayGame;
    summary["launch_x"] = ScreenX(volley->ballPosX);
    if (DataManager::instance) summary["ball_sprite"] = DataManager::instance->GetBall(volley->ballSpriteCnt);
    summary["flight_angle"] = FlightAngle(*volley);
    if (volley->rf2D) summary["guide"] = Guide(*volley->rf2D);
    if (volley->cannon && DataManager::instance && DataManager::instance->CurGameMode() == GameMode::SHOOTING) {
      summary["shooting"] = Shooting(*volley);
    }
  }
  if (const BrickManager* field = BrickManager::instance; field && !field->m_Boss.empty()) {
    summary["bosses"] = Bosses(*field);
  }
  if (bot) {
    nlohmann::ordered_json played = bot->Summary();
    for (auto& [key, value] : played.items()) summary[key] = value;
  }
  return summary;
}

void StateSummary::Write(engine::World& world, const AutoPlayer* bot, const nlohmann::ordered_json& window) {
  nlohmann::ordered_json summary = Of(world, bot);
  summary["window"] = window;
  // What the screen reads: its language and its texts (not in the summary a replay compares: the
  // language is the player's, not the game's).
  if (DataManager::instance) summary["language"] = DataManager::instance->localization.CurrentLanguage();
  summary["texts"] = ShownTexts(world);
  if (AdsManager* ads = AdsManager::instance) summary["ads"] = Ads(*ads);
  // The clocks change every frame; the file changes when the game does.
  summary.erase("frames");
  summary.erase("real_seconds");
  summary.erase("game_seconds");
  std::string text = summary.dump();
  if (text == written_) return;
  std::filesystem::path temporary = path_;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << text << '\n';
    if (!out) return;  // tried again on the next change
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path_, ec);
  if (!ec) written_ = text;
}
