#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/BlockColors.h"
#include "data/BlockColorSet.h"

// The colours of one colour family, one set per BlockColorSize (small, medium, large).
struct BlockColorItem {
  BlockColorType myBColorType = BlockColorType::none;
  std::vector<BlockColorSet> BlockColorList;

  static constexpr int colorTypeCount = 6;
  static constexpr int colorSizeCount = 3;

  // The table {"BlockColorDatas": [item, ...]}: item k is colour type k and holds three sets of
  // {"BlockInColor": {"r","g","b","a"}, "BlockOutColor": {...}}, channels 0..1. Anything else gives
  // nullopt and the problem in `error`.
  static std::optional<std::vector<BlockColorItem>> ListFromJson(std::string_view text, std::string& error);
};
