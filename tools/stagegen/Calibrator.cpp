/*
 * Searches for hit scales by playing, with files_ as the state that all phases share. A file's
 * scale picks which of its trials is current: a phase changes the scale, calls Play to fill that
 * trial, and reads the clears back. Run fixes the order: search passes with Step, then FindClears,
 * then both bots at the chosen scales, then RaiseForRandomBot and ChooseStarRule, each relying on
 * the games of the phase before. Problems travel up as strings, and an empty one means success.
 * Result turns the final state into rows, so it belongs after a Run that succeeded.
 */
#include "tools/stagegen/Calibrator.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "tools/stagegen/CalibrationReport.h"
#include "tools/stagegen/DifficultyCurve.h"
#include "tools/stagegen/StageGenerator.h"

namespace fs = std::filesystem;

namespace {

constexpr double searchStep = 1.8;   // the scale's step before the search has both ends
constexpr double closeEnough = 1.1;  // the search ends when its ends are this close
constexpr double randomStep = 1.3;   // an early stage made harder for the random bot
constexpr int randomRounds = 3;
constexpr int clearRounds = 4;  // halvings tried on a stage the skilled bot never clears
constexpr double failedTwoStars = 0.05, clearsThreeStars = 0.2;

// Scales keep four decimals, as the calibration file writes them, so that the file makes the very
// layouts that were played.
double Rounded(double scale) {
  // Clamps first and then rounds, so 1 / 1.8 becomes 0.5556 and 90 becomes 50. Step relies on
  // this: at either limit the next scale comes out equal to the current one.
  return std::round(std::clamp(scale, Calibrator::minScale, Calibrator::maxScale) * 1e4) / 1e4;
}

std::array<int, 3> Quantiles(const std::vector<GameOutcome>& games) {
  const std::vector<int> scores = CalibratedFile::Scores(games, false);
  return {StarRule::Quantile(scores, 0.2), StarRule::Quantile(scores, 0.5), StarRule::Quantile(scores, 0.8)};
}

}  // namespace

// options_ is declared before children_ and so is initialised first; children_ has to read
// options_, because the parameter has been moved from by then.
Calibrator::Calibrator(Options options, const Calibration& start)
    : options_(std::move(options)), children_(options_.scratch / "games", options_.jobs, options_.secondsPerGame) {
  auto add = [&](const std::string& file, int stage) {
    CalibratedFile f;
    f.file = file;
    f.stage = stage;
    f.boss = stage > 0 && stage % 10 == 0;
    // Stage 0 marks a hundred-ball layout: it has no target, and the search, the halving and the
    // raising all skip it.
    f.target = stage > 0 ? DifficultyCurve::Target(stage) : 0;
    const CalibrationRow* row = start.Find(file);
    f.scale = row ? row->hitScale : 1.0;
    files_.push_back(f);
  };
  for (int n = options_.firstStage; n <= options_.lastStage; ++n) add("Stage/" + std::to_string(n), n);
  if (options_.ballLayouts) {
    for (int n = 1; n <= StageGenerator::ballLayoutCount; ++n) add("Ball/" + std::to_string(n), 0);
  }
}

void Calibrator::Log(const std::string& line) const { std::printf("%s\n", line.c_str()), std::fflush(stdout); }

// Collects the tries of all listed files into one batch, runs the batch, and then hands each
// outcome back to its file and try. Tries found in the cache are filled in at once and take no
// place in the batch.
std::string Calibrator::Play(const std::vector<CalibratedFile*>& which, BotGame::Bot bot) {
  struct Wanted {
    CalibratedFile* file;
    uint64_t layout;  // the digest of the stage file played
    std::vector<GameOutcome> games;
    std::vector<size_t> requests;  // per try: its request, or none when the cache had it
  };
  constexpr size_t cached = SIZE_MAX;
  std::vector<ChildGames::Request> requests;
  std::vector<Wanted> wanted;
  for (CalibratedFile* f : which) {
    CalibratedFile::Trial& trial = f->At(f->scale);
    if (!(bot == BotGame::Bot::skilled ? trial.skilled : trial.random).empty()) continue;
    // A calibration holding just this file's row makes the generator build it at the scale under
    // trial, not at the scale the run started from.
    Calibration scales;
    scales.Row(f->file).hitScale = f->scale;
    const StageGenerator generator(options_.seed, &scales);
    const int layout = f->stage > 0 ? f->stage : BotGame::FileIndex(f->file) - StageGenerator::stageCount;
    const GameTree* tree = f->stage > 0 ? stages_.get() : balls_[static_cast<size_t>(layout - 1)].get();
    const MapDataList map = f->stage > 0 ? generator.Stage(layout) : generator.BallLayout(layout);
    // The cache is keyed by the digest of the generated map and the game's seed, not by file name
    // and scale, so a map that comes out different does not pick up the games of the old one.
    Wanted w{f, GameCache::Digest(map.ToJson()), std::vector<GameOutcome>(static_cast<size_t>(options_.tries)), {}};
    for (int t = 0; t < options_.tries; ++t) {
      const BotGame game{f->file, bot, t};
      std::optional<GameOutcome> known = cache_ ? cache_->Find(w.layout, game.Seed()) : std::nullopt;
      // requests.size() is the index the request gets when it is pushed just below, so this line
      // must come before that push.
      w.requests.push_back(known ? cached : requests.size());
      if (known) {
        w.games[static_cast<size_t>(t)] = *known;
        ++gamesCached_;
      } else {
        requests.push_back({game, tree->Program()});
      }
    }
    // The map is written only when at least one try really has to be played.
    if (std::any_of(w.requests.begin(), w.requests.end(), [&](size_t r) { return r != cached; })) {
      if (f->stage > 0) {
        tree->Write(f->file, map);
      } else {
        // The hundred-ball mode draws one of its layouts: here every one of them is the layout under test.
        for (int n = 1; n <= StageGenerator::ballLayoutCount; ++n) tree->Write("Ball/" + std::to_string(n), map);
      }
    }
    wanted.push_back(std::move(w));
  }
  // Trials are filled only after the whole batch has succeeded; if a game fails, they stay empty
  // and do not pass for played.
  std::vector<GameOutcome> outcomes;
  if (std::string problem = children_.Play(requests, outcomes); !problem.empty()) return problem;
  gamesPlayed_ += static_cast<int>(outcomes.size());
  for (Wanted& w : wanted) {
    for (size_t t = 0; t < w.requests.size(); ++t) {
      if (w.requests[t] == cached) continue;
      w.games[t] = outcomes[w.requests[t]];
      if (cache_ && !cache_->Add(w.layout, requests[w.requests[t]].game.Seed(), w.games[t])) {
        return "cannot write the cache of games " + options_.cache.string();
      }
    }
    CalibratedFile::Trial& trial = w.file->At(w.file->scale);
    (bot == BotGame::Bot::skilled ? trial.skilled : trial.random) = std::move(w.games);
  }
  return {};
}

void Calibrator::Step(CalibratedFile& f) const {
  const std::vector<GameOutcome>& games = f.At(f.scale).skilled;
  const int clears = CalibratedFile::Clears(games);
  const double rate = static_cast<double>(clears) / options_.tries;
  // Eight tries measure a clear rate of 0.7 give or take 0.16: a stage within a try and a half of its
  // target is on it.
  const double tolerance = 1.5 / options_.tries + 1e-9;
  // With 8 tries the tolerance is 0.1875: for a target of 0.70, 5 clears (0.625) settle the stage
  // and 4 (0.50) do not. A stage without a clear never settles here, however low its target, and
  // counts as too hard below.
  if (clears > 0 && std::abs(rate - f.target) <= tolerance) {
    f.settled = true;
    return;
  }
  if (clears > 0 && rate > f.target) {
    // The two ends only move towards each other: the highest scale found too easy and the lowest
    // found too hard.
    f.tooEasy = std::max(f.tooEasy, f.scale);
  } else {
    f.tooHard = std::min(f.tooHard, f.scale);
  }
  double next = f.scale;
  if (f.tooEasy > 0 && std::isfinite(f.tooHard)) {
    // Scales act as factors, so the gap is a ratio and its middle the geometric mean. From ends 1
    // and 1.8 the next scale is 1.3416; three such halvings bring the ratio to about 1.08, under
    // 1.1, and the search stops. The stage then counts as settled though no scale hit the target,
    // and ChooseScale later picks the nearest one.
    if (f.tooHard / f.tooEasy < closeEnough) {
      f.settled = true;
      f.note = "between a scale too easy and one too hard";
      return;
    }
    next = std::sqrt(f.tooEasy * f.tooHard);
  } else {
    next = f.tooEasy > 0 ? f.scale * searchStep : f.scale / searchStep;
  }
  next = Rounded(next);
  // No movement means the clamp has stopped the search: at 50 a further step gives 50 again, and
  // another pass would learn nothing.
  if (next == f.scale) {
    f.settled = true;
    f.note = "at the end of the scales tried";
    return;
  }
  f.scale = next;
}

// The scale whose clear rate came nearest the target among those with a clear; the harder of equals.
void Calibrator::ChooseScale(CalibratedFile& f) const {
  double best = std::numeric_limits<double>::infinity();
  for (const CalibratedFile::Trial& t : f.trials) {
    if (t.skilled.empty()) continue;
    const int clears = CalibratedFile::Clears(t.skilled);
    // A real distance is at most 1, so the 10 ranks any trial without a clear behind every trial
    // with one. Among trials without a clear the larger scale wins: 1 gives 11, 0.5 gives 12.
    const double off =
        clears == 0 ? 10 + 1 / t.scale : std::abs(static_cast<double>(clears) / options_.tries - f.target);
    if (off < best - 1e-9 || (std::abs(off - best) <= 1e-9 && t.scale > f.scale)) {
      best = off;
      f.scale = t.scale;
    }
  }
}

std::string Calibrator::FindClears() {
  for (int round = 0; round < clearRounds; ++round) {
    std::vector<CalibratedFile*> never;
    for (CalibratedFile& f : files_) {
      if (f.stage == 0) continue;
      ChooseScale(f);
      if (CalibratedFile::Clears(f.Chosen().skilled) == 0) {
        // ChooseScale prefers the harder scale when nothing was cleared, so halving from its
        // choice could repeat a scale already played. Starting from the lowest one tried makes
        // each round go further down, to the limit of 0.05.
        double lowest = f.scale;
        for (const CalibratedFile::Trial& t : f.trials) lowest = std::min(lowest, t.scale);
        f.scale = Rounded(lowest / 2);
        f.note = "made easier until the skilled bot cleared it";
        never.push_back(&f);
      }
    }
    if (never.empty()) return {};
    Log("  " + std::to_string(never.size()) + " stages not cleared yet: halving their scales");
    if (std::string problem = Play(never, BotGame::Bot::skilled); !problem.empty()) return problem;
  }
  // The last round's games have not been weighed yet, so the choice is made once more.
  for (CalibratedFile& f : files_) {
    if (f.stage > 0) ChooseScale(f);
  }
  return {};
}

std::string Calibrator::RaiseForRandomBot() {
  std::vector<bool> done(files_.size(), false);  // a raise was taken back: the stage stays as it is
  for (int round = 0; round < randomRounds; ++round) {
    std::vector<CalibratedFile*> raised;
    std::vector<double> before;
    for (size_t i = 0; i < files_.size(); ++i) {
      CalibratedFile& f = files_[i];
      if (f.stage == 0 || f.stage > 100 || done[i]) continue;
      const CalibratedFile::Trial& t = f.Chosen();
      // With 6 skilled clears, 3 random clears are accepted (6 <= 6) and 4 lead to a raise (8 >
      // 6). Doubling keeps the comparison in whole numbers.
      if (2 * CalibratedFile::Clears(t.random) <= CalibratedFile::Clears(t.skilled)) continue;
      before.push_back(f.scale);
      f.scale = Rounded(f.scale * randomStep);
      raised.push_back(&f);
    }
    if (raised.empty()) return {};
    Log("  " + std::to_string(raised.size()) + " early stages cleared too often by the random bot: raising them");
    for (BotGame::Bot bot : {BotGame::Bot::skilled, BotGame::Bot::random}) {
      if (std::string problem = Play(raised, bot); !problem.empty()) return problem;
    }
    for (size_t i = 0; i < raised.size(); ++i) {
      CalibratedFile& f = *raised[i];
      // A raise that takes the skilled bot far below its curve, or to no clear, is taken back.
      const int clears = CalibratedFile::Clears(f.Chosen().skilled);
      // For a target of 0.90, 5 clears in 8 (0.625) fall 0.275 short and undo the raise, while 6
      // (0.75) keep it. The games at the old scale are still in its trial, so going back needs no
      // replay. A kept raise is tested again next round, up to 1.3 cubed, about 2.2 times the
      // scale.
      if (clears == 0 || f.target - static_cast<double>(clears) / options_.tries > CalibrationReport::offCurve) {
        f.scale = before[i];
        done[static_cast<size_t>(&f - files_.data())] = true;
      } else {
        f.note = "made harder so that the random bot clears it less";
      }
    }
  }
  return {};
}

void Calibrator::ChooseStarRule() {
  // The loop counts with the rule's own factor, so returning leaves the accepted value in place.
  // Stars are recounted from the games held and nothing is replayed. The first limit is strict and
  // the second is not: of 100 failed games 4 may reach two stars but not 5, while 20 of 100 clears
  // may take three.
  for (rule_.factor = 1.0; rule_.factor < 3; rule_.factor += 0.05) {
    const StarRule::Tally t = rule_.Count(files_);
    if (t.randomFailedTwo < failedTwoStars * t.randomFailed &&
        t.randomClearedThree <= clearsThreeStars * t.randomCleared)
      return;
  }
}

std::string Calibrator::Run() {
  const auto began = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::to_string(
               static_cast<int>(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count())) +
           " s";
  };
  try {
    if (!options_.cache.empty()) cache_ = std::make_unique<GameCache>(options_.cache, options_.game);
    stages_ = std::make_unique<GameTree>(options_.scratch / "stages", options_.game);
    for (const CalibratedFile& f : files_) {
      if (f.stage == 0) {
        // Each layout needs its own tree, because Play writes the layout under test over all the
        // ball files of a tree and the games of all layouts run in one batch. The stages can share
        // a tree, as each has its own file. Trees are added in layout order, which lets Play find
        // layout n at index n - 1.
        balls_.push_back(std::make_unique<GameTree>(options_.scratch / ("ball-" + f.file.substr(5)), options_.game));
      }
    }
  } catch (const std::exception& e) {
    return e.what();
  }
  for (int pass = 1; pass <= options_.passes; ++pass) {
    const double minutes = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() / 60;
    // The first pass runs whatever the time limit, so each stage has skilled games to choose a
    // scale from.
    if (pass > 1 && options_.searchMinutes > 0 && minutes > options_.searchMinutes) {
      Log("the search's time is up: the stages not settled take their best scale so far");
      break;
    }
    std::vector<CalibratedFile*> open;
    for (CalibratedFile& f : files_) {
      if (f.stage > 0 && !f.settled) open.push_back(&f);
    }
    if (open.empty()) break;
    if (std::string problem = Play(open, BotGame::Bot::skilled); !problem.empty()) return problem;
    for (CalibratedFile* f : open) Step(*f);
    const auto settled = std::count_if(open.begin(), open.end(), [](const CalibratedFile* f) { return f->settled; });
    Log("pass " + std::to_string(pass) + ": " + std::to_string(open.size()) + " stages played, " +
        std::to_string(settled) + " settled (" + elapsed() + ")");
  }
  for (CalibratedFile& f : files_) {
    if (f.stage > 0 && !f.settled) f.note = "its search ended before it reached the curve";
  }
  if (std::string problem = FindClears(); !problem.empty()) return problem;
  std::vector<CalibratedFile*> all;
  for (CalibratedFile& f : files_) all.push_back(&f);
  // Play skips trials that already have games, so for the stages the skilled round adds nothing
  // new; it is there for the hundred-ball layouts. RaiseForRandomBot needs both bots' games at the
  // chosen scale.
  for (BotGame::Bot bot : {BotGame::Bot::skilled, BotGame::Bot::random}) {
    if (std::string problem = Play(all, bot); !problem.empty()) return problem;
  }
  Log("both bots at the chosen scales (" + elapsed() + ")");
  if (std::string problem = RaiseForRandomBot(); !problem.empty()) return problem;
  ChooseStarRule();
  Log("done: " + std::to_string(gamesPlayed_) + " games in " + elapsed() + ", " + std::to_string(gamesCached_) +
      " taken from the cache");
  return {};
}

Calibration Calibrator::Result(const Calibration& start) const {
  // Starting from a copy keeps the rows of files outside this run's range as they were.
  Calibration result = start;
  for (const CalibratedFile& f : files_) {
    const CalibratedFile::Trial& t = f.Chosen();
    CalibrationRow& row = result.Row(f.file);
    row.hitScale = f.scale;
    row.tries = options_.tries;
    row.skilledClear = static_cast<double>(CalibratedFile::Clears(t.skilled)) / options_.tries;
    row.randomClear = static_cast<double>(CalibratedFile::Clears(t.random)) / options_.tries;
    row.skilledScore = Quantiles(t.skilled);
    row.randomScore = Quantiles(t.random);
    // Zeros leave the generator's own stars in force for boss stages and hundred-ball layouts.
    row.stars = f.stage > 0 && !f.boss ? rule_.Stars(f) : std::array<int, 3>{0, 0, 0};
  }
  // Stages first, then the hundred-ball layouts, each by number.
  std::sort(result.rows.begin(), result.rows.end(), [](const CalibrationRow& a, const CalibrationRow& b) {
    return BotGame::FileIndex(a.file) < BotGame::FileIndex(b.file);
  });
  return result;
}
