#include <gtest/gtest.h>

#include "engine/scene/World.h"
#include "lobby/LobbyManager.h"
#include "popups/CommonPupControl.h"
#include "popups/ExitPupControl.h"
#include "popups/LoadingPupControl.h"
#include "popups/PopupBGClick.h"
#include "scenes/PopupKit.h"
#include "tests/helpers/GameHarness.h"

namespace {

constexpr engine::Vec2 kBackground{0, 560};  // above every card
constexpr double kFrame = 1.0 / 60;

void Tap(engine::World& world, engine::Vec2 at) {
  for (auto type : {engine::PointerEvent::Type::Down, engine::PointerEvent::Type::Up}) {
    world.input().PushPointer(type, at);
    world.Frame(kFrame);
  }
}

// A tap on the shared background closes the popup registered with it, except in the in-game scene
// (only a "no video" popup) and, in the lobby, the stage map; popups of the kinds without the shared
// background never show it.
TEST(PopupFramework, TheSharedBackgroundClosesItsPopupByTheScenesRules) {
  struct Case {
    SceneType scene;
    PopupType type;
    bool usesBackground;
    bool closes;
  };
  const Case cases[] = {
      {SceneType::Preload, PopupType::exit, true, true},
      {SceneType::Lobby, PopupType::lobbyMenu, true, true},
      {SceneType::Lobby, PopupType::stageScroll, true, false},
      {SceneType::Ingame, PopupType::ballSkillInfo, true, false},
      {SceneType::Lobby, PopupType::common, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scene " << static_cast<int>(c.scene) << ", kind " << static_cast<int>(c.type));
    engine::World world;
    PopupBGClick* background = nullptr;
    PopupBase* popup = nullptr;
    world.RegisterScene(static_cast<int>(c.scene), "Scene", [&](engine::Scene& scene) {
      scene.BeginBuild();
      engine::Node* layer = scene.CreateNode("Popups");
      background = PopupKit::SharedBackground(scene, layer);
      engine::Node* card = nullptr;
      popup = PopupKit::Popup<PopupBase>(scene, layer, "Popup", {400, 300}, "ig_ribbon", "Title", false, card);
      popup->myTypeEnum = c.type;
      popup->BGClick = background;
      scene.EndBuild();
    });
    world.LoadSceneNow(static_cast<int>(c.scene));
    world.Frame(kFrame);
    Tap(world, kBackground);  // nothing registered: nothing happens
    popup->CallPupTPTS();
    world.RunFor(0.5);
    EXPECT_EQ(background->node()->activeSelf(), c.usesBackground);
    EXPECT_EQ(background->CurPopup, c.usesBackground ? popup : nullptr);
    Tap(world, kBackground);
    EXPECT_EQ(popup->IsOpen(), !c.closes);
    world.RunFor(0.5);
    EXPECT_EQ(background->node()->activeSelf(), c.usesBackground && !c.closes);
    EXPECT_EQ(popup->node()->activeSelf(), !c.closes);
  }
}

TEST(PopupFramework, InTheIngameSceneOnlyANoVideoPopupClosesByABackgroundTap) {
  engine::World world;
  PopupBGClick* background = nullptr;
  PopupBase* popup = nullptr;
  world.RegisterScene(static_cast<int>(SceneType::Ingame), "Ingame", [&](engine::Scene& scene) {
    scene.BeginBuild();
    engine::Node* layer = scene.CreateNode("Popups");
    background = PopupKit::SharedBackground(scene, layer);
    engine::Node* card = nullptr;
    popup = PopupKit::Popup<PopupBase>(scene, layer, "NoVideo", {400, 300}, "ig_ribbon", "Sorry", false, card);
    popup->myTypeEnum = PopupType::emptyRewardAd;
    scene.EndBuild();
  });
  world.LoadSceneNow(static_cast<int>(SceneType::Ingame));
  world.Frame(kFrame);
  popup->CallPupTPTS();
  background->Show(*popup);
  world.RunFor(0.5);
  Tap(world, kBackground);
  EXPECT_FALSE(popup->IsOpen());
}

// A popup of the lobby that keeps itself the lobby's current popup, as the collection's ball detail does.
class DetailPopup : public PopupBase {
 public:
  void CallPupTPTS() override {
    PopupBase::CallPupTPTS();
    LobbyManager::instance->curPopup = this;
  }
  void ClosePupTPTS() override {
    PopupBase::ClosePupTPTS();
    LobbyManager::instance->curPopup = nullptr;
  }
};

class LobbyPopupsTest : public ::testing::Test, public GameHarness {
 protected:
  void SetUp() override {
    world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
    RunFor(0.1);
    engine::Node* card = nullptr;
    detail = PopupKit::Popup<DetailPopup>(*world.ActiveScene(), world.ActiveScene()->Find("Lobby/Popups"), "Detail",
                                          {600, 800}, "ig_ribbon", "Ball", true, card);
    world.Frame(kFrame);
  }
  LobbyManager& lobby() { return *LobbyManager::instance; }
  CommonPupControl& common() { return *lobby().commonPup; }

  DetailPopup* detail = nullptr;
};

// Detail, then the purchase asked from it: the back key closes the purchase and leaves the detail as
// the current popup, the next closes the detail, the next asks whether to quit.
TEST_F(LobbyPopupsTest, TheBackKeyClosesStackedPopupsOneAtATime) {
  detail->CallPupTPTS();
  lobby().CallCommonPup(static_cast<int>(CommonState::buyBall), 500, 3);
  EXPECT_EQ(lobby().curPopup, &common());
  EXPECT_EQ(common().beforePopup, detail);
  EXPECT_EQ(common().SetData, 500);
  EXPECT_EQ(common().SubData, 3);
  EXPECT_TRUE(common().myBtnArr[0]->activeSelf());
  EXPECT_FALSE(common().myBtnArr[2]->activeSelf());
  RunFor(0.5);

  PressBack();
  EXPECT_FALSE(common().IsOpen());
  EXPECT_EQ(common().curState, -1);
  EXPECT_EQ(common().SetData, 0);
  EXPECT_TRUE(detail->IsOpen());
  EXPECT_EQ(lobby().curPopup, detail);
  PressBack();
  EXPECT_FALSE(detail->IsOpen());
  EXPECT_EQ(lobby().curPopup, nullptr);
  PressBack();
  EXPECT_TRUE(lobby().exitPup->IsOpen());
  EXPECT_EQ(lobby().curPopup, lobby().exitPup);
  PressBack();
  EXPECT_FALSE(lobby().exitPup->IsOpen());
  EXPECT_EQ(lobby().curPopup, nullptr);
}

// On closing, the purposes asked from another popup hand the current popup back to it; the others
// leave none. Yes closes behind the loading overlay (the back key waits for it), except the notices.
TEST_F(LobbyPopupsTest, ClosingHandsTheCurrentPopupBackByPurpose) {
  struct Case {
    CommonState purpose;
    bool backToDetail;
    bool ok;  // the OK button alone
  };
  const Case cases[] = {
      {CommonState::coinLack, false, false},       {CommonState::buyBall, true, false},
      {CommonState::GetCoinAds, false, false},     {CommonState::GetDailyReward, false, false},
      {CommonState::PreBall, true, false},         {CommonState::InternetConnect, true, true},
      {CommonState::GameCenterLogin, false, true}, {CommonState::buyMonster, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.purpose));
    detail->CallPupTPTS();
    lobby().CallCommonPup(static_cast<int>(c.purpose), 0, 0);
    EXPECT_EQ(common().myBtnArr[2]->activeSelf(), c.ok);
    EXPECT_EQ(common().myBtnArr[0]->activeSelf(), !c.ok);
    RunFor(0.5);
    common().YesBtnClick();
    EXPECT_EQ(lobby().curPopup, c.backToDetail ? detail : nullptr);
    EXPECT_EQ(lobby().isLoad, !c.ok);
    if (lobby().isLoad) {
      PressBack();
      EXPECT_EQ(lobby().curPopup, c.backToDetail ? detail : nullptr) << "the back key went through the overlay";
      RunFor(1.1);
      EXPECT_FALSE(lobby().isLoad);
      EXPECT_FALSE(lobby().loadingPup->IsOpen());
    }
    if (detail->IsOpen()) detail->ClosePupTPTS();
    RunFor(0.5);
  }
}

}  // namespace
