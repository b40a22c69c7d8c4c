/*
 * Stands between the run and its frame source and writes each frame one call late: a frame's input
 * can be read from the engine only once the frame has run. Next therefore writes the frame before
 * and then fetches a new one, and Finish writes the last.
 */
#include "app/replay/ReplayRecorder.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

ReplayRecorder::ReplayRecorder(const std::filesystem::path& path, const ReplayFile::Start& start, FrameSource& inner,
                               const engine::Input& input, bool roundLengths)
    : path_(path),
      out_(path, std::ios::binary | std::ios::trunc),
      inner_(inner),
      input_(input),
      roundLengths_(roundLengths) {
  if (!out_) throw std::runtime_error("cannot write the replay " + path.string());
  WriteLine(ReplayFile::StartLine(start));
}

// The frame just run, once its input is the engine's current frame's: listed when it had input or
// lasted otherwise than the one listed before it.
void ReplayRecorder::WriteFrameRun() {
  // Finish may follow a Next that found the source at its end and had already written this frame;
  // the count prevents a second line.
  if (run_ == 0 || run_ == written_) return;
  written_ = run_;
  ReplayFile::Frame frame = ReplayFile::Frame::Of(run_ - 1, lastSeconds_, input_);
  // `writtenSeconds_` starts at -1, so frame 0 is listed even without input, as Parse demands.
  if (!frame.HasInput() && frame.seconds == writtenSeconds_) return;
  writtenSeconds_ = frame.seconds;
  WriteLine(ReplayFile::FrameLine(frame));
}

std::optional<double> ReplayRecorder::Next() {
  WriteFrameRun();
  std::optional<double> seconds = inner_.Next();
  if (!seconds) return seconds;
  lastSeconds_ = roundLengths_ ? std::round(*seconds * 1e6) / 1e6 : *seconds;
  ++run_;
  return lastSeconds_;
}

bool ReplayRecorder::Finish(const nlohmann::ordered_json& summary) {
  WriteFrameRun();
  WriteLine(ReplayFile::EndLine(run_, summary));
  out_.close();
  if (out_) return true;
  std::fprintf(stderr, "brickvolley: the replay %s could not be written in full\n", path_.c_str());
  return false;
}

void ReplayRecorder::WriteLine(const std::string& line) {
  out_ << line << '\n';
  out_.flush();
}
