/*
 * Checks the rules of the game service by calling GameService::Handle directly, with no network
 * between: sessions, input limits, rankings, achievements, save slots and what reaches the disk.
 * Each test gets its own database file, so players and versions start from nothing. Player signs a
 * name up and in and returns the token that later calls pass on, and Save builds the body of a
 * slot write. Time moves only when a test adds to now, which makes the end of a session exact to
 * the second.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "services/GameService.h"
#include "services/SqliteServiceStore.h"
#include "tests/helpers/TempDir.h"

using json = nlohmann::json;

namespace {

// A service on a fresh SQLite file, with cheap password hashes and a clock the test moves.
class GameServiceTest : public ::testing::Test {
 protected:
  // The service asks the clock through this, so a change to now takes effect at the next request.
  // The lowest hashing limits of libsodium keep the many sign-ups quick.
  GameServiceTest()
      : store(dir.File("services.db")),
        service(store, {.sessionSeconds = 3600,
                        .hashOps = crypto_pwhash_OPSLIMIT_MIN,
                        .hashMemory = crypto_pwhash_MEMLIMIT_MIN,
                        .now = [this] { return now; }}) {}

  GameService::Reply Call(const std::string& method, const std::string& path, const std::string& token = "",
                          const std::string& body = "") {
    // Without a token the authorization is an empty string, not a bare "Bearer ", which is how a
    // request from someone not signed in looks.
    return service.Handle(method, path, token.empty() ? "" : "Bearer " + token, body);
  }
  // Signs `name` up and in; returns the token.
  std::string Player(const std::string& name, const std::string& password = "correct horse") {
    json account{{"name", name}, {"password", password}};
    EXPECT_EQ(Call("POST", "/v1/signup", "", account.dump()).status, 201);
    auto in = Call("POST", "/v1/signin", "", account.dump());
    EXPECT_EQ(in.status, 200) << in.body;
    return json::parse(in.body)["token"];
  }
  // version is the one the writer last saw, with 0 for none; the service compares it with the
  // stored version to notice that two writes crossed.
  static json Save(const std::string& data, int64_t played, int64_t version) {
    return json{{"data", data}, {"playedTime", played}, {"description", "Saved"}, {"version", version}};
  }

  TempDir dir;
  // Declared before service, whose clock reads it.
  int64_t now = 1'800'000'000;
  SqliteServiceStore store;
  GameService service;
};

TEST_F(GameServiceTest, SessionsNeedTheRightPasswordAndEndWhenTheyExpireOrSignOut) {
  std::string token = Player("ana");
  EXPECT_EQ(token.size(), 64u);
  EXPECT_EQ(Call("GET", "/v1/achievements", token).status, 200);
  EXPECT_EQ(Call("GET", "/v1/achievements").status, 401);
  EXPECT_EQ(Call("GET", "/v1/achievements", std::string(64, '0')).status, 401);

  auto wrong = Call("POST", "/v1/signin", "", json{{"name", "ana"}, {"password", "wrong horse"}}.dump());
  EXPECT_EQ(wrong.status, 401);
  auto nobody = Call("POST", "/v1/signin", "", json{{"name", "bo"}, {"password", "correct horse"}}.dump());
  EXPECT_EQ(nobody.status, 401);
  // An unknown name and a wrong password get the same text, so the reply does not give away which
  // names exist.
  EXPECT_EQ(json::parse(nobody.body)["error"], json::parse(wrong.body)["error"]);
  // A name is taken whatever password comes with it.
  EXPECT_EQ(Call("POST", "/v1/signup", "", json{{"name", "ana"}, {"password", "other horse"}}.dump()).status, 409);

  // Sessions last 3600 seconds: at 3599 the token still works, at 3600 it is refused. The request
  // made at 3599 does not prolong it.
  now += 3599;
  EXPECT_EQ(Call("GET", "/v1/achievements", token).status, 200);
  now += 1;
  EXPECT_EQ(Call("GET", "/v1/achievements", token).status, 401) << "an expired token is refused";

  std::string again = json::parse(
      Call("POST", "/v1/signin", "", json{{"name", "ana"}, {"password", "correct horse"}}.dump()).body)["token"];
  EXPECT_NE(again, token);
  // The clock has not moved since this sign-in, so the refusal below comes from signing out and
  // not from expiry.
  EXPECT_EQ(Call("POST", "/v1/signout", again).status, 200);
  EXPECT_EQ(Call("GET", "/v1/achievements", again).status, 401) << "a signed-out token is refused";
}

TEST_F(GameServiceTest, RefusesBadInputWithAClearStatusAndMessage) {
  std::string token = Player("ana");
  // One byte past the limit, the smallest document that has to be refused.
  const std::string big(GameService::kMaxSlotBytes + 1, 'x');
  // Each row is meant to have one thing wrong, so that its status points at one rule; signedIn
  // keeps a 401 from hiding the status looked for. 1LL << 40 is 1,099,511,627,776, which a 64-bit
  // parser reads without trouble, so the range needs a check of its own.
  struct Case {
    const char* what;
    std::string method, path, body;
    bool signedIn;
    int status;
  } cases[] = {
      {"a body that is not JSON", "POST", "/v1/signup", "{name: ana", false, 400},
      {"a JSON body that is no object", "POST", "/v1/signin", "[1,2]", false, 400},
      {"a name of odd characters", "POST", "/v1/signup", json{{"name", "an a;--"}, {"password", "12345678"}}.dump(),
       false, 400},
      {"a name in Hangul", "POST", "/v1/signup", json{{"name", "한글"}, {"password", "12345678"}}.dump(), false, 400},
      {"a name too long", "POST", "/v1/signup", json{{"name", std::string(25, 'a')}, {"password", "12345678"}}.dump(),
       false, 400},
      {"a short password", "POST", "/v1/signup", json{{"name", "bo"}, {"password", "1234567"}}.dump(), false, 400},
      {"a password of the wrong type", "POST", "/v1/signup", json{{"name", "bo"}, {"password", 12345678}}.dump(), false,
       400},
      {"a negative score", "POST", "/v1/leaderboards/0", json{{"score", -1}}.dump(), true, 400},
      {"a score past 32 bits", "POST", "/v1/leaderboards/0", json{{"score", 1LL << 40}}.dump(), true, 400},
      {"a score that is text", "POST", "/v1/leaderboards/0", json{{"score", "30"}}.dump(), true, 400},
      {"a score that is a fraction", "POST", "/v1/leaderboards/0", json{{"score", 1.5}}.dump(), true, 400},
      {"a score that is true", "POST", "/v1/leaderboards/0", json{{"score", true}}.dump(), true, 400},
      {"leaderboard 4", "POST", "/v1/leaderboards/4", json{{"score", 1}}.dump(), true, 404},
      {"leaderboard -1", "GET", "/v1/leaderboards/-1", "", true, 404},
      {"achievement 4", "POST", "/v1/achievements/4", "", true, 404},
      {"top 0", "GET", "/v1/leaderboards/0?top=0", "", true, 400},
      {"a document over 64 KB", "PUT", "/v1/slots/1_DATA", Save(big, 1, 0).dump(), true, 413},
      {"a negative played time", "PUT", "/v1/slots/1_DATA", Save("{}", -5, 0).dump(), true, 400},
      {"a save without its version", "PUT", "/v1/slots/1_DATA",
       json{{"data", "{}"}, {"playedTime", 1}, {"description", ""}}.dump(), true, 400},
      {"a slot name with a slash", "GET", "/v1/slots/..%2F1_DATA", "", true, 400},
      {"a request nobody knows", "GET", "/v2/slots", "", true, 404},
      {"the wrong method", "DELETE", "/v1/slots/1_DATA", "", true, 405},
  };
  for (const auto& c : cases) {
    auto reply = Call(c.method, c.path, c.signedIn ? token : "", c.body);
    EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body;
    // Exceptions are off, so a reply that is not JSON becomes a discarded value, for which
    // contains is false; the row then fails under its own name and the loop goes on.
    auto message = json::parse(reply.body, nullptr, false);
    EXPECT_TRUE(message.contains("error") && message["error"].is_string() &&
                !message["error"].get<std::string>().empty())
        << c.what << ": " << reply.body;
  }
  // The refused writes above used this same slot and leaderboard 0, so a 404 and an empty "me"
  // show that they left nothing behind.
  EXPECT_EQ(Call("GET", "/v1/slots/1_DATA", token).status, 404) << "nothing refused was stored";
  EXPECT_EQ(json::parse(Call("GET", "/v1/leaderboards/0", token).body)["me"], nullptr);
}

TEST_F(GameServiceTest, LeaderboardsKeepEachPlayersBestAndRankIt) {
  std::string ana = Player("ana"), bo = Player("bo"), cy = Player("cy");
  EXPECT_EQ(json::parse(Call("POST", "/v1/leaderboards/2", ana, R"({"score":300})").body)["best"], 300);
  // The lower score is accepted, but the reply gives the best so far, still 300.
  EXPECT_EQ(json::parse(Call("POST", "/v1/leaderboards/2", ana, R"({"score":100})").body)["best"], 300);
  Call("POST", "/v1/leaderboards/2", bo, R"({"score":500})");
  Call("POST", "/v1/leaderboards/2", cy, R"({"score":300})");
  // A score on another board, which must not show up on board 2 or replace cy's 300 there.
  Call("POST", "/v1/leaderboards/3", cy, R"({"score":9})");

  auto board = json::parse(Call("GET", "/v1/leaderboards/2", cy).body);
  // An assertion, because the lines below index the array by position.
  ASSERT_EQ(board["top"].size(), 3u);
  EXPECT_EQ(board["top"][0], (json{{"rank", 1}, {"name", "bo"}, {"score", 500}}));
  EXPECT_EQ(board["top"][1]["rank"], 2);
  // bo's 500 is rank 1, and ana and cy with 300 each are both rank 2.
  EXPECT_EQ(board["top"][2]["rank"], 2) << "equal scores share a rank";
  EXPECT_EQ(board["me"], (json{{"rank", 2}, {"name", "cy"}, {"score", 300}}));
  // top shortens the list; without it all three players came back.
  EXPECT_EQ(json::parse(Call("GET", "/v1/leaderboards/2?top=1", cy).body)["top"].size(), 1u);
  // ana has scores on board 2 only, so here her own entry is null and not a zero.
  EXPECT_EQ(json::parse(Call("GET", "/v1/leaderboards/3", ana).body)["me"], nullptr);
}

TEST_F(GameServiceTest, AchievementsAreEachPlayersOwn) {
  std::string ana = Player("ana"), bo = Player("bo");
  EXPECT_EQ(Call("POST", "/v1/achievements/3", ana).status, 200);
  // Unlocking is repeatable, so a client that never saw the first answer can send it again.
  EXPECT_EQ(Call("POST", "/v1/achievements/3", ana).status, 200) << "a second unlock changes nothing";
  Call("POST", "/v1/achievements/0", ana);
  // The flags stand in order of achievement number, so 0 and 3 are the first and the last of four.
  EXPECT_EQ(json::parse(Call("GET", "/v1/achievements", ana).body)["unlocked"], (json{true, false, false, true}));
  EXPECT_EQ(json::parse(Call("GET", "/v1/achievements", bo).body)["unlocked"], (json{false, false, false, false}));
}

TEST_F(GameServiceTest, ASlotKeepsTheSaveThatPlayedLongestWhenTwoWritesCross) {
  std::string token = Player("ana");
  // Nothing is stored yet, so a write that saw version 0 goes in and becomes version 1.
  auto first = Call("PUT", "/v1/slots/1_DATA", token, Save("A1", 60'000, 0).dump());
  ASSERT_EQ(first.status, 200) << first.body;
  EXPECT_EQ(json::parse(first.body)["version"], 1);
  // The same device goes on from what it saw.
  EXPECT_EQ(Call("PUT", "/v1/slots/1_DATA", token, Save("A2", 120'000, 1).dump()).status, 200);
  // A second device that never saw version 2, with less play: the longer save stays.
  auto shorter = Call("PUT", "/v1/slots/1_DATA", token, Save("B1", 90'000, 1).dump());
  // The slot is at version 2 with 120'000 played. This write saw version 1, so it crossed another,
  // and its 90'000 is less.
  EXPECT_EQ(shorter.status, 409);
  // The refusal carries the save that stayed, so the client can go on from it without a second
  // request.
  EXPECT_EQ(json::parse(shorter.body)["data"], "A2");
  // ... and with more play it wins.
  EXPECT_EQ(Call("PUT", "/v1/slots/1_DATA", token, Save("B2", 150'000, 0).dump()).status, 200);
  auto read = json::parse(Call("GET", "/v1/slots/1_DATA", token).body);
  // B2 saw version 0 but has 150'000 against 120'000, so it replaced A2. Versions count accepted
  // writes: A1, A2 and B2 make 3, and the refused B1 used up none.
  EXPECT_EQ(read, (json{{"data", "B2"}, {"playedTime", 150'000}, {"description", "Saved"}, {"version", 3}}));
  // A write that saw the stored version goes in even with a shorter time (the player loaded it).
  EXPECT_EQ(Call("PUT", "/v1/slots/1_DATA", token, Save("B3", 10, 3).dump()).status, 200);
}

TEST_F(GameServiceTest, AnotherPlayersTokenNeitherReadsNorWritesTheSlot) {
  std::string ana = Player("ana"), bo = Player("bo");
  ASSERT_EQ(Call("PUT", "/v1/slots/1_DATA", ana, Save("ana's", 100, 0).dump()).status, 200);
  // For bo the slot does not exist, which gives the same 404 as a slot nobody has written.
  EXPECT_EQ(Call("GET", "/v1/slots/1_DATA", bo).status, 404);
  // ana's slot stands at version 1 with 100 played, so this write would win on both counts if the
  // two players shared a slot.
  EXPECT_EQ(Call("PUT", "/v1/slots/1_DATA", bo, Save("bo's", 999'999, 1).dump()).status, 200) << "bo's own slot";
  EXPECT_EQ(json::parse(Call("GET", "/v1/slots/1_DATA", ana).body)["data"], "ana's");
  EXPECT_EQ(json::parse(Call("GET", "/v1/slots/1_DATA", bo).body)["data"], "bo's");
}

TEST_F(GameServiceTest, PasswordsAndTokensAreNowhereInTheDatabase) {
  // Long and mixed enough that its bytes would not turn up in the files by chance.
  const std::string password = "Ünïque pässword 4711";
  std::string token = Player("ana", password);
  Call("PUT", "/v1/slots/1_DATA", token, Save("{}", 1, 0).dump());
  std::string bytes;
  // SQLite may still hold recent writes in the write-ahead log while the store is open, so the
  // main file alone could miss them.
  for (const char* file : {"services.db", "services.db-wal"}) {
    std::ifstream in(dir.File(file), std::ios::binary);
    bytes.append(std::istreambuf_iterator<char>(in), {});
  }
  // A file that cannot be opened adds no bytes and would let the searches below pass; finding the
  // name rules that out.
  ASSERT_NE(bytes.find("ana"), std::string::npos) << "the files were read";
  EXPECT_EQ(bytes.find(password), std::string::npos);
  EXPECT_EQ(bytes.find(token), std::string::npos);
  // The prefix of libsodium's password hash strings, which shows that a hash was stored in the
  // password's place.
  EXPECT_NE(bytes.find("$argon2id$"), std::string::npos);
}

}  // namespace
