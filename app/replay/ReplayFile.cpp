/*
 * Turns a recorded run into lines of JSON and back. The writers make one line a call and keep no
 * state; reading goes from Read to Parse, which splits the text, checks the start line's magic,
 * format and version, and then has StartOf and FrameOf turn the lines into values. The helpers
 * below them report a bad value by throwing Damage, and Parse turns that, like the JSON library's
 * own exceptions, into a message with the line number. What a writer puts in a line and what its
 * reader demands must change together.
 */
#include "app/replay/ReplayFile.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

#include "app/AppOptions.h"
#include "engine/platform/DiskFile.h"
#include "engine/platform/TrustedClock.h"

// Objects keep the order they were written in, so that a summary read back compares equal to the game's.
using json = nlohmann::ordered_json;

namespace {

// Parse compares this whole text, so a changed one refuses the replays written with the old.
constexpr const char* kMagic = "Brick Volley replay";
// The longest run the command line plays has a line a frame at most; no replay comes near this.
constexpr size_t kLargestReplayBytes = size_t{512} << 20;
// A frame longer than this is not one the game ran: the window's frames wait at most a fraction of it.
constexpr double kLongestFrameSeconds = 3600;

// What makes a line unusable; the reader adds the line number.
struct Damage : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The message is built before the check, on good input too, so its expression must be valid
// whatever `ok` is.
void Require(bool ok, const std::string& what) {
  if (!ok) throw Damage(what);
}

const char* PointerTypeName(engine::PointerEvent::Type type) {
  switch (type) {
    case engine::PointerEvent::Type::Down:
      return "down";
    case engine::PointerEvent::Type::Move:
      return "move";
    case engine::PointerEvent::Type::Up:
      return "up";
  }
  return "";
}

engine::PointerEvent::Type PointerTypeOf(const std::string& name) {
  if (name == "down") return engine::PointerEvent::Type::Down;
  if (name == "move") return engine::PointerEvent::Type::Move;
  // Whatever is neither of the two names above must be "up", so the return below needs no test of
  // its own.
  Require(name == "up", "a pointer event of no known kind ('" + name + "')");
  return engine::PointerEvent::Type::Up;
}

float Coordinate(const json& value) {
  // The JSON library writes a float that is not finite as null, so such a value is refused here,
  // before the range check.
  Require(value.is_number(), "a pointer coordinate that is not a number");
  double v = value.get<double>();
  Require(std::isfinite(v) && std::abs(v) < 1e6, "a pointer coordinate out of range");
  return static_cast<float>(v);
}

// The saved progress's values, each as [type, value].
json ProgressJson(const std::map<std::string, engine::PrefsStore::Value>& progress) {
  json out = json::object();
  for (const auto& [key, value] : progress) {
    // JSON cannot tell an int 3 from a float that happens to be 3, so the type's name goes with
    // the value and ProgressValue picks the alternative by it.
    out[key] = std::visit(
        [](const auto& v) -> json {
          using T = std::decay_t<decltype(v)>;
          // Two braced values of which the first is a plain string make a JSON array, not an
          // object. A type added to the store's values needs a branch here and one in
          // ProgressValue.
          if constexpr (std::is_same_v<T, int>) return {"int", v};
          // The float is widened to double and comes back as the same float: 0.1f is written as
          // 0.10000000149011612.
          if constexpr (std::is_same_v<T, float>) return {"float", v};
          if constexpr (std::is_same_v<T, bool>) return {"bool", v};
          if constexpr (std::is_same_v<T, std::string>) return {"string", v};
          if constexpr (std::is_same_v<T, std::vector<int>>) return {"ints", v};
          if constexpr (std::is_same_v<T, engine::Vec2>) return {"vec2", {v.x, v.y}};
        },
        value);
  }
  return out;
}

// A whole number of the file in [min, max], checked before it is converted.
int64_t WholeNumber(const json& v, int64_t min, int64_t max, const std::string& what) {
  // A value parsed as unsigned is compared with `max` before it is made signed. Otherwise 2^64-1
  // would turn into -1 and pass as a time zone offset, whose range is -86400 to 86400. `max` must
  // not be negative, as its own cast would make it a huge limit. A number written as 3.0 is a
  // float and is refused.
  const bool inRange =
      v.is_number_unsigned()
          ? v.get<uint64_t>() <= static_cast<uint64_t>(max) && static_cast<int64_t>(v.get<uint64_t>()) >= min
          : v.is_number_integer() && v.get<int64_t>() >= min && v.get<int64_t>() <= max;
  Require(inRange, what);
  return v.get<int64_t>();
}

float FloatValue(const json& v, const std::string& what) {
  // The limit keeps the narrowing defined: 1e39 fits a double but no float, and is refused. The
  // type is tested first, so that a text here gives `what` and not the library's own error.
  Require(v.is_number() && std::abs(v.get<double>()) <= std::numeric_limits<float>::max(), what);
  return static_cast<float>(v.get<double>());
}

int WholeInt(const json& v) {
  Require(v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX,
          "a whole-number record that is not one");
  return v.get<int>();
}

// The C++ type of each return picks the variant's alternative: ["float", 3] comes back as a float,
// while ["int", 3.0] is refused.
engine::PrefsStore::Value ProgressValue(const json& entry) {
  // Indexing a const JSON array past its end is not checked by the library, so the size is proved
  // before an entry is touched, here and in FrameOf.
  Require(entry.is_array() && entry.size() == 2 && entry[0].is_string(), "a saved record that is not [type, value]");
  const std::string type = entry[0].get<std::string>();
  const json& v = entry[1];
  if (type == "int") return WholeInt(v);
  if (type == "float") return FloatValue(v, "a number record that is not a number of its range");
  if (type == "bool") {
    Require(v.is_boolean(), "a yes/no record that is not one");
    return v.get<bool>();
  }
  if (type == "string") {
    Require(v.is_string(), "a text record that is not text");
    return v.get<std::string>();
  }
  if (type == "ints") {
    Require(v.is_array(), "a list record that is not a list");
    std::vector<int> list;
    for (const json& item : v) list.push_back(WholeInt(item));
    return list;
  }
  Require(type == "vec2" && v.is_array() && v.size() == 2, "a saved record of no known type ('" + type + "')");
  return engine::Vec2{FloatValue(v[0], "a position out of range"), FloatValue(v[1], "a position out of range")};
}

// The text under `key`, or "" when there is none.
std::string TextOf(const json& object, const char* key) {
  // A value of another type counts as missing and raises no JSON exception, which matters because
  // Parse calls this outside its try block.
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

ReplayFile::Start StartOf(const json& line) {
  ReplayFile::Start start;
  // WholeNumber does not serve here, as its int64_t cannot hold the upper half of the seeds.
  Require(line.at("seed").is_number_unsigned(), "a seed that is not a whole number from 0 to 2^64-1");
  start.seed = line.at("seed").get<uint64_t>();
  start.mode = line.at("mode").get<std::string>();
  // A mode name that is not in this list makes Parse refuse the whole replay, so a new mode has to
  // be added here.
  Require(start.mode.empty() || start.mode == "stage" || start.mode == "ball100" || start.mode == "classic" ||
              start.mode == "shooting",
          "a first game of no known mode ('" + start.mode + "')");
  // No stage is written as null. The member itself must still be there, because at() throws when
  // it is missing.
  if (!line.at("stage").is_null()) {
    start.stage = static_cast<int>(WholeNumber(line.at("stage"), 1, 1000, "a first stage out of range"));
  }
  start.offline = line.at("offline").get<bool>();
  start.clockUtcSeconds =
      WholeNumber(line.at("clock_utc"), 0, engine::TrustedClock::LastSeconds, "a clock time out of range");
  start.utcOffsetSeconds = WholeNumber(line.at("utc_offset"), -24 * 3600, 24 * 3600, "a time zone offset out of range");
  const json& progress = line.at("progress");
  Require(progress.is_object(), "saved progress that is not an object");
  for (const auto& [key, entry] : progress.items()) start.progress.emplace(key, ProgressValue(entry));
  return start;
}

ReplayFile::Frame FrameOf(const json& line) {
  Require(line.is_array() && (line.size() == 2 || line.size() == 3), "a frame that is not [frame, seconds, input]");
  ReplayFile::Frame frame;
  frame.number = WholeNumber(line[0], 0, AppOptions::kMaxFrames, "a frame number out of range");
  Require(line[1].is_number(), "a frame length that is not a number");
  frame.seconds = line[1].get<double>();
  Require(std::isfinite(frame.seconds) && frame.seconds >= 0 && frame.seconds <= kLongestFrameSeconds,
          "a frame length out of range");
  // Without a third element the line only sets a new length, and the frame has no input.
  if (line.size() == 2) return frame;
  const json& input = line[2];
  Require(input.is_object(), "frame input that is not an object");
  for (const auto& [kind, value] : input.items()) {
    if (kind == "pointer") {
      Require(value.is_array(), "pointer input that is not a list");
      for (const json& e : value) {
        Require(e.is_array() && e.size() == 5 && e[0].is_string(), "a pointer event that is not [kind, x, y, sx, sy]");
        frame.pointer.push_back({PointerTypeOf(e[0].get<std::string>()),
                                 {Coordinate(e[1]), Coordinate(e[2])},
                                 {Coordinate(e[3]), Coordinate(e[4])}});
      }
    } else if (kind == "back") {
      Require(value.is_boolean(), "a back key that is not true or false");
      frame.back = value.get<bool>();
    } else if (kind == "pause") {
      Require(value.is_array(), "pause reports that are not a list");
      for (const json& p : value) {
        Require(p.is_boolean(), "a pause report that is not true or false");
        frame.pause.push_back(p.get<bool>());
      }
    } else {
      // Skipping the unknown member would play a game without input that the recorded one had.
      throw Damage("input this game does not know ('" + kind + "')");
    }
  }
  return frame;
}

}  // namespace

ReplayFile::Frame ReplayFile::Frame::Of(int64_t number, double seconds, const engine::Input& input) {
  // Filled by position, so this relies on the order in which Frame declares its members.
  return Frame{number, seconds, input.FrameEvents(), input.BackKeyDown(), input.FramePauseReports()};
}

// The file keeps the order of events within a kind but not between kinds, so playback queues the
// kinds in this fixed order.
void ReplayFile::Frame::Push(engine::Input& input) const {
  for (const engine::PointerEvent& e : pointer) input.PushPointer(e.type, e.world, e.screenPixels);
  if (back) input.PushBackKey();
  for (bool paused : pause) input.PushApplicationPause(paused);
}

std::string ReplayFile::StartLine(const Start& start) {
  // A braced list made up of [string, value] pairs becomes an object. StartOf reads most of these
  // members with at(), so leaving one out makes the file unreadable.
  json line{{"replay", kMagic},
            {"format", kFormat},
            {"game", BV_VERSION},
            {"seed", start.seed},
            {"mode", start.mode},
            {"stage", start.stage ? json(*start.stage) : json()},
            {"offline", start.offline},
            {"clock_utc", start.clockUtcSeconds},
            {"utc_offset", start.utcOffsetSeconds},
            {"progress", ProgressJson(start.progress)}};
  // dump() without an indent gives a single line, and a newline inside a text is escaped, so Parse
  // can split the file at newlines.
  return line.dump();
}

std::string ReplayFile::FrameLine(const Frame& frame) {
  // Two numbers make an array. With the back key, frame 5 of 0.016 seconds ends up as
  // [5,0.016,{"back":true}].
  json line{frame.number, frame.seconds};
  if (!frame.HasInput()) return line.dump();
  json input = json::object();
  if (!frame.pointer.empty()) {
    // An ordered object keeps its members in a vector, so adding another member may move this
    // list; `events` must not be used after that.
    json& events = input["pointer"] = json::array();
    for (const engine::PointerEvent& e : frame.pointer) {
      events.push_back({PointerTypeName(e.type), e.world.x, e.world.y, e.screenPixels.x, e.screenPixels.y});
    }
  }
  if (frame.back) input["back"] = true;
  if (!frame.pause.empty()) input["pause"] = frame.pause;
  line.push_back(std::move(input));
  return line.dump();
}

// For Parse to accept the line, `frameCount` must exceed the last listed frame's number and
// `summary` must be an object.
std::string ReplayFile::EndLine(int64_t frameCount, const json& summary) {
  return json{{"end", frameCount}, {"summary", summary}}.dump();
}

std::variant<ReplayFile, std::string> ReplayFile::Read(const std::filesystem::path& path) {
  std::string problem;
  std::optional<std::string> content = engine::DiskFile::Read(path, kLargestReplayBytes, problem);
  if (!content) return "cannot read the replay " + path.string() + (problem.empty() ? "" : ": " + problem);
  // Parse copies what it keeps, so the text may go when this returns.
  return Parse(*content, path.string());
}

std::variant<ReplayFile, std::string> ReplayFile::Parse(std::string_view all, const std::string& name) {
  if (all.empty()) return name + " is empty: it is not a replay";

  std::vector<std::string_view> lines;
  // The views point into `all`. A final newline starts no further line: "a" and "b", each with its
  // newline, give two lines, and an empty last line comes only from a second newline at the end.
  for (size_t at = 0; at < all.size();) {
    size_t end = all.find('\n', at);
    if (end == std::string::npos) end = all.size();
    lines.push_back(all.substr(at, end - at));
    at = end + 1;
  }
  // The recorder ends each line with a newline, so a missing one marks a last line that may have
  // been cut off.
  const bool endsWithNewline = all.back() == '\n';

  ReplayFile replay;
  // With exceptions off, text that is not JSON gives a discarded value, which is no object and so
  // is turned away by the next test.
  json first = json::parse(lines[0], nullptr, false);
  if (!first.is_object() || TextOf(first, "replay") != kMagic) return name + " is not a Brick Volley replay";
  // Tested before the other members, whose meaning depends on the format. A missing format shows
  // as null in the message.
  if (!first.contains("format") || first["format"] != kFormat) {
    return name + " is a replay of another format (" + first.value("format", json()).dump() +
           "; this game plays format " + std::to_string(kFormat) + ") and cannot be played here";
  }
  if (const std::string game = TextOf(first, "game"); game != BV_VERSION) {
    return name + " was recorded by " + (game.empty() ? "an unknown version" : "Brick Volley " + game) + "; this is " +
           BV_VERSION + ", which plays its games differently, so it is not played back";
  }
  // Counted from 1 and declared outside the try block, so that the handlers can name the line; it
  // stays 1 while StartOf runs.
  size_t number = 1;
  try {
    replay.start = StartOf(first);
    bool ended = false;
    for (number = 2; number <= lines.size(); ++number) {
      std::string_view text = lines[number - 1];
      const bool last = number == lines.size();
      if (last && text.empty()) break;  // the newline that ends the file
      Require(!ended, "a line after the end line");
      json line = json::parse(text, nullptr, false);
      if (line.is_discarded()) {
        // A last line written only in part: the game stopped while it was writing it.
        if (last && !endsWithNewline) break;
        throw Damage("not JSON");
      }
      // The kind of JSON value tells the lines apart: an object is the end line, and FrameOf
      // refuses whatever is not an array.
      if (line.is_object()) {
        replay.frameCount = WholeNumber(line.at("end"), 1, AppOptions::kMaxFrames, "a frame count out of range");
        // After a last listed frame 7 the count must be at least 8; a count of 20 means that
        // frames 8 to 19 ran without input at the length of frame 7.
        Require(!replay.frames.empty() && replay.frameCount > replay.frames.back().number,
                "an end line that does not come after the last frame");
        replay.summary = line.at("summary");
        Require(replay.summary.is_object(), "an end summary that is not an object");
        ended = true;
        continue;
      }
      Frame frame = FrameOf(line);
      // Frame 0 has to be listed because the unlisted frames after it take their length from it.
      // Numbers must rise strictly, as playback walks the list once and would stop at a repeated
      // number, never reaching the frames behind it.
      Require(replay.frames.empty() ? frame.number == 0 : frame.number > replay.frames.back().number,
              replay.frames.empty() ? "a first frame that is not frame 0" : "a frame out of order");
      replay.frames.push_back(std::move(frame));
    }
    if (replay.frames.empty()) throw Damage("no frames");
    // Without an end line the count stops at the last listed frame, so 7 gives 8, and `summary`
    // stays null, which is what CutShort tests.
    if (!ended) replay.frameCount = replay.frames.back().number + 1;
  } catch (const Damage& e) {
    return name + " is damaged at line " + std::to_string(number) + ": " + e.what();
  } catch (const json::exception& e) {
    // Reached when at() finds no such member or get() meets another type, such as a start line
    // without "offline".
    return name + " is damaged at line " + std::to_string(number) + ": a missing or wrong value (" + e.what() + ")";
  }
  return replay;
}
