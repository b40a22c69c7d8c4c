/*
 * Draws on/off pictures of bricks at a requested size. Make takes a family, makes the random
 * choices it needs and passes them as plain arguments to a drawing function, which uses no random
 * numbers itself; the result may then be flipped or mirrored. The drawing functions fill a fresh
 * ShapeMask and leave it to Set to drop cells outside it. Words go through Text, which returns a
 * picture of its own size for Make to centre. Nothing is kept between calls, but the draws advance
 * the caller's stream, so adding or reordering one changes what is drawn afterwards.
 */
#include "tools/stagegen/ShapeLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int glyphWidth = 3;
constexpr int glyphHeight = 5;

// The 3x5 font: five lines of three cells per character, '#' on.
struct Glyph {
  char c;
  std::array<const char*, glyphHeight> lines;
};
constexpr Glyph font[] = {
    {'A', {"###", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {"###", "#..", "#..", "#..", "###"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'G', {"###", "#..", "#.#", "#.#", "###"}}, {'H', {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", "###"}},
    {'K', {"#.#", "#.#", "##.", "#.#", "#.#"}}, {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {"###", "#.#", "#.#", "#.#", "###"}}, {'P', {"###", "#.#", "###", "#..", "#.."}},
    {'Q', {"###", "#.#", "#.#", "###", "..#"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {"###", "#..", "###", "..#", "###"}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
    {'Y', {"#.#", "#.#", ".#.", ".#.", ".#."}}, {'Z', {"###", "..#", ".#.", "#..", "###"}},
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", ".##", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", ".#.", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "###"}},
};

// A linear search; null means the font has no such character, which Text relies on for spaces.
const Glyph* FindGlyph(char c) {
  for (const Glyph& g : font) {
    if (g.c == c) return &g;
  }
  return nullptr;
}

// The words the letter stages spell, short enough for the 9-slot board (two letters) and longer on
// the wide ones.
constexpr const char* words[] = {"GO", "HI", "OK", "UP", "YO", "WOW", "ZAP", "POW", "HIT", "BAM", "YAY", "JOY"};

}  // namespace

ShapeMask ShapeLibrary::Make(ShapeFamily family, int width, int height, StageRng& rng) {
  switch (family) {
    case ShapeFamily::Pyramid: {
      ShapeMask m = Pyramid(width, height);
      // Pyramid draws its point at the top, so a flip puts the widest line there.
      return rng.Chance(0.3) ? m.Flipped() : m;
    }
    case ShapeFamily::Diamond:
      return Diamond(width, height);
    case ShapeFamily::Frame:
      // Width 9 opens slot 4; width 10 opens slots 5 and 4, which keeps the gate centred.
      return Frame(width, height, width / 2);
    case ShapeFamily::Checker:
      return Checker(width, height, rng.Range(0, 1));
    case ShapeFamily::Stripes:
      return Stripes(width, height, rng.Chance(0.6));
    case ShapeFamily::GateWall: {
      // The width test comes first, so a narrow shape takes no draw for the twin choice.
      const bool twin = width >= 9 && rng.Chance(0.5);
      // Twin gates sit a quarter in from each side: width 15 gives gate 3 of two slots, so 3-4 and
      // 10-11 are open. A single gate starts between 1 and width - 3, which leaves wall on both
      // sides even when it is two slots wide.
      return GateWall(width, height, twin ? width / 4 : rng.Range(1, width - 3), width >= 15 ? 2 : 1, twin);
    }
    case ShapeFamily::Corridor:
      return Corridor(width, height, width >= 15 ? 3 : 1);
    case ShapeFamily::ZigZag: {
      ShapeMask m = ZigZag(width, height, rng.Range(3, 4));
      return rng.Chance(0.5) ? m.Mirrored() : m;
    }
    case ShapeFamily::Arrow: {
      ShapeMask m = Arrow(width, height);
      return rng.Chance(0.5) ? m.Flipped() : m;
    }
    case ShapeFamily::Heart:
      return Heart(width, height);
    case ShapeFamily::Glyph: {
      // Letters fill lines of five; a word as wide as the board allows, centred.
      const int letters = std::max(1, (width + 1) / (glyphWidth + 1));
      std::string word = words[rng.Range(0, static_cast<int>(std::size(words)) - 1)];
      // A board of 9 has room for two letters, (9 + 1) / 4, so "WOW" is cut to "WO".
      if (static_cast<int>(word.size()) > letters) word.resize(static_cast<size_t>(letters));
      // A number may replace the word, which has already used its draw. The cut matters only where
      // a single character fits: there 42 becomes "4".
      if (rng.Chance(0.3)) word = std::to_string(rng.Range(1, letters >= 3 ? 999 : 99)).substr(0, letters);
      const ShapeMask text = Text(word);
      ShapeMask m(width, height);
      // Two letters are 7 cells wide and start at slot 1 on a board of 9. In a band lower than the
      // font, top stays 0 and the lowest lines of the letters are dropped by Set.
      const int left = (width - text.Width()) / 2, top = std::max(0, (height - text.Height()) / 2);
      for (int y = 0; y < text.Height(); ++y)
        for (int x = 0; x < text.Width(); ++x) m.Set(left + x, top + y, text.At(x, y));
      return m;
    }
    case ShapeFamily::Spiral: {
      ShapeMask m = Spiral(width, height);
      return rng.Chance(0.5) ? m.Mirrored() : m;
    }
  }
  // Reached only by a value that matches no case; the result is an empty picture.
  return ShapeMask(width, height);
}

ShapeMask ShapeLibrary::Text(const std::string& text) {
  const int n = static_cast<int>(text.size());
  // The last character needs no free column after it: two characters take 2 * 4 - 1 = 7 cells. An
  // empty text would give -1, hence the lower bound of 0.
  ShapeMask m(std::max(0, n * (glyphWidth + 1) - 1), glyphHeight);
  for (int i = 0; i < n; ++i) {
    const Glyph* g = FindGlyph(text[static_cast<size_t>(i)]);
    // The character's cells stay off but its place is kept, because the position comes from i.
    if (!g) continue;
    for (int y = 0; y < glyphHeight; ++y)
      for (int x = 0; x < glyphWidth; ++x)
        m.Set(i * (glyphWidth + 1) + x, y, g->lines[static_cast<size_t>(y)][x] == '#');
  }
  return m;
}

ShapeMask ShapeLibrary::Pyramid(int width, int height) {
  ShapeMask m(width, height);
  const double centre = (width - 1) / 2.0;
  for (int y = 0; y < height; ++y) {
    // Half the width of this line, growing evenly until the last line spans the board. At 9 by 4
    // the values 1.125, 2.25, 3.375 and 4.5 give lines of 3, 5, 7 and 9 cells.
    const double half = (y + 1) * (width / 2.0) / height;
    for (int x = 0; x < width; ++x) m.Set(x, y, std::abs(x - centre) < half);
  }
  return m;
}

ShapeMask ShapeLibrary::Diamond(int width, int height) {
  ShapeMask m(width, height);
  const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
  // The radii reach half a cell past the outermost cell centres, so the tips are not lost: 9 by 5
  // gives lines of 1, 5, 9, 5 and 1 cells. The lower bound of 1 keeps the divisors away from zero.
  const double rx = std::max(1.0, width / 2.0), ry = std::max(1.0, height / 2.0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) m.Set(x, y, std::abs(x - cx) / rx + std::abs(y - cy) / ry <= 1.0);
  return m;
}

// The ring is drawn first and the gate cut out of its last line afterwards; the other way round,
// the ring would close the gate again.
ShapeMask ShapeLibrary::Frame(int width, int height, int gate) {
  ShapeMask m(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) m.Set(x, y, y == 0 || y == height - 1 || x == 0 || x == width - 1);
  // The gate in the floor: one slot on a board of odd width, two on an even one.
  m.Set(gate, height - 1, false);
  if (width % 2 == 0) m.Set(gate - 1, height - 1, false);
  return m;
}

// Phase 0 switches the top-left cell on, phase 1 leaves it off and inverts the rest with it.
ShapeMask ShapeLibrary::Checker(int width, int height, int phase) {
  ShapeMask m(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) m.Set(x, y, (x + y + phase) % 2 == 0);
  return m;
}

ShapeMask ShapeLibrary::Stripes(int width, int height, bool upright) {
  ShapeMask m(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) m.Set(x, y, upright ? x % 2 == 0 : y % 2 == 0);
  return m;
}

ShapeMask ShapeLibrary::GateWall(int width, int height, int gate, int gateWidth, bool twin) {
  ShapeMask m(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The second gate mirrors the first about the middle. The test ignores y, so a gate runs
      // through the full height of the wall.
      const bool inGate =
          (x >= gate && x < gate + gateWidth) || (twin && x >= width - gate - gateWidth && x < width - gate);
      m.Set(x, y, !inGate);
    }
  }
  return m;
}

ShapeMask ShapeLibrary::Corridor(int width, int height, int lane) {
  ShapeMask m(width, height);
  // The walls stand just outside the lane. Width 9 with lane 1 gives walls at 3 and 5 around slot
  // 4; width 15 with lane 3 gives walls at 5 and 9.
  const int left = (width - lane) / 2 - 1, right = left + lane + 1;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool wall = x == left || x == right;
      const bool cap = y == 0 && x > left && x < right;
      // One slot stays free between each wall and its wing: with walls at 3 and 5, the wings cover
      // 0-1 and 7-8 of the last line.
      const bool wings = y == height - 1 && (x < left - 1 || x > right + 1);
      m.Set(x, y, wall || cap || wings);
    }
  }
  return m;
}

ShapeMask ShapeLibrary::ZigZag(int width, int height, int period) {
  ShapeMask m(width, height);
  // The wave's lowest line; at least 1, so that a picture of one line still gets its cells from
  // the clamped Set below.
  const int span = std::max(1, height - 1);
  for (int x = 0; x < width; ++x) {
    // A triangle wave across the lines, two cells thick.
    const int phase = x % (2 * period);
    // Rises for one period and falls for the next. With height 5 and period 4, y runs 0, 1, 2, 3,
    // 4, 3, 2, 1. The multiplication comes before the integer division to keep the steps between
    // lines.
    const int y = (phase < period ? phase : 2 * period - phase) * span / period;
    m.Set(x, y);
    // At the lowest line the second cell falls on the first, so the wave is one cell thick there.
    m.Set(x, std::min(height - 1, y + 1));
  }
  return m;
}

ShapeMask ShapeLibrary::Arrow(int width, int height) {
  ShapeMask m(width, height);
  // The head takes the upper half, rounded up: 3 of 5 lines.
  const int head = std::max(2, (height + 1) / 2);
  const double centre = (width - 1) / 2.0;
  const int shaft = std::max(1, width / 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const double dx = std::abs(x - centre);
      // The head widens like Pyramid, to full width on its last line; the shaft is a centred
      // column below it. At 9 by 5 the head has 3, 5 and 9 cells and the shaft 3.
      m.Set(x, y, y < head ? dx < (y + 1) * (width / 2.0) / head : dx < shaft / 2.0 + 0.5);
    }
  }
  return m;
}

ShapeMask ShapeLibrary::Heart(int width, int height) {
  ShapeMask m(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The heart curve (x^2 + y^2 - 1)^3 <= x^2 y^3, sampled at the cell centres, point down.
      const double u = ((x + 0.5) / width * 2 - 1) * 1.25;
      // The sign is turned because y grows downwards while the curve's v grows upwards. The shift
      // of 0.2 makes v run from 1.45 at the top edge to -1.05 at the bottom, just past the curve's
      // point at v = -1.
      const double v = (1 - (y + 0.5) / height * 2) * 1.25 + 0.2;
      const double a = u * u + v * v - 1;
      m.Set(x, y, a * a * a - u * u * v * v * v <= 0);
    }
  }
  return m;
}

ShapeMask ShapeLibrary::Spiral(int width, int height) {
  ShapeMask m(width, height);
  // Walls walked inward from the top-left corner, turning right, with a lane of one free cell
  // between the turns: the way in opens on the left of the bottom line.
  int left = 0, top = 0, right = width - 1, bottom = height - 1;
  int x = 0, y = 0;
  for (int side = 0; left <= right && top <= bottom; ++side) {
    switch (side % 4) {
      case 0:
        for (x = left; x <= right; ++x) m.Set(x, top);
        // Each side moves its own bound in by two, one for the wall and one for the lane. That
        // also ends the loop, as the bounds must cross.
        top += 2;
        break;
      case 1:
        // Starts at top - 2, the line just drawn, because top has already moved; the other sides
        // undo the earlier move in the same way to meet at the corner.
        for (y = top - 2; y <= bottom; ++y) m.Set(right, y);
        right -= 2;
        break;
      case 2:
        // Stops at left + 2, so the slot beside the left wall stays free as the way in.
        for (x = right + 2; x >= left + 2; --x) m.Set(x, bottom);
        bottom -= 2;
        break;
      default:
        for (y = bottom + 2; y >= top; --y) m.Set(left, y);
        left += 2;
        break;
    }
  }
  return m;
}
