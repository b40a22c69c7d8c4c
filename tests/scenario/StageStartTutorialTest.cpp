// The stage-start tutorial pages: which stage opens which page, once, and how a page closes.
#include <gtest/gtest.h>

#include "tests/helpers/GameHarness.h"

namespace {

// Puts the harness and the saved-data store together, so a test can open several games in a row
// against the same saved record. The record of shown pages is cleared only in SetUp, so it carries
// over between games unless a test deletes it.
class StageStartTutorialTest : public ::testing::Test, public GameHarness {
 protected:
  void SetUp() override {
    KeepLobbyEmpty();
    store.DeleteKey("StartTutorial");  // a player who has seen no tutorial yet
  }
  engine::Node* Panel() { return hud.root->Find("Overlay/TutorialPanel"); }
  // The page shown, or -1.
  int ShownPage() {
    int shown = -1;
    for (size_t i = 0; i < ui().startTutorialNum.size(); ++i) {
      // Counts a page only when its parents are active too, so a closed panel gives -1 whatever
      // the page's own flag says.
      if (ui().startTutorialNum[i]->activeInHierarchy()) {
        EXPECT_EQ(shown, -1) << "two pages at once";
        shown = static_cast<int>(i);
      }
    }
    return shown;
  }
};

TEST_F(StageStartTutorialTest, EachStagesPageShowsOnceAndNeverBelowTheFurthestStageShown) {
  struct Case {
    GameMode mode;
    int stage;
    int page;  // -1: none
  };
  // The order matters, because the cases share one saved record. Classic stage 1 must leave it
  // untouched for the next case to show page 0, and stage 46 shows nothing because stage 54 came
  // before it.
  for (const Case& c : {Case{GameMode::CLASSIC, 1, -1}, Case{GameMode::STAGE, 1, 0}, Case{GameMode::STAGE, 1, -1},
                        Case{GameMode::STAGE, 2, 2}, Case{GameMode::STAGE, 3, 3}, Case{GameMode::STAGE, 3, -1},
                        Case{GameMode::STAGE, 2, -1}, Case{GameMode::STAGE, 8, -1}, Case{GameMode::STAGEBOSS, 10, 12},
                        Case{GameMode::STAGE, 54, 10}, Case{GameMode::STAGE, 46, -1}}) {
    SCOPED_TRACE(c.stage);
    Open(c.mode, c.stage);
    RunFor(0.5);
    EXPECT_EQ(ShownPage(), c.page);
    if (c.page < 0) {
      EXPECT_EQ(controller().uiState, UIState::InGame);
      continue;
    }
    EXPECT_EQ(controller().uiState, UIState::Tutorial2) << "play waits for the page";
    EXPECT_TRUE(hud.root->Find("Overlay/BackBG")->activeSelf());
    EXPECT_EQ(data().StartTutorial(), c.stage);
  }
  // The last game opened was stage 46, so the record keeps the furthest stage rather than the
  // latest.
  EXPECT_EQ(data().StartTutorial(), 54);
}

TEST_F(StageStartTutorialTest, APageClosesWithItsButtonsOrTheBackKeyAndPlayStarts) {
  // The cast gives the null the type of the other entries, without which the list has no single
  // type to deduce. Null stands for the back key.
  for (const char* close : {"Close", "GotIt", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(close ? close : "back key");
    // A page shows once per stage, so stage 1 must be forgotten before each round.
    store.DeleteKey("StartTutorial");
    Open(GameMode::STAGE, 1);
    RunFor(0.6);  // the page has popped up
    ASSERT_EQ(controller().uiState, UIState::Tutorial2);
    if (close) {
      Tap(ui().startTutorialNum[0]->Find(close)->position());
    } else {
      PressBack();
    }
    EXPECT_EQ(controller().uiState, UIState::InGame);
    EXPECT_TRUE(controller().addState.empty());
    EXPECT_FALSE(Panel()->activeSelf());
    EXPECT_FALSE(hud.root->Find("Overlay/BackBG")->activeSelf());
  }
}

}  // namespace
