#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/video/GlyphAtlas.h"
#include "lobby/GroupContents.h"
#include "lobby/LobbyManager.h"
#include "lobby/StagePupControl.h"
#include "lobby/StagePuzzleRewardPupControl.h"
#include "popups/CommonPupControl.h"
#include "popups/ExitPupControl.h"
#include "services/AdsManager.h"
#include "services/CustomUILocalize.h"
#include "services/HouseAdPlayer.h"
#include "tests/helpers/GameHarness.h"

namespace {

constexpr const char* kLanguages[] = {"English", "Korean", "Japanese"};

// A text shrunk below this share of its font size to fit its label no longer reads as designed.
constexpr float kLeastShrink = 0.7f;

bool HasHangul(const std::string& s) {
  // Hangul syllables are U+AC00..U+D7AF: lead bytes 0xEA..0xED.
  return std::any_of(s.begin(), s.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0xEA && b <= 0xED;
  });
}

class LocalizedScreensTest : public testing::Test, public GameHarness {
 protected:
  // Every localized label of the active scene and the lasting one, shown or not.
  std::vector<CustomUILocalize*> LocalizedTexts() {
    std::vector<CustomUILocalize*> all;
    for (engine::Scene* scene : {world.ActiveScene(), &world.LastingScene()}) {
      for (CustomUILocalize* text : scene->Root()->GetComponentsInChildren<CustomUILocalize>(true)) {
        if (text->GetComponent<engine::Label>() && !text->key.empty()) all.push_back(text);
      }
    }
    return all;
  }

  // Lays out every localized label of the screen in every language with the game's fonts, and notes
  // each text that does not fit its label or has a character the fonts cannot draw.
  void CheckScreen(const char* screen) {
    for (CustomUILocalize* text : LocalizedTexts()) CheckText(screen, *text);
  }

  // The same for one label, with its term and numbers as they stand.
  void CheckText(const char* screen, CustomUILocalize& text_) {
    CustomUILocalize* text = &text_;
    const engine::Label& label = *text->GetComponent<engine::Label>();
    {
      for (const char* language : kLanguages) {
        const std::string& term = data().localization.TextIn(text->key, language);
        if (term.empty()) continue;  // the table check names it
        checked.insert(text->key);
        // A number not given yet is laid out as a long one.
        const bool slots = term.find('%') != std::string::npos;
        const int center = slots && text->AddCenterData <= 0 ? 12345 : text->AddCenterData;
        const int second = slots && text->isDouble && text->AddDataInt <= 0 ? 99 : text->AddDataInt;
        const std::string shown =
            CustomUILocalize::Compose(term, center, second, text->AddDataStr, text->isFront, text->isDouble);
        Check(fmt::format("{} {} \"{}\"", screen, language, text->key), label, shown, language);
      }
    }
  }

  // `term` (with `after` after it) in every language on `label`, a label that shows it from code.
  void CheckTerm(const char* screen, const engine::Label& label, const std::string& term,
                 const std::string& after = "") {
    for (const char* language : kLanguages) {
      std::string shown = data().localization.TextIn(term, language);
      for (const auto& [slot, number] :
           {std::pair{"%%", "12,345"}, std::pair{"%1%", "12,345"}, std::pair{"%2%", "999"}}) {
        if (const size_t at = shown.find(slot); at != std::string::npos) shown.replace(at, std::strlen(slot), number);
      }
      checked.insert(term);
      Check(fmt::format("{} {} \"{}\"", screen, language, term), label, shown + after, language);
    }
  }

  engine::Label& LabelAt(const std::string& path) {
    engine::Node* node = world.ActiveScene()->Find(path);
    if (!node) node = world.LastingScene().Find(path);
    EXPECT_TRUE(node) << path;
    return *node->GetComponent<engine::Label>();
  }

  void Check(const std::string& what, const engine::Label& label, const std::string& shown, const char* language) {
    fonts.SetLanguage(language);
    if (!fonts.Missing(shown, label.bold).empty()) problems.push_back(what + ": a character the fonts lack");
    const float limit = label.maxWidth > 0 ? label.maxWidth : 0;
    const bool wrap = label.overflow == engine::Label::Overflow::Wrap;
    const float spacing = 1 + label.lineSpacing / std::max(1, label.fontSize);
    const engine::TextLayout& layout =
        fonts.Layout(shown, static_cast<float>(label.fontSize), label.bold, label.outlineWidth,
                     engine::TextAlign::Center, wrap ? (limit > 0 ? limit : label.width) : 0, spacing);
    const float width = layout.size.x, height = layout.size.y;
    if (wrap && height > label.height + 1) {
      problems.push_back(fmt::format("{}: {} lines, {:.0f} tall in {:.0f}", what, layout.lines, height, label.height));
    } else if (wrap && limit > 0 && width > limit + 1) {
      problems.push_back(fmt::format("{}: a word {:.0f} wide in {:.0f}", what, width, limit));
    } else if (!wrap && limit > 0 && width > limit) {
      if (label.overflow == engine::Label::Overflow::Clamp || limit / width < kLeastShrink) {
        problems.push_back(
            fmt::format("{}: {:.0f} wide in {:.0f} (shrunk to {:.0f}%)", what, width, limit, 100 * limit / width));
      }
    }
  }

  engine::GlyphAtlas fonts;
  std::set<std::string> checked;
  std::vector<std::string> problems;
};

TEST_F(LocalizedScreensTest, EveryTextFitsItsLabelInEveryLanguageWithNoMissingCharacter) {
  world.LoadSceneNow(static_cast<int>(SceneType::Preload));
  RunFor(0.1);
  CheckScreen("start-up");
  for (const char* mode : {"Dev_LiveModeTitle", "Dev_TestModeTitle"}) {
    CheckTerm("start-up", LabelAt("Preload/TestTools/ModeText"), mode);
  }
  const engine::Label& banner = LabelAt("GameData/SaveProblemBanner");
  CheckTerm("banner", banner, "Save_CannotSave",
            " disk I/O error.\n/home/player/.local/share/BrickVolley/BrickVolley/prefs.db");
  CheckTerm("banner", banner, "Save_Recovered", " prefs.db.damaged-20270115-080000");
  CheckTerm("banner", banner, "Save_FromBackup");

  data().isTestMode = true;  // the language button shows
  world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
  RunFor(0.1);
  LobbyManager& lobby = *LobbyManager::instance;
  lobby.ClickStageMapBtn();
  RunFor(0.5);
  lobby.stagePup->ClosePupTPTS();
  RunFor(0.5);
  // The chapter reward's caption and the start problem get their numbers when they show.
  CustomUILocalize::Show(*lobby.startProblem, "Lobby_StartProblem");
  CheckScreen("lobby");
  // The common popup in each of its purposes, the chapter reward's piece, the upgrades at the top.
  for (CommonPupControl* popup : world.ActiveScene()->Root()->GetComponentsInChildren<CommonPupControl>(true)) {
    for (const auto& [purpose, term] : popup->contentTerms) {
      popup->myContentTxt->key = term;
      CheckText("common popup", *popup->myContentTxt);
    }
  }
  engine::Label& piece = *lobby.stagePup->myHousingRewardPup->myPieceTxt;
  CustomUILocalize& pieceText = CustomUILocalize::Of(piece);
  pieceText.key = "Map_Piece";
  pieceText.isDouble = true;
  pieceText.AddCenterData = 5;
  pieceText.AddDataInt = 10;
  CheckText("chapter reward", pieceText);
  for (GroupContents* upgrades : world.ActiveScene()->Root()->GetComponentsInChildren<GroupContents>(true)) {
    CheckTerm("upgrades", *upgrades->showUpgradeLabels[0], "Common_Max");
    CheckTerm("upgrades", *upgrades->upgradeCostLabels[0], "Common_Max");
  }

  // Each house video's title and caption, as its player shows them; the last one is let run out.
  HouseAdPlayer& spots = *AdsManager::instance->player;
  for (int spot = 0; spot < HouseAdPlayer::kSpots; ++spot) {
    spots.Play(spot);
    for (const char* part : {"HouseAd/Title", "HouseAd/Caption"}) {
      CheckText("house video", *spots.node()->Find(part)->GetComponent<CustomUILocalize>());
    }
  }
  RunFor(spots.spotSeconds + 0.5);

  for (GameMode mode : {GameMode::STAGE, GameMode::CLASSIC, GameMode::BALL100, GameMode::SHOOTING}) {
    Open(mode);
    RunFor(0.3);
    CheckScreen("game");
    for (CommonPupControl* popup : world.ActiveScene()->Root()->GetComponentsInChildren<CommonPupControl>(true)) {
      for (const auto& [purpose, term] : popup->contentTerms) {
        if (!popup->myContentTxt) continue;
        popup->myContentTxt->key = term;
        CheckText("game popup", *popup->myContentTxt);
      }
    }
    if (mode == GameMode::STAGE)
      CheckTerm("game", *hud.root->Find("TopBar/Stage/Caption")->GetComponent<engine::Label>(), "Hud_Boss");
  }

  for (const std::string& problem : problems) ADD_FAILURE() << problem;
  // The terms shown on no label built here, with the labels they go to.
  std::set<std::string> unchecked;
  for (const std::string& term : data().localization.Terms()) {
    if (!checked.count(term)) unchecked.insert(term);
  }
  EXPECT_EQ(unchecked, (std::set<std::string>{}));
}

TEST_F(LocalizedScreensTest, SwitchingTheLanguageChangesEveryOpenScreenAtOnce) {
  data().isTestMode = true;
  world.LoadSceneNow(static_cast<int>(SceneType::Lobby));
  RunFor(0.1);
  LobbyManager& lobby = *LobbyManager::instance;
  lobby.exitPup->CallPupTPTS();  // a popup open over the lobby
  RunFor(0.5);
  auto shownTexts = [&] {
    std::vector<std::string> shown;
    for (CustomUILocalize* text : LocalizedTexts()) {
      const auto* label = text->GetComponent<engine::Label>();
      if (label->node()->activeInHierarchy() && label->enabled() && !label->text().empty())
        shown.push_back(label->text());
    }
    return shown;
  };
  const std::vector<std::string> english = shownTexts();
  ASSERT_GT(english.size(), 20u);
  EXPECT_TRUE(std::none_of(english.begin(), english.end(), HasHangul));

  lobby.TestLocalizationButtonClick();  // English → Korean
  EXPECT_EQ(lobby.testLanguageTxt->text(), "Korean");
  EXPECT_EQ(data().languageState, Language::Korean);
  for (const std::string& text : shownTexts()) {
    if (text.find("Brick Volley") == 0 && !HasHangul(text) && text.size() < 16) continue;  // the game's name
    EXPECT_TRUE(HasHangul(text)) << text;
  }
  EXPECT_EQ(lobby.startButtonLabel->text(), "스테이지 1");
  // The popup that was open reads Korean too, at once.
  const engine::Node* content = world.ActiveScene()->Find("Lobby/Popups/ExitPopup/Card/Content");
  ASSERT_TRUE(content);
  EXPECT_EQ(content->GetComponent<engine::Label>()->text(), "게임을 종료할까요? ");
}

}  // namespace
