#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/video/Image.h"
#include "engine/video/ShelfPacker.h"
#include "engine/video/TextAlign.h"
#include "engine/video/TextLayout.h"

namespace engine {

// The game's text: lays out UTF-8 strings (Latin, Hangul, kana and kanji from Noto Sans CJK) and keeps
// the glyphs they need in one page, rasterized white with alpha coverage so vertex colours tint them.
// Needs no window, so headless code can measure text. The page starts small and doubles as texts need
// more glyphs, up to its largest size; when that fills up it is cleared and glyphs are rasterized
// again on demand (Version() changes either way).
class GlyphAtlas {
 public:
  static constexpr int kDefaultPageSize = 4096;  // the largest page
  static constexpr int kFirstPageSize = 1024;
  static constexpr const char* kRegularFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  static constexpr const char* kBoldFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

  // Starts SDL_ttf (balanced in the destructor) and checks the fonts open; throws std::runtime_error
  // when they do not. `pageSize` is the largest page's width and height in pixels.
  explicit GlyphAtlas(int pageSize = kDefaultPageSize, std::string regularFont = kRegularFont,
                      std::string boldFont = kBoldFont);
  ~GlyphAtlas();
  // The first of the two font files that is missing or is no font file (its first four bytes name no
  // TrueType, OpenType or collection file), or an empty path when both look like fonts. It reads four
  // bytes a file, so a window's start can check it before it opens while the atlas is made beside it.
  static std::string UnreadableFont(const std::string& regularFont = kRegularFont,
                                    const std::string& boldFont = kBoldFont);
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The face of the Noto Sans CJK collection that writes `language` (a name: "Japanese" 0,
  // "Korean" 1, "ChineseSimplified" 2, "ChineseTraditional" 3; any other language 0). The faces
  // hold the same characters drawn in each region's own way.
  static int FaceForLanguage(std::string_view language);
  // Text is written in the face of `language` from now on (each face opens when a text first needs
  // it); a character the face lacks comes from the first face that has it.
  void SetLanguage(std::string_view language);
  int Face() const { return face_; }

  // Output pixels per logical pixel (2 on a hi-DPI screen); changing it starts a fresh page.
  float PaintScale() const { return paintScale_; }
  void SetPaintScale(float scale);

  // Lays out `utf8` `pixelSize` logical pixels tall: "\n" breaks lines, and lines longer than
  // `maxWidth` (world units; 0 = never) wrap at spaces or between CJK characters. The block is centred
  // vertically on its anchor and aligned horizontally by `align`. `outline` (logical pixels, 0 = none)
  // adds outline quads before the fill quads. Cached: the reference stays valid until the next call.
  // The characters of `utf8` that no face of the collection draws (they would show as empty boxes),
  // line breaks and spaces aside.
  std::vector<uint32_t> Missing(std::string_view utf8, bool bold);

  const TextLayout& Layout(std::string_view utf8, float pixelSize, bool bold, float outline, TextAlign align,
                           float maxWidth, float lineSpacing = 1.0f);

  const Image& Page() const { return page_; }
  // The rows of the page from the top that hold glyphs; the rest is empty.
  int UsedRows() const { return packer_.UsedHeight(); }
  // Changes whenever the page does, so the renderer knows when to re-upload it.
  uint64_t Version() const { return version_; }

 private:
  struct Glyph {
    Rect uv;
    int left = 0, top = 0;  // ink's top-left in raster pixels from the pen position and the line's top
    int width = 0, height = 0;
    int advance = 0;  // raster pixels
  };
  // One font is opened a face and weight (each holds megabytes of the face's tables), and set to the
  // size each use asks for.
  struct FontKey {
    int face;
    bool bold;
    bool operator==(const FontKey&) const = default;
  };
  struct GlyphKey {
    uint32_t codepoint;
    int face, size, outline;
    bool bold;
    bool operator==(const GlyphKey&) const = default;
  };
  struct KeyHash {
    size_t operator()(const FontKey& k) const { return (size_t(k.face) << 1) ^ k.bold; }
    size_t operator()(const GlyphKey& k) const {
      return (size_t(k.codepoint) << 24) ^ (size_t(k.size) << 12) ^ (size_t(k.outline) << 4) ^ (size_t(k.face) << 1) ^
             k.bold;
    }
  };
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  // The face's font set to `size` (until the next call), or null when it cannot be opened.
  TTF_Font* Font(int face, int size, bool bold);
  int FaceFor(uint32_t codepoint, int size, bool bold);
  const Glyph& GlyphFor(uint32_t codepoint, int face, int size, bool bold, int outline);
  void Rasterize(Glyph& glyph, TTF_Font* font, uint32_t codepoint, int outline);
  void ResetPage();
  // Doubles the page (the glyphs keep their pixels, their uv follow); false at the largest size.
  bool GrowPage();
  // What a text's characters measure (one entry per code point in codepoints_), in world units.
  struct Metrics {
    std::vector<int> faces;
    std::vector<float> advance;
    std::vector<float> kerning;  // against the character before, in the same face
  };
  // One line of laid-out text: characters [begin, end), its width without trailing spaces.
  struct Line {
    size_t begin, end;
    float width;
  };

  void BuildLayout(TextLayout& out, std::string_view utf8, float pixelSize, bool bold, float outline, TextAlign align,
                   float maxWidth, float lineSpacing);
  void Measure(Metrics& metrics, int size, bool bold, float toWorld);
  std::vector<Line> BreakLines(const Metrics& metrics, float maxWidth) const;
  void KeepLastWordCompany(const Metrics& metrics, std::vector<Line>& lines, float maxWidth) const;
  float LineWidth(const Metrics& metrics, size_t begin, size_t end) const;
  // Places the glyphs of `lines` in `out` (outlines first, under the fill), centred on the layout's box.
  void PlaceGlyphs(TextLayout& out, const Metrics& metrics, const std::vector<Line>& lines, int size, bool bold,
                   int outlinePx, float toWorld, TextAlign align, float lineHeight);

  static constexpr int kFaces = 4;  // the regional faces of the collection the game writes in
  std::string fontPaths_[2];        // regular, bold
  int face_ = 0;                    // the face of the current language
  float paintScale_ = 1;
  Image page_;
  ShelfPacker packer_;
  uint64_t version_ = 1;
  uint64_t pageChanges_ = 0;  // resets and growths: the glyphs' uv changed
  int largestPage_;
  struct SizedFont {
    TTF_Font* font;
    int size;  // the size it is set to now
  };
  std::unordered_map<FontKey, SizedFont, KeyHash> fonts_;
  std::unordered_map<GlyphKey, Glyph, KeyHash> glyphs_;
  std::unordered_map<std::string, TextLayout, TextHash, std::equal_to<>> layouts_;
  std::string keyScratch_;
  std::vector<uint32_t> codepoints_;
};

}  // namespace engine
