/*
 * Turns the aim path into a list of dot positions, one segment per call, and shows the list with
 * dots borrowed from the ring. Each call first hands back the dots on show and then renders the
 * whole list again, so earlier segments stay visible without being doubled. Nothing can appear
 * until Start has filled the pool.
 */
#include "play/balls/DottedLineNgui.h"

#include "core/GameMode.h"
#include "data/DataManager.h"
#include "engine/scene/World.h"

using engine::Node;
using engine::Vec2;

DottedLineNgui* DottedLineNgui::instance = nullptr;

void DottedLineNgui::Awake() {
  BindInstance(instance);
  if (!forParents) forParents = node();
  firstDots.reserve(kPoolSize);
  dots.reserve(kPoolSize);
  positions.reserve(kPoolSize);
}

void DottedLineNgui::Start() {
  for (int i = 0; i < kPoolSize; ++i) {
    Node* dot = scene().Instantiate(dotRealObj, forParents);
    dot->SetLocalScale({1, 1});
    dot->SetActive(false);
    firstDots.push_back(dot);
  }
}

void DottedLineNgui::LateUpdate() {
  // The late phase runs the volley controller's drawing too, before or after this: only an older
  // frame's dots are taken away here.
  if (!positions.empty() && drawnFrame_ != world().clock().FrameCount()) ClearLine();
}

void DottedLineNgui::DrawDottedLine(Vec2 start, Vec2 end, bool isLast) {
  DestroyAllDots();
  drawnFrame_ = world().clock().FrameCount();
  // The shooting mode aims its cannon without dots.
  if (DataManager::instance->CurGameMode() != GameMode::SHOOTING) {
    const Vec2 dir = (end - start).Normalized();
    const float length = Vec2::Distance(start, end);
    // The end point itself gets no dot, so a segment starting there does not double it: with Delta
    // 79 a length of 200 gives dots at 0, 79 and 158. A last segment ends at k = 6, 474 units
    // along.
    for (int k = 0; static_cast<float>(k) * Delta < length && !(isLast && k == kLastSegmentDots); ++k) {
      positions.push_back(start + dir * (static_cast<float>(k) * Delta));
    }
  }
  Render();
}

Node* DottedLineNgui::GetOneDot() {
  Node* dot = firstDots[static_cast<size_t>(cnt)];
  dot->SetParent(node());
  dot->SetLocalScale({1, 1});
  dot->SetActive(true);
  // Past 70 positions the cursor comes round, and dots already placed are moved to the later
  // positions.
  cnt = (cnt + 1) % static_cast<int>(firstDots.size());
  return dot;
}

void DottedLineNgui::FalseDot(Node* go) {
  go->SetActive(false);
  go->SetParent(forParents);
  go->SetLocalPosition({0, 0});
}

void DottedLineNgui::DestroyAllDots() {
  for (Node* dot : dots) FalseDot(dot);
  dots.clear();
}

void DottedLineNgui::Render() {
  // With an empty pool GetOneDot would index nothing and take a remainder by zero.
  if (firstDots.empty()) return;  // the pool is made on the first frame
  for (Vec2 at : positions) {
    Node* dot = GetOneDot();
    dot->SetPosition(at);
    dots.push_back(dot);
  }
}

void DottedLineNgui::ClearLine() {
  DestroyAllDots();
  positions.clear();
}
