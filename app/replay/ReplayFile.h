#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/PrefsStore.h"

// A recorded run of the game: how it started (the seed, the first game, the network, the trusted
// clock, the whole saved progress) and, frame by frame, how long the frame lasted and the input the
// engine took in at its start. Played back from the same start, the same frames make the same game,
// whichever scenes it goes through, in a window or headless.
//
// The file is text, one JSON value a line: the start line; a line for the first frame and for every
// frame with input or a length of its own, [frame, seconds] or [frame, seconds, {input}], the frames
// between lasting as long as the one before and having no input; and the end line with the frame
// count and what the game held at the end. A new kind of input (keys, a gamepad) is a new member of
// the input object and a new format number: a game refuses members it does not know.
class ReplayFile {
 public:
  // The format this game writes and plays.
  static constexpr int kFormat = 1;

  // What the run started from.
  struct Start {
    uint64_t seed = 0;
    std::string mode;          // the first game's mode as on the command line; empty: the mode played last
    std::optional<int> stage;  // the first game's stage
    bool offline = false;
    int64_t clockUtcSeconds = 0;                                // the system time the trusted clock started from
    int64_t utcOffsetSeconds = 0;                               // the local zone's offset from UTC
    std::map<std::string, engine::PrefsStore::Value> progress;  // every record of the saved progress
  };

  // One frame's length and input.
  struct Frame {
    int64_t number = 0;
    double seconds = 0;
    std::vector<engine::PointerEvent> pointer;
    bool back = false;
    std::vector<bool> pause;  // the application's pause (true) and return (false) reports

    bool HasInput() const { return !pointer.empty() || back || !pause.empty(); }
    // The input `input` made its current frame's.
    static Frame Of(int64_t number, double seconds, const engine::Input& input);
    // Queues the frame's input in `input` for the frame to come.
    void Push(engine::Input& input) const;
  };

  Start start;
  std::vector<Frame> frames;  // in order of their numbers, the first one frame 0
  int64_t frameCount = 0;
  // What the game held after the last frame; null when the recording was cut short (the game stopped
  // while recording) and holds only the frames up to the cut.
  nlohmann::ordered_json summary;

  bool CutShort() const { return summary.is_null(); }

  static std::string StartLine(const Start& start);
  static std::string FrameLine(const Frame& frame);
  static std::string EndLine(int64_t frameCount, const nlohmann::ordered_json& summary);

  // The replay in `path`, or why it cannot be played: not readable, not a replay, another format or
  // another version of the game, or damaged (the line and what is wrong with it).
  static std::variant<ReplayFile, std::string> Read(const std::filesystem::path& path);
  // The replay in `text`, or why it cannot be played, naming it `name`.
  static std::variant<ReplayFile, std::string> Parse(std::string_view text, const std::string& name);
};
