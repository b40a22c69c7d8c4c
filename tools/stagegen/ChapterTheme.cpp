/*
 * Turns a chapter number into its look by arithmetic over two fixed tables, so a chapter gets the
 * same theme on every call. One table gives the lead and partner shape families, the other the
 * colours. The tables differ in length, so families and colours come round at different times.
 */
#include "tools/stagegen/ChapterTheme.h"

#include <array>
#include <iterator>

#include "core/BlockColors.h"

namespace {

// The simple families first: the early chapters teach aiming at a gate before anything fancy.
constexpr std::array<ShapeFamily, ShapeLibrary::familyCount> order{
    ShapeFamily::Pyramid, ShapeFamily::GateWall, ShapeFamily::Diamond, ShapeFamily::Frame,
    ShapeFamily::Arrow,   ShapeFamily::Stripes,  ShapeFamily::Heart,   ShapeFamily::Corridor,
    ShapeFamily::Checker, ShapeFamily::ZigZag,   ShapeFamily::Glyph,   ShapeFamily::Spiral};

struct Palette {
  BlockColorType body, wall, light;
};
constexpr Palette palettes[] = {
    {BlockColorType::green, BlockColorType::blue, BlockColorType::yellow},
    {BlockColorType::orange, BlockColorType::purple, BlockColorType::yellow},
    {BlockColorType::blue, BlockColorType::purple, BlockColorType::green},
    {BlockColorType::pink, BlockColorType::purple, BlockColorType::orange},
    {BlockColorType::yellow, BlockColorType::orange, BlockColorType::green},
    {BlockColorType::purple, BlockColorType::blue, BlockColorType::pink},
    {BlockColorType::green, BlockColorType::orange, BlockColorType::pink},
    {BlockColorType::blue, BlockColorType::green, BlockColorType::yellow},
    {BlockColorType::pink, BlockColorType::blue, BlockColorType::yellow},
    {BlockColorType::orange, BlockColorType::green, BlockColorType::pink},
};

int Colour(BlockColorType c) { return static_cast<int>(c); }

}  // namespace

ChapterTheme ChapterTheme::ForChapter(int chapter) {
  // Zero-based for the remainders below. Chapters count from 1: a negative c would index outside
  // the tables.
  const int c = chapter - 1;
  ChapterTheme theme;
  theme.lead = order[static_cast<size_t>(c % ShapeLibrary::familyCount)];
  // The partner walks the list at another pace, so a family returns with a new one each time round.
  theme.second = order[static_cast<size_t>((c * 5 + 1 + c / ShapeLibrary::familyCount) % ShapeLibrary::familyCount)];
  // Both formulas can land on one family: chapter 39 (c = 38) gets index 2 for the lead and 194 %
  // 12 = 2 for the partner, which then moves on to index 3, Frame.
  if (theme.second == theme.lead) theme.second = order[static_cast<size_t>((c + 1) % ShapeLibrary::familyCount)];
  // Chapter 11 is back at the first palette, but with Glyph as its lead.
  const Palette& p = palettes[static_cast<size_t>(c) % std::size(palettes)];
  theme.body = Colour(p.body);
  theme.wall = Colour(p.wall);
  theme.light = Colour(p.light);
  return theme;
}
