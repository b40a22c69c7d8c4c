#pragma once
#include <string>
#include <vector>

#include "engine/platform/PrefsStore.h"

// The state the prefs_writer helper writes in frame n, and what a store must hold after frame n.
struct PrefsWriterFrames {
  static constexpr int Slots = 10;

  static std::vector<int> Stage(int frame) {
    std::vector<int> stage(1000);
    for (int i = 0; i < 1000; ++i) stage[i] = frame * 1000 + i;
    return stage;
  }
  static std::string Title(int frame) { return "frame " + std::to_string(frame); }
  static std::string SlotKey(int slot) { return "slot" + std::to_string(slot); }

  static void Write(engine::PrefsStore& store, int frame) {
    store.SetInt("coins", frame);  // written twice in a frame, as the game does
    store.SetInt("coins", frame * 3);
    store.SetIntArray("stage", Stage(frame));
    store.SetString("title", Title(frame));
    store.SetVector2("launch", engine::Vec2{static_cast<float>(frame), -0.5f});
    store.SetInt(SlotKey(frame % Slots), frame);
    store.SetInt("frame", frame);
  }

  // Empty when the store holds exactly the state after `frame`, else what differs.
  static std::string Mismatch(const engine::PrefsStore& store, int frame) {
    std::string out;
    if (frame == 0) return store.HasKey("coins") ? " coins" : "";
    if (store.GetInt("coins", -1) != frame * 3) out += " coins";
    if (store.GetIntArray("stage") != Stage(frame)) out += " stage";
    if (store.GetString("title") != Title(frame)) out += " title";
    if (store.GetVector2("launch") != engine::Vec2{static_cast<float>(frame), -0.5f}) out += " launch";
    for (int slot = 0; slot < Slots; ++slot) {
      int latest = frame - ((frame - slot) % Slots + Slots) % Slots;  // last frame <= `frame` in this slot
      if (latest < 1) {
        if (store.HasKey(SlotKey(slot))) out += " " + SlotKey(slot);
      } else if (store.GetInt(SlotKey(slot), -1) != latest) {
        out += " " + SlotKey(slot);
      }
    }
    return out;
  }
};
