/*
 * Checks the tab-separated text table, the choice of the game's language, and the component that
 * puts translated texts and values on labels and sprites. The first tests load small tables
 * written in the code and need no game. The LanguageChoiceTest ones run on a GameHarness, where a
 * start is imitated by setting the system locale and then calling SetLocalization. A language
 * chosen by the player goes through the store and so outlasts such a start, while a stepped one
 * does not.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "data/DataManager.h"
#include "data/StoreKeys.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "services/CustomUILocalize.h"
#include "tests/helpers/GameHarness.h"
#include "tests/helpers/LogCapture.h"

namespace {

// The tab that ends the Goal row matters: it makes an empty Japanese cell, so the row still has
// its three languages and only that text is missing. The doubled backslashes put a backslash and
// an n in the table, which loading or reading must turn into a line break.
constexpr const char* kTable =
    "# a comment\n"
    "Key\tEnglish\tKorean\tJapanese\n"
    "Play\tPlay\t플레이\tプレイ\n"
    "Goal\tCollect %% stars\t별 %%개 모으기\t\n"
    "Two\tLine one\\nline two\t첫 줄\\n둘째 줄\t一行目\\n二行目\n";

// Hands each caller a table of its own, so the current language, the listeners and what was
// already logged don't pass from one test to the next. A failed load is reported with EXPECT
// because ASSERT can't be used in a function that returns a value.
engine::Localization Loaded(const char* text = kTable) {
  engine::Localization texts;
  std::string error;
  EXPECT_TRUE(texts.Load(text, error)) << error;
  return texts;
}

TEST(LocalizationTest, TermsReadInTheCurrentLanguageAndMissingOnesInEnglishLoggedOnce) {
  engine::Localization texts = Loaded();
  EXPECT_EQ(texts.Languages(), (std::vector<std::string>{"English", "Korean", "Japanese"}));
  EXPECT_EQ(texts.Terms(), (std::vector<std::string>{"Play", "Goal", "Two"}));
  texts.SetCurrentLanguage("Korean");
  EXPECT_EQ(texts.Text("Play"), "플레이");
  EXPECT_EQ(texts.Text("Two"), "첫 줄\n둘째 줄");
  texts.SetCurrentLanguage("Japanese");
  // Counts only from here, after the Korean reads. The totals below add up: one line for Goal, one
  // for the language without a column although two terms are read in it, one for the unknown term.
  LogCapture log;
  EXPECT_EQ(texts.Text("Goal"), "Collect %% stars");
  EXPECT_EQ(texts.Text("Goal"), "Collect %% stars");
  EXPECT_EQ(log.lines.size(), 1u) << "one line for the missing Japanese text";
  // A language without a column reads in English, said once for the language.
  texts.SetCurrentLanguage("ChineseSimplified");
  EXPECT_EQ(texts.Text("Play"), "Play");
  EXPECT_EQ(texts.Text("Two"), "Line one\nline two");
  EXPECT_EQ(log.lines.size(), 2u);
  // A term the table lacks reads as itself.
  EXPECT_EQ(texts.Text("Nowhere"), "Nowhere");
  EXPECT_EQ(log.lines.size(), 3u);
}

TEST(LocalizationTest, ABrokenTableIsRefusedNamingItsLineAndTheOldOneStays) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "the table is empty"},
      {"Term\tEnglish\n", "line 1: the first line must be \"Key\" and the languages, separated by tabs"},
      {"Key\tEnglish\tKorean\nA\tB\n", "line 2: 2 columns, expected 3"},
      {"Key\tEnglish\nA\tB\nA\tC\n", "line 3: \"A\" is there twice"},
      {"Key\tEnglish\tKorean\nA\t\tB\n", "line 2: \"A\" has no English text"},
      {"Key\tEnglish\n\tB\n", "line 2: the key is empty"},
  };
  // One table goes through all the refused loads, so the three terms counted after the loop show
  // that none of them emptied or half replaced it.
  engine::Localization texts = Loaded();
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(texts.Load(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(texts.Terms().size(), 3u);
  // What spreadsheets write is read: a byte-order mark and CRLF line ends.
  std::string error;
  // A mark left in place would keep the first cell from matching "Key", and a carriage return left
  // in place would make the text "B\r".
  EXPECT_TRUE(texts.Load("\xEF\xBB\xBFKey\tEnglish\r\nA\tB\r\n", error)) << error;
  EXPECT_EQ(texts.Text("A"), "B");
}

TEST(LocalizationTest, ListenersHearEachChangeOfLanguageUntilTheyStop) {
  engine::Localization texts = Loaded();
  int heard = 0, other = 0;
  // The address serves as the listener's identity, and Forget takes the same one to end it.
  texts.Listen(&heard, [&] { ++heard; });
  texts.Listen(&other, [&] {
    ++other;
    texts.Forget(&other);  // a text hidden by the change itself
  });
  texts.SetCurrentLanguage("Korean");
  // Setting the language already in use is no change, so three calls are heard twice: Korean, then
  // Japanese.
  texts.SetCurrentLanguage("Korean");
  texts.SetCurrentLanguage("Japanese");
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(other, 1);
}

TEST(LocalizationTest, TheSystemLanguagePicksTheGamesLanguage) {
  const struct {
    const char* locale;
    const char* language;
  } cases[] = {
      {"de_DE.UTF-8", "English"},
      {"", "English"},
      {"en_GB", "English"},
      {"ko_KR.UTF-8", "Korean"},
      {"ko", "Korean"},
      {"ja-JP", "Japanese"},
      {"zh_CN", "ChineseSimplified"},
      {"zh", "ChineseSimplified"},
      {"zh_Hans_HK", "ChineseSimplified"},
      {"zh_TW.UTF-8", "ChineseTraditional"},
      {"zh-Hant", "ChineseTraditional"},
      {"zh_HK", "ChineseTraditional"},
      {"fr_FR@euro", "English"},
  };
  // A script named in the locale outranks its region: zh_Hans_HK is Simplified though zh_HK alone
  // is Traditional.
  for (const auto& c : cases) EXPECT_EQ(DataManager::LanguageForLocale(c.locale), c.language) << c.locale;
}

class LanguageChoiceTest : public testing::Test, public GameHarness {
 protected:
  // The locale has to be set first, since SetLocalization picks the language from it. A test may
  // call this repeatedly to imitate several starts over the same store.
  void StartOn(const char* locale) {
    data().systemLocale = locale;
    data().SetLocalization();
  }
  const std::string& Current() { return data().localization.CurrentLanguage(); }
};

// The shipped table: every term in all three languages, with the same number slots in each.
TEST_F(LanguageChoiceTest, EveryShippedTermHasAllThreeLanguagesWithTheSameNumberSlots) {
  const engine::Localization& texts = data().localization;
  ASSERT_EQ(texts.Languages(), (std::vector<std::string>{"English", "Korean", "Japanese"}));
  const std::regex slot("%%|%1%|%2%");
  // A multiset ignores order but keeps repeats: a translation may put %2% before %1%, but may not
  // drop one of two %% slots.
  auto slots = [&](const std::string& s) {
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), slot); it != std::sregex_iterator(); ++it) {
      found.insert(it->str());
    }
    return found;
  };
  for (const std::string& term : texts.Terms()) {
    const std::string& english = texts.TextIn(term, "English");
    for (const char* language : {"Korean", "Japanese"}) {
      const std::string& translated = texts.TextIn(term, language);
      EXPECT_FALSE(translated.empty()) << term << " has no " << language << " text";
      EXPECT_EQ(slots(translated), slots(english)) << term << " in " << language;
      EXPECT_EQ(std::count(translated.begin(), translated.end(), '\n'),
                std::count(english.begin(), english.end(), '\n'))
          << term << " in " << language << " breaks its lines elsewhere";
    }
  }
}

TEST_F(LanguageChoiceTest, GermanReadsEnglishAndChineseKeepsItsNameWithLanguageStateAtEnglish) {
  StartOn("de_DE.UTF-8");
  EXPECT_EQ(Current(), "English");
  EXPECT_EQ(data().languageState, Language::English);
  StartOn("zh_CN.UTF-8");
  EXPECT_EQ(Current(), "ChineseSimplified");
  // The two records part here: the localization keeps the name of a language without texts, while
  // languageState holds English for it.
  EXPECT_EQ(data().languageState, Language::English);
  EXPECT_EQ(data().localization.Text("Lobby_Play"), "Play") << "a language without texts reads English";
  StartOn("ja_JP.UTF-8");
  EXPECT_EQ(Current(), "Japanese");
  EXPECT_EQ(data().languageState, Language::Japanese);
}

TEST_F(LanguageChoiceTest, ThePlayersChoiceWinsOverTheSystemAndIsKept) {
  // Chosen before the start, so the choice has to come back from the store to beat the Japanese
  // locale.
  data().ChooseLanguage(Language::Korean);
  StartOn("ja_JP");
  EXPECT_EQ(Current(), "Korean");
  EXPECT_EQ(data().languageState, Language::Korean);
  EXPECT_EQ(StoreKeys::ChosenLanguage.Read(store), 1);
  // A forged choice outside the languages is not trusted: the system's language stands.
  store.SetInt(StoreKeys::ChosenLanguage.name, 7);
  StartOn("ja_JP");
  EXPECT_EQ(Current(), "Japanese");
  // The developer's button steps through the three and keeps nothing.
  data().StepLanguage();
  // The steps go English, Korean, Japanese and round again, so one step from Japanese lands on
  // English.
  EXPECT_EQ(Current(), "English");
  data().StepLanguage();
  EXPECT_EQ(Current(), "Korean");
  EXPECT_EQ(data().languageState, Language::Korean);
  // Had the step to Korean been stored, this start would read Korean; the store still holds the 7,
  // so the locale decides again.
  StartOn("ja_JP");
  EXPECT_EQ(Current(), "Japanese");
}

TEST(CustomUILocalizeTest, NumbersAreGroupedAndTheValueBesideTheTextFollowsTheRule) {
  using C = CustomUILocalize;
  EXPECT_EQ(C::Compose("%% stars", 1234567, 0, "", false, false), "1,234,567 stars");
  EXPECT_EQ(C::Compose("%1% of %2%", 1234, 5000, "", false, true), "1,234 of 5,000");
  // Each pair of signs is a slot of its own, so four signs show the number 7 twice.
  EXPECT_EQ(C::Compose("%%%%", 7, 0, "", false, false), "77");
  // No number in the text: the value beside it, the number first and else the text.
  EXPECT_EQ(C::Compose("Stage", 0, 12, "", false, false), "Stage 12");
  EXPECT_EQ(C::Compose("Watch", 0, 0, "+50", true, false), "+50 Watch");
  EXPECT_EQ(C::Compose("Play", 0, 0, "", false, false), "Play ") << "the empty value leaves one space";
}

TEST_F(LanguageChoiceTest, ALabelShowsItsTermAndFollowsTheLanguageWhileItIsShown) {
  engine::Scene& scene = world.LastingScene();
  engine::Node* node = scene.CreateNode("Goal");
  auto* label = node->AddComponent<engine::Label>();
  label->SetText("Lobby_Gift_Misson");
  auto* text = node->AddComponent<CustomUILocalize>();
  text->AddCenterData = 1500;
  // The component has no key yet; it takes the label's text as its term during this frame.
  RunFor(kFrame);
  EXPECT_EQ(text->key, "Lobby_Gift_Misson") << "the label's own text is the term";
  EXPECT_EQ(label->text(), "Collect 1,500 stars for a gift");
  data().ChooseLanguage(Language::Korean);
  // No frame runs between the choice and this check: the label must change within the call itself.
  // The same holds for SetActive below, which brings the text up to date at once.
  EXPECT_EQ(label->text(), "별 1,500개를 모으면 선물!");
  node->SetActive(false);
  data().ChooseLanguage(Language::Japanese);
  EXPECT_EQ(label->text(), "별 1,500개를 모으면 선물!") << "hidden, it waits";
  node->SetActive(true);
  EXPECT_EQ(label->text(), "スター1,500個でギフトGET！");
}

}  // namespace

namespace {

TEST_F(LanguageChoiceTest, AValueOnASpriteNamesItsArtAndAnEmptyValueIsIgnored) {
  engine::Node* node = world.LastingScene().CreateNode("Flag");
  auto* sprite = node->AddComponent<engine::Sprite>();
  sprite->spriteName = "ig_coin";
  auto* text = node->AddComponent<CustomUILocalize>();
  // With a sprite on the node instead of a label, the value becomes the sprite's name.
  text->value("ig_star");
  EXPECT_EQ(sprite->spriteName, "ig_star");
  text->value("");
  EXPECT_EQ(sprite->spriteName, "ig_star");
}

}  // namespace
