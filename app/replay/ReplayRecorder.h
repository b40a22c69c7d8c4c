#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/FrameSource.h"
#include "app/replay/ReplayFile.h"

namespace engine {
class Input;
}

// Records a run as it plays: passes on the frames of the run's own frame source and writes each
// frame's length and the input the engine took in at its start to a replay file. Every line is
// flushed as it is written, so a run that stops on the way still leaves its frames up to there.
class ReplayRecorder final : public FrameSource {
 public:
  // Records into `path` (created, or replaced) the frames `inner` gives the world that owns `input`;
  // both outlive the recorder. A window's frame lengths are rounded to the microsecond before the game
  // sees them (`roundLengths`), so that they read back exactly from a short number. Throws
  // std::runtime_error naming the file when it cannot be written.
  ReplayRecorder(const std::filesystem::path& path, const ReplayFile::Start& start, FrameSource& inner,
                 const engine::Input& input, bool roundLengths);
  std::optional<double> Next() override;
  void Idle(double seconds) override { inner_.Idle(seconds); }
  // Writes the last frame and the end line with `summary`, what the game holds at the end; false,
  // after a line on standard error, when the file could not be written in full.
  bool Finish(const nlohmann::ordered_json& summary);

 private:
  void WriteFrameRun();
  void WriteLine(const std::string& line);

  std::filesystem::path path_;
  std::ofstream out_;
  FrameSource& inner_;
  const engine::Input& input_;
  bool roundLengths_;
  int64_t run_ = 0;             // frames run so far
  int64_t written_ = 0;         // frames whose line is written, or that need none
  double lastSeconds_ = 0;      // the length of the last frame run
  double writtenSeconds_ = -1;  // the length the file gives the frames it does not list
};
