#pragma once
#include "engine/core/Color.h"

// The body and outline colours of a brick of one colour family and size.
struct BlockColorSet {
  engine::Color BlockInColor;
  engine::Color BlockOutColor;
};
