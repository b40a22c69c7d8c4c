/*
 * Passes clips from the thread that makes them to the one that polls or waits, through one mutex
 * and one condition variable. An entry goes from Waiting to Making to Made, and its index sits in
 * a queue only while it is Waiting; Poll, Take and Work rely on that. The maker and the made
 * callback run with the lock released.
 */
#include "engine/audio/ClipBank.h"

#include <algorithm>

namespace engine {

ClipBank::~ClipBank() {
  {
    // Set under the lock so the worker cannot test its wait condition, miss the change and then
    // sleep through the notify.
    std::lock_guard<std::mutex> hold(lock);
    closing = true;
  }
  changed.notify_all();
  if (worker.joinable()) worker.join();
}

int ClipBank::Add(AudioBackend::ClipMaker make, AudioBackend::ClipKind kind, std::function<void()> made) {
  std::lock_guard<std::mutex> hold(lock);
  const int index = static_cast<int>(entries.size());
  entries.push_back(std::make_unique<Entry>(Entry{std::move(make), kind, std::move(made), State::Waiting, {}}));
  QueueOf(*entries.back()).push_back(index);
  if (!worker.joinable()) {
    worker = std::thread([this] { Work(); });
  } else {
    changed.notify_all();
  }
  return index;
}

std::optional<AudioClip> ClipBank::Poll(int index) {
  std::lock_guard<std::mutex> hold(lock);
  Entry& entry = *entries[static_cast<size_t>(index)];
  if (entry.state == State::Made) return std::move(entry.clip);
  if (entry.state == State::Waiting) {
    std::deque<int>& queue = QueueOf(entry);
    queue.erase(std::find(queue.begin(), queue.end(), index));
    queue.push_front(index);
  }
  return std::nullopt;
}

AudioClip ClipBank::Take(int index) {
  std::unique_lock<std::mutex> hold(lock);
  Entry& entry = *entries[static_cast<size_t>(index)];
  if (entry.state == State::Waiting) {
    std::deque<int>& queue = QueueOf(entry);
    queue.erase(std::find(queue.begin(), queue.end(), index));
    // The entry is off its queue and marked Making before the lock is released, so the worker
    // cannot make it too. The wait below then passes at once.
    Make(entry, hold);
  }
  changed.wait(hold, [&] { return entry.state == State::Made; });
  return std::move(entry.clip);
}

void ClipBank::Work() {
  std::unique_lock<std::mutex> hold(lock);
  while (true) {
    changed.wait(hold, [this] { return closing || !music.empty() || !effects.empty(); });
    if (closing) return;
    std::deque<int>& queue = music.empty() ? effects : music;
    const int index = queue.front();
    queue.pop_front();
    Make(*entries[static_cast<size_t>(index)], hold);
  }
}

void ClipBank::Make(Entry& entry, std::unique_lock<std::mutex>& hold) {
  entry.state = State::Making;
  AudioBackend::ClipMaker make = std::move(entry.make);
  std::function<void()> told = std::move(entry.made);
  hold.unlock();
  AudioClip made = make();
  hold.lock();
  entry.clip = std::move(made);
  entry.state = State::Made;
  changed.notify_all();
  // Runs once the state is Made and without the lock, so the callback may itself call Poll without
  // deadlocking.
  if (told) {
    hold.unlock();
    told();
    hold.lock();
  }
}

std::deque<int>& ClipBank::QueueOf(const Entry& entry) {
  return entry.kind == AudioBackend::ClipKind::Music ? music : effects;
}

}  // namespace engine
