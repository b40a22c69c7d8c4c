/*
 * Turns the JSON colour table into a list indexed by colour type. Each level is checked for
 * presence, kind and size before it is read, and the first mismatch ends the parse with a message
 * giving its path. The result is therefore either the full table or nothing.
 */
#include "data/BlockColorItem.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Channels are written to `out` as they pass, so a false return can leave it partly filled; the
// caller then drops the whole set.
bool ReadColor(const json& set, const char* key, engine::Color& out) {
  auto it = set.find(key);
  if (it == set.end() || !it->is_object()) return false;
  float* channels[] = {&out.r, &out.g, &out.b, &out.a};
  const char* names[] = {"r", "g", "b", "a"};
  for (int i = 0; i < 4; ++i) {
    auto channel = it->find(names[i]);
    if (channel == it->end() || !channel->is_number()) return false;
    double v = channel->get<double>();
    // The negated range test also rejects NaN, which a plain `v < 0 || v > 1` would let through.
    if (!(v >= 0 && v <= 1)) return false;
    *channels[i] = static_cast<float>(v);
  }
  return true;
}

}  // namespace

std::optional<std::vector<BlockColorItem>> BlockColorItem::ListFromJson(std::string_view text, std::string& error) {
  // With exceptions off, malformed text comes back as a discarded value, which the next test
  // catches.
  json root = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded() || !root.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  auto items = root.find("BlockColorDatas");
  if (items == root.end() || !items->is_array() || items->size() != colorTypeCount) {
    error = "BlockColorDatas: not a list of " + std::to_string(colorTypeCount) + " colour types";
    return std::nullopt;
  }
  std::vector<BlockColorItem> list;
  for (int k = 0; k < colorTypeCount; ++k) {
    const json& item = (*items)[static_cast<size_t>(k)];
    std::string where = "BlockColorDatas[" + std::to_string(k) + "]";
    auto type = item.is_object() ? item.find("myBColorType") : item.end();
    // The stored type must equal the position: the entry at index 2 must say 2. That keeps list
    // index and colour type interchangeable and makes the cast of k below valid.
    if (type == item.end() || !type->is_number_integer() || type->get<int>() != k) {
      error = where + ".myBColorType: expected " + std::to_string(k);
      return std::nullopt;
    }
    auto sets = item.find("BlockColorList");
    if (sets == item.end() || !sets->is_array() || sets->size() != colorSizeCount) {
      error = where + ".BlockColorList: not a list of " + std::to_string(colorSizeCount) + " sizes";
      return std::nullopt;
    }
    BlockColorItem parsed{static_cast<BlockColorType>(k), {}};
    for (size_t size = 0; size < colorSizeCount; ++size) {
      BlockColorSet set;
      const json& entry = (*sets)[size];
      if (!entry.is_object() || !ReadColor(entry, "BlockInColor", set.BlockInColor) ||
          !ReadColor(entry, "BlockOutColor", set.BlockOutColor)) {
        error = where + ".BlockColorList[" + std::to_string(size) + "]: colours need r, g, b and a in 0..1";
        return std::nullopt;
      }
      parsed.BlockColorList.push_back(set);
    }
    list.push_back(std::move(parsed));
  }
  return list;
}
