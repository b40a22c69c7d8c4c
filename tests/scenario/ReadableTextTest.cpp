// Every text a player reads is at least 11 pixels high in the default 450x800 window: the screens are
// laid out and drawn into a draw list as the window would draw them, and the height of each text's
// tallest letter as drawn (after shrinking to fit and the nodes' scales) is measured at that
// window's scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/SceneDrawer.h"
#include "engine/video/DrawList.h"
#include "engine/video/GlyphAtlas.h"
#include "engine/video/SpriteAtlas.h"
#include "lobby/GroupContents.h"
#include "lobby/LobbyManager.h"
#include "lobby/StagePupControl.h"
#include "popups/ExitPupControl.h"
#include "scenes/LobbyScene.h"
#include "scenes/art/GameArt.h"
#include "tests/helpers/GameHarness.h"

namespace {

// The default window shows the 720x1280 screen at 450x800 pixels.
constexpr float kWindowScale = 450.0f / 720.0f;
constexpr float kSmallestPixels = 11;

class ReadableTextTest : public ::testing::Test, public GameHarness {
 protected:
  void SetUp() override {
    GameArt::PaintAt(kWindowScale, sprites, glyphs);
    drawer.keepTexts = true;
  }
  // The texts drawn now that are smaller than a player can read, with their sizes in pixels.
  std::vector<std::string> TooSmall(const std::string& screen) {
    RunFor(1);  // every panel has popped in
    drawer.Build(world, list);
    std::vector<std::string> small;
    for (const engine::SceneDrawer::DrawnText& t : drawer.Texts()) {
      const float pixels = t.letters * kWindowScale;
      if (pixels < kSmallestPixels) small.push_back(screen + ": \"" + t.text + "\" " + std::to_string(pixels) + " px");
    }
    return small;
  }
  void OpenLobby() {
    world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
    RunFor(0.5);
  }
  LobbyManager& lobby() { return *LobbyManager::instance; }

  engine::SpriteAtlas sprites;
  engine::GlyphAtlas glyphs{1024};
  engine::SceneDrawer drawer{sprites, glyphs};
  engine::DrawList list;
};

TEST_F(ReadableTextTest, NoTextOfTheLobbyIsUnderElevenPixels) {
  std::vector<std::string> small;
  auto add = [&small](std::vector<std::string> more) { small.insert(small.end(), more.begin(), more.end()); };
  OpenLobby();
  add(TooSmall("home"));
  // The tabs' captions are all drawn at one size.
  std::vector<float> tabs;
  for (const engine::SceneDrawer::DrawnText& t : drawer.Texts()) {
    std::string text = t.text;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    for (const char* tab : {"Shop", "Balls", "Home", "Housing", "Modes"}) {
      if (text == tab) tabs.push_back(t.size);
    }
  }
  ASSERT_EQ(tabs.size(), 5u);
  for (float size : tabs) EXPECT_FLOAT_EQ(size, tabs.front()) << "a tab's caption shrank to fit";
  lobby().ShowView(LobbyState::Mode);
  add(TooSmall("modes"));
  lobby().ShowView(LobbyState::Lobby);
  RunFor(1);
  lobby().ClickStageMapBtn();
  add(TooSmall("map"));
  lobby().stagePup->ClosePupTPTS();
  RunFor(1);
  world.ActiveScene()->Root()->GetComponentsInChildren<GroupContents>(true).front()->CallPupTPTS();
  add(TooSmall("upgrades"));
  EXPECT_TRUE(small.empty()) << ::testing::PrintToString(small);
}

TEST_F(ReadableTextTest, NoTextOfAGameIsUnderElevenPixels) {
  std::vector<std::string> small;
  auto add = [&small](std::vector<std::string> more) { small.insert(small.end(), more.begin(), more.end()); };
  Open(GameMode::STAGE);
  add(TooSmall("stage"));
  SetStock(InstanceItem::DoubleBall, 0);
  SetStock(InstanceItem::AllBlockDamage, 0);
  ui().setBottomBtn();
  add(TooSmall("boosters priced"));
  SetCoins(0);
  ui().setBottomBtn();
  add(TooSmall("boosters locked"));
  PressBack();
  add(TooSmall("pause"));
  PressBack();
  RunFor(0.5);
  ui().Continue(1);
  add(TooSmall("stage failed"));
  Open(GameMode::SHOOTING);
  add(TooSmall("shooting"));
  EXPECT_TRUE(small.empty()) << ::testing::PrintToString(small);
}

}  // namespace
