#pragma once
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Vec2.h"
#include "engine/platform/PrefsStore.h"

// One key of the game state in the store: its name, its type, what a read of an absent key gives, and
// the values a read accepts. A record passes its MAC whatever it holds, so a value outside its range
// (a forged record, or one written by a faulty build) reads as absent and is logged once; an element of
// a list outside the range reads as 0 (which every list's range holds) and the rest of the list stays.
// Keys of rows and ids are the name followed by a decimal number.
template <typename T>
struct StoredKey {
  const char* name;
  T absent{};
  // The range of an int, or of each element of an int list.
  int min = std::numeric_limits<int>::min();
  int max = std::numeric_limits<int>::max();
  // A read of an absent key stores `absent`.
  bool storesAbsent = false;

  T Read(engine::PrefsStore& store) const { return ReadKey(store, name); }
  T Read(engine::PrefsStore& store, int number) const { return ReadKey(store, name + std::to_string(number)); }
  void Write(engine::PrefsStore& store, const T& value) const { Put(store, name, value); }
  void Write(engine::PrefsStore& store, int number, const T& value) const {
    Put(store, name + std::to_string(number), value);
  }
  bool Has(const engine::PrefsStore& store) const { return store.HasKey(name); }
  bool Has(const engine::PrefsStore& store, int number) const { return store.HasKey(name + std::to_string(number)); }
  void Delete(engine::PrefsStore& store) const { store.DeleteKey(name); }

 private:
  T ReadKey(engine::PrefsStore& store, const std::string& key) const {
    if (store.HasKey(key)) {
      T value = Get(store, key);
      if (Accepts(value, key)) return value;
      store.Distrust(key, "holds a value outside its range");
    }
    if (storesAbsent) Put(store, key, absent);
    return absent;
  }

  bool Accepts(T& value, const std::string& key) const {
    if constexpr (std::is_same_v<T, int>) {
      return value >= min && value <= max;
    } else if constexpr (std::is_same_v<T, std::vector<int>>) {
      size_t outside = 0;
      for (int& element : value) {
        if (element >= min && element <= max) continue;
        element = 0;
        ++outside;
      }
      if (outside > 0) {
        engine::Log::Info(std::string("DataManager: ") + std::to_string(outside) + " elements of '" + key +
                          "' lie outside their range and read as 0");
      }
      return true;
    } else if constexpr (std::is_same_v<T, engine::Vec2>) {
      return std::isfinite(value.x) && std::isfinite(value.y);
    } else {
      return true;
    }
  }

  T Get(const engine::PrefsStore& store, const std::string& key) const {
    if constexpr (std::is_same_v<T, int>) return store.GetInt(key, absent);
    if constexpr (std::is_same_v<T, bool>) return store.GetBool(key, absent);
    if constexpr (std::is_same_v<T, std::string>) return store.GetString(key, absent);
    if constexpr (std::is_same_v<T, std::vector<int>>) return store.GetIntArray(key);
    if constexpr (std::is_same_v<T, engine::Vec2>) return store.GetVector2(key, absent);
  }

  static void Put(engine::PrefsStore& store, const std::string& key, const T& value) {
    if constexpr (std::is_same_v<T, int>) store.SetInt(key, value);
    if constexpr (std::is_same_v<T, bool>) store.SetBool(key, value);
    if constexpr (std::is_same_v<T, std::string>) store.SetString(key, value);
    if constexpr (std::is_same_v<T, std::vector<int>>) store.SetIntArray(key, value);
    if constexpr (std::is_same_v<T, engine::Vec2>) store.SetVector2(key, value);
  }
};
