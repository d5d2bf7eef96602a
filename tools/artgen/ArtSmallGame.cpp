// The card mini-game's own pieces: its backdrop (a quarter the game mirrors
// into four, the curtains at the sides, the stage table with the captions of
// the two yuanbao figures), the half plates it mirrors into one panel, the
// lamp chase around a level's board, the blank card face, the plates of the
// twos and face cards, the win and fail marks of a pick, the rules panel and
// the words that stand on its plates and buttons. Several are drawn for the places the layout file
// (DDZSmallGameUIPos.conf) gives the game's figures and marks; the layout
// check tells when the two part.
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/ArtDraw.h"
#include "tools/artgen/ArtPainter.h"

namespace artgen {

namespace {

constexpr Rgba kGold{230, 190, 90, 255};
constexpr Rgba kPlateTop{95, 25, 45, 255};
constexpr Rgba kPlateBottom{55, 12, 28, 255};
constexpr SDL_Color kCaptionInk{255, 225, 140, 255};

// The frames that are only words: they stand on a plate or a button face of
// their own, so they get no plate.
bool WordsOnly(const std::string& name) {
  static const char* const kNames[] = {"DDZ_SmallGame_di.png",   "DDZ_SmallGame_guan.png",   "DDZ_SmallGam_start.png",
                                       "DDZ_SmallGam_quit.png",  "DDZ_SmallGame_return.png", "DDZ_SmallGame_hdyb.png",
                                       "DDZ_SmallGame_djs.png"};
  for (const char* n : kNames)
    if (name == n) return true;
  return StartsWith(name, "DDZ_SmallGame_di") && name.size() == std::string("DDZ_SmallGame_di1.png").size();
}

// A small hash of two numbers, for the stars scattered over the backdrop.
unsigned Hash(int a, int b) {
  unsigned h = static_cast<unsigned>(a) * 73856093u ^ static_cast<unsigned>(b) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  return h ^ (h >> 15);
}

// The left half of a plate whose right edge is open: the game lays it twice,
// the second mirrored, so the two halves make one plate without a seam.
void HalfPlate(SDL_Surface* s, Rgba top, Rgba bottom) {
  const float h = static_cast<float>(s->h), r = std::min(16.0f, h * 0.3f);
  RoundRect(s, 0, 0, s->w + 2 * r, h, r, top, bottom, kGold, 2.5f);
  // An inner line, open at the same edge.
  RoundRect(s, 6, 6, s->w + 2 * r, h - 12, r * 0.7f, {0, 0, 0, 0}, {0, 0, 0, 0}, {230, 190, 90, 110}, 1.2f);
}

// A lamp bulb about (cx, cy): lit, a bright glow; dark, a dim glass.
void Bulb(SDL_Surface* s, float cx, float cy, bool lit) {
  if (lit) {
    Glow(s, cx, cy, 7, {255, 230, 120, 255}, 0.6f);
    Disc(s, cx, cy, 3.2f, {255, 250, 210, 255});
  } else {
    Disc(s, cx, cy, 2.6f, {120, 95, 60, 200});
  }
}

// A tag with a word, at the top right of a card's mark.
void Tag(SDL_Surface* s, float x, float y, float w, float h, Rgba fill) {
  RoundRect(s, x, y, w, h, h * 0.35f, fill, Lerp(fill, Rgba{0, 0, 0, 255}, 0.35f), kGold, 1.5f);
}

// The plate of a card's face that says what the card yields, in the label
// frames' pixels (the game draws them at scale 1.5): wide enough for three
// characters, clear of the card's number at the left.
constexpr float kPlateWidth = 54, kPlateHeight = 24;
// Where a label frame 64 x 112 at scale 1.5, 8 in from the corner, puts its
// plate on the card: its top, in the card's pixels.
constexpr float kBlankPlateTop = 188 - 8 - 112 * 1.5f + 1.5f;

}  // namespace

void Painter::PlateAt(SDL_Surface* s, float x, float y, float w, float h, const std::string& caption) {
  RoundRect(s, x, y, w, h, std::min(12.0f, h * 0.3f), {30, 40, 60, 255}, {15, 20, 35, 255}, {200, 170, 90, 255},
            std::min(2.0f, h * 0.1f));
  FitText(s, caption, static_cast<int>(h * 0.6f), kWhiteInk, x + w / 2, y + h / 2, static_cast<int>(w - 8),
          static_cast<int>(h - 4));
}

void Painter::FitTextRight(SDL_Surface* s, const std::string& utf8, int maxPixelSize, SDL_Color color, float right,
                           float cy, int w, int h, bool outline) {
  int size = maxPixelSize, tw = 0, th = 0;
  for (; size > 6; --size) {
    TTF_Font* font = Font(size);
    if (!font || TTF_SizeUTF8(font, utf8.c_str(), &tw, &th) != 0) return;
    if (tw <= w && th * 0.8f <= h) break;
  }
  Text(s, utf8, size, color, right - tw / 2.0f, cy, outline);
}

bool Painter::SmallGamePiece(SDL_Surface* s, const std::string& name, const std::string& caption) {
  const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
  if (WordsOnly(name)) {
    const bool title = name == "DDZ_SmallGame_hdyb.png" || name == "DDZ_SmallGame_djs.png";
    FitText(s, caption, static_cast<int>(h * 0.85f), title ? kCaptionInk : kGoldInk, w / 2, h / 2, s->w - 4, s->h, true);
    return true;
  }
  if (name == "DDZ_SmallGameBg3_1280_768.png") {
    // A quarter of the backdrop: its top right corner lies at the window's
    // middle, where the four mirrored copies meet, so its light depends only
    // on the distance from that corner and the copies join without a seam.
    const float reach = std::hypot(w, h);
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const float d = std::hypot(w - (x + 0.5f), y + 0.5f) / reach;
        Rgba c = Lerp({70, 35, 105, 255}, {14, 10, 32, 255}, std::clamp(d * 1.1f, 0.0f, 1.0f));
        if ((x / 4 + y / 4) % 2 == 0) c = Lerp(c, Rgba{0, 0, 0, 255}, 0.04f);
        Blend(s, x, y, c);
      }
    for (int i = 0; i < 90; ++i) {
      const unsigned k = Hash(i, 7);
      const float x = static_cast<float>(k % 600) + 14, y = static_cast<float>((k / 600) % 330) + 14;
      Glow(s, x, y, 2.5f + static_cast<float>(k % 3), {255, 240, 200, 255}, 0.35f);
    }
    return true;
  }
  if (name == "DDZ_SmallGameBg1.png") {
    // A stage curtain at the window's side: red velvet in folds, its inner
    // (right) edge fading out over the backdrop; the game mirrors it for the
    // other side.
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const float fold = 0.5f + 0.5f * std::sin((x + 0.5f) * 0.21f);
        Rgba c = Lerp({70, 8, 18, 255}, {170, 28, 40, 255}, fold);
        const float fade = std::clamp((w - 1 - x) / 36.0f, 0.0f, 1.0f);
        c.a = static_cast<Uint8>(255 * fade);
        Blend(s, x, y, c);
      }
    // A gold fringe along the bottom and a tie-back.
    for (int x = 0; x < s->w; ++x) Blend(s, x, s->h - 6, {220, 180, 80, 255}, std::clamp((w - 1 - x) / 36.0f, 0.0f, 1.0f));
    RoundRect(s, 0, h * 0.55f, w * 0.7f, 10, 5, {240, 200, 90, 255}, {190, 140, 40, 255});
    return true;
  }
  if (name == "DDZ_SmallGameBg.png") {
    // The stage table the cards are dealt on: felt with soft edges (no
    // frame line crosses the figures at its right), and the captions of the
    // player's yuanbao and of the present award above their figures. The
    // table lies at (640, 330) of the window, so window (x, y) is frame
    // (x - 640 + w / 2, 330 + h / 2 - y); the layout puts the two figures
    // about x 1080, y 535 and 465, their icons left of them.
    const float edge = 40;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        const float inX = std::min(x + 0.5f, w - x - 0.5f), inY = std::min(y + 0.5f, h - y - 0.5f);
        const float fade = std::clamp(std::min(inX, inY) / edge, 0.0f, 1.0f);
        const float dx = (x + 0.5f - w / 2) / (w / 2), dy = (y + 0.5f - h / 2) / (h / 2);
        Rgba c = Lerp({35, 95, 80, 255}, {14, 45, 40, 255}, std::clamp(std::sqrt(dx * dx + dy * dy) * 0.8f, 0.0f, 1.0f));
        c.a = static_cast<Uint8>(235 * fade * fade);
        Blend(s, x, y, c);
      }
    const std::size_t bar = caption.find('|');
    const std::string player = caption.substr(0, bar), award = bar == std::string::npos ? "" : caption.substr(bar + 1);
    const float captionX = 1080 - 640 + w / 2;
    Text(s, player, 22, kCaptionInk, captionX, 330 + h / 2 - 565, true);
    Text(s, award, 22, kCaptionInk, captionX, 330 + h / 2 - 495, true);
    return true;
  }
  if (name == "DDZ_SmallGameBg2.png") {
    // The help strip: its word at the right; the clock (or the question mark
    // while it stands) with its caption stands in the left part.
    RoundRect(s, 0, 0, w, h, std::min(16.0f, h * 0.3f), kPlateTop, kPlateBottom, kGold, 2);
    FitText(s, caption, static_cast<int>(h * 0.55f), kWhiteInk, w * 0.8f, h / 2, static_cast<int>(w * 0.3f), s->h - 8,
            true);
    return true;
  }
  if (name == "DDZ_SmallGameBg_ditu.png") {
    HalfPlate(s, kPlateTop, kPlateBottom);
    return true;
  }
  if (name == "DDZ_SmallGameBg_ResultBg.png") {
    HalfPlate(s, {45, 30, 70, 255}, {20, 14, 38, 255});
    return true;
  }
  if (name == "DDZ_SmallGameBg_ksyx.png") {
    // The start panel's words, ending at the frame's right edge: the entry
    // cost stands right of them.
    FitTextRight(s, caption, static_cast<int>(h * 0.7f), kWhiteInk, w - 4, h / 2, s->w - 8, s->h, true);
    return true;
  }
  if (name == "DDZ_SmallGameBg_tishi.png") {
    // The activity tip: its words end at the plate's middle, the tip
    // number stands right of them.
    RoundRect(s, 0, 0, w, h, std::min(16.0f, h * 0.3f), kPlateTop, kPlateBottom, kGold, 2.5f);
    FitTextRight(s, caption, static_cast<int>(h * 0.5f), kWhiteInk, w / 2, h / 2, static_cast<int>(w / 2 - 20), s->h - 8,
                 true);
    return true;
  }
  if (name == "DDZ_SmallGame_rule.png") {
    // The rules: a title and one line a rule, separated by '|' in the
    // caption; the close button stands in the top right corner. The panel
    // lies on the desk's place (640, 330): its lower edge ends above the
    // start and quit buttons (their tops at 112), which stay whole under
    // it, and below the start panel, which it hides whole.
    RoundRect(s, 0, 0, w, h, 18, {45, 30, 70, 255}, {20, 14, 38, 255}, kGold, 3);
    std::vector<std::string> lines;
    for (std::size_t at = 0;;) {
      const std::size_t bar = caption.find('|', at);
      lines.push_back(caption.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
      if (bar == std::string::npos) break;
      at = bar + 1;
    }
    if (lines.empty()) return true;
    FitText(s, lines[0], 34, kGoldInk, w / 2, 44, static_cast<int>(w * 0.6f), 44, true);
    const float step = std::min(52.0f, (h - 110) / std::max<std::size_t>(1, lines.size() - 1));
    for (std::size_t i = 1; i < lines.size(); ++i) {
      TTF_Font* font = Font(24);
      int tw = 0, th = 0;
      if (!font || TTF_SizeUTF8(font, lines[i].c_str(), &tw, &th) != 0) continue;
      Text(s, lines[i], 24, kWhiteInk, 40 + std::min<float>(tw, w - 80) / 2, 100 + step * (i - 1));
    }
    return true;
  }
  if (StartsWith(name, "DDZ_SmallGameDeng")) {
    // The lamp chase around the current level's board: bulbs on a ring
    // round the board, every fourth one lit in turn (frames 0 to 3), all lit
    // (4), none (5). The game draws the chase 8 left of the board's middle
    // and 3 off it, flipped on even boards: the board's middle is at
    // (w / 2 + 8, h / 2 - 3) of the frame either way.
    const int frame = NumberAt(name, 17);
    if (frame >= 5) return true;
    const float cx = w / 2 + 8, cy = h / 2 - 3, rx = 59, ry = 33;
    constexpr int kBulbs = 20;
    for (int i = 0; i < kBulbs; ++i) {
      // Around the ring's rectangle, clockwise from its top left.
      const float t = static_cast<float>(i) / kBulbs * (4 * rx + 4 * ry);
      float x = cx - rx, y = cy - ry;
      if (t < 2 * rx) x += t;
      else if (t < 2 * rx + 2 * ry) x += 2 * rx, y += t - 2 * rx;
      else if (t < 4 * rx + 2 * ry) x += 2 * rx - (t - 2 * rx - 2 * ry), y += 2 * ry;
      else y += 2 * ry - (t - 4 * rx - 2 * ry);
      Bulb(s, x, y, frame == 4 || i % 4 == frame);
    }
    return true;
  }
  if (name == "DDZ_SmallGameLabel2.png" || name == "DDZ_SmallGameLabel3.png") {
    // The plate of a two or a face card. The game lays it at scale 1.5 with
    // its lower right corner on the one of the face's big suit or portrait
    // (8 in from the card's lower right corner), so the plate stands at the
    // frame's top right, above that picture and right of the card's number,
    // and the rest of the frame is clear.
    PlateAt(s, w - kPlateWidth, 1, kPlateWidth, kPlateHeight, caption);
    return true;
  }
  if (name == "DDZ_SmallGameCardSkelton.png") {
    // The blank card: a white face with an empty field and its plate where
    // a two's or a face card's stands (the label frames at scale 1.5).
    CardBase(s);
    const float top = kBlankPlateTop + kPlateHeight * 1.5f + 8;
    RoundRect(s, w * 0.16f, top, w * 0.68f, h - 14 - top, 6, {245, 243, 236, 255}, {232, 229, 220, 255},
              {200, 195, 185, 255}, 1.5f);
    PlateAt(s, w - 8 - kPlateWidth * 1.5f, kBlankPlateTop, kPlateWidth * 1.5f, kPlateHeight * 1.5f, caption);
    return true;
  }
  if (name == "DDZ_SmallGameCardWin.png") {
    // The win around a picked card (the game lays five of it at scale 0.9
    // over the card, one after another, each growing and fading): a gold
    // glow at the card's edge and sparks at its corners. No word: the rings
    // play over each other at different sizes, and copies of a word would
    // run together; the card's plate says the win. The card's face stays in
    // sight inside.
    const float ix = w * 0.04f, iy = h * 0.025f, iw = w - 2 * ix, ih = h - 2 * iy;
    for (int k = 0; k < 4; ++k)
      RoundRect(s, ix - k * 1.5f, iy - k * 1.5f, iw + k * 3, ih + k * 3, 12 + k, {0, 0, 0, 0}, {0, 0, 0, 0},
                {255, 215, 90, static_cast<Uint8>(230 - 50 * k)}, 2.5f);
    for (float cx : {ix + 4, ix + iw - 4})
      for (float cy : {iy + 4, iy + ih - 4}) {
        Glow(s, cx, cy, 14, {255, 230, 140, 255}, 0.8f);
        Polygon(s, StarPoints(cx, cy, 10, 3), {255, 250, 210, 255});
      }
    return true;
  }
  if (name == "DDZ_SmallGameCardFailed.png") {
    // The fail mark over a picked card: a red frame along the card's edge, a
    // faint red tint, and the word on a tag just under the card's lower
    // edge, clear of its corner, its plate and its picture. The frame is
    // the card (141 x 188) with a band above and below it, since the game
    // lays it centred on the card.
    const float card = 188, band = (h - card) / 2;
    RoundRect(s, 1, band + 1, w - 2, card - 2, w * 0.08f, {200, 30, 30, 30}, {200, 30, 30, 30}, {215, 35, 35, 255}, 4);
    const float tagW = w * 0.5f, tagH = band - 4;
    Tag(s, (w - tagW) / 2, band + card + 2, tagW, tagH, {170, 25, 25, 255});
    FitText(s, caption, static_cast<int>(tagH * 0.75f), kWhiteInk, w / 2, band + card + 2 + tagH / 2,
            static_cast<int>(tagW - 12), static_cast<int>(tagH - 4));
    return true;
  }
  if (name == "DDZ_SmallGameWin.png" || name == "DDZ_SmallGameFailed.png") {
    // The result's title on a ribbon: red and gold for a win, slate for a fail.
    const bool won = name == "DDZ_SmallGameWin.png";
    const Rgba top = won ? Rgba{200, 50, 35, 255} : Rgba{70, 80, 110, 255};
    const Rgba bottom = won ? Rgba{130, 20, 15, 255} : Rgba{35, 40, 60, 255};
    Polygon(s, {{0, h * 0.3f}, {w * 0.12f, h * 0.3f}, {w * 0.12f, h * 0.85f}, {0, h * 0.85f}, {w * 0.05f, h * 0.57f}},
            Lerp(bottom, Rgba{0, 0, 0, 255}, 0.3f));
    Polygon(s, {{w, h * 0.3f}, {w * 0.88f, h * 0.3f}, {w * 0.88f, h * 0.85f}, {w, h * 0.85f}, {w * 0.95f, h * 0.57f}},
            Lerp(bottom, Rgba{0, 0, 0, 255}, 0.3f));
    RoundRect(s, w * 0.08f, h * 0.15f, w * 0.84f, h * 0.62f, 10, top, bottom, kGold, 3);
    FitText(s, caption, static_cast<int>(h * 0.5f), won ? kGoldInk : SDL_Color{220, 230, 250, 255}, w / 2, h * 0.46f,
            static_cast<int>(w * 0.74f), static_cast<int>(h * 0.56f), true);
    return true;
  }
  return false;
}

}  // namespace artgen
