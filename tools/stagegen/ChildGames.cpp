/*
 * Plays a batch of games as child processes, a limited number at a time, and reads each score from
 * the summary the child prints. Play starts children through Start, polls them without blocking,
 * and passes each one that ends to Finish. Each child works in a numbered folder of its own,
 * removed once it is done. The first problem ends the whole batch: the children still running are
 * killed and no outcomes are returned.
 */
#include "tools/stagegen/ChildGames.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

struct Running {
  size_t index;
  pid_t pid;
  fs::path folder;
  Clock::time_point started;
};

// A file that is missing or empty gives an empty line, so the error message just ends early.
std::string FirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// The child's command line is its argument vector only: nothing of it passes through a shell.
pid_t Start(const ChildGames::Request& request, const fs::path& folder, std::string& problem) {
  fs::create_directories(folder);
  std::vector<std::string> args = request.game.Arguments(folder / "data");
  args.insert(args.begin(), request.program.string());
  // argv points into the strings of args, so args must be complete before this and stay untouched
  // until the spawn.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string out = (folder / "summary.json").string(), err = (folder / "errors.txt").string();
  // With an empty standard input, a game that reads from it gets end of file instead of waiting on
  // the terminal.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  // posix_spawn returns the error number itself, so the message is built from the result and not
  // from errno.
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    problem = "cannot start " + request.program.string() + ": " + std::strerror(failed);
    return -1;
  }
  return pid;
}

// What the finished child with `status` left in `folder`: an empty string and its outcome, or what
// went wrong.
std::string Finish(int status, const fs::path& folder, GameOutcome& outcome) {
  // The signal test comes first because an exit code has meaning only for a child that exited by
  // itself.
  if (WIFSIGNALED(status)) return "the game crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
  if (WEXITSTATUS(status) != 0) {
    return "the game exited with code " + std::to_string(WEXITSTATUS(status)) + ": " + FirstLine(folder / "errors.txt");
  }
  std::ifstream in(folder / "summary.json");
  // With exceptions switched off, broken JSON yields a discarded value, which fails the is_object
  // test below.
  const nlohmann::json summary = nlohmann::json::parse(in, nullptr, false);
  if (!summary.is_object() || !summary.contains("games") || !summary["games"].is_array() ||
      summary["games"].size() != 1 || !summary["games"][0].contains("score") ||
      !summary["games"][0]["score"].is_number_integer()) {
    return "the game printed no summary of its game";
  }
  const nlohmann::json& game = summary["games"][0];
  outcome.score = game["score"].get<int>();
  outcome.cleared = game.value("result", "") == "cleared";
  outcome.stars = game.value("stars", 0);
  return {};
}

}  // namespace

std::string ChildGames::Play(const std::vector<Request>& games, std::vector<GameOutcome>& outcomes) const {
  outcomes.assign(games.size(), GameOutcome{});
  std::vector<Running> running;
  std::string problem;
  const auto limit = std::chrono::duration<double>(secondsPerGame_);
  size_t next = 0;
  while (problem.empty() && (next < games.size() || !running.empty())) {
    while (problem.empty() && next < games.size() && static_cast<int>(running.size()) < jobs_) {
      const fs::path folder = scratch_ / ("game-" + std::to_string(next));
      const pid_t pid = Start(games[next], folder, problem);
      if (pid > 0) running.push_back({next, pid, folder, Clock::now()});
      if (!problem.empty()) problem = games[next].game.Name() + ": " + problem;
      ++next;
    }
    bool reaped = false;
    for (auto it = running.begin(); problem.empty() && it != running.end();) {
      int status = 0;
      // WNOHANG returns at once with 0 while the child still runs, so one slow game does not hold
      // up the others.
      if (waitpid(it->pid, &status, WNOHANG) == it->pid) {
        if (std::string wrong = Finish(status, it->folder, outcomes[it->index]); !wrong.empty()) {
          problem = games[it->index].game.Name() + ": " + wrong;
        }
        std::error_code ignored;
        fs::remove_all(it->folder, ignored);
        // The child leaves the list even when its game failed: its pid is already reaped, and the
        // clean-up below must not signal it again.
        it = running.erase(it);
        reaped = true;
      } else if (Clock::now() - it->started > limit) {
        problem = games[it->index].game.Name() + ": the game ran past its time limit of " +
                  std::to_string(static_cast<int>(secondsPerGame_)) + " s";
      } else {
        ++it;
      }
    }
    // Sleeps only after a round in which no child ended; otherwise the free places are filled
    // right away.
    if (!reaped && problem.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // After a normal end the list is empty. After a problem, each child is killed and waited for
  // before its folder goes, so no zombie stays behind and nothing is still writing there.
  for (const Running& child : running) {
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
    std::error_code ignored;
    fs::remove_all(child.folder, ignored);
  }
  if (!problem.empty()) outcomes.clear();
  return problem;
}
