#include "engine/video/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>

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

// Scripts written without spaces between words: a line may break before or after any of these.
bool IsCjk(uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x3000 && cp <= 0x30FF) || (cp >= 0x3130 && cp <= 0x318F) ||
         (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t'; }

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
    : fontPaths_{std::move(regularFont), std::move(boldFont)}, page_(pageSize, pageSize) {
  if (TTF_Init() != 0) throw std::runtime_error(std::string("GlyphAtlas: TTF_Init failed: ") + TTF_GetError());
  packer_.Reset(pageSize, pageSize);
  TTF_Font* probe = Font(0, 16, false);
  if (!probe || !Font(0, 16, true)) {
    for (auto& [key, open] : fonts_) TTF_CloseFont(open.font);
    fonts_.clear();
    TTF_Quit();
    throw std::runtime_error("GlyphAtlas: cannot open the fonts " + fontPaths_[0] + " and " + fontPaths_[1]);
  }
  // Noto Sans CJK's faces usually all hold Latin, Hangul and kana/kanji; then one face does everything
  // and text never mixes the regional designs. Otherwise each character takes the first face with it.
  bool oneFace = true;
  for (uint32_t cp : {uint32_t{'A'}, uint32_t{0xC548}, uint32_t{0x304B}, uint32_t{0x6F22}}) {
    oneFace = oneFace && TTF_GlyphIsProvided32(probe, cp);
  }
  faceCount_ = oneFace ? 1 : 2;
  Log::Info(oneFace ? "GlyphAtlas: one font face covers Latin, Hangul and kana/kanji"
                    : "GlyphAtlas: picking the font face per character");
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
  for (int face = 0; face < faceCount_; ++face) {
    TTF_Font* font = Font(face, size, bold);
    if (font && TTF_GlyphIsProvided32(font, codepoint)) return face;
  }
  return 0;
}

void GlyphAtlas::ResetPage() {
  // Glyphs are only ever placed in the rows the packer has used, so clearing those clears the page.
  std::fill_n(page_.Data(), static_cast<size_t>(packer_.UsedHeight()) * static_cast<size_t>(page_.Pitch()), uint8_t{0});
  packer_.Reset(page_.Width(), page_.Height());
  glyphs_.clear();
  layouts_.clear();
  ++version_;
  ++pageResets_;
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
  if (x1 >= 0 && !placed) {
    // The page is full: start over; glyphs in use come back as layouts ask for them.
    Log::Info("GlyphAtlas: page full, clearing it");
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
  uint64_t resets = pageResets_;
  BuildLayout(layout, utf8, pixelSize, bold, outline, align, maxWidth, lineSpacing);
  if (pageResets_ != resets) {
    // The page was cleared part-way through (the cache empties with it): the glyphs placed before
    // that are gone, so lay the text out again on the fresh page.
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
  TTF_Font* font = Font(0, size, bold);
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
  size_t paragraph = 0;  // the first line of the paragraph being broken
  while (begin <= n) {
    size_t candidate = 0;  // 0: no break opportunity yet on this line
    float x = 0;
    size_t i = begin;
    for (; i < n && codepoints_[i] != '\n'; ++i) {
      uint32_t cp = codepoints_[i];
      if (i > begin && (IsSpace(cp) || IsCjk(cp) || IsCjk(codepoints_[i - 1]))) candidate = i;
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
    if (maxWidth > 0 && lines.size() - paragraph >= 2) KeepLastWordCompany(metrics, maxWidth, lines);
    begin = i + 1;
    paragraph = lines.size();
  }
  return lines;
}

// A paragraph whose wrapped last line holds a single word takes the word before it down too, when
// both still fit: "right" and "now." together rather than "now." alone.
void GlyphAtlas::KeepLastWordCompany(const Metrics& metrics, float maxWidth, std::vector<Line>& lines) const {
  Line& last = lines.back();
  Line& before = lines[lines.size() - 2];
  for (size_t i = last.begin; i < last.end; ++i) {
    if (IsSpace(codepoints_[i]) || IsCjk(codepoints_[i])) return;  // more than one word already
  }
  size_t space = before.end;
  while (space > before.begin && !IsSpace(codepoints_[space - 1])) --space;
  if (space <= before.begin) return;  // the line before is one word itself
  size_t cut = space - 1;
  while (cut > before.begin && IsSpace(codepoints_[cut - 1])) --cut;
  if (cut <= before.begin || LineWidth(metrics, space, last.end) > maxWidth) return;
  before = {before.begin, cut, LineWidth(metrics, before.begin, cut)};
  last = {space, last.end, LineWidth(metrics, space, last.end)};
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
