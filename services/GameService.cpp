/*
 * Turns a method, path, header and body into a status and a JSON text, with accounts, sessions,
 * scores and slots kept in the GameServiceStore. Handle routes sign-up, sign-in and sign-out
 * first, then resolves the bearer token to a player id, and the later handlers work for that id.
 * Passwords and tokens reach the store only as hashes. Bad input is refused with a 4xx, while an
 * exception from the store or from hashing becomes a 503 in Handle or LocalSignIn. Threads share
 * the hashing semaphore and the once-made hash for absent players.
 */
#include "services/GameService.h"

#include <sodium.h>

#include <charconv>
#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

using json = nlohmann::json;

namespace {

GameService::Reply Answer(int status, const json& body) { return {status, body.dump()}; }
GameService::Reply Refuse(int status, const std::string& message) { return Answer(status, json{{"error", message}}); }

// The path's parts between slashes, without the query.
std::vector<std::string_view> PathParts(std::string_view path) {
  path = path.substr(0, path.find('?'));
  std::vector<std::string_view> parts;
  while (!path.empty()) {
    // Empty parts are skipped, so "/v1//slots/a/" gives "v1", "slots" and "a". The parts are views
    // into the caller's path and live no longer than it does.
    if (path.front() == '/') {
      path.remove_prefix(1);
      continue;
    }
    size_t end = path.find('/');
    parts.push_back(path.substr(0, end));
    path.remove_prefix(end == std::string_view::npos ? path.size() : end);
  }
  return parts;
}

// Accepts a number only if it fills the whole text and lies below `count`. With a count of 4, "3"
// gives 3, while "4", "-1", "3x", an empty text and an overflowing number give nothing.
std::optional<int> Index(std::string_view text, int count) {
  int value = -1;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value >= count) return std::nullopt;
  return value;
}

// Compares ASCII ranges directly, so the locale has no say and a byte of a multi-byte character is
// refused; length in bytes therefore equals length in characters.
bool NameIsPlain(const std::string& name, size_t longest, bool dots) {
  if (name.empty() || name.size() > longest) return false;
  for (char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                 (dots && c == '.');
    if (!plain) return false;
  }
  return true;
}

// The body as a JSON object, or the reason it is not one.
std::optional<json> BodyObject(std::string_view body, GameService::Reply& refusal) {
  json parsed = json::parse(body, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    refusal = Refuse(400, "the request body is not a JSON object");
    return std::nullopt;
  }
  return parsed;
}

// A whole number from 0 to the largest the service keeps, or nothing.
std::optional<int64_t> Count(const json& body, const char* key) {
  auto it = body.find(key);
  // A number written as 5.0 is a float to the parser and is refused.
  if (it == body.end() || !it->is_number_integer()) return std::nullopt;
  if (it->is_number_unsigned()) {
    auto value = it->get<uint64_t>();
    // A larger value would turn negative in the cast below.
    if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(value);
  }
  auto value = it->get<int64_t>();
  // Parsed numbers with a minus sign arrive here: -1 is refused, -0 passes as 0.
  if (value < 0) return std::nullopt;
  return value;
}

std::optional<std::string> Text(const json& body, const char* key) {
  auto it = body.find(key);
  if (it == body.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// Reads, writes and the 409 conflict all use this shape, so a client can parse a slot the same way
// in each.
json SlotJson(const GameServiceStore::Slot& slot) {
  return json{{"data", slot.data},
              {"playedTime", slot.playedTimeMs},
              {"description", slot.description},
              {"version", slot.version}};
}

// The limits are compared with std::string sizes, so they count bytes: a password of four two-byte
// characters meets the minimum of 8.
constexpr size_t kLongestName = 24;
constexpr size_t kShortestPassword = 8;
constexpr size_t kLongestPassword = 128;
constexpr size_t kLongestDescription = 256;
constexpr size_t kLongestSlotName = 64;
constexpr int64_t kHighestScore = std::numeric_limits<int32_t>::max();

}  // namespace

GameService::GameService(GameServiceStore& kept, Settings chosen) : store(kept), settings(std::move(chosen)) {
  // sodium_init returns 1 when the library was already started, so only a negative result is a
  // failure. It has to run before any hash or random bytes are asked for.
  if (sodium_init() < 0) throw std::runtime_error("libsodium cannot start");
  // Zeros are replaced once here, so HashPassword can use the settings as they are.
  if (settings.hashOps == 0) settings.hashOps = crypto_pwhash_OPSLIMIT_INTERACTIVE;
  if (settings.hashMemory == 0) settings.hashMemory = crypto_pwhash_MEMLIMIT_INTERACTIVE;
  if (!settings.now) {
    settings.now = [] {
      return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
    };
  }
}

GameService::Reply GameService::Handle(std::string_view method, std::string_view path, std::string_view authorization,
                                       std::string_view body) {
  try {
    auto parts = PathParts(path);
    if (parts.size() < 2 || parts[0] != "v1") return Refuse(404, "no such request");
    std::string_view what = parts[1];
    // These three are routed before the session check: sign-up and sign-in have no token yet, and
    // sign-out handles its header itself.
    if (parts.size() == 2 && what == "signup") return method == "POST" ? SignUp(body) : Refuse(405, "use POST");
    if (parts.size() == 2 && what == "signin") return method == "POST" ? SignIn(body) : Refuse(405, "use POST");
    if (parts.size() == 2 && what == "signout")
      return method == "POST" ? SignOut(authorization) : Refuse(405, "use POST");

    constexpr std::string_view bearer = "Bearer ";
    // substr clips a short header instead of throwing, so an empty or shorter one simply fails the
    // comparison. The match is case-sensitive.
    if (authorization.substr(0, bearer.size()) != bearer) return Refuse(401, "sign in first");
    // The session is looked up by the token's hash, the same form in which OpenSession stored it;
    // changing TokenHash would end every open session.
    auto player = store.SessionPlayer(TokenHash(authorization.substr(bearer.size())), settings.now());
    if (!player) return Refuse(401, "the session is unknown or has expired: sign in again");

    if (what == "leaderboards" && parts.size() == 3) {
      // The range check gives later code a board from 0 to 3; "/v1/leaderboards/4" ends in a 404.
      auto board = Index(parts[2], kLeaderboards);
      if (!board) return Refuse(404, "there are leaderboards 0 to 3");
      if (method == "POST") return ReportScore(*player, *board, body);
      if (method == "GET") {
        size_t query = path.find('?');
        return Leaderboard(*player, *board,
                           query == std::string_view::npos ? std::string_view() : path.substr(query + 1));
      }
      return Refuse(405, "use GET or POST");
    }
    if (what == "achievements" && parts.size() == 2) {
      return method == "GET" ? Achievements(*player) : Refuse(405, "use GET");
    }
    if (what == "achievements" && parts.size() == 3) {
      auto index = Index(parts[2], kAchievements);
      if (!index) return Refuse(404, "there are achievements 0 to 3");
      if (method != "POST") return Refuse(405, "use POST");
      store.UnlockAchievement(*player, *index);
      return Answer(200, json::object());
    }
    if (what == "slots" && parts.size() == 3) {
      std::string name(parts[2]);
      // Slot names may not contain dots, unlike player names.
      if (!NameIsPlain(name, kLongestSlotName, false))
        return Refuse(400, "a slot name is 1 to 64 letters, digits, '_' or '-'");
      if (method == "GET") return ReadSlot(*player, name);
      if (method == "PUT") return WriteSlot(*player, name, body);
      return Refuse(405, "use GET or PUT");
    }
    // Reached only with a valid session: an unknown path of two or more parts under v1 without a
    // token gets 401 rather than 404.
    return Refuse(404, "no such request");
  } catch (const std::exception& e) {
    // The store failed (a full disk, a lost database server): the request is not done.
    return Refuse(503, std::string("the service cannot answer now: ") + e.what());
  }
}

// Creates the account but opens no session, so the client signs in afterwards. The cheap checks
// come first, as the hash is the costly step.
GameService::Reply GameService::SignUp(std::string_view body) {
  Reply refusal;
  auto request = BodyObject(body, refusal);
  if (!request) return refusal;
  auto name = Text(*request, "name");
  auto password = Text(*request, "password");
  if (!name || !NameIsPlain(*name, kLongestName, true))
    return Refuse(400, "a name is 1 to 24 letters, digits, '.', '_' or '-'");
  if (!password || password->size() < kShortestPassword || password->size() > kLongestPassword)
    return Refuse(400, "a password is 8 to 128 characters");
  // No lookup comes first: AddPlayer itself reports a taken name by returning nothing, which
  // leaves no gap between a check and the insert.
  auto player = store.AddPlayer(*name, HashPassword(*password));
  if (!player) return Refuse(409, "that name is taken");
  return Answer(201, json{{"player", *player}, {"name", *name}});
}

GameService::Reply GameService::SignIn(std::string_view body) {
  Reply refusal;
  auto request = BodyObject(body, refusal);
  if (!request) return refusal;
  auto name = Text(*request, "name");
  auto password = Text(*request, "password");
  // The upper limit bounds the text given to the hash. A password under 8 bytes is not refused
  // here; it goes on to the check and ends in the common 401.
  if (!name || !password || password->size() > kLongestPassword)
    return Refuse(400, "sign-in needs a name and a password");
  // A malformed name counts as one nobody has and skips the store.
  auto player = NameIsPlain(*name, kLongestName, true) ? store.FindPlayer(*name) : std::nullopt;
  // A name nobody has is checked against a hash too, so the answer does not tell names apart by time.
  std::call_once(absentPlayerMade, [this] {
    unsigned char noise[16];
    randombytes_buf(noise, sizeof noise);
    // Made with the same cost settings as real hashes. If hashing throws, the once flag stays
    // unset and the next sign-in tries again.
    absentPlayerHash = HashPassword(std::string(reinterpret_cast<const char*>(noise), sizeof noise));
  });
  // The check runs before the player is tested, so both kinds of failure do the same work and get
  // the same 401.
  bool right = VerifyPassword(player ? player->passwordHash : absentPlayerHash, *password);
  if (!player || !right) return Refuse(401, "wrong name or password");

  return OpenSession(*player);
}

// Does not pass through Handle, so it needs its own catch to turn a store failure into a 503. No
// password is asked for.
GameService::Reply GameService::LocalSignIn(const std::string& name) {
  try {
    auto player = store.FindPlayer(name);
    if (!player) {
      unsigned char noise[32];
      randombytes_buf(noise, sizeof noise);
      store.AddPlayer(name, HashPassword(std::string(reinterpret_cast<const char*>(noise), sizeof noise)));
      // The result of AddPlayer is not looked at; this second lookup decides, and it also finds a
      // player that another call added in between.
      player = store.FindPlayer(name);
      if (!player) return Refuse(503, "the local player cannot be made");
    }
    return OpenSession(*player);
  } catch (const std::exception& e) {
    return Refuse(503, std::string("the service cannot answer now: ") + e.what());
  }
}

GameService::Reply GameService::OpenSession(const GameServiceStore::Player& player) {
  unsigned char secret[32];
  randombytes_buf(secret, sizeof secret);
  // 32 random bytes make 64 hex digits. The string has room for 65 because sodium_bin2hex also
  // writes a terminating zero, which pop_back removes.
  std::string token(sizeof secret * 2 + 1, '\0');
  sodium_bin2hex(token.data(), token.size(), secret, sizeof secret);
  token.pop_back();
  // One clock reading serves both the clean-up and the expiry. At 1000 with the default 30 days,
  // the session expires at 2593000.
  int64_t now = settings.now();
  int64_t expires = now + settings.sessionSeconds;
  store.RemoveExpiredSessions(now);
  // The store gets the hash; the token itself leaves only in this reply and cannot be read back
  // later.
  store.AddSession(TokenHash(token), player.id, expires);
  return Answer(200, json{{"token", token}, {"player", player.id}, {"name", player.name}, {"expires", expires}});
}

// Answers 200 with or without a bearer token, so a client can sign out again without an error.
GameService::Reply GameService::SignOut(std::string_view authorization) {
  constexpr std::string_view bearer = "Bearer ";
  if (authorization.substr(0, bearer.size()) == bearer)
    store.RemoveSession(TokenHash(authorization.substr(bearer.size())));
  return Answer(200, json::object());
}

GameService::Reply GameService::ReportScore(int64_t player, int board, std::string_view body) {
  Reply refusal;
  auto request = BodyObject(body, refusal);
  if (!request) return refusal;
  auto score = Count(*request, "score");
  // Count has already ruled out negatives and fractions; the upper limit keeps a score within a
  // 32-bit int.
  if (!score || *score > kHighestScore) return Refuse(400, "a score is a whole number from 0 to 2147483647");
  return Answer(200, json{{"best", store.SubmitScore(player, board, *score)}});
}

GameService::Reply GameService::Leaderboard(int64_t player, int board, std::string_view query) {
  int top = 20;
  constexpr std::string_view key = "top=";
  if (query.substr(0, key.size()) == key) {
    // Index excludes its limit, so 101 lets "100" through and refuses "101"; 0 is caught
    // separately. Since the number must fill the rest of the query, "top=5&x=1" is refused, while
    // a query that does not begin with "top=" leaves 20.
    auto asked = Index(query.substr(key.size()), kMaxTop + 1);
    if (!asked || *asked == 0) return Refuse(400, "top is 1 to 100");
    top = *asked;
  }
  json rows = json::array();
  for (const auto& row : store.TopScores(board, top))
    rows.push_back(json{{"rank", row.rank}, {"name", row.name}, {"score", row.score}});
  // Stays null in the reply when the player has no score on this board.
  json me = nullptr;
  if (auto mine = store.PlayerScore(player, board))
    me = json{{"rank", mine->rank}, {"name", mine->name}, {"score", mine->score}};
  return Answer(200, json{{"top", rows}, {"me", me}});
}

GameService::Reply GameService::Achievements(int64_t player) {
  json unlocked = json::array();
  // The array is filled to its full length first, so a player with only achievement 1 gets
  // [false,true,false,false].
  for (int i = 0; i < kAchievements; ++i) unlocked.push_back(false);
  for (int index : store.Achievements(player))
    if (index >= 0 && index < kAchievements) unlocked[static_cast<size_t>(index)] = true;
  return Answer(200, json{{"unlocked", unlocked}});
}

GameService::Reply GameService::ReadSlot(int64_t player, const std::string& name) {
  auto slot = store.ReadSlot(player, name);
  if (!slot) return Refuse(404, "nothing is saved in that slot");
  return Answer(200, SlotJson(*slot));
}

// Each field is checked before the store is called, so a refused request changes nothing. An
// oversized document answers 413, the other faults 400.
GameService::Reply GameService::WriteSlot(int64_t player, const std::string& name, std::string_view body) {
  Reply refusal;
  auto request = BodyObject(body, refusal);
  if (!request) return refusal;
  auto data = Text(*request, "data");
  auto playedTime = Count(*request, "playedTime");
  auto description = Text(*request, "description");
  auto version = Count(*request, "version");
  if (!data) return Refuse(400, "a save needs its document as text in \"data\"");
  if (data->size() > kMaxSlotBytes) return Refuse(413, "a saved game holds at most 65536 bytes");
  if (!playedTime) return Refuse(400, "a save needs its played time in milliseconds, from 0");
  if (!description || description->size() > kLongestDescription)
    return Refuse(400, "a save needs a description of at most 256 bytes");
  if (!version) return Refuse(400, "a save needs the version it replaces, from 0");
  // The 0 only fills the slot's version field; the version the client means to replace travels
  // separately as the last argument.
  auto result = store.WriteSlot(player, name, GameServiceStore::Slot{*data, *playedTime, *description, 0}, *version);
  if (!result.written) {
    json stored = SlotJson(result.stored);
    // The conflict reply is the stored slot with an "error" beside it, so the client gets both the
    // reason and the kept save in one answer.
    stored["error"] = "another save that played longer is kept";
    return Answer(409, stored);
  }
  return Answer(200, SlotJson(result.stored));
}

std::string GameService::HashPassword(const std::string& password) {
  char hash[crypto_pwhash_STRBYTES];
  // At most four hashes run at once, here and in VerifyPassword together; further callers wait.
  hashing.acquire();
  int rc = crypto_pwhash_str(hash, password.data(), password.size(), settings.hashOps, settings.hashMemory);
  hashing.release();
  // Thrown only after the release, so a failed hash does not use up a place in the semaphore.
  if (rc != 0) throw std::runtime_error("out of memory for a password hash");
  return hash;
}

bool GameService::VerifyPassword(const std::string& hash, const std::string& password) {
  hashing.acquire();
  // The hash text carries its own salt and cost, so passwords hashed under earlier settings still
  // verify after the settings change.
  bool right = crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
  hashing.release();
  return right;
}

// The same token must give the same text each time, since sessions are found by it; hence no salt.
// A fast hash is enough because OpenSession's tokens are 32 random bytes, which cannot be guessed
// as passwords can.
std::string GameService::TokenHash(std::string_view token) {
  unsigned char digest[32];
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(), nullptr,
                     0);
  std::string hex(sizeof digest * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), digest, sizeof digest);
  hex.pop_back();
  return hex;
}
