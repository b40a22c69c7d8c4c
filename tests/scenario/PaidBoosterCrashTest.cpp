// A booster or a continue paid for keeps its payment and its effect together: the store commits at
// the end of each frame, and the payment and the endless game's saved rows are written in the same
// frame, so a game killed at any moment (the state a fresh copy of the store reads after each frame)
// holds both or neither.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/PrefsStore.h"
#include "tests/helpers/GameHarness.h"

namespace {

struct Saved {
  int coins;
  int bombs;
  std::vector<std::vector<int>> rows;
  bool operator==(const Saved&) const = default;
};

class PaidBoosterCrashTest : public ::testing::Test, public GameHarness {
 protected:
  void SetUp() override { KeepLobbyEmpty(); }

  // What a game killed now would find: the store as committed, read by a fresh copy.
  Saved Committed() {
    engine::PrefsStore copy{store.Path(), "test key"};
    Saved s{copy.GetInt("Money"), copy.GetIntArray("InstanceItemList").at(1), {}};
    for (int r = 0; r < board().Rows(); ++r) s.rows.push_back(copy.GetIntArray("blocks" + std::to_string(r)));
    return s;
  }
  // Taps the button at `path` a frame at a time; after every frame the store holds `before` or `after`.
  void TapAndCheck(const std::string& path, const Saved& before, const std::function<Saved()>& after) {
    engine::Node* button = hud.root->Find(path);
    ASSERT_TRUE(button && button->activeInHierarchy()) << path;
    const engine::Vec2 at = button->position();
    std::vector<Saved> seen;
    Pointer(engine::PointerEvent::Type::Down, at);
    seen.push_back(Committed());
    Pointer(engine::PointerEvent::Type::Up, at);
    seen.push_back(Committed());
    world.Frame(kFrame);
    seen.push_back(Committed());
    const Saved done = after();
    for (size_t i = 0; i < seen.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(seen[i] == before || seen[i] == done);
    }
    EXPECT_EQ(seen.back(), done);
  }
};

TEST_F(PaidBoosterCrashTest, ABombBoughtWithCoinsIsStoredWithItsBlast) {
  SetStock(InstanceItem::AllBlockDamage, 0);
  SetCoins(450);
  Start(GameMode::CLASSIC);
  for (int turn = 0; turn < 3; ++turn) {
    Fire({-120, 400});
    ASSERT_TRUE(VolleyEnded());
    RunFor(1);
  }
  const Saved before = Committed();
  ASSERT_EQ(before.coins, 450);
  TapAndCheck("BottomBar/Boosters/AllBlockDamage", before, [&] {
    Saved s = Committed();
    EXPECT_EQ(s.coins, 250);
    EXPECT_NE(s.rows, before.rows) << "the blast is kept with its payment";
    return s;
  });
}

TEST_F(PaidBoosterCrashTest, AContinueIsStoredWithTheRowsItCleared) {
  SetCoins(300);
  Start(GameMode::CLASSIC);
  for (int i = 0; i < 30 && !ui().isResult; ++i) {
    board().SetUpCount(false);
    RunFor(1);
  }
  ASSERT_TRUE(ui().isContinueGame);
  RunFor(0.5);
  const Saved before = Committed();
  TapAndCheck("Overlay/Continue/Coins", before, [&] {
    Saved s = Committed();
    EXPECT_EQ(s.coins, 0);
    EXPECT_NE(s.rows, before.rows) << "the cleared rows are kept with their payment";
    return s;
  });
}

}  // namespace
