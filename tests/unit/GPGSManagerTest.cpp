/*
 * Runs the game's sign-in, achievements, leaderboards and cloud saves against an embedded service,
 * a real one on a loopback port, and ones that are gone, silent or answer rubbish. A ServiceDevice
 * is one start of the game, and its frames carry requests and answers along, so a test makes its
 * calls on gpgs, runs Settle and then looks at the outcome. Progress passes between devices
 * through the service alone, while a folder handed in lets a later device go on from an earlier
 * one's preferences. Network reachability outlives a device, so each test sets it before building
 * one.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sodium.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "data/CharBallDataManager.h"
#include "data/DataManager.h"
#include "data/StoreKeys.h"
#include "engine/platform/Network.h"
#include "engine/scene/World.h"
#include "services/EmbeddedServiceLink.h"
#include "services/GPGSManager.h"
#include "services/GameService.h"
#include "services/GameServiceHttp.h"
#include "services/HttpServiceLink.h"
#include "services/SqliteServiceStore.h"
#include "tests/helpers/TempDir.h"

using json = nlohmann::json;
using SteadyClock = std::chrono::steady_clock;

namespace {

// One run of the game on an install whose data folder is `folder` (one at a time: the lasting
// objects are the process's instances), signed in to `link`.
class ServiceDevice {
 public:
  // A folder handed in must outlive the device, whose store keeps its file there. The clock is fed
  // constants, so it does not follow the machine's time.
  ServiceDevice(std::shared_ptr<GameServiceLink> link, const std::string& account = "", const TempDir* folder = nullptr)
      : store(((folder ? *folder : own).Path() / "prefs.db").string(), "test-key"),
        clock(
            store, [] { return int64_t{1'800'000'000}; }, [] { return int64_t{0}; },
            [](int64_t) { return int64_t{0}; }) {
    engine::Node* root = world.LastingScene().CreateNode("Lasting");
    gpgs = root->AddComponent<GPGSManager>();
    // Link and account are set before any frame has run; the constructor itself runs none, which
    // leaves a test room to change stored values first.
    gpgs->link = std::move(link);
    gpgs->accountName = account;
    gpgs->accountPassword = account.empty() ? "" : "password of " + account;
    root->AddComponent<CharBallDataManager>(resources);
    data = root->AddComponent<DataManager>(store, clock, resources);
  }

  // Runs frames until every request is answered (at most `limit`); returns the longest frame.
  SteadyClock::duration Settle(std::chrono::seconds limit = std::chrono::seconds(20)) {
    SteadyClock::duration longest{};
    auto end = SteadyClock::now() + limit;
    do {
      auto start = SteadyClock::now();
      world.Frame(1.0 / 60);
      // Times the frame alone; the sleep below gives the answering threads room and is not
      // counted.
      longest = std::max(longest, SteadyClock::now() - start);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while ((gpgs->RequestsWaiting() > 0 || world.completions().Pending() > 0) && SteadyClock::now() < end);
    // One more frame lets the components act on what the last completion changed.
    world.Frame(1.0 / 60);
    return longest;
  }

  // Must stay above store: members are built in declaration order, and the store's path is taken
  // from this folder.
  TempDir own;  // the folder of a device the test gives none
  engine::PrefsStore store;
  engine::TrustedClock clock;
  engine::Resources resources{std::filesystem::path(BV_SOURCE_DIR) / "resources"};
  // Declared after store, clock and resources, which its components were given, so it is destroyed
  // before them.
  engine::World world;
  // Both pointers are borrowed from the Lasting node and end with the world.
  GPGSManager* gpgs = nullptr;
  DataManager* data = nullptr;
};

// The service program's code on a free loopback port, answering on its own thread.
class LoopbackService {
 public:
  LoopbackService()
      : store(dir.File("services.db")),
        service(store, {.hashOps = crypto_pwhash_OPSLIMIT_MIN, .hashMemory = crypto_pwhash_MEMLIMIT_MIN, .now = {}}),
        http(service) {
    // Port 0 lets the system pick a free one. Binding happens before the thread starts, so Url()
    // has the real port as soon as the constructor returns.
    EXPECT_EQ(http.Bind("127.0.0.1", 0, {}), "");
    serving = std::thread([this] { http.Serve(); });
  }
  ~LoopbackService() {
    // Stop makes Serve return; joining first would wait for ever, and destroying a thread that is
    // not joined ends the process.
    http.Stop();
    serving.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(http.Port()); }

  TempDir dir;
  SqliteServiceStore store;
  GameService service;
  GameServiceHttp http;
  std::thread serving;
};

// Three frames' worth at 60 per second (3 x 16.7 ms); a frame that waited for a stalled service
// would overrun it.
constexpr auto kFrameBudget = std::chrono::milliseconds(50);

TEST(GPGSManager, SignsInSilentlyOnTheGamesOwnServiceAndReportsEachAchievementOnce) {
  engine::Network::SetReachable(true);
  TempDir services;
  auto link = std::make_shared<EmbeddedServiceLink>(services.File("game-services.db"));
  ServiceDevice device(link);
  device.Settle();
  ASSERT_TRUE(device.gpgs->bLogin());
  EXPECT_TRUE(StoreKeys::GoogleLogin.Read(device.store));
  EXPECT_EQ(device.gpgs->UserName(), EmbeddedServiceLink::kLocalPlayer);

  device.gpgs->setScoreLeaderBoard(2, 120);
  device.gpgs->setAchievements(3);
  device.gpgs->setAchievements(3);  // while the first is under way
  device.Settle();
  device.gpgs->setAchievements(3);  // once it has completed
  device.Settle();
  // Three calls, one report: the repeat under way and the repeat after completion are both
  // dropped.
  EXPECT_EQ(device.gpgs->AchievementReports(), std::vector<int>{3});
  EXPECT_TRUE(device.data->GetAchievement(3));

  // Asks the service itself over the same link, so the check does not rest on what the manager
  // remembers.
  auto session = json::parse(link->LocalSignIn().body)["token"].get<std::string>();
  auto unlocked = json::parse(link->Send("GET", "/v1/achievements", "Bearer " + session, "").body)["unlocked"];
  EXPECT_EQ(unlocked, (json{false, false, false, true}));
  auto board = json::parse(link->Send("GET", "/v1/leaderboards/2", "Bearer " + session, "").body);
  EXPECT_EQ(board["me"]["score"], 120);
}

TEST(GPGSManager, TheStoredChoiceAndTheNetworkDecideTheSignInAtStartUp) {
  TempDir services;
  auto link = std::make_shared<EmbeddedServiceLink>(services.File("game-services.db"));
  {
    engine::Network::SetReachable(false);
    ServiceDevice offline(link);
    offline.Settle();
    EXPECT_FALSE(offline.gpgs->bLogin());
    // Has tells a stored false from a key that was never written.
    EXPECT_TRUE(StoreKeys::GoogleLogin.Has(offline.store));
    EXPECT_FALSE(StoreKeys::GoogleLogin.Read(offline.store));
  }
  engine::Network::SetReachable(true);
  // This device has a folder of its own, so the false stored by the offline one does not reach it.
  ServiceDevice declined(link);
  // Written before the first frame, in time for the start-up sign-in to heed it.
  StoreKeys::GoogleLogin.Write(declined.store, false);
  declined.Settle();
  EXPECT_FALSE(declined.gpgs->bLogin()) << "the player chose not to sign in";
}

TEST(GPGSManager, TwoDevicesShareProgressByTheMergeRulesAndTheLongerPlayWins) {
  engine::Network::SetReachable(true);
  LoopbackService service;
  // Declared outside the blocks so that A's folder survives its first device and serves the
  // second.
  TempDir folderA, folderB, folderC;
  auto link = [&] { return std::make_shared<HttpServiceLink>(service.Url()); };
  {
    // The test signs nobody up, so the first sign-in with an unknown name has to create the
    // account too.
    ServiceDevice a(link(), "ana", &folderA);
    a.Settle();
    ASSERT_TRUE(a.gpgs->bLogin());
    for (int stage = 0; stage < 5; ++stage) {
      a.data->SetStageStarList(stage, 3);
      a.data->SetStageClearList(stage, 2);
    }
    // SetCoin adds to the balance: a new install's 300 and these 700 make the 1000 that B reads.
    a.data->SetCoin(700);
    a.data->AddPlayedSeconds(7200);  // two hours on A
    a.gpgs->SaveToCloud();
    a.Settle();
  }
  {
    ServiceDevice b(link(), "ana", &folderB);
    b.Settle();
    ASSERT_TRUE(b.gpgs->bLogin());
    EXPECT_EQ(b.data->GetCoin(), 1000) << "the start-up read takes the cloud's coins";
    EXPECT_EQ(b.data->GetStageStarList(0), 0) << "and nothing else";
    // B saves before it ever restored A's progress, with less play: A's save stays.
    b.data->AddPlayedSeconds(60);
    b.gpgs->SaveToCloud();
    b.Settle();
    // With mType at save the load restores the whole progress, where the start-up read took only
    // the coins.
    b.gpgs->mType = GpgsLoginType::save;
    b.gpgs->LoadFromCloud();
    b.Settle();
    EXPECT_EQ(b.data->GetStageStarList(4), 3);
    EXPECT_TRUE(b.data->GetStageClearList(4));
    EXPECT_EQ(b.gpgs->mType, GpgsLoginType::none);
    EXPECT_GE(b.data->PlayedSeconds(), 7200) << "B goes on from A's played time";
    // B goes on from A's save.
    b.data->SetStageStarList(5, 2);
    b.data->AddPlayedSeconds(600);
    b.gpgs->SaveToCloud();
    b.Settle();
  }
  {
    // A, which played less since, crosses B's save and loses.
    ServiceDevice a(link(), "ana", &folderA);
    a.Settle();
    a.data->SetStageStarList(6, 1);
    // A's folder still holds its 7200 seconds, so it comes to about 7260 against B's 7800 or more,
    // and its star on stage 6 is not kept.
    a.data->AddPlayedSeconds(60);
    a.gpgs->SaveToCloud();
    a.Settle();
  }
  ServiceDevice c(link(), "ana", &folderC);
  c.Settle();
  c.gpgs->mType = GpgsLoginType::save;
  c.gpgs->LoadFromCloud();
  c.Settle();
  EXPECT_EQ(c.data->GetStageStarList(4), 3);
  EXPECT_EQ(c.data->GetStageStarList(5), 2) << "B's longer play is kept";
  EXPECT_EQ(c.data->GetStageStarList(6), 0);
}

// A loopback listener that accepts connections and never answers.
class SilentService {
 public:
  // Nothing calls accept: the kernel completes the handshake from the listen backlog, so a client
  // connects, sends its request and waits.
  SilentService() {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(fd, 8), 0);
    socklen_t length = sizeof address;
    // The address was bound with port 0; this reads back the port the system chose.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
  }
  ~SilentService() { close(fd); }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }
  int fd = -1;
  int port = 0;
};

TEST(GPGSManager, ADeadStalledOrBrokenServiceNeverHoldsUpAFrameOrTouchesProgress) {
  engine::Network::SetReachable(true);
  // Nobody listening: the port of a service that has gone.
  std::string dead;
  {
    // Closing the listener at the end of the block frees its port, so connecting there is refused.
    SilentService gone;
    dead = gone.Url();
  }
  httplib::Server broken;
  broken.Get(".*", [](const httplib::Request&, httplib::Response& r) { r.set_content("<<garbage", "text/html"); });
  broken.Post(".*", [](const httplib::Request& q, httplib::Response& r) {
    // Valid JSON whose token is a number: parsing succeeds, and only a check of the type can turn
    // it down.
    if (q.path == "/v1/signin")
      r.set_content(R"({"token": 5, "player": "x"})", "application/json");
    else
      r.status = 500;
  });
  int brokenPort = broken.bind_to_any_port("127.0.0.1");
  std::thread brokenServing([&] { broken.listen_after_bind(); });
  SilentService stalled;

  for (const std::string& url : {dead, "http://127.0.0.1:" + std::to_string(brokenPort), stalled.Url()}) {
    SCOPED_TRACE(url);
    ServiceDevice device(std::make_shared<HttpServiceLink>(url), "ana");
    device.world.Frame(1.0 / 60);
    device.data->SetCoin(45);
    device.data->SetStageStarList(0, 2);
    SteadyClock::duration longest{};
    for (int frame = 0; frame < 120; ++frame) {
      auto start = SteadyClock::now();
      device.world.Frame(1.0 / 60);
      // Inside the timed span, so a call that blocked would count against the budget like a slow
      // frame.
      device.gpgs->SaveToCloud();
      device.gpgs->setScoreLeaderBoard(0, frame);
      longest = std::max(longest, SteadyClock::now() - start);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_LT(longest, kFrameBudget);
    EXPECT_FALSE(device.gpgs->bLogin());
    // 300 from the start plus 45: no failed request has changed the coins.
    EXPECT_EQ(device.data->GetCoin(), 345);
    EXPECT_EQ(device.data->GetStageStarList(0), 2);
  }
  broken.stop();
  // The thread uses broken and must end before it does; the loop's checks are all non-fatal, so a
  // failure still gets here.
  brokenServing.join();
}

}  // namespace
