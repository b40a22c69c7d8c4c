/*
 * Turns the command line into an AppOptions, and the same table of options into a manual page.
 * Describe registers the options on a CLI11 parser, with their checks and the pairs that need or
 * rule out one another; Parse and ManPage both go through it, so a change there reaches the
 * errors, --help and the manual together. Parse looks for an empty assignment first, lets the
 * parser write into its AppOptions, then checks the rules that depend on values. ManPage parses
 * nothing: it reads the registered options back and sets their texts in roff.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <set>
#include <string_view>
#include <vector>

#include "app/ProductSettings.h"

namespace {

constexpr const char* kSummary = "Brick Volley: aim, release and break the numbered bricks.";

// A whole number from `min` to `max`, in decimal digits only: no sign, spaces, exponent or fraction,
// and nothing that would wrap round or saturate on the way in.
CLI::Validator WholeNumber(uint64_t min, uint64_t max) {
  // Ends the error message and is also the validator's description, which --help and ManPage show
  // after the option's type. The lambda keeps copies because it runs after this function has
  // returned.
  const std::string range = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  return CLI::Validator(
      [min, max, range](std::string& text) -> std::string {
        uint64_t value = 0;
        const char* end = text.data() + text.size();
        auto [stop, problem] = std::from_chars(text.data(), end, value);
        // from_chars stops at the first character it cannot use, so "12x" and "1e3" leave `stop`
        // short of the end; a value past 64 bits comes back as an error in `problem`.
        if (text.empty() || problem != std::errc() || stop != end || value < min || value > max) {
          return "'" + text + "' is not " + range;
        }
        // To CLI11 an empty string means the value is accepted; anything else is the error text.
        return {};
      },
      range);
}

// A length in seconds that makes at least one frame (rounded to the nearest) and at most the longest run.
CLI::Validator HeadlessSeconds() {
  // The frame limit turned back into seconds: at 60 frames a second, 21,600,000 frames are 360,000
  // s.
  const double longest = static_cast<double>(AppOptions::kMaxFrames) / HeadlessFrames::kFramesPerSecond;
  const std::string range =
      "a number of seconds that makes 1 to " + std::to_string(AppOptions::kMaxFrames) + " frames of 1/60 s";
  return CLI::Validator(
      [longest, range](std::string& text) -> std::string {
        double value = 0;
        const char* end = text.data() + text.size();
        auto [stop, problem] = std::from_chars(text.data(), end, value);
        // from_chars reads "inf" and "nan" as numbers, so isfinite has to refuse them before
        // FramesOf casts to an integer. At 60 frames a second 0.01 s gives 0.6 + 0.5 = 1.1, cut to
        // 1 frame and accepted; 0.008 s gives 0.98, cut to 0 and refused.
        if (text.empty() || problem != std::errc() || stop != end || !std::isfinite(value) || value > longest ||
            AppOptions::FramesOf(value) < 1) {
          return "'" + text + "' is not " + range;
        }
        return {};
      },
      range);
}

// ManPage looks for the description "TEXT" and leaves such a check out of the page, so the two
// strings must stay the same.
const CLI::Validator NotEmpty(
    [](std::string& text) -> std::string { return text.empty() ? "the value is empty" : std::string(); }, "TEXT");

// "--name=" with nothing after the sign: the parser would take the next argument as the value.
std::optional<std::string_view> EmptyAssignment(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // After a bare "--" the parser takes no more options, so an argument there may end in '='.
    if (arg == "--") break;
    // The first '=' has to be the last character: "--mode=" is caught, while "--mode=a=" has a
    // value and passes. The result is a view into argv, not a copy.
    if (arg.size() > 3 && arg.starts_with("--") && arg.find('=') == arg.size() - 1) return arg;
  }
  return std::nullopt;
}

// The options, their checks and their help, for the parser and for the manual page alike.
void Describe(CLI::App& app, AppOptions& o) {
  // The parser and the lambdas below hold references to the fields of `o`, so `o` must outlive the
  // parse. A field whose option is not given keeps its default from AppOptions.
  app.set_version_flag("--version", std::string("brickvolley ") + BV_VERSION);
  auto* full = app.add_flag("--fullscreen", o.fullscreen,
                            "Start in desktop fullscreen (F11 or Alt+Enter toggles; the default is as the last run)");
  app.add_flag("--windowed", o.windowed, "Start in a window (the default is as the last run)")->excludes(full);
  app.add_option("--lang", o.language, "Language of the game's texts")->check(CLI::IsMember({"en", "ko", "ja"}));
  auto* dataDir =
      app.add_option("--data-dir", o.dataDir, "Folder for saved progress (default: the per-user data folder)")
          ->check(NotEmpty);
  auto* headless = app.add_flag("--headless", o.headless, "Run without window or sound");
  auto* frames =
      app.add_option("--frames", o.frames, "Headless: run this many frames at 60 frames per second, then exit")
          ->check(WholeNumber(1, AppOptions::kMaxFrames))
          ->needs(headless);
  // In CLI11 excludes works in both directions, so --frames need not name --seconds, and the
  // manual lists the ban under both. needs works one way: --headless alone is fine.
  auto* seconds = app.add_option("--seconds", o.seconds, "Headless: run this many seconds of simulated time, then exit")
                      ->check(HeadlessSeconds())
                      ->needs(headless)
                      ->excludes(frames);
  // 0 is a seed like any other; the optional field tells it from no seed given.
  auto* seed = app.add_option("--seed", o.seed, "Seed every random source (replays a run exactly)")
                   ->check(WholeNumber(0, UINT64_MAX));
  app.add_option("--state-file", o.stateFile,
                 "In a window: keep what the game shows and holds (JSON) in this file while it runs")
      ->check(NotEmpty)
      ->excludes(headless);
  auto* offline = app.add_flag("--offline", o.offline, "Act as if the network were unreachable");
  app.add_flag("--verbose", o.verbose, "Show the developer's log lines on standard error too");
  app.add_flag("--dev", o.dev,
               "Developer's run: test-mode switches on the splash, no analytics (also BRICKVOLLEY_DEV=1)");
  // One set of names for --mode and --autoplay, since Parse compares the two values and copies one
  // into the other.
  const auto modes = CLI::IsMember({"stage", "ball100", "classic", "shooting"});
  auto* mode = app.add_option("--mode", o.mode, "Mode of the first game (default: the mode last played)")->check(modes);
  auto* stage =
      app.add_option("--stage", o.stage, "Stage of the first game, in the stage mode")->check(WholeNumber(1, 1000));
  auto* autoplay = app.add_option("--autoplay", o.autoplay,
                                  "Let the bot play games of this mode, through the same input as a person")
                       ->check(modes);
  app.add_option("--turns", o.turns, "With --autoplay: volleys to play")
      ->check(WholeNumber(1, INT_MAX))
      ->needs(autoplay);
  // The field is an int, hence the upper bound. Starting at 1 keeps the default 0 as the sign that
  // --games was not given.
  app.add_option("--games", o.games, "With --autoplay: whole games to play, each to its end")
      ->check(WholeNumber(1, INT_MAX))
      ->needs(autoplay);
  // Goes through a function because the words on and off fill a bool. The membership check runs
  // first, so whatever is not "on" here is "off"; without the option the function is not called
  // and the default stands.
  app.add_option_function<std::string>(
         "--bot-boosters", [&o](const std::string& v) { o.botBoosters = v == "on"; },
         "With --autoplay: whether the bot takes continues and uses its boosters (default on)")
      ->check(CLI::IsMember({"on", "off"}))
      ->type_name("on|off")
      ->needs(autoplay);
  app.add_option_function<std::string>(
         "--bot-ads", [&o](const std::string& v) { o.botAds = v == "on"; },
         "With --autoplay: whether the bot watches the videos it is offered (default off)")
      ->check(CLI::IsMember({"on", "off"}))
      ->type_name("on|off")
      ->needs(autoplay);
  app.add_option_function<std::string>(
         "--ads", [&o](const std::string& v) { o.ads = v == "on"; }, "Whether house videos are shown (default on)")
      ->check(CLI::IsMember({"on", "off"}))
      ->type_name("on|off");
  app.add_option("--ad-seconds", o.adSeconds, "How long a house video runs, in seconds (default 5)")
      ->check(CLI::Range(1.0, 60.0));
  app.add_option("--bot", o.bot, "With --autoplay: how the bot aims (random, or skilled: it traces each aim first)")
      ->check(CLI::IsMember({"random", "skilled"}))
      ->needs(autoplay);
  auto* record =
      app.add_option("--record", o.record, "Save the run's seed, saved progress and input to this file (see --replay)")
          ->check(NotEmpty)
          ->type_name("FILE");
  auto* replay = app.add_option("--replay", o.replay, "Play back a run saved with --record, headless or in the window")
                     ->check(NotEmpty)
                     ->type_name("FILE");
  // A replay brings its own start and its own length; it is watched, never played.
  for (CLI::Option* own : {record, autoplay, dataDir, frames, seconds, seed, offline, mode, stage}) {
    // --turns, --games and the bot options are missing from the list because they need --autoplay,
    // which is ruled out here. --headless stays allowed.
    replay->excludes(own);
  }
}

}  // namespace

// By the time an Exit is returned, its message has been printed.
std::variant<AppOptions, CommandLine::Exit> CommandLine::Parse(int argc, const char* const* argv) {
  AppOptions o;
  CLI::App app{kSummary, "brickvolley"};
  Describe(app, o);
  // Must come before the parse, which would otherwise take the following argument as the value.
  if (auto empty = EmptyAssignment(argc, argv)) {
    // The length leaves out the final '=': "--mode=" prints as "--mode".
    std::fprintf(stderr, "brickvolley: %.*s: no value after '='\n", static_cast<int>(empty->size() - 1), empty->data());
    return Exit{2};
  }
  // Help and version requests are ParseErrors too, so their handlers must come first; otherwise
  // --help would end with code 2. For them app.exit prints the text and returns 0.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return Exit{app.exit(e)};
  } catch (const CLI::CallForVersion& e) {
    return Exit{app.exit(e)};
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "brickvolley: %s\n", e.what());
    return Exit{2};
  }
  // Naming the same mode twice is accepted; only two different names clash.
  if (!o.mode.empty() && !o.autoplay.empty() && o.mode != o.autoplay) {
    std::fprintf(stderr, "brickvolley: --mode %s and --autoplay %s ask for different games\n", o.mode.c_str(),
                 o.autoplay.c_str());
    return Exit{2};
  }
  // Has to come before the --stage check, so that "--autoplay ball100 --stage 5" is refused as
  // well. With neither option the mode stays empty and --stage passes.
  if (o.mode.empty()) o.mode = o.autoplay;
  if (o.stage && !o.mode.empty() && o.mode != "stage") {
    std::fprintf(stderr, "brickvolley: --stage is a stage of the stage mode, not of %s\n", o.mode.c_str());
    return Exit{2};
  }
  return o;
}

namespace {

// Text set in roff: a backslash, a hyphen and a line's leading dot or quote read as plain characters.
std::string Roff(std::string_view text) {
  // For running text only: a request such as ".PP" passed through here would be printed instead of
  // obeyed.
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      // "\&" prints nothing but keeps the character from being the first on its line. The start of
      // `text` counts as a line start, which does no harm when the result is added in mid-line.
      if ((c == '.' || c == '\'') && (out.empty() || out.back() == '\n')) out += "\\&";
      out += c;
    }
  }
  return out;
}

// The names of options in alphabetical order, as a sentence's list.
std::string Names(const std::set<CLI::Option*>& options) {
  // The set is ordered by pointer, which may differ from run to run; sorting by name keeps the
  // page the same.
  std::vector<std::string> sorted;
  for (const CLI::Option* option : options) sorted.push_back(option->get_name());
  std::sort(sorted.begin(), sorted.end());
  std::string names;
  for (const std::string& name : sorted) names += (names.empty() ? "" : ", ") + name;
  return names;
}

}  // namespace

std::string CommandLine::ManPage() {
  // Only gives Describe fields to bind to; nothing is parsed into it.
  AppOptions o;
  CLI::App app{kSummary, "brickvolley"};
  Describe(app, o);
  // Requests stay outside Roff, and each text ends in a newline so that the next request starts a
  // line.
  std::string page = std::string(".TH BRICKVOLLEY 6 \"\" \"brickvolley ") + BV_VERSION + "\" \"Games\"\n" +
                     ".SH NAME\n"
                     "brickvolley \\- aim, release and break the numbered bricks with a volley of balls\n"
                     ".SH SYNOPSIS\n"
                     ".B brickvolley\n"
                     "[\\fIOPTION\\fR]...\n"
                     ".SH DESCRIPTION\n" +
                     Roff(
                         "A brick-breaker: drag to aim, release, and a volley of balls leaves the launch point one "
                         "after another, bouncing off the walls and the numbered bricks; every hit lowers a brick's "
                         "number until it breaks. When the last ball is back the rows step down. Keep the bricks off "
                         "the floor line.\n") +
                     ".PP\n" +
                     Roff(
                         "Five ways to play: a thousand stages with a boss stage every tenth, a hundred-ball mode, an "
                         "endless mode and a shooting mode, where a cannon fires where the held finger points.\n") +
                     ".SH OPTIONS\n";
  for (const CLI::Option* option : app.get_options()) {
    // Asks for all of the option's names, not just the main one.
    page += ".TP\n\\fB" + Roff(option->get_name(false, true)) + "\\fR";
    // The type and the check the help shows after the name, as "TYPE:check": a set of values reads
    // as "one of a, b", unless the type lists them already.
    const std::string type = option->get_expected_min() == 0 ? std::string() : option->get_type_name();
    // For --lang, "TEXT:{en,ko,ja}" splits into the placeholder TEXT and the check {en,ko,ja},
    // shown as "one of en, ko, ja". A type without a colon is all placeholder.
    const size_t colon = type.find(':');
    const std::string placeholder = type.substr(0, colon);
    std::string check = colon == std::string::npos || type.substr(colon + 1) == "TEXT" ? "" : type.substr(colon + 1);
    if (check.starts_with('{') && check.ends_with('}')) {
      std::string values;
      for (char c : check.substr(1, check.size() - 2)) values += c == ',' ? std::string(", ") : std::string(1, c);
      // "on|off" already shows its values, so the set is dropped there.
      check = placeholder.find('|') == std::string::npos ? "one of " + values : "";
    }
    if (!placeholder.empty()) page += " \\fI" + Roff(placeholder) + "\\fR";
    page += "\n" + Roff(option->get_description()) + (check.empty() ? "" : " (" + Roff(check) + ")") + "\n";
    if (!option->get_needs().empty()) page += ".br\nOnly with " + Roff(Names(option->get_needs())) + ".\n";
    if (!option->get_excludes().empty()) page += ".br\nNot with " + Roff(Names(option->get_excludes())) + ".\n";
  }
  // The 2 here is the code Parse returns for its own errors; keep them in step.
  page += ".SH EXIT STATUS\n" +
          Roff(
              "0 when the run played as asked, 1 when it could not (a broken game file, progress that could not "
              "be saved, a replay that did not play back as recorded), 2 for a wrong command line.\n") +
          ".SH ENVIRONMENT\n"
          ".TP\n\\fB" +
          Roff(ProductSettings::StoreKeyVariable) + "\\fR\n" +
          Roff("The key of the saved records' integrity check, in place of the built-in one.\n") + ".TP\n\\fB" +
          Roff(ProductSettings::DevelopmentVariable) + "\\fR\n" +
          Roff("1 makes every run a developer's run (as --dev).\n") +
          ".SH FILES\n"
          ".TP\n\\fI~/.local/share/" +
          Roff(ProductSettings::DataFolderApplication) + "/\\fR\n" +
          Roff(std::string("The saved progress (") + ProductSettings::StoreFileName + "), the window's place (" +
               ProductSettings::WindowFileName + ") and the analytics log, under $XDG_DATA_HOME when it is set.\n") +
          ".TP\n\\fI~/.cache/" + Roff(ProductSettings::CacheFolderApplication) + "/\\fR\n" +
          Roff(
              "What the game paints and synthesises at its first start, kept to start faster (under $XDG_CACHE_HOME "
              "when it is set); deleting it loses nothing.\n");
  return page;
}
