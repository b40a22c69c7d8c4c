#include "engine/video/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kPadding = 2;           // transparent pixels between glyphs in the page
constexpr size_t kMaxLayouts = 8192;  // cached layouts before the cache starts over (changing counters)

// Appends the code points of `utf8`; malformed bytes become U+FFFD.
void DecodeUtf8(std::string_view utf8, std::vector<uint32_t>& out) {
  out.clear();
  size_t i = 0;
  while (i < utf8.size()) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(utf8[k]); };
    uint8_t b = byte(i);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    uint32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    bool ok = extra >= 0 && i + extra < utf8.size();
    for (int k = 1; ok && k <= extra; ++k) {
      ok = (byte(i + k) & 0xC0) == 0x80;
      cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and out-of-range values are malformed too.
    static constexpr uint32_t kMinForLength[4] = {0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    out.push_back(ok ? cp : 0xFFFD);
    i += ok ? extra + 1 : 1;
  }
}

// Scripts written without spaces between words (kana, kanji, their punctuation and full-width
// forms): a line may break before or after any of these.
bool IsCjk(uint32_t cp) {
  return (cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}
// Korean puts spaces between its words and breaks its lines there, as English does.

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

// Characters a line never starts with: closing brackets and punctuation, the small kana and the
// prolonged sound mark (they belong to the character before them).
bool IsClosing(uint32_t cp) {
  static constexpr std::u32string_view kClosing =
      U")]},.!?:;%\u2019\u201D\u2026\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u301F\u30FC\u3005"
      U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3\u30E3"
      U"\u30E5\u30E7\u30EE\u30F5\u30F6\uFF01\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\u30FB";
  return kClosing.find(static_cast<char32_t>(cp)) != std::u32string_view::npos;
}

// Characters a line never ends with: opening brackets.
bool IsOpening(uint32_t cp) {
  static constexpr std::u32string_view kOpening =
      U"([{\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u301D\uFF08\uFF3B\uFF5B";
  return kOpening.find(static_cast<char32_t>(cp)) != std::u32string_view::npos;
}

// A line may break before character i (of a line that starts before it): at a space, or between two
// characters of which one is CJK, unless that would start a line with closing punctuation or end
// one with an opening bracket.
bool CanBreakBefore(const std::vector<uint32_t>& cps, size_t i) {
  const uint32_t cp = cps[i], before = cps[i - 1];
  if (IsSpace(cp)) return true;
  if (!IsCjk(cp) && !IsCjk(before)) return false;
  return !IsClosing(cp) && !IsOpening(before) && !IsSpace(before);
}

}  // namespace

std::string GlyphAtlas::UnreadableFont(const std::string& regularFont, const std::string& boldFont) {
  for (const std::string* path : {&regularFont, &boldFont}) {
    char tag[4] = {};
    std::ifstream in(*path, std::ios::binary);
    in.read(tag, sizeof tag);
    const std::string_view seen(tag, in ? sizeof tag : 0);
    if (seen != "ttcf" && seen != std::string_view("\0\1\0\0", 4) && seen != "OTTO" && seen != "true") return *path;
  }
  return {};
}

GlyphAtlas::GlyphAtlas(int pageSize, std::string regularFont, std::string boldFont)
    : fontPaths_{std::move(regularFont), std::move(boldFont)},
      page_(std::min(pageSize, kFirstPageSize), std::min(pageSize, kFirstPageSize)),
      largestPage_(pageSize) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("GlyphAtlas: TTF_Init failed: ") + TTF_GetError());
  packer_.Reset(page_.Width(), page_.Height());
  if (!Font(0, 16, false) || !Font(0, 16, true)) {
    for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
    fonts_.clear();
    TTF_Quit();
    throw std::runtime_error("GlyphAtlas: cannot open the fonts " + fontPaths_[0] + " and " + fontPaths_[1]);
  }
}

int GlyphAtlas::FaceForLanguage(std::string_view language) {
  if (language == "Korean") return 1;
  if (language == "ChineseSimplified") return 2;
  if (language == "ChineseTraditional") return 3;
  return 0;
}

void GlyphAtlas::SetLanguage(std::string_view language) {
  const int face = FaceForLanguage(language);
  if (face == face_) return;
  face_ = face;
  layouts_.clear();  // laid out in the other face's shapes
}

GlyphAtlas::~GlyphAtlas() {
  for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
  TTF_Quit();
}

void GlyphAtlas::SetPaintScale(float scale) {
  scale = scale > 0 ? scale : 1;
  if (scale == paintScale_) return;
  paintScale_ = scale;
  ResetPage();
}

TTF_Font* GlyphAtlas::Font(int face, int size, bool bold) {
  auto it = fonts_.find(FontKey{face, bold});
  if (it == fonts_.end()) {
    TTF_Font* font = TTF_OpenFontIndex(fontPaths_[bold ? 1 : 0].c_str(), size, face);
    if (!font) {
      Log::Info(std::string("GlyphAtlas: cannot open font: ") + TTF_GetError());
      return nullptr;
    }
    return fonts_.emplace(FontKey{face, bold}, SizedFont{font, size}).first->second.font;
  }
  SizedFont& open = it->second;
  if (open.size != size) {
    if (TTF_SetFontSize(open.font, size) != 0) {
      Log::Info(std::string("GlyphAtlas: cannot size the font: ") + TTF_GetError());
      return nullptr;
    }
    open.size = size;
  }
  return open.font;
}

int GlyphAtlas::FaceFor(uint32_t codepoint, int size, bool bold) {
  // Noto Sans CJK's faces all hold Latin, Hangul and kana/kanji, so a text keeps to one design.
  TTF_Font* font = Font(face_, size, bold);
  if (font && TTF_GlyphIsProvided32(font, codepoint)) return face_;
  for (int face = 0; face < kFaces; ++face) {
    if (face == face_) continue;
    font = Font(face, size, bold);
    if (font && TTF_GlyphIsProvided32(font, codepoint)) return face;
  }
  return face_;
}

void GlyphAtlas::ResetPage() {
  // Glyphs are only ever placed in the rows the packer has used, so clearing those clears the page.
  std::fill_n(page_.Data(), static_cast<size_t>(packer_.UsedHeight()) * static_cast<size_t>(page_.Pitch()), uint8_t{0});
  packer_.Reset(page_.Width(), page_.Height());
  glyphs_.clear();
  layouts_.clear();
  ++version_;
  ++pageChanges_;
}

bool GlyphAtlas::GrowPage() {
  const int size = page_.Width() * 2;
  if (size > largestPage_) return false;
  Image grown(size, size);
  const int rows = packer_.UsedHeight();
  for (int y = 0; y < rows; ++y) std::memcpy(grown.At(0, y), page_.At(0, y), static_cast<size_t>(page_.Pitch()));
  page_ = std::move(grown);
  packer_.Grow(size, size);
  for (auto& [key, glyph] : glyphs_) glyph.uv = {glyph.uv.x / 2, glyph.uv.y / 2, glyph.uv.w / 2, glyph.uv.h / 2};
  layouts_.clear();
  ++version_;
  ++pageChanges_;
  Log::Debug("GlyphAtlas: the glyph page grew to " + std::to_string(size) + " pixels square");
  return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::GlyphFor(uint32_t codepoint, int face, int size, bool bold, int outline) {
  GlyphKey key{codepoint, face, size, outline, bold};
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph glyph;
  if (TTF_Font* font = Font(face, size, bold)) Rasterize(glyph, font, codepoint, outline);
  return glyphs_.emplace(key, glyph).first->second;
}

void GlyphAtlas::Rasterize(Glyph& glyph, TTF_Font* font, uint32_t codepoint, int outline) {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0) return;
  if (IsSpace(codepoint)) return;
  if (TTF_GetFontOutline(font) != outline) TTF_SetFontOutline(font, outline);
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font, codepoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return;
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return;
  SDL_LockSurface(surface);
  auto alpha = [&](int x, int y) {
    uint32_t p;
    std::memcpy(&p, static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4, 4);
    return static_cast<uint8_t>(p >> 24);
  };
  // Only the inked part goes into the page.
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      if (alpha(x, y) == 0) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  }
  int w = x1 - x0 + 1, h = y1 - y0 + 1;
  int px = 0, py = 0;
  bool placed = x1 >= 0 && packer_.Insert(w + kPadding, h + kPadding, px, py);
  while (x1 >= 0 && !placed && GrowPage()) placed = packer_.Insert(w + kPadding, h + kPadding, px, py);
  if (x1 >= 0 && !placed) {
    // The largest page is full: start over; glyphs in use come back as layouts ask for them.
    Log::Debug("GlyphAtlas: page full, clearing it");
    ResetPage();
    placed = packer_.Insert(w + kPadding, h + kPadding, px, py);
  }
  if (placed) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        uint8_t* out = page_.At(px + x, py + y);
        out[0] = out[1] = out[2] = 255;
        out[3] = alpha(x0 + x, y0 + y);
      }
    }
    ++version_;
    float size = static_cast<float>(page_.Width());
    glyph.uv = {px / size, py / size, w / size, h / size};
    // The surface starts at the pen (or at the ink, when it reaches left of the pen) and at the font's
    // ascent line; an outlined glyph is drawn `outline` pixels right of and below where it belongs.
    glyph.left = x0 + std::min(minX, 0) - outline;
    glyph.top = y0 - outline;
    glyph.width = w;
    glyph.height = h;
  }
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
}

std::vector<uint32_t> GlyphAtlas::Missing(std::string_view utf8, bool bold) {
  std::vector<uint32_t> text, missing;
  DecodeUtf8(utf8, text);
  for (uint32_t cp : text) {
    if (cp == '\n' || IsSpace(cp)) continue;
    TTF_Font* font = Font(FaceFor(cp, 16, bold), 16, bold);
    if (!font || !TTF_GlyphIsProvided32(font, cp)) missing.push_back(cp);
  }
  return missing;
}

const TextLayout& GlyphAtlas::Layout(std::string_view utf8, float pixelSize, bool bold, float outline, TextAlign align,
                                     float maxWidth, float lineSpacing) {
  keyScratch_.assign(utf8);
  keyScratch_.push_back('\0');
  const float params[] = {pixelSize, outline, maxWidth, lineSpacing};
  keyScratch_.append(reinterpret_cast<const char*>(params), sizeof(params));
  keyScratch_.push_back(static_cast<char>(bold));
  keyScratch_.push_back(static_cast<char>(align));
  if (auto it = layouts_.find(std::string_view(keyScratch_)); it != layouts_.end()) return it->second;

  TextLayout layout;
  uint64_t changes = pageChanges_;
  BuildLayout(layout, utf8, pixelSize, bold, outline, align, maxWidth, lineSpacing);
  if (pageChanges_ != changes) {
    // The page was cleared or grew part-way through (the cache empties with it): the glyphs placed
    // before that are gone or moved in uv, so lay the text out again on the page as it is now.
    BuildLayout(layout, utf8, pixelSize, bold, outline, align, maxWidth, lineSpacing);
  }
  if (layouts_.size() >= kMaxLayouts) layouts_.clear();
  return layouts_.emplace(keyScratch_, std::move(layout)).first->second;
}

void GlyphAtlas::BuildLayout(TextLayout& out, std::string_view utf8, float pixelSize, bool bold, float outline,
                             TextAlign align, float maxWidth, float lineSpacing) {
  out = {};
  if (pixelSize <= 0) return;
  int size = std::max(1, static_cast<int>(std::lround(pixelSize * paintScale_)));
  float toWorld = pixelSize / size;  // world units per raster pixel
  int outlinePx = outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * paintScale_))) : 0;
  TTF_Font* font = Font(face_, size, bold);
  if (!font) font = Font(0, size, bold);
  if (!font) return;

  DecodeUtf8(utf8, codepoints_);
  Metrics metrics;
  Measure(metrics, size, bold, toWorld);
  std::vector<Line> lines = BreakLines(metrics, maxWidth);

  float lineHeight = TTF_FontLineSkip(font) * toWorld * lineSpacing;
  float fontHeight = TTF_FontHeight(font) * toWorld;
  out.lines = static_cast<int>(lines.size());
  out.size.y = fontHeight + (lines.size() - 1) * lineHeight;
  for (const Line& line : lines) out.size.x = std::max(out.size.x, line.width);
  PlaceGlyphs(out, metrics, lines, size, bold, outlinePx, toWorld, align, lineHeight);
}

void GlyphAtlas::Measure(Metrics& metrics, int size, bool bold, float toWorld) {
  const size_t n = codepoints_.size();
  metrics.faces.assign(n, 0);
  metrics.advance.assign(n, 0);
  metrics.kerning.assign(n, 0);
  for (size_t i = 0; i < n; ++i) {
    uint32_t cp = codepoints_[i];
    if (cp == '\n') continue;
    int face = FaceFor(cp, size, bold);
    metrics.faces[i] = face;
    metrics.advance[i] = GlyphFor(cp, face, size, bold, 0).advance * toWorld;
    if (i > 0 && codepoints_[i - 1] != '\n' && metrics.faces[i - 1] == face) {
      metrics.kerning[i] = TTF_GetFontKerningSizeGlyphs32(Font(face, size, bold), codepoints_[i - 1], cp) * toWorld;
    }
  }
}

float GlyphAtlas::LineWidth(const Metrics& metrics, size_t begin, size_t end) const {
  while (end > begin && IsSpace(codepoints_[end - 1])) --end;  // trailing spaces do not count
  float w = 0;
  for (size_t i = begin; i < end; ++i) w += metrics.advance[i] + (i > begin ? metrics.kerning[i] : 0);
  return w;
}

// Greedy line breaking: a line ends at "\n", or before the character that would cross maxWidth, at the
// last space or CJK boundary when there is one (a single long word is cut where it overflows).
std::vector<GlyphAtlas::Line> GlyphAtlas::BreakLines(const Metrics& metrics, float maxWidth) const {
  const size_t n = codepoints_.size();
  std::vector<Line> lines;
  size_t begin = 0;
  while (begin <= n) {
    size_t candidate = 0;  // 0: no break opportunity yet on this line
    float x = 0;
    size_t i = begin;
    for (; i < n && codepoints_[i] != '\n'; ++i) {
      uint32_t cp = codepoints_[i];
      if (i > begin && CanBreakBefore(codepoints_, i)) candidate = i;
      float step = metrics.advance[i] + (i > begin ? metrics.kerning[i] : 0);
      if (maxWidth > 0 && !IsSpace(cp) && i > begin && x + step > maxWidth) {
        size_t cut = candidate > begin ? candidate : i;
        lines.push_back({begin, cut, LineWidth(metrics, begin, cut)});
        begin = cut;
        while (begin < i && IsSpace(codepoints_[begin])) ++begin;
        candidate = 0;
        x = LineWidth(metrics, begin, i);
        step = metrics.advance[i] + (i > begin ? metrics.kerning[i] : 0);
      }
      x += step;
    }
    lines.push_back({begin, i, LineWidth(metrics, begin, i)});
    if (maxWidth > 0) KeepLastWordCompany(metrics, lines, maxWidth);
    begin = i + 1;
  }
  return lines;
}

// A paragraph of words never ends on a line holding one word alone: the last word of the line before
// comes down to keep it company, when the two fit.
void GlyphAtlas::KeepLastWordCompany(const Metrics& metrics, std::vector<Line>& lines, float maxWidth) const {
  if (lines.size() < 2) return;
  Line& last = lines.back();
  Line& before = lines[lines.size() - 2];
  if (before.end > last.begin || last.begin >= last.end) return;
  // Only a paragraph's own wrapped lines: the line before must run into this one.
  size_t gapEnd = before.end;
  while (gapEnd < last.begin && IsSpace(codepoints_[gapEnd])) ++gapEnd;
  if (gapEnd != last.begin || gapEnd == before.end) return;
  for (size_t i = last.begin; i < last.end; ++i) {
    if (IsSpace(codepoints_[i]) || IsCjk(codepoints_[i])) return;  // more than one word, or not words
  }
  size_t space = before.end;
  while (space > before.begin && IsSpace(codepoints_[space - 1])) --space;
  while (space > before.begin && !IsSpace(codepoints_[space - 1])) --space;
  if (space <= before.begin) return;  // the line before is one word too
  for (size_t i = space; i < before.end; ++i) {
    if (IsCjk(codepoints_[i])) return;
  }
  const float width = LineWidth(metrics, space, last.end);
  if (width > maxWidth) return;
  last = {space, last.end, width};
  size_t end = space;
  while (end > before.begin && IsSpace(codepoints_[end - 1])) --end;
  before = {before.begin, end, LineWidth(metrics, before.begin, end)};
}

void GlyphAtlas::PlaceGlyphs(TextLayout& out, const Metrics& metrics, const std::vector<Line>& lines, int size,
                             bool bold, int outlinePx, float toWorld, TextAlign align, float lineHeight) {
  for (int pass = outlinePx > 0 ? 0 : 1; pass < 2; ++pass) {
    int glyphOutline = pass == 0 ? outlinePx : 0;
    for (size_t l = 0; l < lines.size(); ++l) {
      const Line& line = lines[l];
      float top = out.size.y / 2 - l * lineHeight;
      float pen = align == TextAlign::Left ? 0 : align == TextAlign::Center ? -line.width / 2 : -line.width;
      for (size_t i = line.begin; i < line.end; ++i) {
        if (i > line.begin) pen += metrics.kerning[i];
        const Glyph& g = GlyphFor(codepoints_[i], metrics.faces[i], size, bold, glyphOutline);
        if (g.width > 0) {
          float h = g.height * toWorld;
          Rect box{pen + g.left * toWorld, top - g.top * toWorld - h, g.width * toWorld, h};
          out.glyphs.push_back({g.uv, box, pass == 0});
        }
        pen += metrics.advance[i];
      }
    }
  }
}

}  // namespace engine
