/*
 * Keeps six texts as a working copy of the tuning values: opening fills them, key presses change
 * the selected one, and nothing reaches the game until ClickEdit parses and clamps them in turn.
 * Opening and closing the popup also move uiState between ShootingEdit and Pause.
 */
#include "play/hud/ShootingEditControl.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "engine/core/TextFormat.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "play/balls/BallManager.h"
#include "play/field/BrickManager.h"
#include "play/hud/LobbyController.h"

namespace {

// The whole text as a number: a whole one for counts, any for rates and times; nothing otherwise.
std::optional<double> Number(const std::string& text, bool whole) {
  // from_chars stops at the first character it cannot use, so comparing ptr with the end rejects a
  // half-read text: "1-2" yields 1 with "-2" left over. As a count, "1.5" differs from its whole
  // part 1 and is refused.
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty() || !std::isfinite(value)) return std::nullopt;
  if (whole && value != std::trunc(value)) return std::nullopt;
  return value;
}

// The longest text an input takes.
constexpr size_t kMaxLength = 9;

}  // namespace

void ShootingEditControl::CallPupTPTS() {
  const BallManager& volley = *BallManager::instance;
  input = {std::to_string(volley.ballCnt),
           std::to_string(volley.attack),
           engine::TextFormat::N2(volley.fireTime),
           engine::TextFormat::N2(volley.force),
           "1",
           engine::TextFormat::N2(LobbyController::instance->tweenTime)};
  // The number format groups thousands; the inputs are read back without the separators.
  for (std::string& text : input) std::erase(text, ',');
  selected = -1;
  ShowInputs();
  PopupBase::CallPupTPTS();
  LobbyController::instance->SetPup(UIState::ShootingEdit);
}

void ShootingEditControl::ClosePupTPTS() {
  // Without this, closing a popup that is not open would still set uiState to Pause.
  if (!IsOpen()) return;
  PopupBase::ClosePupTPTS();
  LobbyController::instance->SetPup(UIState::Pause);
}

void ShootingEditControl::ClickEdit() {
  BallManager& volley = *BallManager::instance;
  // A return leaves only this lambda, so the popup closes either way and values set before a bad
  // text stay set. Each number is clamped as a double before its cast: 999999999 balls become
  // 1000.
  auto apply = [&]() {
    std::optional<double> n = Number(input[0], true);
    if (!n) return;
    volley.SetShootingBallCnt(static_cast<int>(std::clamp(*n, 1.0, 1000.0)));
    if (!(n = Number(input[1], true))) return;
    volley.SetShootingAttack(static_cast<int>(std::clamp(*n, 1.0, 10000.0)));
    if (!(n = Number(input[2], false))) return;
    volley.fireTime = static_cast<float>(std::clamp(*n, 0.5, static_cast<double>(BallManager::kMaxFireTime)));
    if (!(n = Number(input[3], false))) return;
    volley.force = static_cast<float>(std::trunc(std::clamp(*n, 100.0, 10000.0)));
    if (!(n = Number(input[4], true))) return;
    if (BrickManager::instance) BrickManager::instance->brickCount = static_cast<int>(std::clamp(*n, 1.0, 10000.0));
    if (!(n = Number(input[5], false))) return;
    if (BrickManager::instance)
      BrickManager::instance->SetShootingBrickDown(static_cast<float>(std::clamp(*n, 0.1, 10.0)));
  };
  apply();
  ClosePupTPTS();
}

void ShootingEditControl::Select(int idx) {
  selected = idx;
  ShowInputs();
}

void ShootingEditControl::Update() {
  if (selected < 0 || !IsOpen()) return;
  std::string& text = input[static_cast<size_t>(selected)];
  bool changed = false;
  for (const engine::KeyEvent& k : world().input().FrameKeys()) {
    if (!k.down) continue;
    // The keypad codes run 1 to 9 and then 0, so KP_0 ends the range here and has its own case
    // below, while KP_3 gives '1' + 2 = '3'.
    const bool digit = (k.key >= SDLK_0 && k.key <= SDLK_9) || (k.key >= SDLK_KP_1 && k.key <= SDLK_KP_0);
    if (k.key == SDLK_BACKSPACE && !text.empty()) {
      text.pop_back();
    } else if ((digit || k.key == SDLK_PERIOD || k.key == SDLK_MINUS) && text.size() < kMaxLength) {
      if (k.key >= SDLK_KP_1 && k.key <= SDLK_KP_9) {
        text += static_cast<char>('1' + (k.key - SDLK_KP_1));
      } else if (k.key == SDLK_KP_0) {
        text += '0';
      } else {
        text += static_cast<char>(k.key);
      }
    } else {
      continue;
    }
    changed = true;
  }
  if (changed) ShowInputs();
}

void ShootingEditControl::ShowInputs() {
  for (size_t i = 0; i < kInputs; ++i) {
    if (!inputLabels[i]) continue;
    // The cursor bar goes into the label only; in the input it would make Number fail.
    inputLabels[i]->SetText(input[i] + (static_cast<int>(i) == selected ? "|" : ""));
  }
}
