#pragma once

// The colour data's families and sizes of block colours (the stage files' and the colour table's
// numbers).

enum class BlockColorType : int { none = -1, purple = 0, blue = 1, green = 2, yellow = 3, orange = 4, pink = 5 };

enum class BlockColorSize : int { small = 0, medium = 1, large = 2 };
