// A player's look at a table: what must stay in sight and what may hide it.
//
// `CheckTable` judges one screen of any table view from what the scene draws
// (the headless recorder's commands, in drawing order) and from the pixels of
// the generated art the commands draw:
// - nothing opaque is drawn over what the player reads off the table: the
//   cards of each played row and of the own hand, each seat's head, landlord
//   mark and card count, the values of the top and the bottom bar, the turn
//   clock, the own turn's buttons, and an open dialog or result window; only
//   a dialog, the result window and a dim over the whole window may lie over
//   the table, and not even the result window over the cards a seat kept;
// - no large opaque panel lies over the table's felt;
// - every figure of the top and bottom bars has its caption: the word beside
//   it, above it, or painted on the box it stands on;
// - no shown button of an open dialog stands off its panel over a bar or a
//   seat's score box;
// - the words and figures of an open dialog, the result window and the
//   tournament's screens, which the player stops to read, are large enough
//   to read;
// - a picture a screen shows (the certificate's medal or cup) is drawn, not
//   a box: the art tool draws a frame it has no drawing for as a panel with
//   its words on it, which reads as a missing picture;
// - each other seat's card count lies on its stack's front card or clear of
//   the stack, never half over its edge, and on no money box; a seat's money
//   and amount figures stand inside their boxes, clear of the edges;
// - the result window's amounts stand clear of its buttons;
// - no card-type effect (the boats, the plane, the rocket, the bombs) lies
//   over a seat's head or card count: judged by the pictures' boxes, since
//   the placeholder art draws them as thin lines where the game's pictures
//   are whole;
// - no page of the new player's guide, nor its pointer, lies over or under
//   anything the player reads (the first bullet's parts), at any opacity:
//   judged by the pictures' boxes, as for the effects;
// - no shown button shows an empty box: a face without word or picture and
//   nothing drawn over it;
// - no shown picture is painted as the plain panel: the art tool lists the
//   frames it has no drawing for, and each listed frame that is shown must be
//   on the reviewed list of the frames that are panels (data/panel_frames.txt);
// - nothing of the table is seen through an open dialog's panel (the result
//   window's too): inside the panel's shape the dialog's drawings together
//   let no light through from the table under them;
// - each seat's head is drawn whole, no picture of the table's backdrop
//   over it, and each seat's money and score figures stay in sight;
// - each seat's landlord sign at rest stands clear of its own head (the own
//   seat's is the one its bar draws), neither under it nor over its face,
//   and no opaque piece of the table cuts a share of it;
// - the top bar's panels read at a glance: each word once on a panel, its
//   figures on one row (or each on a row of its own beside its own word),
//   and the bottom cards inside the box they are shown on;
// - the own turn's buttons keep 8 points from every seat's money and score
//   box, the result's amounts 8 points from the cards the seats kept, and
//   the turn clock lies clear of the seats' card stacks;
// - the waiting room counts no more players signed up than its match seats;
// - every character a digit strip shows has its glyph in the strip (a minus
//   sign the strip lacks draws as a blank: "-7" reads "7");
// - no figure lies over a word the art tool wrote on the picture under it;
// - no seat's head zone (where a click opens its info popup) overlaps a
//   button, the own cards, a bar, a panel the player opened or a window over
//   the table (the result window of every table, the certificate, the
//   tournament's counted-up result);
// - the card mini-game, a layer over the whole window (a dialog to the
//   checks above), is read on its own: no word it shows hidden under another
//   drawing (a lamp chase over its board, a label over a face card's letter,
//   a mark over a lost pick), every figure with its word beside or above it,
//   no two figures run together, no picture's edge through a figure, no seam
//   where mirrored copies of a picture meet, every face-up card unlike its
//   back and saying what it is, nothing of a face's pictures under the
//   plate that says what the card yields, a pick naming the outcome (on
//   its effect or its plate), and nothing of the board half under the
//   result panel.
// - no word runs into another word or into a copy of itself (the rings of
//   an effect, each with its word, one over the other) with both in sight
//   where they meet;
// - a panel drawn over a button covers its word wholly or leaves it whole:
//   no word (else face) cut by the panel's edge; what goes with one
//   button (the word under an activity's icon, its strip of time) lies
//   clear of every other button; and no picture of a dialog lies over the
//   dialog's own words (a marker over the chosen button, tabs over the
//   title);
// - every word the player reads (a text with letters, a word the art tool
//   wrote on a picture, a button's too) is at least 16 points high and drawn
//   in its own shape, never squeezed, in every frame it shows (a word that
//   fades is not read while it is faint), and a ticker's words in sight are
//   cut only by the ends of the box they scroll through; every figure the player
//   reads is at least 16 points high too, a digit strip's by the height its
//   digits' ink stands at, not by the cells they are fitted to;
// - on the room lists, the sign-up dialog, the waiting room, the promotion
//   screen, the tournament's score plates and the four-player top bar every
//   figure says what it is (a word left of it, a unit right after it or a
//   word above it, beside it or beside the plate it stands on; or its own
//   picture carries its word), their words are at least 16 points high, a
//   figure stands inside the picture under it (a prize card's digits inside
//   their card, however far past it they run) and off every button but its
//   own, and no sparkle washes out a word written on the picture under it
//   (CheckScreen judges a screen without a table: the room lists);
// - the four-player result's amounts and buttons stand off the own cards in
//   sight (on the window's panel, which covers them, or clear of the hand),
//   and each seat's amount nearer its own seat than any other;
// - every word lies inside the panel or box it is drawn on, clear of its
//   frame (one run more than half past the panel's edge too), and no word's
//   ink lies over another word's: judged by where the characters of each
//   line put their ink, rows a label draws past its own box included;
// - no notice that comes by itself (a message box without a button, the
//   store's notice) lies over the result's title or amounts: the window's,
//   or the tournament's counted up over the table; and the store's notice
//   keeps 8 points of room from every piece of the table, none under it;
// - no line of a wrapped text begins with a closing mark (a lone "。");
// - a list taller than its view shows that it scrolls (its scroll bar); the
//   bar stands on the list's frame (the panel the list is drawn on), and is
//   drawn only on a list with something out of sight;
// - a dialog that answers the play on the table (the Super table's reading
//   chooser) lies over no other seat's played cards, and lies whole inside
//   the window, its close button too;
// - a seat's shown hand in play lies whole inside the window and clear of
//   the own turn's buttons, tip and clock, of every seat's purse and card
//   count, of every played row and of the bottom cards while they stand
//   turned in the middle of the table; the own played row at rest lies clear
//   of the own hand;
// - nothing but a dialog lies over a turned bottom card, in the middle of
//   the table or on the bar; and from the landlord's naming the three bottom
//   cards are in sight, in the middle, on their way to the bar or on it,
//   until their first stand on the top bar's card side ends;
// - no tip of the new player's guide (a page or its pointer, at any
//   opacity) shows while a result window stands: the guide speaks of the
//   play, and the hand is over;
// - on every panel the player opened (PanelsOpen): a card counter's counts
//   drawn inside its strip, under the ranks; every figure inside the
//   panel's picture and clear of the words of its line; every button whole
//   inside the window; an info popup naming its player, or, on a table that
//   hides names, another seat's popup showing the word for a hidden name and
//   not the name; no third across a stretched panel with nothing in it; and
//   no seat's tip (its bubble of a phrase, a notice or the idle tip) hidden
//   in part under the panel.
// Shared by the layout tests and the galleries. No GoogleTest here.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "cards/BaseCard.h"
#include "cards/ErYieldCardLayer.h"
#include "cards/OtherHandCard.h"
#include "cards/SelfHandCard.h"
#include "cards/SendCard.h"
#include "cards/SuperSelectCards.h"
#include "cards/SuperSelfHandCard.h"
#include "classic/BottomUIPC.h"
#include "classic/DDZPackLayer.h"
#include "classic/LastCardTipPC.h"
#include "classic/TopUIPC.h"
#include "compete/CompeteAwardLayer.h"
#include "compete/CompeteGameView.h"
#include "compete/CompeteTableUI.h"
#include "compete/CompetePromotionLayer.h"
#include "compete/CompeteWaitLayer.h"
#include "compete/RankListLayer.h"
#include "gamedata/DDZSmallGameUIPos.h"
#include "gamedata/TextTables.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/cocos2d.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/YndCodeConvert.h"
#include "platform/gamebase/BasePT.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/gamebase/GameSceneBase.h"
#include "platform/gamebase/RoomListLayer.h"
#include "support/ArtCaptions.h"
#include "support/ScreenTour.h"
#include "table/DDZGameView.h"
#include "table/StoreNotice.h"
#include "table/TablePanels.h"
#include "variants/DDZSmallGameCard.h"
#include "variants/SuperGameView.h"
#include "variants/DDZSmallGameHelpLayer.h"
#include "variants/DDZSmallGameLayer.h"
#include "variants/DDZSmallGameResultLayer.h"
#include "widgets/AllGameRuleLayer.h"
#include "widgets/BottomUI.h"
#include "widgets/CardCounterLayer.h"
#include "widgets/CardTypeAnis.h"
#include "widgets/GameClock.h"
#include "widgets/GameRuleLayer.h"
#include "widgets/LobbyTopBull.h"
#include "widgets/OtherPlayerInfo.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/PlayerShow.h"
#include "widgets/ResultLayer.h"
#include "widgets/SRResultLayer.h"
#include "widgets/SRTopUI.h"
#include "widgets/SetLayer.h"
#include "widgets/SpecialRuleLayer.h"
#include "widgets/TalkLayer.h"
#include "widgets/TopUI.h"

namespace ddz::tour {

// ---------------------------------------------------------------- the art's pixels

// The pixel of a sheet that shows the point (fx, fy) (x right, y down) of
// the frame `rect`, which lies turned in the sheet when `rotated`.
inline void SheetPixel(const cocos2d::Rect& rect, bool rotated, float fx, float fy, int* px, int* py) {
  *px = static_cast<int>(rotated ? rect.origin.x + rect.size.height - 1 - fy : rect.origin.x + fx);
  *py = static_cast<int>(rotated ? rect.origin.y + fx : rect.origin.y + fy);
}

// The generated images, each read once per file as red, green, blue and
// alpha, and what the checks ask of them: the alpha at a point, single
// frames cut out upright, and whether a frame is a plain box.
class ArtPixels {
 public:
  static ArtPixels& Instance() {
    static ArtPixels pixels;
    return pixels;
  }
  // A grid of pixels: a whole image, or a frame cut out of one.
  struct Pixels {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;  // row by row, y down, four bytes a pixel
    // The pixel (x right, y down), null outside.
    const std::uint8_t* At(int x, int y) const {
      if (x < 0 || y < 0 || x >= w || y >= h) return nullptr;
      return &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
    }
    // The alpha (0 to 1) at the point (x, y), 0 outside.
    float Alpha(float x, float y) const {
      const std::uint8_t* p = At(static_cast<int>(x), static_cast<int>(y));
      return p != nullptr ? p[3] / 255.0f : 0;
    }
  };
  using Image = Pixels;
  using Frame = Pixels;

  // Null when the file is not found or not read (the caller counts it opaque).
  const Image* Get(const std::string& file) {
    auto it = m_Images.find(file);
    if (it != m_Images.end()) return it->second.get();
    std::unique_ptr<Image> image;
    const std::string path = file.empty() ? "" : cocos2d::FileUtils::getInstance()->fullPathForFilename(file);
    if (SDL_Surface* loaded = path.empty() ? nullptr : IMG_Load(path.c_str())) {
      if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
        image = std::make_unique<Image>();
        image->w = rgba->w;
        image->h = rgba->h;
        const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
        image->rgba.resize(row * rgba->h);
        const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y) std::memcpy(image->rgba.data() + y * row, pixels + y * rgba->pitch, row);
        SDL_FreeSurface(rgba);
      }
      SDL_FreeSurface(loaded);
    }
    return (m_Images[file] = std::move(image)).get();
  }

  // Whether the frame `rect` of `file` (lying turned in the sheet when
  // `rotated`) is a plain box: each line across its middle one colour, as a
  // face without word or picture is painted. False when the file is not read.
  bool PlainBox(const std::string& file, const cocos2d::Rect& rect, bool rotated) {
    const FrameKey key = KeyOf(file, rect, rotated);
    if (auto it = m_Plain.find(key); it != m_Plain.end()) return it->second;
    bool plain = false;
    if (const Image* sheet = Get(file)) {
      const float w = rect.size.width, h = rect.size.height;
      // A frame point (x right, y down) in the sheet's pixels.
      const auto at = [&](float fx, float fy) {
        int px = 0, py = 0;
        SheetPixel(rect, rotated, fx, fy, &px, &py);
        return sheet->At(px, py);
      };
      plain = w >= 4 && h >= 4;
      for (float fy = h * 0.35f; plain && fy <= h * 0.65f; fy += 1) {
        const std::uint8_t* first = at(w * 0.2f, fy);
        for (float fx = w * 0.2f; plain && first != nullptr && fx <= w * 0.8f; fx += 1) {
          const std::uint8_t* p = at(fx, fy);
          for (int k = 0; p != nullptr && k < 4; ++k) plain = plain && std::abs(p[k] - first[k]) <= 6;
        }
        plain = plain && first != nullptr;
      }
    }
    return m_Plain[key] = plain;
  }

  // The colours of the frame `rect` of `file` (turned in the sheet when
  // `rotated`), upright, cut once per frame; null when the file is not read.
  const Frame* Colours(const std::string& file, const cocos2d::Rect& rect, bool rotated) {
    const FrameKey key = KeyOf(file, rect, rotated);
    if (auto it = m_Frames.find(key); it != m_Frames.end()) return it->second.get();
    std::unique_ptr<Frame> frame;
    if (const Image* sheet = Get(file)) {
      frame = std::make_unique<Frame>();
      frame->w = static_cast<int>(rect.size.width);
      frame->h = static_cast<int>(rect.size.height);
      frame->rgba.assign(static_cast<std::size_t>(frame->w) * frame->h * 4, 0);
      for (int fy = 0; fy < frame->h; ++fy)
        for (int fx = 0; fx < frame->w; ++fx) {
          int px = 0, py = 0;
          SheetPixel(rect, rotated, static_cast<float>(fx), static_cast<float>(fy), &px, &py);
          if (const std::uint8_t* p = sheet->At(px, py))
            std::memcpy(&frame->rgba[(static_cast<std::size_t>(fy) * frame->w + fx) * 4], p, 4);
        }
    }
    return (m_Frames[key] = std::move(frame)).get();
  }

 private:
  // A frame of a file: the file, the frame's place and size in the sheet,
  // and whether it lies turned there.
  using FrameKey = std::tuple<std::string, float, float, float, float, bool>;
  static FrameKey KeyOf(const std::string& file, const cocos2d::Rect& rect, bool rotated) {
    return {file, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height, rotated};
  }

  std::map<std::string, std::unique_ptr<Image>> m_Images;
  std::map<FrameKey, bool> m_Plain;
  std::map<FrameKey, std::unique_ptr<Frame>> m_Frames;
};

// One drawn command with what the checks need of it.
struct Drawn {
  const cocos2d::DrawCommand* c = nullptr;
  cocos2d::AffineTransform inverse;
  cocos2d::Rect box;  // in the window
};

inline cocos2d::Rect LocalRect(const cocos2d::DrawCommand& c) {
  return c.kind == cocos2d::DrawKind::Image ? c.quad : cocos2d::Rect(0, 0, c.size.width, c.size.height);
}

inline Drawn MakeDrawn(const cocos2d::DrawCommand& c) {
  Drawn d;
  d.c = &c;
  d.inverse = c.transform.inverse();
  d.box = c.transform.applyToRect(LocalRect(c));
  return d;
}

// A text hides about half of what lies under its box.
constexpr float kTextHides = 0.5f;

// How much a drawing of opacity `alpha` hides of what lies under it: a faint
// glow (up to 0.2) nothing, from 0.8 on all of it.
inline float Hiding(float alpha) { return std::clamp((alpha - 0.2f) / 0.6f, 0.0f, 1.0f); }

// The opacity (0 to 1) of what the command draws at the window point `p`:
// images and digits by their pixels (an image that adds light is clear,
// unless `addedLight` asks for the light it adds), shades by their opacity;
// texts and shapes 0 (a text's cover is HidesAt's).
inline float OpacityAt(const Drawn& d, const cocos2d::Vec2& p, bool addedLight = false) {
  const cocos2d::DrawCommand& c = *d.c;
  const cocos2d::Vec2 q = d.inverse.apply(p);
  const cocos2d::Rect local = LocalRect(c);
  if (local.size.width <= 0 || local.size.height <= 0 || !local.containsPoint(q)) return 0;
  const float opacity = c.opacity / 255.0f;
  switch (c.kind) {
    case cocos2d::DrawKind::Color:
      return opacity;
    case cocos2d::DrawKind::Text:
    case cocos2d::DrawKind::Shapes:
      return 0;
    case cocos2d::DrawKind::Atlas: {
      const ArtPixels::Image* image = ArtPixels::Instance().Get(c.texture);
      if (image == nullptr) return opacity;
      if (c.itemWidth <= 0 || c.itemHeight <= 0) return 0;
      const int k = static_cast<int>(q.x / c.itemWidth);
      if (k < 0 || k >= static_cast<int>(c.what.size())) return 0;
      const int glyph = static_cast<unsigned char>(c.what[k]) - c.startChar;
      const int perRow = std::max(1, image->w / c.itemWidth);
      if (glyph < 0) return 0;
      const float u = static_cast<float>(glyph % perRow * c.itemWidth) + (q.x - static_cast<float>(k * c.itemWidth));
      const float v = static_cast<float>(glyph / perRow * c.itemHeight) + (c.itemHeight - q.y);
      return image->Alpha(u, v) * opacity;
    }
    case cocos2d::DrawKind::Image:
    case cocos2d::DrawKind::NineSlice: {
      if (c.blend.dst == cocos2d::GL_ONE && !addedLight) return 0;  // added light
      const ArtPixels::Image* image = ArtPixels::Instance().Get(c.texture);
      if (image == nullptr) return opacity;
      // The image's corners (bottom-left, bottom-right, top-right, top-left)
      // in its pixels, as the window backend maps them.
      const float x = c.textureRect.origin.x, y = c.textureRect.origin.y, w = c.textureRect.size.width,
                  h = c.textureRect.size.height;
      cocos2d::Vec2 uv[4];
      if (!c.rotated) {
        uv[0] = {x, y + h}, uv[1] = {x + w, y + h}, uv[2] = {x + w, y}, uv[3] = {x, y};
      } else {
        uv[0] = {x, y}, uv[1] = {x, y + w}, uv[2] = {x + h, y + w}, uv[3] = {x + h, y};
      }
      if (c.kind == cocos2d::DrawKind::Image) {
        if (c.flippedX) std::swap(uv[0], uv[1]), std::swap(uv[3], uv[2]);
        if (c.flippedY) std::swap(uv[0], uv[3]), std::swap(uv[1], uv[2]);
      }
      const float s = (q.x - local.getMinX()) / local.size.width, t = (q.y - local.getMinY()) / local.size.height;
      const cocos2d::Vec2 at =
          uv[0] * ((1 - s) * (1 - t)) + uv[1] * (s * (1 - t)) + uv[2] * (s * t) + uv[3] * ((1 - s) * t);
      return image->Alpha(at.x, at.y) * opacity;
    }
  }
  return 0;
}

// How much of what lies under the window point `p` the command hides: 0
// nothing, 1 all of it. Images, digits and shades by their opacity there,
// texts by kTextHides.
inline float HidesAt(const Drawn& d, const cocos2d::Vec2& p) {
  const cocos2d::DrawCommand& c = *d.c;
  if (c.kind != cocos2d::DrawKind::Text) return Hiding(OpacityAt(d, p));
  const cocos2d::Rect local = LocalRect(c);
  if (local.size.width <= 0 || local.size.height <= 0 || !local.containsPoint(d.inverse.apply(p))) return 0;
  return c.lines != nullptr && !c.lines->empty() ? kTextHides * c.opacity / 255.0f : 0;
}

// ---------------------------------------------------------------- what the player reads

// A part of the table that must stay in sight, by the nodes it draws with.
struct Guarded {
  std::string what;
  std::vector<const cocos2d::Node*> roots;  // each with everything under it
  std::set<const cocos2d::Node*> except;    // parts under a root that are not this part
  bool underResult = true;                  // the result window may lie over it
};

// The four-player table's gold-task panel, which its button opens over the
// table.
inline bool IsGoldTaskPanel(const cocos2d::Node* n) {
  auto* bar = n != nullptr ? dynamic_cast<const SRTopUI*>(n->getParent()) : nullptr;
  return bar != nullptr && bar->GetGoldTips() == n;
}

// The layers that may lie over the table: dialogs, popups the player opened,
// the result windows, the tournament's own screens and the card mini-game,
// which covers the whole window.
inline bool IsDialogLayer(const cocos2d::Node* n) {
  if (auto* layer = dynamic_cast<const YndGameLayer*>(n); layer != nullptr && layer->GetNeedDiableOtherTouch())
    return true;
  if (dynamic_cast<const DDZSmallGameLayer*>(n) != nullptr) return true;
  return dynamic_cast<const GameMsgBox*>(n) != nullptr || dynamic_cast<const ResultLayer*>(n) != nullptr ||
         dynamic_cast<const SRResultLayer*>(n) != nullptr || dynamic_cast<const GameRuleLayer*>(n) != nullptr ||
         dynamic_cast<const AllGameRuleLayer*>(n) != nullptr || dynamic_cast<const SetLayer*>(n) != nullptr ||
         dynamic_cast<const TalkLayer*>(n) != nullptr || dynamic_cast<const DDZPackLayer*>(n) != nullptr ||
         dynamic_cast<const LastCardTipPC*>(n) != nullptr || dynamic_cast<const OtherPlayerInfo*>(n) != nullptr ||
         dynamic_cast<const CompeteWaitLayer*>(n) != nullptr ||
         dynamic_cast<const CompetePromotionLayer*>(n) != nullptr ||
         dynamic_cast<const CompeteAwardLayer*>(n) != nullptr || dynamic_cast<const SpecialRuleLayer*>(n) != nullptr ||
         dynamic_cast<const RankListLayer*>(n) != nullptr || IsGoldTaskPanel(n);
}

// Whether `n` is `root` or lies under it.
inline bool Under(const cocos2d::Node* n, const cocos2d::Node* root) {
  for (; n != nullptr && root != nullptr; n = n->getParent())
    if (n == root) return true;
  return false;
}

// The dialog `n` lies in, else null.
inline const cocos2d::Node* DialogOf(const cocos2d::Node* n) {
  const cocos2d::Node* found = nullptr;
  for (; n != nullptr; n = n->getParent())
    if (IsDialogLayer(n)) found = n;  // the outermost: a list inside a dialog is the dialog
  return found;
}

inline std::string SeatName(int seat) {
  return seat == DDZGameView::kOwnSeat ? "the own seat" : "seat " + std::to_string(seat);
}

// The own heads the table's bars draw (the bottom bar's, the classic
// table's lower bar's), where the bars have them.
inline std::vector<const cocos2d::Node*> OwnBarHeads(DDZGameView& view) {
  std::vector<const cocos2d::Node*> heads;
  for (cocos2d::Node* child : view.getChildren())
    if (auto* bar = dynamic_cast<BottomUIPC*>(child); bar != nullptr && bar->GetHeadSprite() != nullptr)
      heads.push_back(bar->GetHeadSprite());
  if (view.m_pBottomUI != nullptr && view.m_pBottomUI->GetHeadSprite() != nullptr)
    heads.push_back(view.m_pBottomUI->GetHeadSprite());
  return heads;
}

// Each seat's status widget once, with the first seat that holds it (a
// two-seat table's opponent fills two slots with one widget).
inline std::vector<std::pair<int, const PlayerGameInfo*>> SeatInfos(DDZGameView& view) {
  std::vector<std::pair<int, const PlayerGameInfo*>> infos;
  std::set<const PlayerGameInfo*> judged;
  for (int seat = 0; seat < DDZGameView::kMaxSeats; ++seat)
    if (const PlayerGameInfo* info = view.m_pPlayerGameInfo[seat]; info != nullptr && judged.insert(info).second)
      infos.emplace_back(seat, info);
  return infos;
}

// What the player reads off `view` now, as parts that must stay in sight.
inline std::vector<Guarded> GuardedParts(DDZGameView& view, cocos2d::Scene* scene) {
  std::vector<Guarded> parts;
  const auto add = [&](std::string what, const cocos2d::Node* node, std::set<const cocos2d::Node*> except = {}) {
    if (node == nullptr || !ShownOnStage(node)) return;
    parts.push_back({std::move(what), {node}, std::move(except)});
  };
  // Under the four-player table's result the other seats' rows hold the
  // cards they kept.
  const bool keptInRows = dynamic_cast<const SRResultLayer*>(view.m_pResultLayer) != nullptr &&
                          ShownOnStage(view.m_pResultLayer);
  for (int seat = 0; seat < DDZGameView::kMaxSeats; ++seat) {
    if (keptInRows && seat != DDZGameView::kOwnSeat && view.m_pSendCard[seat] != nullptr &&
        ShownOnStage(view.m_pSendCard[seat]) && view.m_pSendCard[seat]->GetCardCount() > 0)
      parts.push_back({SeatName(seat) + "'s kept cards", {view.m_pSendCard[seat]}, {}, false});
    else
      add(SeatName(seat) + "'s played cards", view.m_pSendCard[seat]);
    // The cards a seat kept show beside the result window, not under it.
    if (view.m_pMingCard[seat] != nullptr && ShownOnStage(view.m_pMingCard[seat]) &&
        view.m_pMingCard[seat]->GetCardCount() > 0)
      parts.push_back({SeatName(seat) + "'s shown cards", {view.m_pMingCard[seat]}, {}, false});
    add(SeatName(seat) + "'s head", view.m_pPlayerShow[seat]);
    if (PlayerGameInfo* info = view.m_pPlayerGameInfo[seat])
      add(SeatName(seat) + "'s landlord mark", info->GetLandOwner());
    if (seat != DDZGameView::kOwnSeat)
      if (auto* backs = dynamic_cast<OtherHandCard*>(view.m_pHandCard[seat]))
        add(SeatName(seat) + "'s card count", backs->GetCountLabel());
  }
  if (auto* hand = dynamic_cast<SelfHandCard*>(view.m_pHandCard[DDZGameView::kOwnSeat])) {
    std::set<const cocos2d::Node*> notCards;
    Guarded buttons{"the own turn's buttons", {}, {}};
    for (int i = 0; i < SelfHandCard::kMainButtons; ++i) {
      if (cocos2d::ui::Button* b = hand->GetMainButton(i)) {
        notCards.insert(b);
        if (ShownOnStage(b)) buttons.roots.push_back(b);
      }
    }
    // What the hand shows beside its cards (tips, marks) is judged as any other widget.
    for (cocos2d::Node* child : hand->getChildren())
      if (dynamic_cast<cocos2d::Sprite*>(child) == nullptr || child == hand->GetCannotBeatTip()) notCards.insert(child);
    add("the own hand", hand, notCards);
    if (!buttons.roots.empty()) parts.push_back(std::move(buttons));
  } else {
    add("the own hand", view.m_pHandCard[DDZGameView::kOwnSeat]);
  }
  for (const cocos2d::Node* head : OwnBarHeads(view)) add("the own head", head);
  add("the turn clock", view.m_pGameClock);
  if (auto* compete = dynamic_cast<CompeteGameView*>(&view)) add("the match name", compete->GetMatchNameLabel());
  // The values of the top and the bottom bar: their texts and figures.
  const auto values = [&](std::string what, std::vector<cocos2d::Node*> bars) {
    Guarded part{std::move(what), {}, {}};
    std::function<void(cocos2d::Node*)> collect = [&](cocos2d::Node* n) {
      if (!n->isVisible() || IsDialogLayer(n)) return;
      if (dynamic_cast<cocos2d::Label*>(n) != nullptr || dynamic_cast<cocos2d::ui::TextAtlas*>(n) != nullptr) {
        part.roots.push_back(n);
        return;
      }
      for (cocos2d::Node* child : n->getChildren()) collect(child);
    };
    for (cocos2d::Node* bar : bars)
      if (bar != nullptr && ShownOnStage(bar)) collect(bar);
    if (!part.roots.empty()) parts.push_back(std::move(part));
  };
  std::vector<cocos2d::Node*> top = {view.m_pTopUI}, bottom = {view.m_pBottomUI};
  for (cocos2d::Node* child : view.getChildren()) {
    if (dynamic_cast<TopUIPC*>(child) != nullptr) top.push_back(child);
    if (dynamic_cast<BottomUIPC*>(child) != nullptr) bottom.push_back(child);
  }
  values("the top bar's values", top);
  values("the bottom bar's values", bottom);
  // The open dialogs and the result window: the table stays under them.
  std::function<void(cocos2d::Node*)> dialogs = [&](cocos2d::Node* n) {
    if (!n->isVisible()) return;
    if (IsDialogLayer(n)) {
      int status = 0;
      char* plain = abi::__cxa_demangle(typeid(*n).name(), nullptr, nullptr, &status);
      add(std::string("the open ") + (status == 0 && plain != nullptr ? plain : "dialog"), n);
      std::free(plain);
      return;
    }
    for (cocos2d::Node* child : n->getChildren()) dialogs(child);
  };
  dialogs(scene);
  return parts;
}

// ---------------------------------------------------------------- the seats' figures

// Whether two boxes share more than a one-point seam.
inline bool BoxesOverlap(const cocos2d::Rect& a, const cocos2d::Rect& b) {
  return a.getMinX() < b.getMaxX() - 1 && b.getMinX() < a.getMaxX() - 1 && a.getMinY() < b.getMaxY() - 1 &&
         b.getMinY() < a.getMaxY() - 1;
}

// The smallest box holding both.
inline cocos2d::Rect BoxUnion(const cocos2d::Rect& a, const cocos2d::Rect& b) {
  return a.size.width <= 0 && a.size.height <= 0 ? b : a.unionWithRect(b);
}

// `r` with `room` added on every side: what must stay clear of `r`.
inline cocos2d::Rect Grown(const cocos2d::Rect& r, float room) {
  return {r.getMinX() - room, r.getMinY() - room, r.size.width + 2 * room, r.size.height + 2 * room};
}

// Whether two boxes stand in one place: each edge less than 2 points from
// the other's.
inline bool SamePlace(const cocos2d::Rect& a, const cocos2d::Rect& b) {
  return std::abs(a.getMinX() - b.getMinX()) < 2 && std::abs(a.getMaxX() - b.getMaxX()) < 2 &&
         std::abs(a.getMinY() - b.getMinY()) < 2 && std::abs(a.getMaxY() - b.getMaxY()) < 2;
}

// Room a figure keeps to the left and right edge of the box it stands in.
constexpr float kFigureMargin = 8;

// Where the text of `label` is drawn in the window: its widest line placed
// by the label's alignment inside the label's box (a label given a width is
// wider than its text).
inline cocos2d::Rect DrawnTextBox(const cocos2d::Label* label) {
  const cocos2d::Rect box = WorldBox(label);
  const float contentWidth = label->getContentSize().width;
  const float scale = contentWidth > 0 ? box.size.width / contentWidth : 1;
  float width = 0;
  for (const std::string& line : label->getLines())
    width = std::max(width, cocos2d::Label::measureWidth(line, label->getSystemFontName(), label->getSystemFontSize()));
  width = std::min(width * scale, box.size.width);
  float x = box.getMinX();
  if (label->getHorizontalAlignment() == cocos2d::TextHAlignment::CENTER) x = box.getMidX() - width / 2;
  if (label->getHorizontalAlignment() == cocos2d::TextHAlignment::RIGHT) x = box.getMaxX() - width;
  return {x, box.getMinY(), width, box.size.height};
}

// The window box of what a seat's box draws: its picture and the pictures
// under it; a zero box when none is shown.
inline cocos2d::Rect ShownPictureBox(const cocos2d::Node* node) {
  cocos2d::Rect box;
  if (node == nullptr || !ShownOnStage(node)) return box;
  std::function<void(const cocos2d::Node*)> walk = [&](const cocos2d::Node* n) {
    if (!n->isVisible()) return;
    if (dynamic_cast<const cocos2d::Sprite*>(n) != nullptr && n->getContentSize().width > 0)
      box = BoxUnion(box, WorldBox(n));
    for (const cocos2d::Node* child : n->getChildren()) walk(child);
  };
  walk(node);
  return box;
}

// Each other seat's card count and its money against what stands around
// them: a count lies on its stack's front card or clear of its stack, never
// half over the stack's edge, and on no seat's money box; a seat's money and
// amount figures stand inside their boxes, clear of the boxes' left and
// right edges.
inline std::vector<std::string> SeatFiguresOutOfPlace(DDZGameView& view) {
  std::vector<std::string> found;
  // A two-seat table's opponent fills two seats' slots with one set of widgets.
  std::set<const cocos2d::Node*> judged;
  std::vector<cocos2d::Rect> moneyBoxes;
  for (PlayerGameInfo* info : view.m_pPlayerGameInfo)
    if (info != nullptr) {
      const cocos2d::Rect box = ShownPictureBox(info->GetMoneyBg());
      if (box.size.width > 0) moneyBoxes.push_back(box);
    }
  for (int seat = 0; seat < DDZGameView::kMaxSeats; ++seat) {
    auto* backs = dynamic_cast<OtherHandCard*>(view.m_pHandCard[seat]);
    if (seat == DDZGameView::kOwnSeat || backs == nullptr || !judged.insert(backs).second) continue;
    const cocos2d::ui::TextAtlas* count = backs->GetCountLabel();
    if (count == nullptr || !ShownOnStage(count)) continue;
    const cocos2d::Rect c = WorldBox(count);
    bool overCards = false, onACard = false;
    for (const cocos2d::Node* child : backs->getChildren()) {
      if (child == backs->GetWarningLamp() || dynamic_cast<const cocos2d::Sprite*>(child) == nullptr ||
          !child->isVisible())
        continue;
      const cocos2d::Rect card = WorldBox(child);
      overCards = overCards || BoxesOverlap(c, card);
      onACard = onACard || (card.getMinX() <= c.getMinX() && c.getMaxX() <= card.getMaxX() &&
                            card.getMinY() <= c.getMinY() && c.getMaxY() <= card.getMaxY());
    }
    if (overCards && !onACard) found.push_back(SeatName(seat) + "'s card count lies half over its card stack");
    for (const cocos2d::Rect& money : moneyBoxes)
      if (BoxesOverlap(c, money)) {
        found.push_back(SeatName(seat) + "'s card count lies on a money box");
        break;
      }
  }
  judged.clear();
  for (int seat = 0; seat < DDZGameView::kMaxSeats; ++seat) {
    PlayerGameInfo* info = view.m_pPlayerGameInfo[seat];
    if (info == nullptr || !judged.insert(info).second) continue;
    const std::pair<const char*, std::pair<const cocos2d::Node*, const cocos2d::Label*>> figures[] = {
        {"money", {info->GetMoneyBg(), info->GetMoneyLabel()}},
        {"amount", {info->GetAmountBg(), info->GetAmountLabel()}}};
    for (const auto& [what, parts] : figures) {
      const cocos2d::Rect box = ShownPictureBox(parts.first);
      if (box.size.width <= 0 || parts.second == nullptr || !ShownOnStage(parts.second) ||
          parts.second->getString().empty())
        continue;
      const cocos2d::Rect text = DrawnTextBox(parts.second);
      if (text.getMinX() < box.getMinX() + kFigureMargin || text.getMaxX() > box.getMaxX() - kFigureMargin ||
          text.getMidY() < box.getMinY() || text.getMidY() > box.getMaxY())
        found.push_back(SeatName(seat) + "'s " + what + " figure runs into its box's edge");
    }
  }
  return found;
}

// ---------------------------------------------------------------- what the result window offers

// Whether the table has a mini-game, by this check's own list rather than
// the view's word: only the classic network table handed the maker of its
// mini-game layers has one.
inline bool TableHasSmallGame(const DDZGameView& view) {
  const auto* classic = dynamic_cast<const GameViewPC*>(&view);
  return classic != nullptr && classic->GetSmallGameMaker() != nullptr && !GameViewBase::IsSinglePlayer();
}

// A shown result window offers the mini-game (its button, or the caption of
// a countdown whose end opens it) only on a table that has one: elsewhere
// that button would lead nowhere.
inline std::vector<std::string> ResultOffersWhatTheTableHas(DDZGameView& view) {
  const auto* window = dynamic_cast<const ResultLayer*>(view.m_pResultLayer);
  if (window == nullptr || !window->isRunning() || TableHasSmallGame(view)) return {};
  std::vector<std::string> found;
  if (const cocos2d::Node* button = window->GetButton(ResultLayer::kBtnSmallGame);
      button != nullptr && ShownOnStage(button))
    found.push_back("the result window offers a mini-game button on a table that has no mini-game");
  const cocos2d::Label* seconds = window->GetCountDownLabel();
  if (seconds != nullptr && ShownOnStage(seconds) &&
      seconds->getString() == ddz::FormatText(GameText(ResultLayer::kTextCountDownSmallGame), window->GetCountDown()))
    found.push_back("the result window's countdown promises a mini-game the table has not");
  return found;
}

// ---------------------------------------------------------------- the result window's amounts

// Room a result amount keeps to the window's buttons.
constexpr float kAmountToButton = 12;

// Each seat's amount on a shown result window against the window's shown
// buttons: an amount stands clear of every button's frame, not squeezed
// against it.
inline std::vector<std::string> ResultAmountsAgainstButtons(DDZGameView& view) {
  std::vector<std::string> found;
  cocos2d::Node* window = view.m_pResultLayer;
  if (window == nullptr || !ShownOnStage(window)) return found;
  std::vector<const cocos2d::Node*> amounts;
  if (auto* classic = dynamic_cast<ResultLayer*>(window))
    for (int seat = 0; seat < ResultLayer::kSeats; ++seat) amounts.push_back(classic->GetSeatNumber(seat));
  if (auto* four = dynamic_cast<SRResultLayer*>(window))
    for (int seat = 0; seat < SRResultLayer::kSeats; ++seat) amounts.push_back(four->GetSeatNumber(seat));
  std::vector<const cocos2d::ui::Button*> buttons;
  std::function<void(const cocos2d::Node*)> collect = [&](const cocos2d::Node* n) {
    if (!n->isVisible()) return;
    if (auto* button = dynamic_cast<const cocos2d::ui::Button*>(n)) {
      buttons.push_back(button);
      return;
    }
    for (const cocos2d::Node* child : n->getChildren()) collect(child);
  };
  collect(window);
  for (std::size_t seat = 0; seat < amounts.size(); ++seat) {
    if (amounts[seat] == nullptr || !ShownOnStage(amounts[seat])) continue;
    const cocos2d::Rect a = WorldBox(amounts[seat]);
    const cocos2d::Rect near = Grown(a, kAmountToButton);
    for (const cocos2d::ui::Button* button : buttons)
      if (BoxesOverlap(near, WorldBox(button))) {
        found.push_back(SeatName(static_cast<int>(seat)) + "'s amount on the result window is squeezed against " +
                        Describe(button));
        break;
      }
  }
  return found;
}

// ---------------------------------------------------------------- the check

// Whether a shade covers the whole window (a dim).
inline bool CoversTheWindow(const Drawn& d) {
  return d.c->kind == cocos2d::DrawKind::Color && d.box.getMinX() <= 0 && d.box.getMinY() <= 0 &&
         d.box.getMaxX() >= 1280 && d.box.getMaxY() >= 720;
}

// A drawing's words for a report line: its node and what it draws
// (a frame's name, a text without its figures, which change from hand to hand).
inline std::string Coverer(const cocos2d::DrawCommand& c) {
  std::string what;
  switch (c.kind) {
    case cocos2d::DrawKind::Color:
      what = "a shade";
      break;
    case cocos2d::DrawKind::Atlas:
      what = "digits";
      break;
    case cocos2d::DrawKind::Text: {
      std::size_t end = std::min<std::size_t>(c.what.size(), 40);
      while (end > 0 && end < c.what.size() && (static_cast<unsigned char>(c.what[end]) & 0xC0) == 0x80) --end;
      what = "text \"";
      for (char ch : c.what.substr(0, end)) what += std::isdigit(static_cast<unsigned char>(ch)) ? '#' : ch;
      what += "\"";
      break;
    }
    default:
      what = c.what.empty() ? "a picture" : c.what;
  }
  return Describe(c.node) + " (" + what + ")";
}

// A text that is a figure (a score, an amount, a count, a share), which a
// caption must name; a time of day ("12:05") reads by itself.
inline bool IsFigure(const std::string& text) {
  bool digit = false;
  for (char ch : text) {
    const unsigned char u = static_cast<unsigned char>(ch);
    if (std::isdigit(u))
      digit = true;
    else if (!std::strchr("+-.,%/xX ", ch))
      return false;
  }
  return digit;
}

// The figures of the bars that no caption names: for each figure the nearest
// drawing left of it on its line, else the nearest above it, must be a word
// (a text that is no figure, or art the art tool writes a word on), else
// the box it stands on must carry one.
inline std::vector<std::string> UncaptionedFigures(const std::vector<Drawn>& drawn,
                                                   const std::vector<const cocos2d::Node*>& dialogOf,
                                                   DDZGameView& view) {
  std::vector<const cocos2d::Node*> bars = {view.m_pTopUI, view.m_pBottomUI};
  for (cocos2d::Node* child : view.getChildren())
    if (dynamic_cast<TopUIPC*>(child) != nullptr || dynamic_cast<BottomUIPC*>(child) != nullptr) bars.push_back(child);
  const auto barOf = [&](const cocos2d::Node* n) -> const cocos2d::Node* {
    for (; n != nullptr; n = n->getParent())
      if (n != nullptr && std::find(bars.begin(), bars.end(), n) != bars.end()) return n;
    return nullptr;
  };
  const auto isFigure = [](const Drawn& d) {
    return d.c->kind == cocos2d::DrawKind::Atlas || (d.c->kind == cocos2d::DrawKind::Text && IsFigure(d.c->what));
  };
  const auto isWord = [](const Drawn& d) {
    if (d.c->kind == cocos2d::DrawKind::Text) return !IsFigure(d.c->what) && !d.c->what.empty();
    return (d.c->kind == cocos2d::DrawKind::Image || d.c->kind == cocos2d::DrawKind::NineSlice) &&
           ArtCaptions().count(d.c->what) > 0;
  };
  std::vector<std::string> found;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const cocos2d::Node* bar = barOf(drawn[i].c->node);
    if (bar == nullptr || dialogOf[i] != nullptr || !isFigure(drawn[i])) continue;
    const cocos2d::Rect v = drawn[i].box;
    const Drawn* left = nullptr;
    const Drawn* above = nullptr;
    bool painted = false;
    for (std::size_t j = 0; j < drawn.size(); ++j) {
      if (j == i || barOf(drawn[j].c->node) != bar || dialogOf[j] != nullptr) continue;
      const cocos2d::Rect b = drawn[j].box;
      if (b.size.width < 4 || b.size.height < 4) continue;  // a separator line
      if (b.containsPoint({v.getMidX(), v.getMidY()}) && b.size.width >= v.size.width) {
        painted = painted || isWord(drawn[j]);
        continue;
      }
      if (b.getMaxX() <= v.getMinX() + 3 && b.getMinY() <= v.getMidY() && b.getMaxY() >= v.getMidY() &&
          v.getMinX() - b.getMaxX() < 120 && (left == nullptr || b.getMaxX() > left->box.getMaxX()))
        left = &drawn[j];
      if (b.getMinY() >= v.getMaxY() - 3 && b.getMinX() <= v.getMidX() && b.getMaxX() >= v.getMidX() &&
          b.getMinY() - v.getMaxY() < 50 && (above == nullptr || b.getMinY() < above->box.getMinY()))
        above = &drawn[j];
    }
    const bool captioned =
        (left != nullptr && isWord(*left)) || (left == nullptr && above != nullptr && isWord(*above)) || painted;
    if (!captioned) found.push_back(Coverer(*drawn[i].c) + ": a figure of the bar without its caption");
  }
  return found;
}

// The bars of `view`: the top and bottom bars, and the tournament's bar.
inline std::vector<const cocos2d::Node*> Bars(DDZGameView& view) {
  std::vector<const cocos2d::Node*> bars = {view.m_pTopUI, view.m_pBottomUI};
  for (cocos2d::Node* child : view.getChildren())
    if (dynamic_cast<TopUIPC*>(child) != nullptr || dynamic_cast<BottomUIPC*>(child) != nullptr) bars.push_back(child);
  if (auto* compete = dynamic_cast<CompeteGameView*>(&view)) bars.push_back(compete->m_pCompeteTableUI);
  bars.erase(std::remove(bars.begin(), bars.end(), nullptr), bars.end());
  return bars;
}

// The shown buttons of open dialogs that stand off the dialog's panel over
// what a bar or a seat's score box draws: a dialog's buttons stand on the
// dialog, not on the table's bars.
inline std::vector<std::string> DialogButtonsOverTheBars(const std::vector<Drawn>& drawn,
                                                         const std::vector<const cocos2d::Node*>& dialogOf,
                                                         DDZGameView& view) {
  std::vector<const cocos2d::Node*> bars = Bars(view);
  for (PlayerGameInfo* info : view.m_pPlayerGameInfo)
    if (info != nullptr)
      for (const cocos2d::Node* box : {static_cast<const cocos2d::Node*>(info->GetAmountBg()),
                                       static_cast<const cocos2d::Node*>(info->GetAmountLabel())})
        if (box != nullptr) bars.push_back(box);
  const auto underBar = [&](const cocos2d::Node* n) {
    for (; n != nullptr; n = n->getParent())
      if (std::find(bars.begin(), bars.end(), n) != bars.end()) return true;
    return false;
  };
  std::vector<cocos2d::Rect> barBoxes;
  for (std::size_t i = 0; i < drawn.size(); ++i)
    if (dialogOf[i] == nullptr && !CoversTheWindow(drawn[i]) && underBar(drawn[i].c->node))
      barBoxes.push_back(drawn[i].box);
  std::set<const cocos2d::Node*> dialogs(dialogOf.begin(), dialogOf.end());
  dialogs.erase(nullptr);
  std::vector<std::string> found;
  for (const cocos2d::Node* dialog : dialogs) {
    std::function<void(const cocos2d::Node*)> visit = [&](const cocos2d::Node* n) {
      if (!n->isVisible()) return;
      if (auto* button = dynamic_cast<const cocos2d::ui::Button*>(n)) {
        const cocos2d::Rect box = WorldBox(button);
        // A button on the dialog's own panel hides nothing of the table
        // the panel does not hide already.
        const cocos2d::Vec2 middle(box.getMidX(), box.getMidY());
        bool onPanel = false;
        for (std::size_t i = 0; i < drawn.size() && !onPanel; ++i) {
          if (dialogOf[i] != dialog || CoversTheWindow(drawn[i])) continue;
          onPanel = !Under(drawn[i].c->node, button) && HidesAt(drawn[i], middle) >= 0.5f;
        }
        if (onPanel) return;
        for (const cocos2d::Rect& bar : barBoxes) {
          if (BoxesOverlap(box, bar)) {
            found.push_back(Describe(button) + " of the open " + Describe(dialog) + " stands off it over a bar or a score box");
            break;
          }
        }
        return;
      }
      for (const cocos2d::Node* child : n->getChildren()) visit(child);
    };
    visit(dialog);
  }
  return found;
}

// The least height, in points, of a text (its font size) or a digit strip
// (its cells) on a dialog, as drawn.
constexpr float kReadableHeight = 16;

// The texts and digit strips of open dialogs too small to read.
inline std::vector<std::string> TooSmallToRead(const std::vector<Drawn>& drawn,
                                               const std::vector<const cocos2d::Node*>& dialogOf) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const cocos2d::DrawCommand& c = *drawn[i].c;
    const bool text = c.kind == cocos2d::DrawKind::Text && c.lines != nullptr && !c.lines->empty();
    const bool digits = c.kind == cocos2d::DrawKind::Atlas && !c.what.empty();
    if (dialogOf[i] == nullptr || (!text && !digits) || Moving(c.node)) continue;
    // The height of the node's upright side in the window.
    const float scale = std::hypot(c.transform.c, c.transform.d);
    const float height = (text ? c.fontSize : static_cast<float>(c.itemHeight)) * scale;
    if (height < kReadableHeight)
      found.push_back(Coverer(c) + ": " + std::to_string(static_cast<int>(std::lround(height))) +
                      " points high, too small to read");
  }
  return found;
}

// The pictures the screens show as pictures: the certificate's rank picture.
inline std::set<const cocos2d::Node*> ShownPictures(cocos2d::Scene* scene) {
  std::set<const cocos2d::Node*> pictures;
  std::function<void(const cocos2d::Node*)> visit = [&](const cocos2d::Node* n) {
    if (!n->isVisible()) return;
    if (auto* award = dynamic_cast<const CompeteAwardLayer*>(n); award != nullptr && award->GetRankPicture())
      pictures.insert(award->GetRankPicture());
    for (const cocos2d::Node* child : n->getChildren()) visit(child);
  };
  visit(scene);
  return pictures;
}

// A picture whose art fills this share of its rectangle or more is a box.
constexpr float kBoxFill = 0.9f;

// The shown pictures drawn as boxes (art that fills its whole rectangle, or
// no art at all) instead of as the thing they show.
inline std::vector<std::string> PicturesDrawnAsBoxes(const std::vector<Drawn>& drawn, cocos2d::Scene* scene) {
  const std::set<const cocos2d::Node*> pictures = ShownPictures(scene);
  std::vector<std::string> found;
  for (const Drawn& d : drawn) {
    if (!pictures.count(d.c->node) || d.c->kind != cocos2d::DrawKind::Image) continue;
    constexpr int kSide = 20;
    int filled = 0;
    for (int sy = 0; sy < kSide; ++sy)
      for (int sx = 0; sx < kSide; ++sx)
        if (HidesAt(d, {d.box.getMinX() + d.box.size.width * (sx + 0.5f) / kSide,
                        d.box.getMinY() + d.box.size.height * (sy + 0.5f) / kSide}) >= 0.5f)
          ++filled;
    if (filled >= kBoxFill * kSide * kSide)
      found.push_back(Coverer(*d.c) + ": a box where a picture should be");
  }
  return found;
}

// A covering command hides this share of a part's drawing (or more), and at
// least this much of it in square points: a problem (a thin line across a
// small figure is none).
constexpr float kHiddenShare = 0.15f;
constexpr float kHiddenArea = 150;
// A bar stands over the table for the whole game: any piece of it over a
// seat's head or landlord mark cuts that picture for as long, so a smaller
// share of them is a problem already.
constexpr float kCutByABarShare = 0.02f;
constexpr float kCutByABarArea = 20;
// Sample points across each drawing of a part, per side.
constexpr int kSamplesPerSide = 14;

// The sample points across a drawing's box where the drawing itself shows.
inline std::vector<cocos2d::Vec2> ShownPoints(const Drawn& d) {
  std::vector<cocos2d::Vec2> shown;
  for (int sy = 0; sy < kSamplesPerSide; ++sy)
    for (int sx = 0; sx < kSamplesPerSide; ++sx) {
      const cocos2d::Vec2 p(d.box.getMinX() + d.box.size.width * (sx + 0.5f) / kSamplesPerSide,
                            d.box.getMinY() + d.box.size.height * (sy + 0.5f) / kSamplesPerSide);
      if (HidesAt(d, p) >= 0.5f) shown.push_back(p);
    }
  return shown;
}

// One recorded frame of the scene: what it draws, the parts the player reads
// and which part and which dialog each drawing belongs to.
struct TableFrame {
  TableFrame(cocos2d::Scene* scene, DDZGameView& view) : TableFrame(scene, &view) {}
  // A screen without a table (a room list): no parts the player reads.
  explicit TableFrame(cocos2d::Scene* scene) : TableFrame(scene, nullptr) {}
  TableFrame(cocos2d::Scene* scene, DDZGameView* view) {
    recorder.setRecording(true);
    recorder.beginFrame();
    scene->visit(&recorder, cocos2d::AffineTransform::IDENTITY, 0);
    recorder.endFrame();
    for (const cocos2d::DrawCommand& c : recorder.lastFrame())
      if (c.node != nullptr && c.opacity > 0 && LocalRect(c).size.width > 0 && LocalRect(c).size.height > 0)
        drawn.push_back(MakeDrawn(c));
    // The part whose root is nearest above a drawing, -1 none.
    if (view != nullptr) parts = GuardedParts(*view, scene);
    partOf.assign(drawn.size(), -1);
    dialogOf.resize(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      int nearest = 1 << 30;
      for (std::size_t p = 0; p < parts.size(); ++p) {
        int depth = 0;
        for (const cocos2d::Node* n = drawn[i].c->node; n != nullptr && !parts[p].except.count(n);
             n = n->getParent(), ++depth) {
          if (std::find(parts[p].roots.begin(), parts[p].roots.end(), n) == parts[p].roots.end()) continue;
          if (depth < nearest) nearest = depth, partOf[i] = static_cast<int>(p);
          break;
        }
      }
      dialogOf[i] = DialogOf(drawn[i].c->node);
    }
  }
  TableFrame(const TableFrame&) = delete;
  TableFrame& operator=(const TableFrame&) = delete;

  cocos2d::HeadlessRenderer recorder;  // holds the commands `drawn` points at
  std::vector<Drawn> drawn;
  std::vector<Guarded> parts;
  std::vector<int> partOf;
  std::vector<const cocos2d::Node*> dialogOf;
};

// The card-type effect a drawing belongs to, else null.
inline const AniBase* CardTypeEffectOf(const cocos2d::Node* n) {
  for (; n != nullptr; n = n->getParent())
    if (dynamic_cast<const AniShunzi*>(n) != nullptr || dynamic_cast<const AniPlane*>(n) != nullptr ||
        dynamic_cast<const AniRocket*>(n) != nullptr || dynamic_cast<const cjddz_AniSuperFallBomb*>(n) != nullptr ||
        dynamic_cast<const Ddz_PlayerEffect*>(n) != nullptr)
      return static_cast<const AniBase*>(n);
  return nullptr;
}

// An effect's picture over this share of a head's or a count's drawing (or
// more) hides it.
constexpr float kEffectOverShare = 0.15f;

// The card-type effects' pictures over a seat's head or card count. An
// effect stands over the table for seconds; its pictures are judged by
// their boxes, as the game's whole pictures would hide what lies under them.
inline std::vector<std::string> EffectsOverTheSeats(const TableFrame& frame) {
  const auto seatMark = [](const std::string& what) {
    const auto endsWith = [&](const std::string& tail) {
      return what.size() >= tail.size() && what.compare(what.size() - tail.size(), tail.size(), tail) == 0;
    };
    return endsWith("'s head") || endsWith(" own head") || endsWith("'s card count");
  };
  std::vector<std::string> found;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const int part = frame.partOf[i];
    if (part < 0 || !seatMark(frame.parts[part].what)) continue;
    const cocos2d::Rect mark = frame.drawn[i].box;
    for (std::size_t j = i + 1; j < frame.drawn.size(); ++j) {
      const AniBase* ani = CardTypeEffectOf(frame.drawn[j].c->node);
      if (ani == nullptr) continue;
      const cocos2d::Rect effect = frame.drawn[j].box;
      const float w = std::min(mark.getMaxX(), effect.getMaxX()) - std::max(mark.getMinX(), effect.getMinX());
      const float h = std::min(mark.getMaxY(), effect.getMaxY()) - std::max(mark.getMinY(), effect.getMinY());
      if (w > 0 && h > 0 && w * h >= kEffectOverShare * mark.size.width * mark.size.height)
        found.push_back(Describe(ani) + " lies over " + frame.parts[part].what);
    }
  }
  return found;
}

inline std::vector<std::string> EffectsOverTheSeats(cocos2d::Scene* scene, DDZGameView& view) {
  const TableFrame frame(scene, view);
  std::vector<std::string> found = EffectsOverTheSeats(frame);
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

// ---------------------------------------------------------------- the new player's guide

// Whether a page of a guide on `view` stands in its full light (a stage or a
// stop of a road that shows the guide is looked at then).
// With `only` set, that page alone counts.
inline bool GuidePageInFullLight(const cocos2d::Node* view, int only = -1) {
  if (view == nullptr) return false;
  for (const cocos2d::Node* child : view->getChildren())
    if (auto* guide = dynamic_cast<const PlayerGuide*>(child))
      for (int k = 0; k < PlayerGuide::kPointerPage; ++k)
        if (const cocos2d::Sprite* page = guide->GetPage(k);
            (only < 0 || k == only) && page != nullptr && ShownOnStage(page) && page->getOpacity() == 255)
          return true;
  return false;
}

// The guide's pages and its pointer against what the player reads: a page
// explains the play beside it, never over it nor under it. Judged by the
// pictures' boxes at any opacity (a page fading in or out across the cards
// reads as words over the cards, and the game's pages are whole pictures);
// only a dialog the player opened over a page may hide it, and a dim over
// the whole window hides nothing under a page.
inline std::vector<std::string> GuideOverTheTable(const TableFrame& frame) {
  std::vector<std::string> found;
  for (std::size_t g = 0; g < frame.drawn.size(); ++g) {
    if (AncestorOf<PlayerGuide>(frame.drawn[g].c->node) == nullptr) continue;
    const cocos2d::Rect page = frame.drawn[g].box;
    for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
      const int part = frame.partOf[i];
      if (part < 0 || CoversTheWindow(frame.drawn[i]) || !BoxesOverlap(page, frame.drawn[i].box)) continue;
      if (frame.dialogOf[i] != nullptr && i > g) continue;
      found.push_back("the new player's guide (" + frame.drawn[g].c->what + ") lies " +
                      (i < g ? "over " : "under ") + frame.parts[part].what);
    }
  }
  return found;
}

// The guide's tips speak of the play: none shows, at any opacity, while a
// result window stands, over it or under it (the hand is over). Judged on
// what is drawn of the guide.
inline std::vector<std::string> GuideAtTheResult(const TableFrame& frame, DDZGameView& view) {
  std::vector<std::string> found;
  const cocos2d::Node* window = view.m_pResultLayer;
  if (window == nullptr || !ShownOnStage(window)) return found;
  for (const Drawn& d : frame.drawn)
    if (AncestorOf<PlayerGuide>(d.c->node) != nullptr && d.c->opacity > 0)
      found.push_back("the new player's guide (" + d.c->what + ") shows at the result");
  return found;
}

// The shown buttons that show an empty box: no text, no digits and no
// picture but faces painted plain (each line across the middle one colour),
// in the button or drawn over its middle.
inline std::vector<std::string> EmptyButtons(const TableFrame& frame) {
  const auto shows = [](const Drawn& d) {
    switch (d.c->kind) {
      case cocos2d::DrawKind::Color:
        return false;
      case cocos2d::DrawKind::Text:
        return !d.c->what.empty();
      case cocos2d::DrawKind::Image:
      case cocos2d::DrawKind::NineSlice:
        return !ArtPixels::Instance().PlainBox(d.c->texture, d.c->textureRect, d.c->rotated);
      default:
        return true;
    }
  };
  struct Look {
    std::size_t first = 0;  // its first drawing
    cocos2d::Rect box;
    bool shows = false;
  };
  std::map<const cocos2d::ui::Button*, Look> buttons;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const cocos2d::ui::Button* button = ButtonOf(frame.drawn[i].c->node);
    if (button == nullptr) continue;
    auto [it, made] = buttons.try_emplace(button, Look{i, frame.drawn[i].box, false});
    if (!made) it->second.box = it->second.box.unionWithRect(frame.drawn[i].box);
    it->second.shows = it->second.shows || shows(frame.drawn[i]);
  }
  std::vector<std::string> found;
  for (const auto& [button, look] : buttons) {
    bool shown = look.shows;
    const cocos2d::Vec2 middle(look.box.getMidX(), look.box.getMidY());
    for (std::size_t j = look.first + 1; j < frame.drawn.size() && !shown; ++j)
      shown = ButtonOf(frame.drawn[j].c->node) != button && frame.drawn[j].box.containsPoint(middle) &&
              shows(frame.drawn[j]);
    if (!shown)
      found.push_back(Describe(button) + " (" + button->getShownImage() + "): a shown button that shows an empty box");
  }
  return found;
}

// ---------------------------------------------------------------- plain panels and solid dialogs

// The names of a list file, one a line ('#' starts a comment line); `found`
// tells whether the file was read.
inline std::set<std::string> ReadNameList(const std::string& path, bool* found = nullptr) {
  std::set<std::string> names;
  std::ifstream in(path);
  if (found != nullptr) *found = static_cast<bool>(in);
  for (std::string line; std::getline(in, line);) {
    const auto a = line.find_first_not_of(" \t\r");
    if (a == std::string::npos || line[a] == '#') continue;
    names.insert(line.substr(a, line.find_last_not_of(" \t\r") - a + 1));
  }
  return names;
}

// The frames the art tool painted as the plain panel, from its report beside
// the generated art; null when the report is not found.
inline const std::set<std::string>* PlainPanelArt() {
  static const std::pair<bool, std::set<std::string>> report = [] {
    const std::string path = cocos2d::FileUtils::getInstance()->fullPathForFilename("plain_panels.txt");
    bool found = false;
    std::set<std::string> names = path.empty() ? std::set<std::string>{} : ReadNameList(path, &found);
    return std::make_pair(found, std::move(names));
  }();
  return report.first ? &report.second : nullptr;
}

// The reviewed list of the frames that are panels, plates, frames or
// backgrounds, for which the plain panel is the right drawing.
inline const std::set<std::string>& PanelFrames() {
  static const std::set<std::string> names = ReadNameList(std::string(DDZ_SOURCE_DIR) + "/data/panel_frames.txt");
  return names;
}

// A drawing's art as the art tool names it: a sheet's frame, or an image's
// file name without its folder.
inline std::string ArtName(const cocos2d::DrawCommand& c) {
  const auto slash = c.what.find_last_of('/');
  return slash == std::string::npos ? c.what : c.what.substr(slash + 1);
}

// The shown pictures that the art tool painted as the plain panel and that
// are no panel of the reviewed list: a dark box where a card back, a lamp, a
// clock or an icon should be.
inline std::vector<std::string> PicturesPaintedAsPanels(const TableFrame& frame) {
  const std::set<std::string>* plain = PlainPanelArt();
  if (plain == nullptr) return {"the art tool's list of the frames it painted as the plain panel is not found"};
  std::vector<std::string> found;
  for (const Drawn& d : frame.drawn) {
    if (d.c->kind != cocos2d::DrawKind::Image && d.c->kind != cocos2d::DrawKind::NineSlice) continue;
    const std::string name = ArtName(*d.c);
    if (plain->count(name) && !PanelFrames().count(name))
      found.push_back(Coverer(*d.c) + ": a picture painted as a plain panel");
  }
  return found;
}

// At most this share of the light from under an open dialog's panel comes
// through it: the table under it is not seen.
constexpr float kPanelSeeThrough = 0.02f;
// A dialog's drawing of this side or more (points) is one of its panels.
constexpr float kPanelSide = 60;
// The table shows through a panel at this share of its points or more.
constexpr float kSeenThroughShare = 0.1f;

// The panels of open dialogs (the result window's too) through which the
// table below is seen: at points inside a panel's shape, the dialog's
// drawings together let light through from a drawing of the table under it.
inline std::vector<std::string> TableThroughDialogs(const TableFrame& frame) {
  const std::vector<Drawn>& drawn = frame.drawn;
  std::vector<std::string> found;
  const auto cover = [](const Drawn& d) {
    const cocos2d::DrawKind k = d.c->kind;
    return (k == cocos2d::DrawKind::Image || k == cocos2d::DrawKind::NineSlice || k == cocos2d::DrawKind::Color) &&
           !CoversTheWindow(d);
  };
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const cocos2d::Node* dialog = frame.dialogOf[i];
    const cocos2d::Rect box = drawn[i].box;
    if (dialog == nullptr || !cover(drawn[i]) || ButtonOf(drawn[i].c->node) != nullptr ||
        box.size.width < kPanelSide || box.size.height < kPanelSide)
      continue;
    int inside = 0, seenThrough = 0;
    for (int sy = 0; sy < kSamplesPerSide; ++sy)
      for (int sx = 0; sx < kSamplesPerSide; ++sx) {
        const cocos2d::Vec2 p(box.getMinX() + box.size.width * (sx + 0.5f) / kSamplesPerSide,
                              box.getMinY() + box.size.height * (sy + 0.5f) / kSamplesPerSide);
        if (OpacityAt(drawn[i], p) < 0.5f) continue;  // outside the panel's shape
        ++inside;
        float light = 1;
        for (std::size_t j = 0; j < drawn.size() && light > kPanelSeeThrough; ++j)
          if (frame.dialogOf[j] == dialog && cover(drawn[j])) light *= 1 - OpacityAt(drawn[j], p);
        if (light <= kPanelSeeThrough) continue;
        bool tableUnder = false;
        for (std::size_t k = 0; k < i && !tableUnder; ++k)
          tableUnder = frame.dialogOf[k] == nullptr && !CoversTheWindow(drawn[k]) &&
                       (OpacityAt(drawn[k], p) > 0.05f || HidesAt(drawn[k], p) > 0);
        if (tableUnder) ++seenThrough;
      }
    if (inside > 0 && seenThrough >= kSeenThroughShare * static_cast<float>(inside))
      found.push_back(Coverer(*drawn[i].c) + ": the table shows through the open " + Describe(dialog) + "'s panel");
  }
  return found;
}

// ---------------------------------------------------------------- the seats, the clock and the bars

// The table's backdrop: what the view draws behind its seats (the felt, the
// table, the chairs), a drawing under a child of the view below z 0 that is
// no part the player reads.
inline bool OfTheBackdrop(const TableFrame& frame, std::size_t i, const DDZGameView& view) {
  if (frame.partOf[i] >= 0 || frame.dialogOf[i] != nullptr) return false;
  const cocos2d::Node* n = frame.drawn[i].c->node;
  while (n != nullptr && n->getParent() != &view) n = n->getParent();
  return n != nullptr && n->getLocalZOrder() < 0;
}

// A backdrop over this share of a head's drawing (or more) cuts it.
constexpr float kHeadCutShare = 0.02f;

// Each seat's head is drawn whole: no picture of the table's backdrop lies
// over it (a table's rim across a head that sits below the table in drawing
// order cuts it).
inline std::vector<std::string> HeadsCutByTheTable(const TableFrame& frame, const DDZGameView& view) {
  const auto isHead = [](const std::string& what) {
    return what.size() >= 7 && (what.compare(what.size() - 7, 7, "'s head") == 0 || what == "the own head");
  };
  std::vector<std::string> found;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const int part = frame.partOf[i];
    if (part < 0 || !isHead(frame.parts[part].what)) continue;
    const cocos2d::Rect box = frame.drawn[i].box;
    const std::vector<cocos2d::Vec2> seen = ShownPoints(frame.drawn[i]);
    if (seen.empty()) continue;
    for (std::size_t j = i + 1; j < frame.drawn.size(); ++j) {
      if (!frame.drawn[j].box.intersectsRect(box) || !OfTheBackdrop(frame, j, view)) continue;
      int cut = 0;
      for (const cocos2d::Vec2& p : seen) cut += HidesAt(frame.drawn[j], p) >= 0.5f ? 1 : 0;
      if (cut > 0 && cut >= kHeadCutShare * static_cast<float>(seen.size()))
        found.push_back(Coverer(*frame.drawn[j].c) + " cuts " + frame.parts[part].what);
    }
  }
  return found;
}

// The panel a drawing of a bar stands on: the nearest picture above it.
inline const cocos2d::Node* PanelOf(const cocos2d::Node* n) {
  for (n = n != nullptr ? n->getParent() : nullptr; n != nullptr; n = n->getParent())
    if (dynamic_cast<const cocos2d::Sprite*>(n) != nullptr) return n;
  return nullptr;
}

// Rows closer than this (their middles) are one row.
constexpr float kSameRow = 3;

// The top bar's panels as the player reads them: each word once on a panel
// (the same caption twice reads as a stutter), and a panel's figures on one
// row, unless each figure stands on a row of its own beside a word of its
// own (a list).
inline std::vector<std::string> BarPanelsMisread(const TableFrame& frame, DDZGameView& view) {
  std::vector<const cocos2d::Node*> bars = {view.m_pTopUI};
  for (cocos2d::Node* child : view.getChildren())
    if (dynamic_cast<TopUIPC*>(child) != nullptr) bars.push_back(child);
  const auto underBar = [&](const cocos2d::Node* n) {
    for (; n != nullptr; n = n->getParent())
      if (n != nullptr && std::find(bars.begin(), bars.end(), n) != bars.end()) return true;
    return false;
  };
  struct Panel {
    std::vector<const Drawn*> figures, words;
  };
  std::map<const cocos2d::Node*, Panel> panels;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const Drawn& d = frame.drawn[i];
    if (frame.dialogOf[i] != nullptr || !underBar(d.c->node) || Moving(d.c->node) || ButtonOf(d.c->node) != nullptr)
      continue;
    const cocos2d::Node* panel = PanelOf(d.c->node);
    if (panel == nullptr) continue;
    const bool figure =
        d.c->kind == cocos2d::DrawKind::Atlas || (d.c->kind == cocos2d::DrawKind::Text && IsFigure(d.c->what));
    const bool word = (d.c->kind == cocos2d::DrawKind::Text && !d.c->what.empty() && !IsFigure(d.c->what)) ||
                      ((d.c->kind == cocos2d::DrawKind::Image || d.c->kind == cocos2d::DrawKind::NineSlice) &&
                       ArtCaptions().count(d.c->what) > 0);
    if (figure && !d.c->what.empty()) panels[panel].figures.push_back(&d);
    if (word) panels[panel].words.push_back(&d);
  }
  std::vector<std::string> found;
  for (const auto& [panel, look] : panels) {
    std::set<std::string> words;
    for (const Drawn* w : look.words)
      if (!words.insert(w->c->what).second)
        found.push_back(Describe(panel) + " shows the word " + w->c->what + " twice");
    if (look.figures.size() < 2) continue;
    float low = look.figures.front()->box.getMidY(), high = low;
    for (const Drawn* f : look.figures) {
      low = std::min(low, f->box.getMidY());
      high = std::max(high, f->box.getMidY());
    }
    if (high - low <= kSameRow) continue;
    // A list: each figure beside a word of its own on its row, the words on rows of their own.
    std::vector<const Drawn*> own;
    for (const Drawn* f : look.figures) {
      const Drawn* beside = nullptr;
      for (const Drawn* w : look.words)
        if (w->box.getMaxX() <= f->box.getMinX() + 3 && std::abs(w->box.getMidY() - f->box.getMidY()) <= kSameRow)
          beside = w;
      own.push_back(beside);
    }
    bool list = std::find(own.begin(), own.end(), nullptr) == own.end();
    for (std::size_t a = 0; list && a < own.size(); ++a)
      for (std::size_t b = a + 1; list && b < own.size(); ++b)
        list = std::abs(own[a]->box.getMidY() - own[b]->box.getMidY()) > kSameRow;
    if (!list) found.push_back(Describe(panel) + ": its figures stand on more than one row");
  }
  return found;
}

// The top bar's bottom cards lie inside the box they are shown on, and the
// box inside the bar's strip: judged in the box's own frame, so cards that
// wait for their turn of the flip are judged as they will show.
inline std::vector<std::string> BarCardsOutOfTheirBox(DDZGameView& view) {
  std::vector<std::string> found;
  auto* bar = dynamic_cast<TopUI*>(view.m_pTopUI);
  if (bar == nullptr || bar->GetCardPanel() == nullptr || !ShownOnStage(bar)) return found;
  const cocos2d::Sprite* panel = bar->GetCardPanel();
  const cocos2d::Rect inside(0, 0, panel->getContentSize().width, panel->getContentSize().height);
  const auto within = [](const cocos2d::Rect& part, const cocos2d::Rect& whole) {
    return part.getMinX() >= whole.getMinX() && part.getMaxX() <= whole.getMaxX() &&
           part.getMinY() >= whole.getMinY() && part.getMaxY() <= whole.getMaxY();
  };
  for (int i = 0; i < TopUI::kBaseCards; ++i)
    if (const cocos2d::Sprite* card = bar->GetBaseCard(i); card != nullptr && !within(card->getBoundingBox(), inside))
      found.push_back("the top bar's bottom card " + std::to_string(i) + " reaches out of its box");
  if (const cocos2d::Node* strip = panel->getParent()) {
    // The box at its full height: a flip squashes it for a moment.
    const cocos2d::Size size = panel->getContentSize();
    const cocos2d::Rect box(panel->getPositionX() - size.width * panel->getAnchorPoint().x,
                            panel->getPositionY() - size.height * panel->getAnchorPoint().y, size.width, size.height);
    if (!within(box, {0, 0, strip->getContentSize().width, strip->getContentSize().height}))
      found.push_back("the top bar's card box reaches out of the bar");
  }
  return found;
}

// Room the own turn's buttons keep to the seats' money and score boxes.
constexpr float kButtonToSeatBox = 8;

// The own turn's shown buttons keep their room to every seat's money and
// score box: a button pressed against a box reads as part of it.
inline std::vector<std::string> ButtonsAgainstSeatBoxes(DDZGameView& view) {
  std::vector<std::string> found;
  auto* hand = dynamic_cast<SelfHandCard*>(view.m_pHandCard[DDZGameView::kOwnSeat]);
  if (hand == nullptr) return found;
  std::set<const PlayerGameInfo*> judged;
  for (int seat = 0; seat < DDZGameView::kMaxSeats; ++seat) {
    const PlayerGameInfo* info = view.m_pPlayerGameInfo[seat];
    if (info == nullptr || !judged.insert(info).second) continue;
    for (const auto& [what, node] : {std::pair<const char*, const cocos2d::Node*>{"money", info->GetMoneyBg()},
                                     std::pair<const char*, const cocos2d::Node*>{"score", info->GetAmountBg()}}) {
      const cocos2d::Rect box = ShownPictureBox(node);
      if (box.size.width <= 0) continue;
      const cocos2d::Rect near = Grown(box, kButtonToSeatBox);
      for (int i = 0; i < SelfHandCard::kMainButtons; ++i) {
        const cocos2d::ui::Button* button = hand->GetMainButton(i);
        if (button != nullptr && ShownOnStage(button) && !Moving(button) && BoxesOverlap(near, WorldBox(button)))
          found.push_back(Describe(button) + " of the own turn stands against " + SeatName(seat) + "'s " + what +
                          " box");
      }
    }
  }
  return found;
}

// Room a result amount keeps to the cards the seats kept.
constexpr float kAmountToKeptCards = 8;

// Each seat's amount on the result keeps its room to the cards the seats
// kept, shown face up beside it.
inline std::vector<std::string> ResultAmountsAgainstKeptCards(DDZGameView& view) {
  std::vector<std::string> found;
  std::vector<const cocos2d::Node*> amounts(DDZGameView::kMaxSeats, nullptr);
  cocos2d::Node* window = view.m_pResultLayer;
  const bool shown = window != nullptr && ShownOnStage(window);
  auto* classic = shown ? dynamic_cast<ResultLayer*>(window) : nullptr;
  auto* four = shown ? dynamic_cast<SRResultLayer*>(window) : nullptr;
  auto* compete = dynamic_cast<CompeteGameView*>(&view);  // counts its amounts up over the table
  for (int seat = 0; seat < DDZGameView::kMaxSeats; ++seat) {
    if (classic != nullptr && seat < ResultLayer::kSeats) amounts[seat] = classic->GetSeatNumber(seat);
    if (four != nullptr && seat < SRResultLayer::kSeats) amounts[seat] = four->GetSeatNumber(seat);
    if (compete != nullptr && amounts[seat] == nullptr) amounts[seat] = compete->GetResultNumber(seat);
  }
  std::vector<std::pair<int, cocos2d::Rect>> kept;
  const bool keptInRows = dynamic_cast<const SRResultLayer*>(window) != nullptr && shown;
  for (int seat = 0; seat < DDZGameView::kMaxSeats; ++seat)
    for (const cocos2d::Node* row : {static_cast<const cocos2d::Node*>(view.m_pMingCard[seat]),
                                     keptInRows && seat != DDZGameView::kOwnSeat
                                         ? static_cast<const cocos2d::Node*>(view.m_pSendCard[seat])
                                         : nullptr}) {
      if (row == nullptr || !ShownOnStage(row)) continue;
      for (const cocos2d::Node* card : row->getChildren())
        if (dynamic_cast<const cocos2d::Sprite*>(card) != nullptr && ShownOnStage(card))
          kept.push_back({seat, WorldBox(card)});
    }
  for (int seat = 0; seat < DDZGameView::kMaxSeats; ++seat) {
    const cocos2d::Node* amount = amounts[seat];
    if (amount == nullptr || !ShownOnStage(amount) || Moving(amount)) continue;
    const cocos2d::Rect a = WorldBox(amount);
    const cocos2d::Rect near = Grown(a, kAmountToKeptCards);
    std::set<int> against;
    for (const auto& [owner, card] : kept)
      if (BoxesOverlap(near, card) && against.insert(owner).second)
        found.push_back(SeatName(seat) + "'s amount on the result stands against " + SeatName(owner) +
                        "'s kept cards");
  }
  return found;
}

// The turn clock lies clear of every other seat's card stack.
inline std::vector<std::string> ClockOnTheStacks(DDZGameView& view) {
  std::vector<std::string> found;
  GameClock* clock = view.m_pGameClock;
  if (clock == nullptr || clock->GetFace() == nullptr || !ShownOnStage(clock->GetFace())) return found;
  const cocos2d::Rect face = WorldBox(clock->GetFace());
  std::set<const OtherHandCard*> judged;
  for (int seat = 0; seat < DDZGameView::kMaxSeats; ++seat) {
    auto* backs = dynamic_cast<OtherHandCard*>(view.m_pHandCard[seat]);
    if (seat == DDZGameView::kOwnSeat || backs == nullptr || !judged.insert(backs).second || !ShownOnStage(backs))
      continue;
    for (const cocos2d::Node* card : backs->getChildren()) {
      if (card == backs->GetWarningLamp() || dynamic_cast<const cocos2d::Sprite*>(card) == nullptr ||
          !card->isVisible() || !BoxesOverlap(face, WorldBox(card)))
        continue;
      found.push_back("the turn clock lies on " + SeatName(seat) + "'s card stack");
      break;
    }
  }
  return found;
}

// Each seat's money and score figures stay in sight: nothing drawn after
// one (but a dialog or a dim) hides a share of its text. Judged on the text
// as drawn, not on the label's box, which may be wider than its figures.
inline std::vector<std::string> SeatFiguresCovered(const TableFrame& frame, DDZGameView& view) {
  std::vector<std::string> found;
  for (const auto& [seat, info] : SeatInfos(view)) {
    for (const auto& [what, label] : {std::pair<const char*, const cocos2d::Label*>{"money", info->GetMoneyLabel()},
                                      std::pair<const char*, const cocos2d::Label*>{"score", info->GetAmountLabel()}}) {
      if (label == nullptr || !ShownOnStage(label) || label->getString().empty()) continue;
      std::size_t first = frame.drawn.size();
      for (std::size_t i = 0; i < frame.drawn.size() && first == frame.drawn.size(); ++i)
        if (frame.drawn[i].c->node == label) first = i;
      const cocos2d::Rect text = DrawnTextBox(label);
      for (std::size_t j = first + 1; j < frame.drawn.size(); ++j) {
        if (frame.dialogOf[j] != nullptr || CoversTheWindow(frame.drawn[j]) || !frame.drawn[j].box.intersectsRect(text))
          continue;
        float hidden = 0;
        for (int sy = 0; sy < kSamplesPerSide; ++sy)
          for (int sx = 0; sx < kSamplesPerSide; ++sx)
            hidden += HidesAt(frame.drawn[j], {text.getMinX() + text.size.width * (sx + 0.5f) / kSamplesPerSide,
                                               text.getMinY() + text.size.height * (sy + 0.5f) / kSamplesPerSide});
        if (hidden / (kSamplesPerSide * kSamplesPerSide) >= kHiddenShare)
          found.push_back(Coverer(*frame.drawn[j].c) + " covers " + SeatName(seat) + "'s " + what);
      }
    }
  }
  return found;
}

// The heads a seat's landlord sign must keep clear of: the seat's head where
// shown and, for the own seat, the heads its bars draw.
inline std::vector<const cocos2d::Node*> HeadsOfSeat(DDZGameView& view, int seat) {
  std::vector<const cocos2d::Node*> heads;
  if (seat == DDZGameView::kOwnSeat) heads = OwnBarHeads(view);
  heads.push_back(view.m_pPlayerShow[seat]);
  std::erase_if(heads, [](const cocos2d::Node* head) { return head == nullptr || !ShownOnStage(head); });
  return heads;
}

// Each seat's landlord sign at rest stands beside its own head, clear of it:
// no part of the sign under the head (the head hides it) nor over the head's
// face (the seats stand over a result window's dim, and a sign laid under
// its head during the hand then lies on its face). Judged by the pictures'
// pixels, in either drawing order.
inline std::vector<std::string> LandlordMarksOnTheirHeads(const TableFrame& frame, DDZGameView& view) {
  std::vector<std::string> found;
  for (const auto& [seat, info] : SeatInfos(view)) {
    const cocos2d::Sprite* mark = info->GetLandOwner();
    if (mark == nullptr || !ShownOnStage(mark) || Moving(mark)) continue;
    const std::vector<const cocos2d::Node*> heads = HeadsOfSeat(view, seat);
    const auto ofAHead = [&heads](const cocos2d::Node* n) {
      return std::any_of(heads.begin(), heads.end(), [n](const cocos2d::Node* head) { return Under(n, head); });
    };
    int seen = 0, under = 0, over = 0;
    float pointArea = 0;
    for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
      if (!Under(frame.drawn[i].c->node, mark)) continue;
      const cocos2d::Rect box = frame.drawn[i].box;
      pointArea = box.size.width * box.size.height / (kSamplesPerSide * kSamplesPerSide);
      for (int sy = 0; sy < kSamplesPerSide; ++sy)
        for (int sx = 0; sx < kSamplesPerSide; ++sx) {
          const cocos2d::Vec2 p(box.getMinX() + box.size.width * (sx + 0.5f) / kSamplesPerSide,
                                box.getMinY() + box.size.height * (sy + 0.5f) / kSamplesPerSide);
          if (HidesAt(frame.drawn[i], p) < 0.5f) continue;
          ++seen;
          bool headUnder = false, headOver = false;
          for (std::size_t j = 0; j < frame.drawn.size(); ++j)
            if (j != i && ofAHead(frame.drawn[j].c->node) && HidesAt(frame.drawn[j], p) >= 0.5f)
              (j < i ? headUnder : headOver) = true;
          under += headOver ? 1 : 0;
          over += headUnder && !headOver ? 1 : 0;
        }
    }
    if (seen == 0) continue;
    for (const auto& [count, how] : {std::pair<int, const char*>{under, "under"}, {over, "over"}}) {
      const float share = static_cast<float>(count) / static_cast<float>(seen);
      if (share >= kCutByABarShare && count * pointArea >= kCutByABarArea)
        found.push_back(SeatName(seat) + "'s landlord mark lies " + how + " its own head");
    }
  }
  return found;
}

// The waiting room counts no more players signed up than its match seats.
inline std::vector<std::string> WaitingRoomCountsTooMany(cocos2d::Scene* scene) {
  std::vector<std::string> found;
  std::function<void(const cocos2d::Node*)> visit = [&](const cocos2d::Node* n) {
    if (!n->isVisible()) return;
    if (auto* room = dynamic_cast<const CompeteWaitLayer*>(n)) {
      const cocos2d::ui::TextAtlas* count = room->GetCountDigits();
      const cocos2d::ui::TextAtlas* all = room->GetPlayerCountDigits();
      if (count != nullptr && all != nullptr && ShownOnStage(count) && ShownOnStage(all) &&
          all->getString().size() > 1) {
        const int signedUp = std::atoi(count->getString().c_str());
        const int seats = std::atoi(all->getString().c_str() + 1);  // after its "/"
        if (signedUp > seats)
          found.push_back("the waiting room counts " + count->getString() + " players signed up against " +
                          all->getString());
      }
      return;
    }
    for (const cocos2d::Node* child : n->getChildren()) visit(child);
  };
  visit(scene);
  return found;
}

// What the checks of this section find on one frame.
inline std::vector<std::string> SeatsClockAndBars(const TableFrame& frame, cocos2d::Scene* scene, DDZGameView& view) {
  std::vector<std::string> found;
  for (auto&& list : {HeadsCutByTheTable(frame, view), SeatFiguresCovered(frame, view),
                      LandlordMarksOnTheirHeads(frame, view), BarPanelsMisread(frame, view),
                      BarCardsOutOfTheirBox(view), ButtonsAgainstSeatBoxes(view), ResultAmountsAgainstKeptCards(view),
                      ClockOnTheStacks(view), WaitingRoomCountsTooMany(scene)})
    found.insert(found.end(), list.begin(), list.end());
  return found;
}

// ---------------------------------------------------------------- digit strips

// The shown digit strips that draw a character their strip has no glyph for:
// a blank where a minus sign or a digit should be ("-7" reads "7").
inline std::vector<std::string> DigitsWithoutGlyphs(const TableFrame& frame) {
  std::vector<std::string> found;
  for (const Drawn& d : frame.drawn) {
    const cocos2d::DrawCommand& c = *d.c;
    if (c.kind != cocos2d::DrawKind::Atlas || c.itemWidth <= 0 || c.itemHeight <= 0) continue;
    const ArtPixels::Image* strip = ArtPixels::Instance().Get(c.texture);
    if (strip == nullptr) continue;
    const int glyphs = (strip->w / c.itemWidth) * (strip->h / c.itemHeight);
    for (unsigned char ch : c.what) {
      const int glyph = static_cast<int>(ch) - c.startChar;
      if (glyph >= 0 && glyph < glyphs) continue;
      found.push_back(Describe(c.node) + " (" + c.texture.substr(c.texture.find_last_of('/') + 1) + "): \"" + c.what +
                      "\" has a character its strip cannot draw");
      break;
    }
  }
  return found;
}

// ---------------------------------------------------------------- figures over painted words

// The texts the art tool wrote on its pictures, by frame: boxes in the
// frame's pixels (y down), from its report beside the generated art.
inline const std::map<std::string, std::vector<cocos2d::Rect>>& PaintedWords() {
  static const std::map<std::string, std::vector<cocos2d::Rect>> words = [] {
    std::map<std::string, std::vector<cocos2d::Rect>> out;
    const std::string path = cocos2d::FileUtils::getInstance()->fullPathForFilename("painted_words.txt");
    std::ifstream in(path);
    for (std::string line; !path.empty() && std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream fields(line);
      std::string name;
      float x = 0, y = 0, w = 0, h = 0;
      if (fields >> name >> x >> y >> w >> h) out[name].emplace_back(x, y, w, h);
    }
    return out;
  }();
  return words;
}

// Where a word the art tool wrote on the picture `d` draws, in the window.
inline cocos2d::Rect PaintedWordBox(const Drawn& d, const cocos2d::Rect& word) {
  const cocos2d::DrawCommand& c = *d.c;
  const cocos2d::Size frame = c.rotated ? cocos2d::Size(c.textureRect.size.height, c.textureRect.size.width)
                                        : c.textureRect.size;
  const float sx = c.quad.size.width / frame.width, sy = c.quad.size.height / frame.height;
  float x = word.origin.x;
  float y = frame.height - word.origin.y - word.size.height;  // y up
  if (c.flippedX) x = frame.width - x - word.size.width;
  if (c.flippedY) y = frame.height - y - word.size.height;
  return c.transform.applyToRect(
      cocos2d::Rect(c.quad.origin.x + x * sx, c.quad.origin.y + y * sy, word.size.width * sx, word.size.height * sy));
}

// A figure lying over this much of a painted word's box (or more) hides it.
constexpr float kWordCoveredShare = 0.15f;

// The figures (numbers, digit strips) drawn over a word the art tool wrote on
// the picture under them: "7" over the panel's "任务" reads as neither.
inline std::vector<std::string> FiguresOverPaintedWords(const TableFrame& frame) {
  const std::vector<Drawn>& drawn = frame.drawn;
  std::vector<std::string> found;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    const cocos2d::DrawCommand& c = *drawn[i].c;
    if (c.kind != cocos2d::DrawKind::Image || c.textureRect.size.width <= 0 || c.textureRect.size.height <= 0) continue;
    const auto words = PaintedWords().find(c.what);
    if (words == PaintedWords().end()) continue;
    for (const cocos2d::Rect& word : words->second) {
      const cocos2d::Rect w = PaintedWordBox(drawn[i], word);
      if (w.size.width <= 0 || w.size.height <= 0) continue;
      for (std::size_t j = i + 1; j < drawn.size(); ++j) {
        const cocos2d::DrawCommand& f = *drawn[j].c;
        const bool figure =
            f.kind == cocos2d::DrawKind::Atlas || (f.kind == cocos2d::DrawKind::Text && IsFigure(f.what));
        if (!figure) continue;
        const auto* label = dynamic_cast<const cocos2d::Label*>(f.node);
        const cocos2d::Rect b = label != nullptr ? DrawnTextBox(label) : drawn[j].box;
        const float ow = std::min(b.getMaxX(), w.getMaxX()) - std::max(b.getMinX(), w.getMinX());
        const float oh = std::min(b.getMaxY(), w.getMaxY()) - std::max(b.getMinY(), w.getMinY());
        if (ow <= 1 || oh <= 1 || ow * oh < kWordCoveredShare * w.size.width * w.size.height) continue;
        // A word already hidden by what lies between (a dialog's panel) is not read.
        const cocos2d::Vec2 mid(w.getMidX(), w.getMidY());
        bool hidden = false;
        for (std::size_t k = i + 1; k < j && !hidden; ++k) hidden = HidesAt(drawn[k], mid) >= 0.8f;
        if (!hidden) found.push_back(Coverer(f) + " over the word painted on " + c.what);
      }
    }
  }
  return found;
}

// ---------------------------------------------------------------- the card mini-game

// The table checks above treat the mini-game's layer as a dialog (it covers
// the whole window); what it shows itself is judged here.

// What lies over the mini-game's board on purpose: the result screen, the
// rules panel with its close button, and a yuanbao on its way (flying to the
// award or falling in the win's rain).
inline const cocos2d::Node* MiniGameOverlayOf(const cocos2d::Node* n) {
  const DDZSmallGameLayer* game = AncestorOf<DDZSmallGameLayer>(n);
  if (game == nullptr) return nullptr;
  for (const cocos2d::Node* m = n; m != nullptr && m != game; m = m->getParent())
    if (dynamic_cast<const DDZSmallGameResultLayer*>(m) != nullptr) return m;
  if (const DDZSmallGameHelpLayer* help = game->GetHelpLayer()) {
    if (Under(n, help->GetRulePanel())) return help->GetRulePanel();
    if (Under(n, help->GetCloseRuleButton())) return help->GetCloseRuleButton();
  }
  return nullptr;
}
inline bool YuanbaoOnItsWay(const Drawn& d) {
  return d.c->what == DDZSmallGameLayer::kYuanbaoFrame && Moving(d.c->node);
}

// Whether a card of the mini-game lies at rest in one of its eight places,
// dealt to its size and upright.
inline bool CardAtRest(const DDZSmallGameLayer& game, const DDZSmallGameCard& card) {
  if (std::abs(card.getScaleX() - g_fCardScale) > 0.01f || std::abs(std::remainder(card.getRotation(), 360.0f)) > 0.5f)
    return false;
  for (int place = 0; place < DDZSmallGameLayer::kCardPlaces; ++place)
    if (card.getPosition().distance(game.GetPlace(place)) < 1) return true;
  return false;
}

// Whether a drawing of the mini-game is on its way and is read where it
// stops: the game sliding in or out, a card not at rest in its place, a
// figure or text that moves (the loss rising). The game's timers (its own
// delays, the lamps' blinking) are no motion.
inline bool MiniGameOnItsWay(const cocos2d::Node* n) {
  const DDZSmallGameLayer* game = AncestorOf<DDZSmallGameLayer>(n);
  if (game == nullptr) return Moving(n);
  if (game->GetPhase() == DDZSmallGameLayer::Phase::kOpening || game->GetPhase() == DDZSmallGameLayer::Phase::kLeaving)
    return true;
  for (const cocos2d::Node* m = n; m != nullptr && m != game; m = m->getParent()) {
    if (auto* card = dynamic_cast<const DDZSmallGameCard*>(m)) {
      if (!CardAtRest(*game, *card)) return true;
      continue;
    }
    const bool figure = dynamic_cast<const cocos2d::Label*>(m) != nullptr ||
                        dynamic_cast<const cocos2d::LabelAtlas*>(m) != nullptr;
    if (figure && m->getNumberOfRunningActions() > 0) return true;
  }
  return false;
}

// A drawing of the mini-game that a player reads as a figure: digits, or a
// text that is a number.
inline bool MiniGameFigure(const Drawn& d) {
  return AncestorOf<DDZSmallGameLayer>(d.c->node) != nullptr && !d.c->what.empty() &&
         (d.c->kind == cocos2d::DrawKind::Atlas || (d.c->kind == cocos2d::DrawKind::Text && IsFigure(d.c->what)));
}
// Where a figure's characters are drawn in the window.
inline cocos2d::Rect FigureBox(const Drawn& d) {
  const auto* label = dynamic_cast<const cocos2d::Label*>(d.c->node);
  return label != nullptr ? DrawnTextBox(label) : d.box;
}

// The words of the mini-game in the window: its texts that are no figures,
// and each word the art tool wrote on its pictures.
struct MiniGameWord {
  std::size_t drawing;
  cocos2d::Rect box;
};
inline std::vector<MiniGameWord> MiniGameWords(const TableFrame& frame) {
  std::vector<MiniGameWord> words;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const Drawn& d = frame.drawn[i];
    if (AncestorOf<DDZSmallGameLayer>(d.c->node) == nullptr) continue;
    if (d.c->kind == cocos2d::DrawKind::Text && !d.c->what.empty() && !IsFigure(d.c->what)) {
      const auto* label = dynamic_cast<const cocos2d::Label*>(d.c->node);
      words.push_back({i, label != nullptr ? DrawnTextBox(label) : d.box});
      continue;
    }
    if (d.c->kind != cocos2d::DrawKind::Image || d.c->textureRect.size.width <= 0) continue;
    const auto painted = PaintedWords().find(d.c->what);
    if (painted == PaintedWords().end()) continue;
    for (const cocos2d::Rect& word : painted->second) words.push_back({i, PaintedWordBox(d, word)});
  }
  return words;
}

// How much of `box` (0 to 1) the drawings after `first` that `counts` admits
// hide, sampled over the box; `most` is set to the one that hides most.
inline float HiddenShare(const TableFrame& frame, const cocos2d::Rect& box, std::size_t first,
                         const std::function<bool(std::size_t)>& counts, std::size_t* most) {
  constexpr int kAcross = 10, kDown = 5;
  std::map<std::size_t, float> byDrawing;
  float hidden = 0;
  for (int sy = 0; sy < kDown; ++sy)
    for (int sx = 0; sx < kAcross; ++sx) {
      const cocos2d::Vec2 p(box.getMinX() + box.size.width * (sx + 0.5f) / kAcross,
                            box.getMinY() + box.size.height * (sy + 0.5f) / kDown);
      float here = 0;
      for (std::size_t j = first + 1; j < frame.drawn.size(); ++j) {
        if (!frame.drawn[j].box.containsPoint(p) || !counts(j)) continue;
        const float h = HidesAt(frame.drawn[j], p);
        byDrawing[j] += h;
        here = std::max(here, h);
      }
      hidden += here;
    }
  *most = frame.drawn.size();
  float best = 0;
  for (const auto& [j, h] : byDrawing)
    if (h > best) best = h, *most = j;
  return hidden / (kAcross * kDown);
}

// Whether the drawing `j` may lie over the drawing `i` of the mini-game
// without hiding it from the player: the result screen and the rules panel
// over the board, a yuanbao on its way, a card's own shadow (it dims the
// cards not picked), and a picture over a copy of itself or over a picture
// in its own place that carries words of its own (a lamp's frames).
inline bool MayLieOver(const TableFrame& frame, std::size_t j, std::size_t i) {
  const Drawn& d = frame.drawn[j];
  const Drawn& under = frame.drawn[i];
  if (AncestorOf<DDZSmallGameLayer>(d.c->node) == nullptr || YuanbaoOnItsWay(d) || d.c->node == under.c->node)
    return true;
  if (const auto* card = AncestorOf<DDZSmallGameCard>(under.c->node); card != nullptr && d.c->node == card->GetShadow())
    return true;
  const bool sameArt = d.c->texture == under.c->texture && d.c->textureRect.equals(under.c->textureRect);
  if (sameArt || (SamePlace(d.box, under.box) && PaintedWords().count(d.c->what) > 0)) return true;
  const cocos2d::Node* overlay = MiniGameOverlayOf(d.c->node);
  return overlay != nullptr && overlay != MiniGameOverlayOf(under.c->node);
}

// The words of the mini-game that something drawn over them hides (a figure
// over a painted word is FiguresOverPaintedWords'): the current level's lamp
// board under its lamp chase, a face card's letter under its label, a card's
// label under the fail mark.
inline std::vector<std::string> MiniGameWordsHidden(const TableFrame& frame, const std::vector<MiniGameWord>& words) {
  std::vector<std::string> found;
  for (const MiniGameWord& word : words) {
    // A card on its way (dealt, shuffled, gathered) is read where it stops.
    if (word.box.size.width <= 0 || word.box.size.height <= 0 || MiniGameOnItsWay(frame.drawn[word.drawing].c->node))
      continue;
    std::size_t most = 0;
    const float share = HiddenShare(frame, word.box, word.drawing, [&](std::size_t j) {
      return !MayLieOver(frame, j, word.drawing) && !MiniGameFigure(frame.drawn[j]);
    }, &most);
    if (share >= kWordCoveredShare && most < frame.drawn.size())
      found.push_back(Coverer(*frame.drawn[most].c) + " hides the word on " + Coverer(*frame.drawn[word.drawing].c));
  }
  return found;
}

// How far (points) a caption stands from its figure at most (a unit after
// it, right after it), and the size of an icon that may stand between them
// ("获得元宝 [icon] 180").
constexpr float kCaptionReach = 40;
constexpr float kUnitReach = 12;
constexpr float kIconSide = 80;

// The figures of the mini-game that no word names: a word must stand on the
// figure's row just left of it (with at most one icon between) or just right
// of it (a unit), or just above it.
inline std::vector<std::string> MiniGameFiguresWithoutCaption(const TableFrame& frame,
                                                               const std::vector<MiniGameWord>& words) {
  const auto onRow = [](const cocos2d::Rect& b, const cocos2d::Rect& f) {
    return b.getMinY() <= f.getMidY() && b.getMaxY() >= f.getMidY();
  };
  std::vector<std::string> found;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const Drawn& d = frame.drawn[i];
    if (!MiniGameFigure(d) || MiniGameOnItsWay(d.c->node)) continue;
    const cocos2d::Rect f = FigureBox(d);
    bool captioned = false;
    float left = f.getMinX();
    for (int hops = 0; hops < 2 && !captioned; ++hops) {
      // The nearest word or icon left of `left` on the row.
      float nearestWord = -1, nearestIcon = -1, iconMinX = 0;
      for (const MiniGameWord& w : words)
        if (onRow(w.box, f) && w.box.getMaxX() <= left + 3 && w.box.getMaxX() > nearestWord)
          nearestWord = w.box.getMaxX();
      for (const Drawn& e : frame.drawn) {
        const cocos2d::Rect b = e.box;
        if (&e == &d || AncestorOf<DDZSmallGameLayer>(e.c->node) == nullptr || e.c->kind != cocos2d::DrawKind::Image ||
            PaintedWords().count(e.c->what) > 0 || b.size.width > kIconSide || b.size.height > kIconSide ||
            !onRow(b, f) || b.getMaxX() > left + 3)
          continue;
        if (b.getMaxX() > nearestIcon) nearestIcon = b.getMaxX(), iconMinX = b.getMinX();
      }
      if (nearestWord >= 0 && left - nearestWord <= kCaptionReach && nearestWord >= nearestIcon - 3) captioned = true;
      else if (nearestIcon >= 0 && left - nearestIcon <= kCaptionReach) left = iconMinX;
      else break;
    }
    for (const MiniGameWord& w : words) {
      captioned = captioned || (onRow(w.box, f) && w.box.getMinX() >= f.getMaxX() - 3 &&
                                w.box.getMinX() - f.getMaxX() <= kUnitReach);
      captioned = captioned || (w.box.getMinY() >= f.getMaxY() - 3 && w.box.getMinY() - f.getMaxY() <= kCaptionReach &&
                                w.box.getMinX() <= f.getMidX() && w.box.getMaxX() >= f.getMidX());
    }
    if (!captioned) found.push_back(Coverer(*d.c) + ": a figure of the mini-game without its caption");
  }
  return found;
}

// Room between two figures of the mini-game on one row: closer, they read as
// one number ("20-10").
constexpr float kFigureGap = 8;

inline std::vector<std::string> MiniGameFiguresTouching(const TableFrame& frame) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    if (!MiniGameFigure(frame.drawn[i])) continue;
    const cocos2d::Rect a = FigureBox(frame.drawn[i]);
    for (std::size_t j = i + 1; j < frame.drawn.size(); ++j) {
      if (!MiniGameFigure(frame.drawn[j]) || frame.drawn[j].c->node == frame.drawn[i].c->node) continue;
      const cocos2d::Rect b = FigureBox(frame.drawn[j]);
      const float shared = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
      if (shared < 0.5f * std::min(a.size.height, b.size.height)) continue;
      const float gap = std::max(a.getMinX(), b.getMinX()) - std::min(a.getMaxX(), b.getMaxX());
      if (gap < kFigureGap)
        found.push_back(Coverer(*frame.drawn[j].c) + " and " + Coverer(*frame.drawn[i].c) + " read as one figure");
    }
  }
  return found;
}

// The figures of the mini-game that the edge of a picture under them runs
// through: a frame line across a figure's digits.
inline std::vector<std::string> MiniGameFiguresOnEdges(const TableFrame& frame) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const Drawn& d = frame.drawn[i];
    if (!MiniGameFigure(d) || MiniGameOnItsWay(d.c->node)) continue;
    const cocos2d::Rect f = FigureBox(d);
    for (std::size_t j = 0; j < i; ++j) {
      const Drawn& e = frame.drawn[j];
      // A picture under another layer than the figure's (the board under the
      // result screen) is hidden there.
      if (AncestorOf<DDZSmallGameLayer>(e.c->node) == nullptr || e.c->kind != cocos2d::DrawKind::Image ||
          !e.box.intersectsRect(f) || MiniGameOnItsWay(e.c->node) ||
          MiniGameOverlayOf(e.c->node) != MiniGameOverlayOf(d.c->node))
        continue;
      // Each edge of the picture that crosses the figure's box, sampled one
      // point inside the picture; an edge where a copy of the picture goes on
      // (the quarters of the backdrop) is none.
      const auto edgeAt = [&](const cocos2d::Vec2& inside, const cocos2d::Vec2& beyond) {
        if (OpacityAt(e, inside) < 0.5f) return false;
        for (std::size_t k = 0; k < frame.drawn.size(); ++k)
          if (k != j && frame.drawn[k].c->texture == e.c->texture &&
              frame.drawn[k].c->textureRect.equals(e.c->textureRect) && OpacityAt(frame.drawn[k], beyond) >= 0.5f)
            return false;
        return true;
      };
      int opaque = 0;
      for (int k = 1; k <= 5; ++k) {
        const float tx = f.getMinX() + f.size.width * k / 6.0f, ty = f.getMinY() + f.size.height * k / 6.0f;
        for (float side : {-1.0f, 1.0f}) {
          const float x = side < 0 ? e.box.getMinX() + 1 : e.box.getMaxX() - 1;
          if (x > f.getMinX() + 2 && x < f.getMaxX() - 2 && edgeAt({x, ty}, {x + 3 * side, ty})) ++opaque;
          const float y = side < 0 ? e.box.getMinY() + 1 : e.box.getMaxY() - 1;
          if (y > f.getMinY() + 2 && y < f.getMaxY() - 2 && edgeAt({tx, y}, {tx, y + 3 * side})) ++opaque;
        }
      }
      if (opaque >= 2) found.push_back("the edge of " + Coverer(*e.c) + " runs through " + Coverer(*d.c));
    }
  }
  return found;
}

// Colours this far apart (the sum over red, green and blue) differ to the eye.
constexpr int kColourStep = 60;

// Whether a frame's edge line (`column` 0 or w-1, else `row` 0 or h-1) stands
// out from the line six pixels inside it: a frame's border, which shows as a
// seam where two copies meet.
inline bool EdgeStandsOut(const ArtPixels::Frame& f, int column, int row) {
  int opaque = 0, apart = 0;
  const int n = column >= 0 ? f.h : f.w;
  for (int k = 0; k < n; ++k) {
    const int x = column >= 0 ? column : k, y = column >= 0 ? k : row;
    const int ix = column >= 0 ? (column == 0 ? 6 : column - 6) : k, iy = column >= 0 ? k : (row == 0 ? 6 : row - 6);
    const std::uint8_t* edge = f.At(x, y);
    const std::uint8_t* inside = f.At(ix, iy);
    if (edge == nullptr || inside == nullptr || edge[3] < 128 || inside[3] < 128) continue;
    ++opaque;
    if (std::abs(edge[0] - inside[0]) + std::abs(edge[1] - inside[1]) + std::abs(edge[2] - inside[2]) > kColourStep)
      ++apart;
  }
  return opaque > 0 && apart * 10 >= opaque * 3;
}

// Copies of one picture of the mini-game laid edge to edge (mirrored halves
// of a panel, quarters of the background) that show a seam where they meet.
inline std::vector<std::string> MiniGameSeams(const TableFrame& frame) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const Drawn& a = frame.drawn[i];
    if (AncestorOf<DDZSmallGameLayer>(a.c->node) == nullptr || a.c->kind != cocos2d::DrawKind::Image ||
        MiniGameOnItsWay(a.c->node))
      continue;
    for (std::size_t j = i + 1; j < frame.drawn.size(); ++j) {
      const Drawn& b = frame.drawn[j];
      if (b.c->kind != cocos2d::DrawKind::Image || b.c->texture != a.c->texture ||
          !b.c->textureRect.equals(a.c->textureRect) || AncestorOf<DDZSmallGameLayer>(b.c->node) == nullptr)
        continue;
      const bool sideBySide =
          std::min(a.box.getMaxY(), b.box.getMaxY()) - std::max(a.box.getMinY(), b.box.getMinY()) >
              0.8f * std::min(a.box.size.height, b.box.size.height) &&
          (std::abs(a.box.getMaxX() - b.box.getMinX()) <= 1.5f || std::abs(b.box.getMaxX() - a.box.getMinX()) <= 1.5f);
      const bool stacked =
          std::min(a.box.getMaxX(), b.box.getMaxX()) - std::max(a.box.getMinX(), b.box.getMinX()) >
              0.8f * std::min(a.box.size.width, b.box.size.width) &&
          (std::abs(a.box.getMaxY() - b.box.getMinY()) <= 1.5f || std::abs(b.box.getMaxY() - a.box.getMinY()) <= 1.5f);
      if (!sideBySide && !stacked) continue;
      const ArtPixels::Frame* art = ArtPixels::Instance().Colours(a.c->texture, a.c->textureRect, a.c->rotated);
      if (art == nullptr || art->w < 8 || art->h < 8) continue;
      // The edge of the frame that lies at the join, for `a`: its window
      // edge toward `b`, turned back through its mirroring.
      bool seam = false;
      if (sideBySide) {
        const bool bRight = b.box.getMidX() > a.box.getMidX();
        const bool mirrored = (a.c->transform.a < 0) != a.c->flippedX;
        seam = EdgeStandsOut(*art, bRight != mirrored ? art->w - 1 : 0, -1);
      } else {
        const bool bAbove = b.box.getMidY() > a.box.getMidY();
        const bool mirrored = (a.c->transform.d < 0) != a.c->flippedY;
        seam = EdgeStandsOut(*art, -1, bAbove != mirrored ? 0 : art->h - 1);
      }
      if (seam) found.push_back(Coverer(*a.c) + ": a seam where its copies meet");
    }
  }
  return found;
}

// The cards of the mini-game's board, shown.
inline std::vector<const DDZSmallGameCard*> MiniGameCards(cocos2d::Scene* scene) {
  std::vector<const DDZSmallGameCard*> cards;
  std::function<void(const cocos2d::Node*)> visit = [&](const cocos2d::Node* n) {
    if (!n->isVisible()) return;
    if (auto* card = dynamic_cast<const DDZSmallGameCard*>(n)) {
      cards.push_back(card);
      return;
    }
    for (const cocos2d::Node* child : n->getChildren()) visit(child);
  };
  visit(scene);
  return cards;
}

// Pictures this close in colour (the mean over the frame, per channel) are
// one picture to the eye.
constexpr float kSamePicture = 12;

// Whether two frames look alike: sampled on a grid at the same places.
inline bool LookAlike(const ArtPixels::Frame& a, const ArtPixels::Frame& b) {
  constexpr int kSide = 12;
  float apart = 0;
  int n = 0;
  for (int sy = 0; sy < kSide; ++sy)
    for (int sx = 0; sx < kSide; ++sx) {
      const std::uint8_t* p = a.At(a.w * (2 * sx + 1) / (2 * kSide), a.h * (2 * sy + 1) / (2 * kSide));
      const std::uint8_t* q = b.At(b.w * (2 * sx + 1) / (2 * kSide), b.h * (2 * sy + 1) / (2 * kSide));
      if (p == nullptr || q == nullptr) continue;
      for (int k = 0; k < 4; ++k) apart += static_cast<float>(std::abs(p[k] - q[k]));
      ++n;
    }
  return n > 0 && apart / (4.0f * n) < kSamePicture;
}

// The face-up cards of the mini-game as a player reads them: a face that
// looks like the card's back (a card that seems never turned), a face that
// says nothing of what it is, and a face that something of the board hides
// (the fail mark over a lost pick).
inline std::vector<std::string> MiniGameCardFaces(const TableFrame& frame, cocos2d::Scene* scene,
                                                  const std::vector<MiniGameWord>& words) {
  std::vector<std::string> found;
  for (const DDZSmallGameCard* card : MiniGameCards(scene)) {
    // A face in its turn (its flip runs) is read once turned.
    const cocos2d::Node* face = card->GetFaceNode();
    if (face == nullptr || !face->isVisible() || MiniGameOnItsWay(card) || face->getNumberOfRunningActions() > 0 ||
        card->GetFaceSprite() == nullptr)
      continue;
    std::vector<std::size_t> mine;
    for (std::size_t i = 0; i < frame.drawn.size(); ++i)
      if (Under(frame.drawn[i].c->node, face)) mine.push_back(i);
    if (mine.empty()) continue;
    const std::string which = Describe(card) + " of kind " + std::to_string(card->GetKind());
    // Like the back.
    const cocos2d::SpriteFrame* back = card->GetBack() != nullptr ? card->GetBack()->getSpriteFrame() : nullptr;
    for (std::size_t i : mine) {
      if (frame.drawn[i].c->node != card->GetFaceSprite() || back == nullptr) continue;
      const ArtPixels::Frame* a =
          ArtPixels::Instance().Colours(frame.drawn[i].c->texture, frame.drawn[i].c->textureRect, frame.drawn[i].c->rotated);
      const ArtPixels::Frame* b = ArtPixels::Instance().Colours(back->getTextureFile(), back->getRect(), back->isRotated());
      if (a != nullptr && b != nullptr && LookAlike(*a, *b)) found.push_back(which + " shows a face like its back");
    }
    // Says what it is: a word on the face.
    bool named = false;
    for (const MiniGameWord& w : words) named = named || std::find(mine.begin(), mine.end(), w.drawing) != mine.end();
    if (!named) found.push_back(which + " shows a face without a word of what it is");
    // Hidden.
    const cocos2d::Rect box = WorldBox(card->GetFaceSprite());
    std::size_t most = 0;
    const float share = HiddenShare(frame, box, mine.front(), [&](std::size_t j) {
      return !Under(frame.drawn[j].c->node, face) && !MayLieOver(frame, j, mine.front());
    }, &most);
    if (share >= kHiddenShare && most < frame.drawn.size())
      found.push_back(Coverer(*frame.drawn[most].c) + " hides the face of " + which);
  }
  return found;
}

// A face's picture this much under its plate (of the picture's drawn
// points), or more, is cut by it.
constexpr float kUnderPlateShare = 0.02f;

// The pictures of a face-up card that lie under the plate saying what the
// card yields: the big suit of a two, a face card's portrait.
inline std::vector<std::string> MiniGamePicturesUnderPlates(const TableFrame& frame, cocos2d::Scene* scene) {
  std::vector<std::string> found;
  for (const DDZSmallGameCard* card : MiniGameCards(scene)) {
    const cocos2d::Node* face = card->GetFaceNode();
    const cocos2d::Node* label = card->GetLabel();
    if (face == nullptr || label == nullptr || !face->isVisible() || !label->isVisible() || MiniGameOnItsWay(card) ||
        face->getNumberOfRunningActions() > 0)
      continue;
    std::size_t plate = frame.drawn.size();
    for (std::size_t i = 0; i < frame.drawn.size() && plate == frame.drawn.size(); ++i)
      if (frame.drawn[i].c->node == label) plate = i;
    for (std::size_t i = 0; i < plate; ++i) {
      const Drawn& d = frame.drawn[i];
      if (d.c->kind != cocos2d::DrawKind::Image || d.c->node == card->GetFaceSprite() || !Under(d.c->node, face) ||
          !d.box.intersectsRect(frame.drawn[plate].box))
        continue;
      constexpr int kSide = 16;
      int drawnPoints = 0, under = 0;
      for (int sy = 0; sy < kSide; ++sy)
        for (int sx = 0; sx < kSide; ++sx) {
          const cocos2d::Vec2 p(d.box.getMinX() + d.box.size.width * (sx + 0.5f) / kSide,
                                d.box.getMinY() + d.box.size.height * (sy + 0.5f) / kSide);
          if (OpacityAt(d, p) < 0.5f) continue;
          ++drawnPoints;
          under += OpacityAt(frame.drawn[plate], p) >= 0.5f ? 1 : 0;
        }
      if (drawnPoints > 0 && static_cast<float>(under) >= kUnderPlateShare * static_cast<float>(drawnPoints))
        found.push_back(Coverer(*d.c) + " lies under the plate of " + Describe(card) + " of kind " +
                        std::to_string(card->GetKind()));
    }
  }
  return found;
}

// A picked card names the outcome while its effect plays: a picture the
// card shows beside its face and back (the fail mark) carries a word, or the
// face's plate does (a winning card's, under the rings of the win).
inline std::vector<std::string> MiniGameEffectsUnnamed(const TableFrame& frame, cocos2d::Scene* scene,
                                                       const std::vector<MiniGameWord>& words) {
  std::vector<std::string> found;
  for (const DDZSmallGameCard* card : MiniGameCards(scene)) {
    bool effect = false, named = false;
    for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
      const cocos2d::Node* n = frame.drawn[i].c->node;
      const bool plate = card->GetLabel() != nullptr && n == card->GetLabel();
      if (plate)
        for (const MiniGameWord& w : words) named = named || w.drawing == i;
      if (!Under(n, card) || Under(n, card->GetFaceNode()) || Under(n, card->GetBack())) continue;
      effect = true;
      for (const MiniGameWord& w : words) named = named || w.drawing == i;
    }
    if (effect && !named) found.push_back(Describe(card) + " shows its pick's effect without a word of the outcome");
  }
  return found;
}

// The board of the mini-game against the result screen's panel: nothing of
// the board half under the panel, half out of it (the plates of the bottom
// row peeking out under its edge).
inline std::vector<std::string> MiniGameBoardUnderTheResult(const TableFrame& frame, cocos2d::Scene* scene) {
  std::vector<std::string> found;
  cocos2d::Rect panel;
  std::size_t first = frame.drawn.size();
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const cocos2d::Node* n = frame.drawn[i].c->node;
    const cocos2d::Node* parent = n->getParent();
    if (dynamic_cast<const DDZSmallGameResultLayer*>(parent) == nullptr || n->getLocalZOrder() >= 0) continue;
    panel = BoxUnion(panel, frame.drawn[i].box);
    first = std::min(first, i);
  }
  if (first == frame.drawn.size()) return found;
  for (const DDZSmallGameCard* card : MiniGameCards(scene)) {
    cocos2d::Rect box;
    for (std::size_t i = 0; i < first; ++i)
      if (Under(frame.drawn[i].c->node, card)) box = BoxUnion(box, frame.drawn[i].box);
    if (box.size.width <= 0 || !box.intersectsRect(panel)) continue;
    const float w = std::min(box.getMaxX(), panel.getMaxX()) - std::max(box.getMinX(), panel.getMinX());
    const float h = std::min(box.getMaxY(), panel.getMaxY()) - std::max(box.getMinY(), panel.getMinY());
    const float under = std::max(0.0f, w) * std::max(0.0f, h) / (box.size.width * box.size.height);
    if (under > 0.05f && under < 0.95f) found.push_back(Describe(card) + " peeks out from under the result panel");
  }
  return found;
}

// What the checks of this section find on one frame.
inline std::vector<std::string> MiniGameLook(const TableFrame& frame, cocos2d::Scene* scene) {
  const std::vector<MiniGameWord> words = MiniGameWords(frame);
  std::vector<std::string> found;
  for (auto&& list : {MiniGameWordsHidden(frame, words), MiniGameFiguresWithoutCaption(frame, words),
                      MiniGameFiguresTouching(frame), MiniGameFiguresOnEdges(frame), MiniGameSeams(frame),
                      MiniGameCardFaces(frame, scene, words), MiniGameEffectsUnnamed(frame, scene, words),
                      MiniGameBoardUnderTheResult(frame, scene), MiniGamePicturesUnderPlates(frame, scene)})
    found.insert(found.end(), list.begin(), list.end());
  return found;
}

// ---------------------------------------------------------------- the heads' click zones

// A click on another seat's head opens its info popup, and the head answers
// only where it is drawn (DDZGameView::HeadZone). No head zone overlaps what
// else takes a click: a shown button (a grey one too: it lets the click
// through to the table), the own cards, a bar, or a panel: one the player
// opened (the settings, the quick chat, the card counter, the last round, the
// rules, an info popup: what the back key closes), a window over the table
// (the result window of every table, the certificate) or the tournament's
// counted-up result amounts. A click on what they show is not a click on a
// head under it. A dim over the whole window is none of them. While a layer
// that takes every touch is up, or a screen of the view covers the table
// (DDZGameView::HeadsCovered), no click reaches a head: nothing is judged.
inline std::vector<std::string> HeadZonesOverClickables(const TableFrame& frame, cocos2d::Scene* scene,
                                                        DDZGameView& view) {
  std::vector<std::string> found;
  if (view.HeadsCovered()) return found;
  for (const cocos2d::Node* dialog : frame.dialogOf)
    if (auto* layer = dynamic_cast<const YndGameLayer*>(dialog); layer != nullptr && layer->GetNeedDiableOtherTouch())
      return found;
  std::vector<std::pair<int, cocos2d::Rect>> zones;
  for (int seat = 0; seat < DDZGameView::kMaxSeats; ++seat) {
    const cocos2d::Rect zone = view.HeadZone(seat);
    if (zone.size.width <= 0 || zone.size.height <= 0) continue;
    const cocos2d::Vec2 low = view.convertToWorldSpace(zone.origin);
    const cocos2d::Vec2 high = view.convertToWorldSpace({zone.getMaxX(), zone.getMaxY()});
    zones.push_back({seat, cocos2d::Rect(low.x, low.y, high.x - low.x, high.y - low.y)});
  }
  if (zones.empty()) return found;

  std::vector<std::pair<std::string, cocos2d::Rect>> clickables;
  std::function<void(const cocos2d::Node*)> buttons = [&](const cocos2d::Node* n) {
    if (!n->isVisible()) return;
    if (auto* button = dynamic_cast<const cocos2d::ui::Button*>(n)) {
      const std::string title = button->getTitleText();
      clickables.push_back({"the button " + (title.empty() ? Describe(button) : "\"" + title + "\""), WorldBox(button)});
    }
    for (const cocos2d::Node* child : n->getChildren()) buttons(child);
  };
  buttons(scene);
  const std::vector<OpenTablePanel> panels = view.OpenPanels();
  const cocos2d::Node* hand = view.m_pHandCard[DDZGameView::kOwnSeat];
  const std::vector<const cocos2d::Node*> bars = Bars(view);
  std::vector<const cocos2d::Node*> amounts;
  if (auto* compete = dynamic_cast<CompeteGameView*>(&view))
    for (int seat = 0; seat < CompeteGameView::kPlayerCount; ++seat)
      if (const cocos2d::Node* amount = compete->GetResultNumber(seat)) amounts.push_back(amount);
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const Drawn& d = frame.drawn[i];
    const cocos2d::Node* node = d.c->node;
    if (ButtonOf(node) != nullptr || CoversTheWindow(d)) continue;  // a button is judged as one
    const auto panel = std::find_if(panels.begin(), panels.end(),
                                    [&](const OpenTablePanel& p) { return Under(node, p.node); });
    if (panel != panels.end()) {
      clickables.push_back({"the open " + Describe(panel->node), d.box});
    } else if (frame.dialogOf[i] != nullptr) {
      clickables.push_back({"the window " + Describe(frame.dialogOf[i]), d.box});
    } else if (std::any_of(amounts.begin(), amounts.end(), [&](const cocos2d::Node* a) { return Under(node, a); })) {
      clickables.push_back({"the tournament's result amounts", d.box});
    } else if (hand != nullptr && Under(node, hand)) {
      clickables.push_back({"the own cards", d.box});
    } else {
      for (const cocos2d::Node* bar : bars)
        if (Under(node, bar)) {
          clickables.push_back({"the bar " + Describe(bar), d.box});
          break;
        }
    }
  }
  for (const auto& [seat, zone] : zones)
    for (const auto& [what, box] : clickables)
      if (BoxesOverlap(zone, box)) found.push_back(SeatName(seat) + "'s head zone overlaps " + what);
  return found;
}

// ---------------------------------------------------------------- figures that say what they are

// The screens whose every figure must say what it is: the room lists (the
// room cards, the room panel, the tournament's cards and the sign-up dialog
// on its list), the waiting room and the promotion screen, the tournament
// table's score plates and the four-player table's top bar (its tasks and
// golden card).
inline std::vector<const cocos2d::Node*> CaptionedScreens(DDZGameView* view) {
  std::vector<const cocos2d::Node*> roots;
  const auto add = [&](const cocos2d::Node* n) {
    if (n != nullptr && ShownOnStage(n)) roots.push_back(n);
  };
  add(GameSceneBase::m_pRoomList);
  if (auto* compete = dynamic_cast<CompeteGameView*>(view)) {
    add(compete->m_pCompeteWaitLayer);
    if (compete->IsPromotionLayerShown()) add(compete->m_pCompetePromotionLayer);
    for (PlayerGameInfo* info : compete->m_pPlayerGameInfo)
      if (info != nullptr) add(info->GetAmountBg());
  }
  if (view != nullptr) add(dynamic_cast<SRTopUI*>(view->m_pTopUI));
  return roots;
}

// A figure's text: a number, a share, a score, or a card's rank.
inline bool IsFigureText(const std::string& text) {
  return IsFigure(text) || text == "A" || text == "J" || text == "Q" || text == "K";
}

// What a caption the art tool writes on a picture holds: words, figures or both.
struct CaptionParts {
  bool word = false, figure = false;
};
inline CaptionParts PartsOfCaption(const std::string& caption) {
  CaptionParts parts;
  std::istringstream words(caption);
  for (std::string w; words >> w;) (IsFigureText(w) ? parts.figure : parts.word) = true;
  return parts;
}

// The art tool's words are reported by their line's box, about this much
// higher than the size they are written at.
constexpr float kPaintedLineHeight = 1.2f;
// Room a figure's caption may stand from it: left of it on its line, a unit
// (no wider than twice the figure's height) right after it, or above it.
constexpr float kCaptionLeftRoom = 60;
constexpr float kCaptionUnitRoom = 16;
constexpr float kCaptionAboveRoom = 50;
// Figures this close on one line read as one figure ("2 / 9").
constexpr float kOneFigureGap = 24;
// A picture this many times the figure's height is a panel, not a caption.
constexpr float kNeighbourPanelHeight = 2.5f;

// What a screen shows that reads as a word or a figure, or neither.
struct ScreenPiece {
  enum Kind { kOther, kWord, kFigure, kCaptionedFigure };
  Kind kind = kOther;
  cocos2d::Rect box;        // in the window
  std::size_t drawing = 0;  // its drawing in the frame
  bool painted = false;     // a word the art tool wrote on the picture
  float height = 0;         // a word's size as drawn, in points
};

// The pieces under `root` (null: the whole screen): each drawing, and each
// word the art tool wrote on a picture.
inline std::vector<ScreenPiece> PiecesUnder(const TableFrame& frame, const cocos2d::Node* root) {
  std::vector<ScreenPiece> pieces;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const Drawn& d = frame.drawn[i];
    const cocos2d::DrawCommand& c = *d.c;
    if ((root != nullptr && !Under(c.node, root)) || d.box.size.width < 4 || d.box.size.height < 4) continue;
    ScreenPiece piece;
    piece.box = d.box;
    piece.drawing = i;
    const float scale = std::hypot(c.transform.c, c.transform.d);
    if (c.kind == cocos2d::DrawKind::Text) {
      if (c.what.empty()) continue;
      if (const auto* label = dynamic_cast<const cocos2d::Label*>(c.node)) piece.box = DrawnTextBox(label);
      piece.kind = IsFigureText(c.what) ? ScreenPiece::kFigure : ScreenPiece::kWord;
      piece.height = c.fontSize * scale;
    } else if (c.kind == cocos2d::DrawKind::Atlas) {
      if (c.what.empty()) continue;
      piece.kind = ScreenPiece::kFigure;
    } else if (c.kind == cocos2d::DrawKind::Image || c.kind == cocos2d::DrawKind::NineSlice) {
      const auto caption = ArtCaptions().find(ArtName(c));
      if (caption != ArtCaptions().end()) {
        const CaptionParts parts = PartsOfCaption(caption->second);
        piece.kind = parts.figure ? (parts.word ? ScreenPiece::kCaptionedFigure : ScreenPiece::kFigure)
                                  : (parts.word ? ScreenPiece::kWord : ScreenPiece::kOther);
      }
      const auto words = PaintedWords().find(c.what);
      if (c.kind == cocos2d::DrawKind::Image && words != PaintedWords().end() && c.textureRect.size.height > 0) {
        for (const cocos2d::Rect& word : words->second) {
          ScreenPiece w;
          w.kind = ScreenPiece::kWord;
          w.box = PaintedWordBox(d, word);
          w.drawing = i;
          w.painted = true;
          w.height = w.box.size.height / kPaintedLineHeight;
          if (w.box.size.width >= 2 && w.box.size.height >= 2) pieces.push_back(w);
        }
      }
    } else {
      continue;
    }
    pieces.push_back(piece);
  }
  return pieces;
}

// A captioned screen and its pieces, read once for all its checks.
struct CaptionedScreen {
  const cocos2d::Node* root = nullptr;
  std::vector<ScreenPiece> pieces;
};

inline bool OnOneLine(const cocos2d::Rect& a, const cocos2d::Rect& b) {
  return a.getMinY() <= b.getMidY() && a.getMaxY() >= b.getMidY();
}

// The figures of the captioned screens that do not say what they are: the
// nearest piece left of a figure on its line (within 60 points), else the
// one above it (within 50), must be a word, or a unit word must stand right
// after it (within 16); figures this close on one line share one caption
// ("2 / 9"), and a picture that carries a figure and its word ("金牌 5")
// says it itself.
inline std::vector<std::string> FiguresWithoutCaptions(const TableFrame& frame,
                                                       const std::vector<CaptionedScreen>& screens) {
  std::vector<std::string> found;
  for (const CaptionedScreen& screen : screens) {
    const std::vector<ScreenPiece>& pieces = screen.pieces;
    const auto layer = [&](const ScreenPiece& p) { return frame.dialogOf[p.drawing]; };
    std::vector<std::size_t> figures;
    for (std::size_t i = 0; i < pieces.size(); ++i)
      if (pieces[i].kind == ScreenPiece::kFigure && !Moving(frame.drawn[pieces[i].drawing].c->node)) figures.push_back(i);
    std::vector<bool> captioned(pieces.size(), false);
    const auto word = [](const ScreenPiece* p) {
      return p != nullptr && (p->kind == ScreenPiece::kWord || p->kind == ScreenPiece::kCaptionedFigure);
    };
    // Whether a word names what stands in the box v (the figure, or the
    // plate it stands on): the nearest piece left of it, a unit right after
    // it, else the nearest piece above it.
    const auto named = [&](const ScreenPiece& fig, const cocos2d::Rect& v) {
      const ScreenPiece* left = nullptr;
      const ScreenPiece* right = nullptr;
      const ScreenPiece* above = nullptr;
      for (const ScreenPiece& p : pieces) {
        if (&p == &fig || layer(p) != layer(fig)) continue;
        const cocos2d::Rect& b = p.box;
        // What the figure stands on is no neighbour, nor a panel much taller
        // than it (a card of its own beside it); their painted words are.
        if (!p.painted && b.containsPoint({v.getMidX(), v.getMidY()})) continue;
        if (p.kind == ScreenPiece::kOther && b.size.height > kNeighbourPanelHeight * v.size.height) continue;
        if (b.getMaxX() <= v.getMinX() + 3 && OnOneLine(b, v) && v.getMinX() - b.getMaxX() < kCaptionLeftRoom &&
            (left == nullptr || b.getMaxX() > left->box.getMaxX()))
          left = &p;
        if (b.getMinX() >= v.getMaxX() - 3 && OnOneLine(b, v) && b.getMinX() - v.getMaxX() < kCaptionUnitRoom &&
            b.size.width <= 2 * v.size.height && (right == nullptr || b.getMinX() < right->box.getMinX()))
          right = &p;
        if (b.getMinY() >= v.getMaxY() - 3 && b.getMinX() <= v.getMidX() && b.getMaxX() >= v.getMidX() &&
            b.getMinY() - v.getMaxY() < kCaptionAboveRoom && (above == nullptr || b.getMinY() < above->box.getMinY()))
          above = &p;
      }
      return word(left) || word(right) || (left == nullptr && word(above));
    };
    for (std::size_t f : figures) {
      const ScreenPiece& fig = pieces[f];
      captioned[f] = named(fig, fig.box);
      // A figure alone on a plate of its own (no taller than a panel) is
      // read from the plate: its word may stand beside the plate.
      for (const ScreenPiece& p : pieces)
        if (!captioned[f] && !p.painted && p.kind == ScreenPiece::kOther && p.drawing < fig.drawing &&
            layer(p) == layer(fig) && p.box.containsPoint({fig.box.getMidX(), fig.box.getMidY()}) &&
            p.box.size.height <= kNeighbourPanelHeight * fig.box.size.height)
          captioned[f] = named(fig, p.box);
    }
    // One figure in parts: a caption of one part names the others.
    for (bool grew = true; grew;) {
      grew = false;
      for (std::size_t a : figures)
        for (std::size_t b : figures) {
          if (captioned[a] == captioned[b] || !OnOneLine(pieces[a].box, pieces[b].box)) continue;
          const float gap = std::max(pieces[a].box.getMinX() - pieces[b].box.getMaxX(),
                                     pieces[b].box.getMinX() - pieces[a].box.getMaxX());
          if (gap <= kOneFigureGap) captioned[a] = captioned[b] = grew = true;
        }
    }
    for (std::size_t f : figures)
      if (!captioned[f])
        found.push_back(Coverer(*frame.drawn[pieces[f].drawing].c) + " on " + Describe(screen.root) +
                        ": a figure that does not say what it is");
  }
  return found;
}

// Whether a text holds a letter or a Chinese character (not only signs).
inline bool HasLetters(const std::string& text) {
  for (unsigned char ch : text)
    if (std::isalpha(ch) || (ch >= 0xE4 && ch <= 0xE9)) return true;
  return false;
}

// The words of the captioned screens too small to read: a text, or a word
// the art tool wrote on a picture, under 16 points as drawn.
inline std::vector<std::string> CaptionsTooSmall(const TableFrame& frame,
                                                 const std::vector<CaptionedScreen>& screens) {
  std::vector<std::string> found;
  for (const CaptionedScreen& screen : screens)
    for (const ScreenPiece& p : screen.pieces) {
      const cocos2d::DrawCommand& c = *frame.drawn[p.drawing].c;
      // A button's word is the button checks' (CheckLayout's caption); a
      // sign (▼) is no word.
      if (p.kind != ScreenPiece::kWord || p.height <= 0 || p.height >= kReadableHeight || Moving(c.node) ||
          ButtonOf(c.node) != nullptr)
        continue;
      const auto caption = ArtCaptions().find(ArtName(c));
      if (!HasLetters(!p.painted ? c.what : caption != ArtCaptions().end() ? caption->second : std::string()))
        continue;
      found.push_back(Coverer(*frame.drawn[p.drawing].c) + (p.painted ? ": a word written on it " : ": ") +
                      std::to_string(static_cast<int>(std::lround(p.height))) + " points high, too small to read");
    }
  return found;
}

// Where a label's lines are drawn in the window: DrawnTextBox's width, and
// the lines' height placed by the label's vertical alignment in its box.
inline cocos2d::Rect DrawnTextLines(const cocos2d::Label* label, const cocos2d::DrawCommand& c) {
  const cocos2d::Rect box = DrawnTextBox(label);
  const float scale = std::hypot(c.transform.c, c.transform.d);
  const float lines = static_cast<float>(std::max<std::size_t>(1, label->getLines().size()));
  const float height = std::min(box.size.height, lines * (c.lineHeight > 0 ? c.lineHeight : c.fontSize) * scale);
  float y = box.getMaxY() - height;  // top
  if (c.vAlignment == cocos2d::TextVAlignment::CENTER) y = box.getMidY() - height / 2;
  if (c.vAlignment == cocos2d::TextVAlignment::BOTTOM) y = box.getMinY();
  return {box.getMinX(), y, box.size.width, height};
}

// Room a figure keeps inside the picture it stands on: clear of its border.
constexpr float kFigureInsideRoom = 2;

// The figures of the captioned screens that reach out of the picture they
// stand on, or onto its border: "20000" over a card's edge. The picture a
// figure stands on is the smaller of two: the smallest picture drawn before
// it under its screen that holds its middle and is wider than it, and the
// nearest picture it is part of (a prize card's digits, however far past the
// card they run: a figure wider than its card is judged against the card).
inline std::vector<std::string> FiguresOutOfTheirBox(const TableFrame& frame,
                                                     const std::vector<CaptionedScreen>& screens) {
  std::vector<std::string> found;
  for (const CaptionedScreen& screen : screens) {
    const std::vector<ScreenPiece>& pieces = screen.pieces;
    for (const ScreenPiece& fig : pieces) {
      const cocos2d::DrawCommand& c = *frame.drawn[fig.drawing].c;
      if (fig.kind != ScreenPiece::kFigure || Moving(c.node)) continue;
      const auto* label = dynamic_cast<const cocos2d::Label*>(c.node);
      const cocos2d::Rect v = label != nullptr ? DrawnTextLines(label, c) : fig.box;
      const ScreenPiece* box = nullptr;
      const ScreenPiece* own = nullptr;
      int ownDepth = 0;
      for (const ScreenPiece& p : pieces) {
        const cocos2d::DrawKind k = frame.drawn[p.drawing].c->kind;
        if (p.painted || p.drawing >= fig.drawing || (k != cocos2d::DrawKind::Image && k != cocos2d::DrawKind::NineSlice) ||
            frame.dialogOf[p.drawing] != frame.dialogOf[fig.drawing])
          continue;
        // How many steps up from the figure the picture's node stands.
        int depth = 1;
        const cocos2d::Node* n = c.node->getParent();
        for (; n != nullptr && n != frame.drawn[p.drawing].c->node; n = n->getParent()) ++depth;
        if (n != nullptr && (own == nullptr || depth < ownDepth)) {
          own = &p;
          ownDepth = depth;
        }
        if (!p.box.containsPoint({v.getMidX(), v.getMidY()}) || p.box.size.width <= v.size.width) continue;
        if (box == nullptr || p.box.size.width * p.box.size.height < box->box.size.width * box->box.size.height) box = &p;
      }
      if (own != nullptr &&
          (box == nullptr || own->box.size.width * own->box.size.height < box->box.size.width * box->box.size.height))
        box = own;
      const float room = kFigureInsideRoom;
      if (box != nullptr && (v.getMinX() < box->box.getMinX() + room || v.getMaxX() > box->box.getMaxX() - room ||
                             v.getMinY() < box->box.getMinY() + room || v.getMaxY() > box->box.getMaxY() - room))
        found.push_back(Coverer(*frame.drawn[fig.drawing].c) + " reaches out of " +
                        Coverer(*frame.drawn[box->drawing].c));
    }
  }
  return found;
}

// A figure may touch a button's box by this much (points, each way) before
// it runs under it.
constexpr float kFigureUnderButton = 2;

// The figures of the captioned screens that run under (or over) a button
// of their own window that is not their own: "2147483[+]7" in a holding box
// whose recharge button stands over its last digits. (A button of the list
// under an open dialog is the dialog's to cover.)
inline std::vector<std::string> FiguresUnderButtons(const TableFrame& frame,
                                                    const std::vector<CaptionedScreen>& screens) {
  struct Look {
    cocos2d::Rect box;
    const cocos2d::Node* dialog = nullptr;
  };
  std::map<const cocos2d::ui::Button*, Look> buttons;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const Drawn& d = frame.drawn[i];
    const cocos2d::ui::Button* button = ButtonOf(d.c->node);
    if (button == nullptr || !ShownOnStage(button)) continue;
    auto [it, made] = buttons.try_emplace(button, Look{d.box, frame.dialogOf[i]});
    if (!made) it->second.box = it->second.box.unionWithRect(d.box);
  }
  std::vector<std::string> found;
  for (const CaptionedScreen& screen : screens) {
    for (const ScreenPiece& fig : screen.pieces) {
      const cocos2d::DrawCommand& c = *frame.drawn[fig.drawing].c;
      if (fig.kind != ScreenPiece::kFigure || Moving(c.node)) continue;
      const auto* label = dynamic_cast<const cocos2d::Label*>(c.node);
      const cocos2d::Rect v = label != nullptr ? DrawnTextLines(label, c) : fig.box;
      for (const auto& [button, look] : buttons) {
        if (button == ButtonOf(c.node) || look.dialog != frame.dialogOf[fig.drawing]) continue;
        const cocos2d::Rect& box = look.box;
        const float across = std::min(v.getMaxX(), box.getMaxX()) - std::max(v.getMinX(), box.getMinX());
        const float up = std::min(v.getMaxY(), box.getMaxY()) - std::max(v.getMinY(), box.getMinY());
        if (across > kFigureUnderButton && up > kFigureUnderButton)
          found.push_back(Coverer(c) + " runs under the button " + Describe(button));
      }
    }
  }
  return found;
}

// Light added over a word the art tool wrote is a glint, not a blot: over
// the part of the word it lies on, a glow is bright (three fifths of its
// light or more) at no more than this share of the points. A sparkle (a
// light narrower than the word) is bright on none of them: it blinks off the
// word's strokes.
constexpr float kLightOverWordShare = 0.35f;

// The added lights (sparkles, glows) of the captioned screens that wash out
// a word written on the picture under them: "快速" under white discs, a
// glint on the strokes of 快.
inline std::vector<std::string> LightOverPaintedWords(const TableFrame& frame,
                                                      const std::vector<CaptionedScreen>& screens) {
  std::vector<std::string> found;
  std::set<std::size_t> reported;
  for (const CaptionedScreen& screen : screens) {
    for (const ScreenPiece& word : screen.pieces) {
      if (!word.painted) continue;
      for (std::size_t j = word.drawing + 1; j < frame.drawn.size(); ++j) {
        const Drawn& light = frame.drawn[j];
        // A sparkle blinks for good: it is judged as it stands.
        if (light.c->kind != cocos2d::DrawKind::Image || light.c->blend.dst != cocos2d::GL_ONE || reported.count(j))
          continue;
        const cocos2d::Rect over(std::max(word.box.getMinX(), light.box.getMinX()),
                                 std::max(word.box.getMinY(), light.box.getMinY()), 0, 0);
        const float w = std::min(word.box.getMaxX(), light.box.getMaxX()) - over.getMinX();
        const float h = std::min(word.box.getMaxY(), light.box.getMaxY()) - over.getMinY();
        if (w < 4 || h < 4) continue;
        int bright = 0;
        for (int sy = 0; sy < kSamplesPerSide; ++sy)
          for (int sx = 0; sx < kSamplesPerSide; ++sx)
            if (OpacityAt(light, {over.getMinX() + w * (sx + 0.5f) / kSamplesPerSide,
                                  over.getMinY() + h * (sy + 0.5f) / kSamplesPerSide},
                          true) >= 0.6f)
              ++bright;
        const bool sparkle = light.box.size.width < word.box.size.width;
        if (sparkle ? bright > 0 : bright > kLightOverWordShare * kSamplesPerSide * kSamplesPerSide) {
          reported.insert(j);
          found.push_back(Coverer(*light.c) + " washes out the word written on " + frame.drawn[word.drawing].c->what);
        }
      }
    }
  }
  return found;
}

// What the checks of this section find on one frame.
inline std::vector<std::string> CaptionedScreensMisread(const TableFrame& frame, DDZGameView* view) {
  std::vector<CaptionedScreen> screens;
  for (const cocos2d::Node* root : CaptionedScreens(view)) screens.push_back({root, PiecesUnder(frame, root)});
  std::vector<std::string> found;
  for (auto&& list : {FiguresWithoutCaptions(frame, screens), CaptionsTooSmall(frame, screens),
                      FiguresOutOfTheirBox(frame, screens), FiguresUnderButtons(frame, screens),
                      LightOverPaintedWords(frame, screens)})
    found.insert(found.end(), list.begin(), list.end());
  return found;
}

// ---------------------------------------------------------------- words over words, buttons under panels

// A drawing hides a word under it from this much on (see HidesAt).
constexpr float kHidesWord = 0.8f;
// Two words whose boxes share this much of the smaller one, or more, meet.
constexpr float kWordsMeetShare = 0.1f;
// A word is read where this share of its box, or more, is in sight.
constexpr float kWordSeenShare = 0.2f;

// Whether the window point `p` of what the drawing `i` draws is in sight:
// nothing drawn after it hides it.
inline bool SeenAt(const TableFrame& frame, std::size_t i, const cocos2d::Vec2& p) {
  for (std::size_t k = i + 1; k < frame.drawn.size(); ++k)
    if (frame.drawn[k].box.containsPoint(p) && HidesAt(frame.drawn[k], p) >= kHidesWord) return false;
  return true;
}

// The share (0 to 1) of `box` that the drawing `i` shows in sight.
inline float SeenShare(const TableFrame& frame, std::size_t i, const cocos2d::Rect& box) {
  constexpr int kAcross = 8, kDown = 3;
  int seen = 0;
  for (int sy = 0; sy < kDown; ++sy)
    for (int sx = 0; sx < kAcross; ++sx)
      seen += SeenAt(frame, i,
                     {box.getMinX() + box.size.width * (sx + 0.5f) / kAcross,
                      box.getMinY() + box.size.height * (sy + 0.5f) / kDown})
                  ? 1
                  : 0;
  return static_cast<float>(seen) / (kAcross * kDown);
}

// The box two boxes share: of no width or height where they share none.
inline cocos2d::Rect SharedBox(const cocos2d::Rect& a, const cocos2d::Rect& b) {
  const float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
  const float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
  return cocos2d::Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// Whether what the drawing `i` draws is in sight somewhere in `area`: at one
// of nine points across it.
inline bool SeenSomewhereIn(const TableFrame& frame, std::size_t i, const cocos2d::Rect& area) {
  for (int k = 0; k < 9; ++k)
    if (SeenAt(frame, i,
               {area.getMinX() + area.size.width * (k % 3 + 0.5f) / 3,
                area.getMinY() + area.size.height * (k / 3 + 0.5f) / 3}))
      return true;
  return false;
}

// The part of `box` that the clipping views and nodes above `n` (a scrolled
// list, a text area) let show.
inline cocos2d::Rect ClippedBox(const cocos2d::Node* n, cocos2d::Rect box) {
  for (n = n->getParent(); n != nullptr; n = n->getParent()) {
    cocos2d::Rect clip;
    if (auto* l = dynamic_cast<const cocos2d::ui::Layout*>(n); l != nullptr && l->isClippingEnabled())
      clip = WorldBox(l);
    else if (auto* c = dynamic_cast<const cocos2d::ClippingNode*>(n); c != nullptr && !c->isInverted())
      clip = c->getClipRectInWorld();
    else
      continue;
    const float x0 = std::max(box.getMinX(), clip.getMinX()), y0 = std::max(box.getMinY(), clip.getMinY());
    const float x1 = std::min(box.getMaxX(), clip.getMaxX()), y1 = std::min(box.getMaxY(), clip.getMaxY());
    box = cocos2d::Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
  }
  return box;
}

// The words a screen shows: texts with letters (by their lines) and the
// words the art tool wrote on its pictures, as far as their clips let them
// show; a word on its way (a card being dealt, a text sliding in) is read
// where it stops.
inline std::vector<ScreenPiece> ShownWords(const TableFrame& frame) {
  std::vector<ScreenPiece> words;
  for (ScreenPiece& p : PiecesUnder(frame, nullptr)) {
    const cocos2d::DrawCommand& c = *frame.drawn[p.drawing].c;
    if (p.kind != ScreenPiece::kWord || MiniGameOnItsWay(c.node)) continue;
    if (!p.painted) {
      if (c.kind != cocos2d::DrawKind::Text || !HasLetters(c.what)) continue;
      if (const auto* label = dynamic_cast<const cocos2d::Label*>(c.node)) p.box = DrawnTextLines(label, c);
    }
    p.box = ClippedBox(c.node, p.box);
    if (p.box.size.width > 1 && p.box.size.height > 1) words.push_back(p);
  }
  return words;
}

// The words that run together: a word drawn over another word, or over a
// copy of itself (the rings of an effect, each with its word, one over the
// other), with both in sight where they meet, reads as neither. A copy in
// its own place (a lamp's frames) reads as one. `words` are ShownWords(frame).
inline std::vector<std::string> WordsRunTogether(const TableFrame& frame, const std::vector<ScreenPiece>& words) {
  std::map<std::size_t, bool> read;  // by word: in sight enough to be read
  const auto isRead = [&](std::size_t w) {
    auto it = read.find(w);
    if (it == read.end())
      it = read.emplace(w, SeenShare(frame, words[w].drawing, words[w].box) >= kWordSeenShare).first;
    return it->second;
  };
  std::vector<std::string> found;
  for (std::size_t a = 0; a < words.size(); ++a)
    for (std::size_t b = 0; b < words.size(); ++b) {
      const ScreenPiece& under = words[a];
      const ScreenPiece& over = words[b];
      if (under.drawing >= over.drawing) continue;
      const cocos2d::Rect& u = under.box;
      const cocos2d::Rect& o = over.box;
      const cocos2d::Rect meet = SharedBox(u, o);
      if (meet.size.width <= 1 || meet.size.height <= 1 ||
          meet.size.width * meet.size.height <
              kWordsMeetShare * std::min(u.size.width * u.size.height, o.size.width * o.size.height))
        continue;
      if (SamePlace(u, o) || !isRead(a) || !isRead(b)) continue;
      // Where they meet, the word under shows.
      if (!SeenSomewhereIn(frame, under.drawing, meet)) continue;
      const cocos2d::DrawCommand& uc = *frame.drawn[under.drawing].c;
      const cocos2d::DrawCommand& oc = *frame.drawn[over.drawing].c;
      const bool copy = uc.kind == oc.kind && uc.texture == oc.texture && uc.what == oc.what;
      found.push_back(Coverer(oc) + (copy ? " runs into a copy of itself" : " runs into the word of " + Coverer(uc)));
    }
  return found;
}

// A button's word under a panel is hidden over more than this share of it
// and less than the rest: cut, the rest of it peeking out from the panel.
constexpr float kButtonCutShare = 0.1f;

// The shown buttons whose word a panel drawn over them (a drawing of 60
// points or more on each side that is none of theirs) hides in part: a
// panel over buttons covers their words wholly or leaves them whole. A
// button without a word is judged by its whole face. `words` are
// ShownWords(frame).
inline std::vector<std::string> ButtonsCutByPanels(const TableFrame& frame, const std::vector<ScreenPiece>& words) {
  std::map<const cocos2d::ui::Button*, std::vector<std::size_t>> buttons;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i)
    if (const cocos2d::ui::Button* button = ButtonOf(frame.drawn[i].c->node)) buttons[button].push_back(i);
  std::vector<std::string> found;
  for (const auto& [button, mine] : buttons) {
    if (MiniGameOnItsWay(button)) continue;
    const auto hidden = [&, button = button, first = mine.front()](const cocos2d::Vec2& p) {
      for (std::size_t k = first + 1; k < frame.drawn.size(); ++k) {
        const Drawn& d = frame.drawn[k];
        const cocos2d::DrawKind kind = d.c->kind;
        if ((kind != cocos2d::DrawKind::Image && kind != cocos2d::DrawKind::NineSlice &&
             kind != cocos2d::DrawKind::Color) ||
            d.box.size.width < kPanelSide || d.box.size.height < kPanelSide || !d.box.containsPoint(p) ||
            ButtonOf(d.c->node) == button || MiniGameOnItsWay(d.c->node))
          continue;
        if (HidesAt(d, p) >= 0.5f) return true;
      }
      return false;
    };
    // The boxes judged: the button's words, else its face; sampled where the
    // button draws.
    std::vector<cocos2d::Rect> boxes;
    for (const ScreenPiece& w : words)
      if (ButtonOf(frame.drawn[w.drawing].c->node) == button) boxes.push_back(w.box);
    const bool worded = !boxes.empty();
    if (!worded)
      for (std::size_t i : mine) boxes.push_back(frame.drawn[i].box);
    constexpr int kAcross = 12, kDown = 6;
    int shown = 0, under = 0;
    for (const cocos2d::Rect& box : boxes)
      for (int sy = 0; sy < kDown; ++sy)
        for (int sx = 0; sx < kAcross; ++sx) {
          const cocos2d::Vec2 p(box.getMinX() + box.size.width * (sx + 0.5f) / kAcross,
                                box.getMinY() + box.size.height * (sy + 0.5f) / kDown);
          bool draws = worded;
          for (std::size_t k = 0; k < mine.size() && !draws; ++k)
            draws = frame.drawn[mine[k]].c->kind != cocos2d::DrawKind::Text && OpacityAt(frame.drawn[mine[k]], p) >= 0.5f;
          if (!draws) continue;
          ++shown;
          under += hidden(p) ? 1 : 0;
        }
    const float share = shown > 0 ? static_cast<float>(under) / static_cast<float>(shown) : 0.0f;
    if (share > kButtonCutShare && share < 1 - kButtonCutShare)
      found.push_back(Describe(button) + " (" + button->getShownImage() + "): a panel drawn over it hides " +
                      std::to_string(static_cast<int>(std::lround(100 * share))) + "% of its " +
                      (worded ? "word" : "face"));
  }
  return found;
}

// The two checks above on one frame, each reading its words itself.
inline std::vector<std::string> WordsRunTogether(const TableFrame& frame) {
  return WordsRunTogether(frame, ShownWords(frame));
}
inline std::vector<std::string> ButtonsCutByPanels(const TableFrame& frame) {
  return ButtonsCutByPanels(frame, ShownWords(frame));
}

// Where a button's own drawing and another button both show on this many
// square points or more, the two run into one another.
constexpr float kOwnOverOtherButton = 20;

// The drawings that go with one button and lie over (or under) another
// shown button: what the node holding the button, and no other button,
// draws beside it (the word under an icon, a strip of time beside it), not
// a stretched panel it opened (a tip) nor what lies on that panel. A strip
// over the next button's icon reads as that button's; one under it is cut
// by it. Dialogs' buttons and what goes with them are judged as dialogs.
inline std::vector<std::string> ButtonPartsOverOtherButtons(const TableFrame& frame) {
  std::map<const cocos2d::ui::Button*, std::vector<std::size_t>> buttons;  // their drawings
  for (std::size_t i = 0; i < frame.drawn.size(); ++i)
    if (const cocos2d::ui::Button* button = ButtonOf(frame.drawn[i].c->node)) buttons[button].push_back(i);
  const auto solid = [&](std::size_t i, const cocos2d::Vec2& p) {
    return frame.drawn[i].box.containsPoint(p) && HidesAt(frame.drawn[i], p) >= 0.5f;
  };
  std::vector<std::string> found;
  for (const auto& [button, mine] : buttons) {
    const cocos2d::Node* holder = button->getParent();
    if (holder == nullptr || frame.dialogOf[mine.front()] != nullptr) continue;
    // A node holding other buttons too (a bar, a panel) holds no one button's parts.
    if (std::any_of(buttons.begin(), buttons.end(),
                    [&, button = button](const auto& b) { return b.first != button && Under(b.first, holder); }))
      continue;
    for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
      const cocos2d::Node* n = frame.drawn[i].c->node;
      if (!Under(n, holder) || ButtonOf(n) != nullptr || CoversTheWindow(frame.drawn[i])) continue;
      if (const auto* panel = AncestorOf<cocos2d::ui::Scale9Sprite>(n); panel != nullptr && Under(panel, holder))
        continue;
      for (const auto& [other, theirs] : buttons) {
        if (other == button || frame.dialogOf[theirs.front()] != nullptr) continue;
        float both = 0;
        for (std::size_t k : theirs) {
          const cocos2d::Rect meet = SharedBox(frame.drawn[i].box, frame.drawn[k].box);
          if (meet.size.width <= 1 || meet.size.height <= 1) continue;
          constexpr int kAcross = 12, kDown = 6;
          int shown = 0;
          for (int sy = 0; sy < kDown; ++sy)
            for (int sx = 0; sx < kAcross; ++sx) {
              const cocos2d::Vec2 p(meet.getMinX() + meet.size.width * (sx + 0.5f) / kAcross,
                                    meet.getMinY() + meet.size.height * (sy + 0.5f) / kDown);
              shown += solid(i, p) && solid(k, p) ? 1 : 0;
            }
          both = std::max(both, meet.size.width * meet.size.height * static_cast<float>(shown) / (kAcross * kDown));
        }
        if (both >= kOwnOverOtherButton)
          found.push_back(Coverer(*frame.drawn[i].c) + ", beside " + Describe(button) + ", lies " +
                          (i > theirs.front() ? "over " : "under ") + Describe(other) + " (" +
                          other->getShownImage() + ")");
      }
    }
  }
  return found;
}

// A word of a dialog hidden over more than this share of it by a picture of
// the same dialog is hidden.
constexpr float kHiddenInItsDialog = 0.1f;

// The words of a dialog (its texts and the words painted on its pictures:
// its title, its buttons' words) that a picture of the same dialog drawn
// over them hides in part or wholly: a dialog's parts lie beside one
// another, not on one another's words (a marker laid over the chosen button,
// tabs over the title). A button's own faces do not hide its word, nor does
// the dialog's dim. The card mini-game, whose lamps chase over its boards,
// is read on its own (MiniGameLook). `words` are ShownWords(frame).
inline std::vector<std::string> DialogWordsUnderTheirOwnPictures(const TableFrame& frame,
                                                               const std::vector<ScreenPiece>& words) {
  std::vector<std::string> found;
  for (const ScreenPiece& w : words) {
    const cocos2d::Node* dialog = frame.dialogOf[w.drawing];
    if (dialog == nullptr || dynamic_cast<const DDZSmallGameLayer*>(dialog) != nullptr) continue;
    const cocos2d::ui::Button* own = ButtonOf(frame.drawn[w.drawing].c->node);
    const Drawn* by = nullptr;
    const auto hidden = [&](const cocos2d::Vec2& p) {
      for (std::size_t k = w.drawing + 1; k < frame.drawn.size(); ++k) {
        const Drawn& d = frame.drawn[k];
        const cocos2d::DrawKind kind = d.c->kind;
        if ((kind != cocos2d::DrawKind::Image && kind != cocos2d::DrawKind::NineSlice &&
             kind != cocos2d::DrawKind::Color) ||
            frame.dialogOf[k] != dialog || CoversTheWindow(d) || !d.box.containsPoint(p) ||
            (own != nullptr && ButtonOf(d.c->node) == own) ||
            (w.painted && SamePlace(d.box, frame.drawn[w.drawing].box)))  // its lit copy in its place
          continue;
        if (HidesAt(d, p) >= 0.5f) {
          by = &d;
          return true;
        }
      }
      return false;
    };
    constexpr int kAcross = 12, kDown = 6;
    int under = 0;
    for (int sy = 0; sy < kDown; ++sy)
      for (int sx = 0; sx < kAcross; ++sx)
        under += hidden({w.box.getMinX() + w.box.size.width * (sx + 0.5f) / kAcross,
                         w.box.getMinY() + w.box.size.height * (sy + 0.5f) / kDown})
                     ? 1
                     : 0;
    const float share = static_cast<float>(under) / (kAcross * kDown);
    if (share > kHiddenInItsDialog && by != nullptr)
      found.push_back(Coverer(*frame.drawn[w.drawing].c) + (w.painted ? " (its painted word)" : "") + ": " +
                      std::to_string(static_cast<int>(std::lround(100 * share))) + "% of it hidden under " +
                      Coverer(*by->c) + " of its own dialog");
  }
  return found;
}

// ---------------------------------------------------------------- every word legible

// A word drawn wider than high (or higher than wide) by more than this, to
// the shape it was written in, is squeezed into strokes that read as none.
constexpr float kSqueezedWord = 1.25f;
// A word drawn at this opacity or less is fading: it is not read.
constexpr int kFadingOpacity = 128;

// Whether a card row or a mini-game card draws the node: a card's turn
// narrows its face for a moment, which is no word squeezed.
inline bool OnACard(const cocos2d::Node* n) {
  return AncestorOf<Vell_SpriteCardManage>(n) != nullptr || AncestorOf<DDZSmallGameCard>(n) != nullptr;
}

// The words the player reads (texts with letters and the words the art tool
// wrote on its pictures, on any screen, a button's too) drawn under 16
// points or squeezed out of their shape: each is judged in every frame of
// its animation, so a word that comes or goes by shrinking is found; one
// that fades is not read while it is faint. A word hidden under a window,
// or cut off by its clip, is not read. `words` are ShownWords(frame).
inline std::vector<std::string> WordsNotLegible(const TableFrame& frame, const std::vector<ScreenPiece>& words) {
  std::vector<std::string> found;
  for (const ScreenPiece& p : words) {
    const cocos2d::DrawCommand& c = *frame.drawn[p.drawing].c;
    if (c.opacity <= kFadingOpacity || SeenShare(frame, p.drawing, p.box) < kWordSeenShare) continue;
    const auto caption = ArtCaptions().find(ArtName(c));
    if (!HasLetters(!p.painted ? c.what : caption != ArtCaptions().end() ? caption->second : std::string())) continue;
    const std::string what = Coverer(c) + (p.painted ? ": a word written on it " : ": ");
    const float across = std::hypot(c.transform.a, c.transform.b), up = std::hypot(c.transform.c, c.transform.d);
    if (!OnACard(c.node) && (across > kSqueezedWord * up || up > kSqueezedWord * across)) {
      found.push_back(what + "squeezed out of its shape");
      continue;
    }
    if (p.height > 0 && p.height < kReadableHeight)
      found.push_back(what + std::to_string(static_cast<int>(std::lround(p.height))) +
                      " points high, too small to read");
  }
  return found;
}

// A digit strip's pixel that draws ink: at least half opaque.
constexpr std::uint8_t kInkAlpha = 128;

// How high (pixels of the strip) the lowest of the digits a strip draws for
// `c.what` puts its ink (signs and slashes aside), from its highest inked
// row to its lowest: what the player reads of each digit, not the cell it
// stands in (a digit fitted to a narrow cell leaves rows empty above and
// below it). The cell's height when the strip is not read or draws no ink.
inline float DigitInkHeight(const cocos2d::DrawCommand& c) {
  static std::map<std::tuple<std::string, int, int, int>, int> inkHeights;
  const ArtPixels::Image* strip = ArtPixels::Instance().Get(c.texture);
  if (strip == nullptr || c.itemWidth <= 0 || c.itemHeight <= 0) return static_cast<float>(c.itemHeight);
  const int perRow = std::max(1, strip->w / c.itemWidth);
  int lowest = 0;
  for (unsigned char ch : c.what) {
    const int glyph = ch - c.startChar;
    if (glyph < 0 || !std::isdigit(ch)) continue;
    const auto key = std::make_tuple(c.texture, c.itemWidth, c.itemHeight, glyph);
    auto it = inkHeights.find(key);
    if (it == inkHeights.end()) {
      int top = c.itemHeight, bottom = -1;
      const int x0 = glyph % perRow * c.itemWidth, y0 = glyph / perRow * c.itemHeight;
      for (int y = 0; y < c.itemHeight; ++y)
        for (int x = 0; x < c.itemWidth; ++x)
          if (const std::uint8_t* p = strip->At(x0 + x, y0 + y); p != nullptr && p[3] >= kInkAlpha) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
          }
      it = inkHeights.emplace(key, bottom >= top ? bottom - top + 1 : 0).first;
    }
    if (it->second > 0 && (lowest == 0 || it->second < lowest)) lowest = it->second;
  }
  return lowest > 0 ? static_cast<float>(lowest) : static_cast<float>(c.itemHeight);
}

// The figures the player reads (digit strips and texts of digits, on any
// screen) drawn under 16 points: the digits' ink of a strip, or a figure's
// font size, as drawn. A figure that moves or fades is judged at rest; one
// hidden under a window, or cut off by its clip, is not read; a card's own
// marks are the card's.
inline std::vector<std::string> FiguresNotLegible(const TableFrame& frame) {
  std::vector<std::string> found;
  for (const ScreenPiece& p : PiecesUnder(frame, nullptr)) {
    if (p.kind != ScreenPiece::kFigure) continue;
    const cocos2d::DrawCommand& c = *frame.drawn[p.drawing].c;
    const bool text = c.kind == cocos2d::DrawKind::Text, digits = c.kind == cocos2d::DrawKind::Atlas;
    if ((!text && !digits) || c.opacity <= kFadingOpacity || Moving(c.node) || OnACard(c.node)) continue;
    if (SeenShare(frame, p.drawing, ClippedBox(c.node, p.box)) < kWordSeenShare) continue;
    const float height = (text ? c.fontSize : DigitInkHeight(c)) * std::hypot(c.transform.c, c.transform.d);
    if (height < kReadableHeight)
      found.push_back(Coverer(c) + ": the figure " + c.what + " " + std::to_string(static_cast<int>(std::lround(height))) +
                      " points high, too small to read");
  }
  return found;
}

// A ticker's words scroll through its box and are cut only by the box's own
// edges: a word its clip cuts more than this inside the picture it stands on
// reads as cut short, in the middle of its box.
constexpr float kCutSlack = 4;

// The words (texts with letters) that their clip cuts short of the box they
// stand on, at its left or right end.
inline std::vector<std::string> WordsCutShortOfTheirBox(const TableFrame& frame) {
  std::vector<std::string> found;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const cocos2d::DrawCommand& c = *frame.drawn[i].c;
    const auto* label = dynamic_cast<const cocos2d::Label*>(c.node);
    if (c.kind != cocos2d::DrawKind::Text || label == nullptr || !HasLetters(c.what)) continue;
    const cocos2d::Rect whole = DrawnTextLines(label, c);
    const cocos2d::Rect shown = ClippedBox(c.node, whole);
    if (shown.size.width < 1 || shown.size.width >= whole.size.width - 1) continue;  // not seen, or whole
    if (SeenShare(frame, i, shown) < kWordSeenShare) continue;  // under a dialog: not read
    // The picture the word stands on: the last one drawn before it under
    // the middle of what shows (a backdrop of the whole window is none).
    const cocos2d::Vec2 mid(shown.getMidX(), shown.getMidY());
    const Drawn* under = nullptr;
    for (std::size_t j = 0; j < i; ++j) {
      const Drawn& d = frame.drawn[j];
      if ((d.c->kind == cocos2d::DrawKind::Image || d.c->kind == cocos2d::DrawKind::NineSlice) &&
          d.box.containsPoint(mid) && !CoversTheWindow(d))
        under = &d;
    }
    if (under == nullptr) continue;
    const bool cutLeft = shown.getMinX() > whole.getMinX() + 0.5f && shown.getMinX() - under->box.getMinX() > kCutSlack;
    const bool cutRight = shown.getMaxX() < whole.getMaxX() - 0.5f && under->box.getMaxX() - shown.getMaxX() > kCutSlack;
    if (cutLeft || cutRight)
      found.push_back(Coverer(c) + ": its words cut short of the " + (cutRight ? "right" : "left") + " end of " +
                      Coverer(*under->c));
  }
  return found;
}

// The marks that close what stands before them: a line of wrapped text that
// begins with one (a lone "。" under a rule) reads as cut from its sentence.
inline bool ClosingMark(const std::string& text) {
  static const char* const kMarks[] = {"。", "，", "、", "；", "：", "？", "！", "」", "』", "）", "》", "〉", "】",
                                       "”", "…", ".", ",", ";", ":", "?", "!", ")", "]"};
  for (const char* mark : kMarks)
    if (text.rfind(mark, 0) == 0) return true;
  return false;
}

// The texts whose lines, after the first, begin with a closing mark.
inline std::vector<std::string> LinesBeginningWithClosingMarks(const TableFrame& frame) {
  std::vector<std::string> found;
  for (const Drawn& d : frame.drawn) {
    const cocos2d::DrawCommand& c = *d.c;
    if (c.kind != cocos2d::DrawKind::Text || c.lines == nullptr || c.opacity <= kFadingOpacity) continue;
    for (std::size_t k = 1; k < c.lines->size(); ++k)
      if (ClosingMark((*c.lines)[k])) {
        found.push_back(Coverer(c) + ": its line " + std::to_string(k + 1) + " begins with a closing mark");
        break;
      }
  }
  return found;
}

// The lists in sight taller than their view that do not show that they
// scroll: their scroll bar is not drawn, so a list that ends at a whole
// entry reads as the whole list.
inline std::vector<std::string> ListsHidingThatTheyScroll(cocos2d::Scene* scene, const TableFrame& frame) {
  std::vector<std::string> found;
  std::set<const cocos2d::Node*> drawnNodes;
  for (const Drawn& d : frame.drawn)
    if (d.c->opacity > kFadingOpacity) drawnNodes.insert(d.c->node);
  std::function<void(const cocos2d::Node*)> walk = [&](const cocos2d::Node* n) {
    if (!n->isVisible()) return;
    if (const auto* list = dynamic_cast<const cocos2d::ui::ScrollView*>(n);
        list != nullptr && list->getDirection() == cocos2d::ui::ScrollView::Direction::VERTICAL &&
        list->getInnerContainerSize().height > list->getContentSize().height + 0.5f &&
        (list->getScrollBar() == nullptr || !drawnNodes.count(list->getScrollBar())))
      found.push_back(Describe(n) + ": a list taller than its view (" +
                      std::to_string(static_cast<int>(list->getInnerContainerSize().height)) + " against " +
                      std::to_string(static_cast<int>(list->getContentSize().height)) +
                      " points) shows no scroll bar");
    for (const cocos2d::Node* child : n->getChildren()) walk(child);
  };
  walk(scene);
  return found;
}

// ---------------------------------------------------------------- where a scroll bar stands

// The drawings of each list in sight whose scroll bar is drawn: the bar's,
// and those of the list's container (its lines, wherever they stand: the
// recording keeps what the list's clip cuts away).
struct ListBarDrawings {
  const cocos2d::ui::ScrollView* list = nullptr;
  std::size_t bar = 0;
  std::vector<std::size_t> content;
};
inline std::vector<ListBarDrawings> ListsWithBarsDrawn(const TableFrame& frame) {
  std::vector<ListBarDrawings> lists;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    if (frame.drawn[i].c->opacity <= kFadingOpacity) continue;
    const cocos2d::Node* n = frame.drawn[i].c->node;
    const auto* list = n != nullptr ? dynamic_cast<const cocos2d::ui::ScrollView*>(n->getParent()) : nullptr;
    if (list != nullptr && n == list->getScrollBar() && ShownOnStage(list)) lists.push_back({list, i, {}});
  }
  for (ListBarDrawings& l : lists)
    for (std::size_t i = 0; i < frame.drawn.size(); ++i)
      if (frame.drawn[i].c->opacity > kFadingOpacity && Under(frame.drawn[i].c->node, l.list->getInnerContainer()))
        l.content.push_back(i);
  return lists;
}

// The window point whose reading by OpacityAt (which stretches a whole
// frame over the box) takes a nine-slice drawing's pixel from where the
// drawn slices take it at `p`: the caps keep their size, the middle
// stretches. Another drawing's point is `p` itself.
inline cocos2d::Vec2 NineSliceReadPoint(const Drawn& d, const cocos2d::Vec2& p) {
  const cocos2d::DrawCommand& c = *d.c;
  const cocos2d::Rect local = LocalRect(c);
  const float fw = c.rotated ? c.textureRect.size.height : c.textureRect.size.width;
  const float fh = c.rotated ? c.textureRect.size.width : c.textureRect.size.height;
  if (c.kind != cocos2d::DrawKind::NineSlice || fw <= 0 || fh <= 0 || local.size.width <= 0 ||
      local.size.height <= 0)
    return p;
  cocos2d::Rect middle = c.capInsets;  // in frame pixels, y down
  if (middle.size.width <= 0 || middle.size.height <= 0) middle = cocos2d::Rect(fw / 3, fh / 3, fw / 3, fh / 3);
  // Along one axis: `v` into a box `box` long, over a frame `frame` long
  // with caps `lo` and `hi`, as the same share of the box as the pixel's of
  // the frame.
  const auto axis = [](float v, float box, float frame, float lo, float hi) {
    float pixel = lo + (v - lo) * (frame - lo - hi) / std::max(box - lo - hi, 1e-3f);
    if (v <= lo) pixel = v;
    else if (v >= box - hi) pixel = frame - (box - v);
    return std::clamp(pixel, 0.0f, frame) / frame * box;
  };
  const cocos2d::Vec2 q = d.inverse.apply(p);
  const cocos2d::Vec2 read(
      local.getMinX() + axis(q.x - local.getMinX(), local.size.width, fw, middle.getMinX(), fw - middle.getMaxX()),
      local.getMinY() + axis(q.y - local.getMinY(), local.size.height, fh, fh - middle.getMaxY(), middle.getMinY()));
  return c.transform.apply(read);
}

// Each scroll bar drawn beside its list's frame: the picture the list stands
// on (the last one drawn before the list that is opaque at the middle of
// the list's view) must lie under the whole bar, or the bar stands on what
// lies around the panel.
inline std::vector<std::string> ScrollBarsOffTheirFrame(const TableFrame& frame) {
  std::vector<std::string> found;
  for (const ListBarDrawings& l : ListsWithBarsDrawn(frame)) {
    const cocos2d::Rect view = WorldBox(l.list);
    const cocos2d::Vec2 middle(view.getMidX(), view.getMidY());
    std::size_t first = l.bar;
    for (std::size_t i : l.content) first = std::min(first, i);
    const Drawn* panel = nullptr;
    for (std::size_t i = first; i-- > 0;) {
      const Drawn& d = frame.drawn[i];
      if ((d.c->kind == cocos2d::DrawKind::Image || d.c->kind == cocos2d::DrawKind::NineSlice) &&
          !Under(d.c->node, l.list) && OpacityAt(d, NineSliceReadPoint(d, middle)) >= 0.5f) {
        panel = &d;
        break;
      }
    }
    if (panel == nullptr) continue;
    const cocos2d::Rect bar = frame.drawn[l.bar].box;
    int off = 0, samples = 0;
    for (int sy = 0; sy < kSamplesPerSide; ++sy)
      for (int sx = 0; sx < 3; ++sx, ++samples)
        off += OpacityAt(*panel, NineSliceReadPoint(*panel, {bar.getMinX() + bar.size.width * (sx + 0.5f) / 3,
                                                             bar.getMinY() + bar.size.height * (sy + 0.5f) /
                                                                                 kSamplesPerSide})) < 0.5f;
    if (off > 0)
      found.push_back(Describe(l.list) + ": its scroll bar stands off the list's frame (" + Coverer(*panel->c) +
                      ") at " + std::to_string(off) + " of " + std::to_string(samples) + " points");
  }
  return found;
}

// Each scroll bar drawn on a list whose every line is in sight: the bar
// says that something lies out of sight, and there is nothing.
inline std::vector<std::string> ScrollBarsOnListsInSight(const TableFrame& frame) {
  std::vector<std::string> found;
  for (const ListBarDrawings& l : ListsWithBarsDrawn(frame)) {
    const cocos2d::Rect view = Grown(WorldBox(l.list), 0.5f);
    const bool allInSight = std::all_of(l.content.begin(), l.content.end(), [&](std::size_t i) {
      const cocos2d::Rect& box = frame.drawn[i].box;
      return box.getMinY() >= view.getMinY() && box.getMaxY() <= view.getMaxY();
    });
    if (allInSight)
      found.push_back(Describe(l.list) + ": a scroll bar on a list whose " + std::to_string(l.content.size()) +
                      " drawings are all in sight");
  }
  return found;
}

// ---------------------------------------------------------------- marks on the cards

// A mark laid on a card over more than this share of a rank or of a joker's
// name, where they showed before it, hides the card's face.
constexpr float kMarkOverFaceShare = 0.1f;

// The marks laid on a row's cards (the landlord's badge on the played
// cards, the wildcard's plate) over a card's rank or over the name written
// on a joker, where nothing drawn between hides them already.
inline std::vector<std::string> MarksOverCardFaces(const TableFrame& frame) {
  std::vector<std::string> found;
  const auto starts = [](const std::string& s, const char* head) { return s.rfind(head, 0) == 0; };
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const Drawn& mark = frame.drawn[i];
    const std::string& name = mark.c->what;
    if (mark.c->kind != cocos2d::DrawKind::Image || (name != "veriz_landower.png" && name != "lz_handcard_12.png"))
      continue;
    const auto* row = AncestorOf<Vell_SpriteCardManage>(mark.c->node);
    for (std::size_t j = 0; j < i; ++j) {
      const Drawn& face = frame.drawn[j];
      if (face.c->kind != cocos2d::DrawKind::Image || AncestorOf<Vell_SpriteCardManage>(face.c->node) != row) continue;
      std::vector<cocos2d::Rect> boxes;
      if (starts(face.c->what, "new_card_num_") || starts(face.c->what, "lz_handcard_num_")) boxes.push_back(face.box);
      if (face.c->what == "card13.png" || face.c->what == "card14.png")
        if (const auto words = PaintedWords().find(face.c->what); words != PaintedWords().end())
          for (const cocos2d::Rect& word : words->second) boxes.push_back(PaintedWordBox(face, word));
      for (const cocos2d::Rect& box : boxes) {
        int shown = 0, under = 0;
        for (int sy = 0; sy < kSamplesPerSide; ++sy)
          for (int sx = 0; sx < kSamplesPerSide; ++sx) {
            const cocos2d::Vec2 p(box.getMinX() + box.size.width * (sx + 0.5f) / kSamplesPerSide,
                                  box.getMinY() + box.size.height * (sy + 0.5f) / kSamplesPerSide);
            bool hidden = false;
            for (std::size_t k = j + 1; k < i && !hidden; ++k) hidden = HidesAt(frame.drawn[k], p) >= 0.5f;
            if (hidden) continue;
            ++shown;
            under += OpacityAt(mark, p) >= 0.5f ? 1 : 0;
          }
        if (shown > 0 && under > kMarkOverFaceShare * static_cast<float>(shown))
          found.push_back(Coverer(*mark.c) + " covers the card's " +
                          (starts(face.c->what, "card1") ? "name on " : "rank ") + face.c->what);
      }
    }
  }
  return found;
}

// ---------------------------------------------------------------- the four-player result

// The share of a result figure's or button's box that may lie over own cards
// in sight: a window's figures and buttons stand on its panel or clear of
// the hand, never half on the cards under and below it.
constexpr float kOverOwnCardsShare = 0.1f;

// The four-player result's amounts and buttons that stand over the own
// hand's cards where the player sees them: over a card drawing of the own
// hand that no drawing of the result window hides between the card and the
// amount or button (a figure on the window's panel, which covers the hand,
// hides no card; the window's dim leaves the cards in sight).
inline std::vector<std::string> FourPlayerResultOverTheOwnCards(const TableFrame& frame, DDZGameView& view) {
  std::vector<std::string> found;
  auto* window = dynamic_cast<SRResultLayer*>(view.m_pResultLayer);
  if (window == nullptr || !ShownOnStage(window)) return found;
  std::vector<std::pair<std::string, const cocos2d::Node*>> pieces;
  for (int seat = 0; seat < SRResultLayer::kSeats; ++seat)
    pieces.push_back({SeatName(seat) + "'s amount", window->GetSeatNumber(seat)});
  pieces.push_back({"the leave button", window->GetQuitButton()});
  pieces.push_back({"the continue button", window->GetContinueButton()});
  std::vector<std::size_t> cards;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i)
    if (frame.partOf[i] >= 0 && frame.parts[frame.partOf[i]].what == "the own hand") cards.push_back(i);
  for (const auto& [what, node] : pieces) {
    if (node == nullptr || !ShownOnStage(node) || Moving(node)) continue;
    std::size_t first = frame.drawn.size();
    for (std::size_t i = 0; i < frame.drawn.size() && first == frame.drawn.size(); ++i)
      if (Under(frame.drawn[i].c->node, node)) first = i;
    if (first == frame.drawn.size()) continue;
    const cocos2d::Rect box = WorldBox(node);
    int over = 0;
    for (int sy = 0; sy < kSamplesPerSide; ++sy)
      for (int sx = 0; sx < kSamplesPerSide; ++sx) {
        const cocos2d::Vec2 p(box.getMinX() + box.size.width * (sx + 0.5f) / kSamplesPerSide,
                              box.getMinY() + box.size.height * (sy + 0.5f) / kSamplesPerSide);
        bool seen = false;
        for (std::size_t k : cards) {
          if (k >= first || HidesAt(frame.drawn[k], p) < 0.5f) continue;
          bool hidden = false;
          for (std::size_t j = k + 1; j < first && !hidden; ++j)
            hidden = frame.dialogOf[j] == window && !CoversTheWindow(frame.drawn[j]) && HidesAt(frame.drawn[j], p) >= 0.5f;
          seen = seen || !hidden;
        }
        over += seen ? 1 : 0;
      }
    if (over > kOverOwnCardsShare * kSamplesPerSide * kSamplesPerSide)
      found.push_back(what + " on the result stands over the own cards");
  }
  return found;
}

// The gap between two boxes (0 when they touch or overlap).
inline float BoxGap(const cocos2d::Rect& a, const cocos2d::Rect& b) {
  const float dx = std::max({0.0f, a.getMinX() - b.getMaxX(), b.getMinX() - a.getMaxX()});
  const float dy = std::max({0.0f, a.getMinY() - b.getMaxY(), b.getMinY() - a.getMaxY()});
  return std::hypot(dx, dy);
}

// The four-player result shows each seat's amount by its seat: nearer its
// own seat's place (its head, its card stack; the own seat's head, bar and
// hand, the hand where it lies though the result window takes it out of
// sight) than any other seat's.
inline std::vector<std::string> FourPlayerAmountsAwayFromTheirSeats(DDZGameView& view) {
  std::vector<std::string> found;
  auto* window = dynamic_cast<SRResultLayer*>(view.m_pResultLayer);
  if (window == nullptr || !ShownOnStage(window)) return found;
  std::vector<std::vector<cocos2d::Rect>> places(SRResultLayer::kSeats);
  for (int seat = 0; seat < SRResultLayer::kSeats; ++seat) {
    std::vector<const cocos2d::Node*> nodes = {view.m_pPlayerShow[seat], view.m_pHandCard[seat]};
    // The own seat's bar too: the seat is still there when its hand is empty.
    if (seat == DDZGameView::kOwnSeat && view.m_pBottomUI != nullptr) {
      nodes.push_back(view.m_pBottomUI->GetHeadSprite());
      nodes.push_back(view.m_pBottomUI);
    }
    for (const cocos2d::Node* n : nodes) {
      cocos2d::Rect box = ShownPictureBox(n);
      if (n != nullptr && n == view.m_pHandCard[DDZGameView::kOwnSeat] && n->getParent() != nullptr)
        for (const cocos2d::Node* card : n->getChildren())
          if (dynamic_cast<const cocos2d::Sprite*>(card) != nullptr && card->isVisible())
            box = BoxUnion(box, WorldBox(card));
      if (box.size.width > 0) places[seat].push_back(box);
    }
  }
  const auto gap = [](const cocos2d::Rect& a, const std::vector<cocos2d::Rect>& place) {
    float best = 1e9f;
    for (const cocos2d::Rect& b : place) best = std::min(best, BoxGap(a, b));
    return best;
  };
  for (int seat = 0; seat < SRResultLayer::kSeats; ++seat) {
    const cocos2d::ui::TextAtlas* amount = window->GetSeatNumber(seat);
    if (amount == nullptr || !ShownOnStage(amount) || Moving(amount) || places[seat].empty()) continue;
    const cocos2d::Rect a = WorldBox(amount);
    const float own = gap(a, places[seat]);
    for (int other = 0; other < SRResultLayer::kSeats; ++other)
      if (other != seat && !places[other].empty() && gap(a, places[other]) < own) {
        found.push_back(SeatName(seat) + "'s amount on the result stands nearer " + SeatName(other) + " than its own seat");
        break;
      }
  }
  return found;
}

// ---------------------------------------------------------------- a dialog over the play it answers

// The reading chooser the own turn opens answers the play on the table: the
// cards each other seat played stay in sight beside it, its edge does not
// cut the turn clock (the clock stands whole beside it or wholly under it),
// and its panel and close button lie inside the window.
inline std::vector<std::string> ChooserOverThePlayItAnswers(DDZGameView& view) {
  std::vector<std::string> found;
  auto* hand = dynamic_cast<SuperSelfHandCard*>(view.m_pHandCard[DDZGameView::kOwnSeat]);
  if (hand == nullptr || !hand->IsChooserOpen()) return found;
  const AllCardsGroup* chooser = hand->GetChooser();
  const cocos2d::Node* panel = chooser->GetBackground();
  if (panel == nullptr || !ShownOnStage(panel)) return found;
  const cocos2d::Rect box = WorldBox(panel);
  const cocos2d::Rect window(0, 0, static_cast<float>(BasePT::g_iWindowWidth), static_cast<float>(BasePT::g_iWindowHeight));
  const auto inWindow = [&](const cocos2d::Rect& r) {
    return r.getMinX() >= window.getMinX() - 0.5f && r.getMaxX() <= window.getMaxX() + 0.5f &&
           r.getMinY() >= window.getMinY() - 0.5f && r.getMaxY() <= window.getMaxY() + 0.5f;
  };
  if (!inWindow(box)) found.push_back("the reading chooser's panel runs out of the window");
  if (const cocos2d::Node* close = chooser->GetCloseButton(); close != nullptr && ShownOnStage(close) && !inWindow(WorldBox(close)))
    found.push_back("the reading chooser's close button runs out of the window");
  if (view.m_pGameClock != nullptr) {
    const cocos2d::Node* face = view.m_pGameClock->GetFace();
    const cocos2d::Rect clock = face != nullptr ? WorldBox(face) : cocos2d::Rect();
    const bool covered = box.getMinX() <= clock.getMinX() && box.getMaxX() >= clock.getMaxX() &&
                         box.getMinY() <= clock.getMinY() && box.getMaxY() >= clock.getMaxY();
    if (face != nullptr && ShownOnStage(face) && BoxesOverlap(clock, box) && !covered)
      found.push_back("the reading chooser's edge cuts the turn clock");
  }
  std::set<const cocos2d::Node*> judged;
  for (int seat = 0; seat < DDZGameView::kMaxSeats; ++seat) {
    const cocos2d::Node* row = view.m_pSendCard[seat];
    if (seat == DDZGameView::kOwnSeat || row == nullptr || !judged.insert(row).second || !ShownOnStage(row)) continue;
    for (const cocos2d::Node* card : row->getChildren()) {
      if (dynamic_cast<const cocos2d::Sprite*>(card) == nullptr || !ShownOnStage(card) || !BoxesOverlap(WorldBox(card), box))
        continue;
      found.push_back("the reading chooser lies over " + SeatName(seat) + "'s played cards, the play it answers");
      break;
    }
  }
  return found;
}

// ---------------------------------------------------------------- the shown hands

// Room a shown row keeps to what the player reads round it.
constexpr float kShownRowRoom = 4;

// The bottom cards as they stand turned in the middle of the table once the
// landlord is named, until the first play (or something over them) sends
// them flying to the bar: a name and the roots of their drawings. On their
// way they are not judged, nor are their backs, which say nothing: a hand
// shown before the bids stands over them while the seats bid.
inline std::pair<std::string, std::vector<const cocos2d::Node*>> BottomCardsInTheMiddle(DDZGameView& view) {
  std::vector<const cocos2d::Node*> cards;
  if (view.m_pBaseCard != nullptr)
    for (const BaseCardItem* item : view.m_pBaseCard->GetItems())
      if (item->pFaceSprite != nullptr && item->pFaceSprite->isVisible() && !Moving(item->pFaceSprite))
        cards.push_back(item->pFaceSprite);
  return {"the turned bottom cards", cards};
}

// Each seat's shown hand in play (the face-up row of a seat that showed its
// cards; not the kept cards of a result, which the result places) lies
// whole in the window and clear of what the player reads while deciding:
// the own turn's buttons, its tip and the turn clock, the bottom cards
// while they stand in the middle, every seat's purse and card count, and
// every played row. Judged on what is drawn: each card of the row against
// each drawing of the others, `kShownRowRoom` apart.
inline std::vector<std::string> ShownRowsOutOfTheClear(const TableFrame& frame, DDZGameView& view) {
  std::vector<std::string> found;
  if (view.m_pResultLayer != nullptr && ShownOnStage(view.m_pResultLayer)) return found;
  // What stays clear of the rows: a name and the roots of its drawings.
  std::vector<std::pair<std::string, std::vector<const cocos2d::Node*>>> others;
  if (auto* hand = dynamic_cast<SelfHandCard*>(view.m_pHandCard[DDZGameView::kOwnSeat])) {
    std::vector<const cocos2d::Node*> buttons;
    for (int i = 0; i < SelfHandCard::kMainButtons; ++i) buttons.push_back(hand->GetMainButton(i));
    for (int pair = 0; pair < SelfHandCard::kAnswerPairs; ++pair)
      for (int side = 0; side < 2; ++side) buttons.push_back(hand->GetPairButton(pair, side));
    others.push_back({"the own turn's buttons", buttons});
    others.push_back({"the own turn's tip", {hand->GetCannotBeatTip()}});
  }
  others.push_back({"the turn clock", {view.m_pGameClock}});
  others.push_back(BottomCardsInTheMiddle(view));
  std::set<const cocos2d::Node*> judged;
  for (const auto& [seat, info] : SeatInfos(view))
    others.push_back({SeatName(seat) + "'s purse",
                      {info->GetMoneyBg(), info->GetMoneyLabel(), info->GetAmountBg(), info->GetAmountLabel()}});
  for (int seat = 0; seat < DDZGameView::kMaxSeats; ++seat) {
    if (auto* backs = dynamic_cast<OtherHandCard*>(view.m_pHandCard[seat]);
        seat != DDZGameView::kOwnSeat && backs != nullptr && judged.insert(backs).second)
      others.push_back({SeatName(seat) + "'s card count", {backs->GetCountLabel()}});
    if (const cocos2d::Node* played = view.m_pSendCard[seat]; played != nullptr && judged.insert(played).second)
      others.push_back({SeatName(seat) + "'s played cards", {played}});
  }
  const auto underAny = [](const cocos2d::Node* n, const std::vector<const cocos2d::Node*>& roots) {
    return std::any_of(roots.begin(), roots.end(), [n](const cocos2d::Node* r) { return r != nullptr && Under(n, r); });
  };
  const cocos2d::Rect window(0, 0, static_cast<float>(BasePT::g_iWindowWidth),
                             static_cast<float>(BasePT::g_iWindowHeight));
  std::set<const cocos2d::Node*> rows;
  for (int seat = 0; seat < DDZGameView::kMaxSeats; ++seat) {
    const cocos2d::Node* row = view.m_pMingCard[seat];
    if (row == nullptr || !rows.insert(row).second || !ShownOnStage(row)) continue;
    std::vector<cocos2d::Rect> cards;
    for (const Drawn& d : frame.drawn)
      if (Under(d.c->node, row) && d.c->kind == cocos2d::DrawKind::Image) cards.push_back(d.box);
    const std::string whose = SeatName(seat) + "'s shown cards";
    for (const cocos2d::Rect& card : cards)
      if (card.getMinX() < window.getMinX() - 0.5f || card.getMaxX() > window.getMaxX() + 0.5f ||
          card.getMinY() < window.getMinY() - 0.5f || card.getMaxY() > window.getMaxY() + 0.5f) {
        found.push_back(whose + " run out of the window");
        break;
      }
    for (const auto& [what, roots] : others) {
      const bool against = std::any_of(frame.drawn.begin(), frame.drawn.end(), [&](const Drawn& d) {
        if (!underAny(d.c->node, roots) || Under(d.c->node, row)) return false;
        return std::any_of(cards.begin(), cards.end(), [&](const cocos2d::Rect& card) {
          return BoxesOverlap(Grown(card, kShownRowRoom), d.box);
        });
      });
      if (against) found.push_back(whose + " lie against " + what);
    }
  }
  return found;
}

// The own played row at rest stands clear of the own hand: no card of the
// play lies under (or over) a card the own seat still holds, by the boxes of
// what is drawn.
inline std::vector<std::string> OwnPlayAgainstTheOwnHand(const TableFrame& frame, DDZGameView& view) {
  std::vector<std::string> found;
  const cocos2d::Node* played = view.m_pSendCard[DDZGameView::kOwnSeat];
  auto* hand = dynamic_cast<SelfHandCard*>(view.m_pHandCard[DDZGameView::kOwnSeat]);
  if (played == nullptr || hand == nullptr || !ShownOnStage(played) || Moving(played)) return found;
  std::vector<cocos2d::Rect> held;
  for (const SpriteCardInfo* card : hand->GetCards())
    if (card->pCardSprite != nullptr && ShownOnStage(card->pCardSprite)) held.push_back(WorldBox(card->pCardSprite));
  for (const Drawn& d : frame.drawn) {
    if (d.c->kind != cocos2d::DrawKind::Image || !Under(d.c->node, played)) continue;
    if (std::any_of(held.begin(), held.end(), [&](const cocos2d::Rect& h) { return BoxesOverlap(h, d.box); })) {
      found.push_back("the own played cards lie against the own hand");
      break;
    }
  }
  return found;
}

// ---------------------------------------------------------------- the seats at the result

// Room the rows of cards on the table at a result keep to what stands round
// them.
constexpr float kResultCardsRoom = 8;

// A row of cards on the table while a result window stands: each seat's kept
// cards (its shown row; on the four-player table its played row, which holds
// what it kept), a played row that still holds a play, and the two-seat
// Super table's row of the cards out of the game.
struct ResultCardRow {
  std::string what;
  const cocos2d::Node* row;
};

// The result window of `view` when it stands on the screen, else null.
inline const cocos2d::Node* ResultWindowShown(DDZGameView& view) {
  const cocos2d::Node* window = view.m_pResultLayer;
  return window != nullptr && ShownOnStage(window) ? window : nullptr;
}

// The shown card sprites of a row, as window boxes.
inline std::vector<cocos2d::Rect> ShownCardBoxes(const cocos2d::Node* row) {
  std::vector<cocos2d::Rect> cards;
  if (row == nullptr || !ShownOnStage(row)) return cards;
  for (const cocos2d::Node* card : row->getChildren())
    if (dynamic_cast<const cocos2d::Sprite*>(card) != nullptr && card->isVisible()) cards.push_back(WorldBox(card));
  return cards;
}

inline std::vector<ResultCardRow> ResultCardRows(DDZGameView& view) {
  std::vector<ResultCardRow> rows;
  const cocos2d::Node* window = ResultWindowShown(view);
  if (window == nullptr) return rows;
  const bool keptInPlayedRows = dynamic_cast<const SRResultLayer*>(window) != nullptr;
  std::set<const cocos2d::Node*> seen;  // a two-seat opponent fills two seats' slots
  const auto add = [&](std::string what, const cocos2d::Node* row) {
    if (row != nullptr && !ShownCardBoxes(row).empty() && seen.insert(row).second) rows.push_back({std::move(what), row});
  };
  for (int seat = 0; seat < DDZGameView::kMaxSeats; ++seat) {
    add(SeatName(seat) + "'s kept cards", view.m_pMingCard[seat]);
    const bool kept = keptInPlayedRows && seat != DDZGameView::kOwnSeat;
    add(SeatName(seat) + (kept ? "'s kept cards" : "'s played cards"), view.m_pSendCard[seat]);
  }
  if (auto* super = dynamic_cast<SuperGameView*>(&view)) add("the cards out of the game", super->m_pExtraShowCard);
  return rows;
}

// Whether the result window stands at rest: on the screen with everything
// of it come in (the win burst's light turns for ever and is not waited for).
inline bool ResultWindowAtRest(DDZGameView& view) {
  const cocos2d::Node* window = ResultWindowShown(view);
  if (window == nullptr) return false;
  const cocos2d::Node* burst = nullptr;
  if (auto* three = dynamic_cast<const ResultLayer*>(window)) burst = three->GetWinEffect();
  if (auto* four = dynamic_cast<const SRResultLayer*>(window)) burst = four->GetWinEffect();
  std::function<bool(const cocos2d::Node*)> still = [&](const cocos2d::Node* n) {
    if (n == burst) return true;
    if (n->getNumberOfRunningActions() > 0) return false;
    for (const cocos2d::Node* child : n->getChildren())
      if (!still(child)) return false;
    return true;
  };
  return still(window);
}

// What stands round the rows of cards at a result, each with its window box:
// every seat's head, card stack, landlord mark, money box, score box, 破产
// tag and doubling sign; the result window's title, panel, buttons, amounts
// and doubling marks; the two-seat table's let-cards panel.
struct ResultPiece {
  std::string what;
  const cocos2d::Node* node;
};
inline std::vector<ResultPiece> SeatPiecesAtTheResult(DDZGameView& view) {
  std::vector<ResultPiece> pieces;
  std::set<const cocos2d::Node*> seen;
  const auto add = [&](std::string what, const cocos2d::Node* node) {
    if (node != nullptr && ShownOnStage(node) && seen.insert(node).second) pieces.push_back({std::move(what), node});
  };
  for (int seat = 0; seat < DDZGameView::kMaxSeats; ++seat) {
    add(SeatName(seat) + "'s head", view.m_pPlayerShow[seat]);
    if (seat != DDZGameView::kOwnSeat) add(SeatName(seat) + "'s card stack", dynamic_cast<OtherHandCard*>(view.m_pHandCard[seat]));
    if (PlayerGameInfo* info = view.m_pPlayerGameInfo[seat]) {
      add(SeatName(seat) + "'s landlord mark", info->GetLandOwner());
      add(SeatName(seat) + "'s money box", info->GetMoneyBg());
      add(SeatName(seat) + "'s score box", info->GetAmountBg());
      add(SeatName(seat) + "'s 破产 tag", info->GetNoMoney());
      add(SeatName(seat) + "'s doubling sign", info->GetAddPound());
    }
  }
  return pieces;
}
inline std::vector<ResultPiece> ResultWindowPieces(DDZGameView& view) {
  std::vector<ResultPiece> pieces;
  const auto add = [&](std::string what, const cocos2d::Node* node) {
    if (node != nullptr && ShownOnStage(node)) pieces.push_back({std::move(what), node});
  };
  const cocos2d::Node* window = ResultWindowShown(view);
  if (auto* three = dynamic_cast<const ResultLayer*>(window)) {
    add("the result's title", three->GetTitle());
    add("the result's panel", three->GetBackground());
    for (int kind = 0; kind < ResultLayer::kButtonKinds; ++kind)
      add("a button of the result", three->GetButton(static_cast<ResultLayer::ButtonKind>(kind)));
    for (int seat = 0; seat < ResultLayer::kSeats; ++seat) {
      add(SeatName(seat) + "'s amount on the result", three->GetSeatNumber(seat));
      add(SeatName(seat) + "'s doubling mark on the result", three->GetDoublingMark(seat));
    }
  }
  if (auto* four = dynamic_cast<const SRResultLayer*>(window)) {
    add("the result's title", four->GetTitle());
    add("the result's panel", four->GetBackground());
    add("a button of the result", four->GetQuitButton());
    add("a button of the result", four->GetContinueButton());
    for (int seat = 0; seat < SRResultLayer::kSeats; ++seat)
      add(SeatName(seat) + "'s amount on the result", four->GetSeatNumber(seat));
  }
  if (auto* super = dynamic_cast<SuperGameView*>(&view); super != nullptr && super->m_pYieldLayer != nullptr)
    add("the let-cards panel", super->m_pYieldLayer->GetPanel());
  return pieces;
}

// While a result window stands, every row of cards on the table keeps its
// room to the seats' heads, stacks, marks, boxes and tags, to the window's
// title, panel, buttons, amounts and marks, and to every other row: a card
// the window's panel cuts, or that hides a seat's money, is not read.
inline std::vector<std::string> CardsCrowdedAtTheResult(DDZGameView& view) {
  std::vector<std::string> found;
  const std::vector<ResultCardRow> rows = ResultCardRows(view);
  if (rows.empty()) return found;
  std::vector<std::pair<std::string, cocos2d::Rect>> around;
  for (const std::vector<ResultPiece>& list : {SeatPiecesAtTheResult(view), ResultWindowPieces(view)})
    for (const ResultPiece& piece : list) {
      const cocos2d::Rect box = dynamic_cast<const cocos2d::ui::TextAtlas*>(piece.node) != nullptr ||
                                        dynamic_cast<const cocos2d::ui::Widget*>(piece.node) != nullptr
                                    ? WorldBox(piece.node)
                                    : ShownPictureBox(piece.node);
      if (box.size.width > 0 && box.size.height > 0 && !Moving(piece.node)) around.push_back({piece.what, box});
    }
  for (const ResultCardRow& other : rows)
    for (const cocos2d::Rect& card : ShownCardBoxes(other.row)) around.push_back({other.what, card});
  for (const ResultCardRow& row : rows) {
    if (Moving(row.row)) continue;
    std::set<std::string> against;
    for (const cocos2d::Rect& card : ShownCardBoxes(row.row)) {
      const cocos2d::Rect near = Grown(card, kResultCardsRoom);
      for (const auto& [what, box] : around)
        if (what != row.what && BoxesOverlap(near, box) && against.insert(what).second)
          found.push_back(row.what + " at the result stand against " + what);
    }
  }
  return found;
}

// ---------------------------------------------------------------- notices over the result

// Whether `n` is part of a notice that comes by itself: an open message box
// without a button (nobody answers it, nobody asked for it), or the notice
// that the local store cannot be written.
inline bool OfANoticeNobodyAnswers(const cocos2d::Node* n) {
  for (; n != nullptr; n = n->getParent()) {
    if (auto* box = dynamic_cast<const GameMsgBox*>(n))
      return box->IsOpen() && !box->HasConfirmButton() && !box->HasCancelButton();
    if (dynamic_cast<const StoreNotice*>(n) != nullptr) return true;
  }
  return false;
}

// The notices that come by themselves drawn over the result's title or an
// amount (the result window's, or the tournament's counted up over the
// table): the player reads the hand's end there, and a notice nobody asked
// for hides it until it goes.
inline std::vector<std::string> NoticesOverTheResult(const TableFrame& frame, DDZGameView& view) {
  std::vector<std::string> found;
  std::vector<std::pair<std::string, const cocos2d::Node*>> read;
  cocos2d::Node* window = view.m_pResultLayer;
  if (window != nullptr && ShownOnStage(window)) {
    if (auto* three = dynamic_cast<ResultLayer*>(window)) {
      read.push_back({"title", three->GetTitle()});
      for (int seat = 0; seat < ResultLayer::kSeats; ++seat)
        read.push_back({SeatName(seat) + "'s amount", three->GetSeatNumber(seat)});
    }
    if (auto* four = dynamic_cast<SRResultLayer*>(window)) {
      read.push_back({"title", four->GetTitle()});
      for (int seat = 0; seat < SRResultLayer::kSeats; ++seat)
        read.push_back({SeatName(seat) + "'s amount", four->GetSeatNumber(seat)});
    }
  }
  if (auto* compete = dynamic_cast<CompeteGameView*>(&view))
    for (int seat = 0; seat < CompeteGameView::kPlayerCount; ++seat)
      read.push_back({SeatName(seat) + "'s amount", compete->GetResultNumber(seat)});
  for (const auto& [what, node] : read) {
    if (node == nullptr || !ShownOnStage(node)) continue;
    for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
      if (!Under(frame.drawn[i].c->node, node)) continue;
      const cocos2d::Rect box = frame.drawn[i].box;
      const std::vector<cocos2d::Vec2> seen = ShownPoints(frame.drawn[i]);
      for (std::size_t j = i + 1; j < frame.drawn.size() && !seen.empty(); ++j) {
        if (!OfANoticeNobodyAnswers(frame.drawn[j].c->node) || !frame.drawn[j].box.intersectsRect(box)) continue;
        float hidden = 0;
        for (const cocos2d::Vec2& p : seen) hidden += HidesAt(frame.drawn[j], p);
        if (hidden / static_cast<float>(seen.size()) >= kHiddenShare) {
          found.push_back(Coverer(*frame.drawn[j].c) + ": a notice that came by itself hides the result's " + what);
          break;
        }
      }
    }
  }
  return found;
}

// The room the store's notice keeps around its panel (points): nothing of
// the table closer, nor under it.
constexpr float kNoticeRoom = 8;

// The store's notice keeps its room: no drawing of the table (but its
// backdrop and a cover of the whole window) puts ink within kNoticeRoom of
// the notice's panel, nor under it, so the notice stands apart from its
// neighbours instead of squeezed between them. Ink by the pictures' pixels,
// a text by its box.
inline std::vector<std::string> NoticesSqueezed(const TableFrame& frame, const DDZGameView& view) {
  std::vector<std::string> found;
  const StoreNotice* notice = view.GetStoreNotice();
  if (notice == nullptr || !ShownOnStage(notice)) return found;
  const cocos2d::Rect own = notice->GetPanelBox();
  const cocos2d::Vec2 low = notice->convertToWorldSpace(own.origin);
  const cocos2d::Vec2 high = notice->convertToWorldSpace({own.getMaxX(), own.getMaxY()});
  const cocos2d::Rect panel(low.x, low.y, high.x - low.x, high.y - low.y);
  const cocos2d::Rect room = Grown(panel, kNoticeRoom);
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const Drawn& d = frame.drawn[i];
    if (AncestorOf<StoreNotice>(d.c->node) != nullptr || OfTheBackdrop(frame, i, view) || CoversTheWindow(d) ||
        d.c->kind == cocos2d::DrawKind::Shapes || !d.box.intersectsRect(room))
      continue;
    // The nearest point of its ink to the panel, sampled a point apart over
    // the part of its box within the room.
    const float x0 = std::max(d.box.getMinX(), room.getMinX()), x1 = std::min(d.box.getMaxX(), room.getMaxX());
    const float y0 = std::max(d.box.getMinY(), room.getMinY()), y1 = std::min(d.box.getMaxY(), room.getMaxY());
    float nearest = kNoticeRoom;
    for (float y = y0 + 0.5f; y < y1 && nearest > 0; y += 1)
      for (float x = x0 + 0.5f; x < x1 && nearest > 0; x += 1) {
        const cocos2d::Vec2 p(x, y);
        if (d.c->kind == cocos2d::DrawKind::Text || OpacityAt(d, p) >= 0.5f)
          nearest = std::min(nearest, BoxGap(panel, cocos2d::Rect(x - 0.5f, y - 0.5f, 1, 1)));
      }
    if (nearest >= kNoticeRoom) continue;
    found.push_back(Describe(notice) + " is squeezed against " + Coverer(*d.c) + ": " +
                    (nearest <= 0 ? std::string("touching it or under it") :
                                    std::to_string(static_cast<int>(std::lround(nearest))) + " points apart") +
                    ", where the notice keeps " + std::to_string(static_cast<int>(kNoticeRoom)));
  }
  return found;
}

// While a result window stands, each seat's head, marks, boxes and tags keep
// their room to the window's title, panel, buttons, amounts and marks: the
// seats stand over the window, and one over another hides it.
inline std::vector<std::string> SeatsAgainstTheResultWindow(DDZGameView& view) {
  std::vector<std::string> found;
  if (ResultWindowShown(view) == nullptr) return found;
  const auto boxOf = [](const cocos2d::Node* node) {
    return dynamic_cast<const cocos2d::ui::Widget*>(node) != nullptr ? WorldBox(node) : ShownPictureBox(node);
  };
  const std::vector<ResultPiece> window = ResultWindowPieces(view);
  for (const ResultPiece& seat : SeatPiecesAtTheResult(view)) {
    const cocos2d::Rect box = boxOf(seat.node);
    if (box.size.width <= 0 || Moving(seat.node)) continue;
    for (const ResultPiece& piece : window) {
      const cocos2d::Rect other = boxOf(piece.node);
      if (other.size.width > 0 && !Moving(piece.node) && BoxesOverlap(Grown(box, kResultCardsRoom), other)) {
        found.push_back(seat.what + " at the result stands against " + piece.what);
        break;
      }
    }
  }
  return found;
}

// A share of a seat piece's drawing that a light's box may cover before it
// lies over the piece.
constexpr float kLightOverShare = 0.15f;

// The result window's light over the seats: a picture of the window that
// adds light (the win burst's rays, glows and stars) drawn after a drawing
// of a seat's cards, head, stack, mark, box or tag and over it. Judged by
// the light's box inside its clip, as the game's whole pictures light all
// of it (the placeholder art draws the rays as thin lines).
inline std::vector<std::string> ResultLightOverTheSeats(const TableFrame& frame, DDZGameView& view) {
  std::vector<std::string> found;
  const cocos2d::Node* window = ResultWindowShown(view);
  if (window == nullptr) return found;
  std::vector<ResultPiece> pieces = SeatPiecesAtTheResult(view);
  for (const ResultCardRow& row : ResultCardRows(view)) pieces.push_back({row.what, row.row});
  std::set<std::string> reported;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const ResultPiece* piece = nullptr;
    for (const ResultPiece& p : pieces)
      if (Under(frame.drawn[i].c->node, p.node)) piece = &p;
    if (piece == nullptr || reported.count(piece->what)) continue;
    const cocos2d::Rect box = frame.drawn[i].box;
    for (std::size_t j = i + 1; j < frame.drawn.size(); ++j) {
      const cocos2d::DrawCommand& c = *frame.drawn[j].c;
      if (c.kind != cocos2d::DrawKind::Image || c.blend.dst != cocos2d::GL_ONE || !Under(c.node, window)) continue;
      cocos2d::Rect light = frame.drawn[j].box;
      if (const auto* clip = AncestorOf<cocos2d::ClippingNode>(c.node); clip != nullptr && !clip->isInverted())
        light = SharedBox(light, clip->getClipRectInWorld());
      const cocos2d::Rect shared = SharedBox(light, box);
      if (shared.size.width * shared.size.height >= kLightOverShare * box.size.width * box.size.height) {
        found.push_back("the result's light lies over " + piece->what);
        reported.insert(piece->what);
        break;
      }
    }
  }
  return found;
}

// Room a doubling mark on the result keeps to its own amount's end at most,
// and to every other amount and mark at least.
constexpr float kMarkAfterItsAmount = 24;
constexpr float kMarkRoom = 4;

// On the three-seat result window, each seat's doubling mark stands right
// after its own amount, on its line, and clear of every other amount and
// mark: a mark left at its place while its amount moved reads as another
// seat's, and a mark with no amount of its seat shown says nothing.
inline std::vector<std::string> DoublingMarksAwayFromTheirAmounts(DDZGameView& view) {
  std::vector<std::string> found;
  auto* window = dynamic_cast<const ResultLayer*>(ResultWindowShown(view));
  if (window == nullptr) return found;
  for (int seat = 0; seat < ResultLayer::kSeats; ++seat) {
    const cocos2d::Sprite* mark = window->GetDoublingMark(seat);
    if (mark == nullptr || !ShownOnStage(mark) || Moving(mark)) continue;
    const cocos2d::Rect m = WorldBox(mark);
    const cocos2d::ui::TextAtlas* amount = window->GetSeatNumber(seat);
    if (amount == nullptr || !ShownOnStage(amount)) {
      found.push_back(SeatName(seat) + "'s doubling mark on the result stands with no amount of its seat");
      continue;
    }
    const cocos2d::Rect a = WorldBox(amount);
    if (m.getMinX() < a.getMaxX() || m.getMinX() > a.getMaxX() + kMarkAfterItsAmount || m.getMidY() < a.getMinY() ||
        m.getMidY() > a.getMaxY())
      found.push_back(SeatName(seat) + "'s doubling mark on the result does not stand right after its amount");
    for (int other = 0; other < ResultLayer::kSeats; ++other) {
      if (other == seat) continue;
      for (const cocos2d::Node* n : {static_cast<const cocos2d::Node*>(window->GetSeatNumber(other)),
                                     static_cast<const cocos2d::Node*>(window->GetDoublingMark(other))})
        if (n != nullptr && ShownOnStage(n) && BoxesOverlap(Grown(m, kMarkRoom), WorldBox(n))) {
          found.push_back(SeatName(seat) + "'s doubling mark on the result stands against " + SeatName(other) +
                          "'s " + (n == window->GetDoublingMark(other) ? "mark" : "amount"));
          break;
        }
    }
  }
  return found;
}

// ---------------------------------------------------------------- the panels the player opened

// The panels open on the table now, as the view finds them for the back key
// (DDZGameView::OpenPanels: the info popups, the quick chat, the card
// counter, the settings, the last round, the rules, the four-player
// gold-task panel, the tournament's ranking list), wherever their holder
// stands.
inline std::vector<const cocos2d::Node*> PanelsOpen(DDZGameView& view) {
  std::vector<const cocos2d::Node*> panels;
  for (const OpenTablePanel& p : view.OpenPanels())
    if (p.node != nullptr && ShownOnStage(p.node)) panels.push_back(p.node);
  return panels;
}

// A panel's own picture: the largest picture drawn under it that does not
// cover the window (its dim); -1 when it draws none.
inline int PanelPicture(const TableFrame& frame, const cocos2d::Node* panel) {
  int best = -1;
  float bestArea = 0;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const Drawn& d = frame.drawn[i];
    if (!Under(d.c->node, panel) || CoversTheWindow(d) || ButtonOf(d.c->node) != nullptr) continue;
    if (d.c->kind != cocos2d::DrawKind::Image && d.c->kind != cocos2d::DrawKind::NineSlice &&
        d.c->kind != cocos2d::DrawKind::Color)
      continue;
    const float area = d.box.size.width * d.box.size.height;
    if (area > bestArea) best = static_cast<int>(i), bestArea = area;
  }
  return best;
}

// Room a panel's content keeps from its picture's edge before it counts as
// standing in it.
constexpr float kPanelRim = 6;
// A third of a panel with less than this much of it drawn over reads empty.
constexpr float kEmptyThirdArea = 64;

// The open card counters whose counts do not stand in their strip: each of
// the fifteen counts, while the counter shows its numbers, drawn with its
// text inside the strip's picture, where the ranks stand over them.
inline std::vector<std::string> CountsOutOfTheirStrip(const TableFrame& frame, const cocos2d::Node* panel) {
  std::vector<std::string> found;
  const CardCounterLayer* counter = AncestorOf<CardCounterLayer>(panel);
  if (counter == nullptr || !counter->IsShowingNumbers() || counter->GetBackground() == nullptr) return found;
  const cocos2d::Rect strip = WorldBox(counter->GetBackground());
  int missing = 0, outside = 0;
  for (int column = 0; column < CardCounterLayer::kShownColumns; ++column) {
    const cocos2d::Label* number = counter->GetNumber(column);
    const auto drawn = std::find_if(frame.drawn.begin(), frame.drawn.end(), [&](const Drawn& d) {
      return d.c->node == number && d.c->kind == cocos2d::DrawKind::Text && !d.c->what.empty();
    });
    if (number == nullptr || drawn == frame.drawn.end()) {
      ++missing;
      continue;
    }
    const cocos2d::Rect box = DrawnTextBox(number);
    if (box.getMinX() < strip.getMinX() || box.getMaxX() > strip.getMaxX() || box.getMinY() < strip.getMinY() ||
        box.getMaxY() > strip.getMaxY())
      ++outside;
  }
  if (missing > 0)
    found.push_back(Describe(counter) + ": " + std::to_string(missing) + " of its " +
                    std::to_string(CardCounterLayer::kShownColumns) + " counts not drawn");
  if (outside > 0)
    found.push_back(Describe(counter) + ": " + std::to_string(outside) + " of its counts drawn outside its strip");
  return found;
}

// The figures of an open panel outside the panel's picture, or running into
// a word of their line (not the picture's own, nor a plate they stand on).
inline std::vector<std::string> PanelFiguresMisplaced(const TableFrame& frame, const cocos2d::Node* panel,
                                                      std::size_t picture) {
  std::vector<std::string> found;
  const cocos2d::Rect box = frame.drawn[picture].box;
  const std::vector<ScreenPiece> pieces = PiecesUnder(frame, panel);
  for (const ScreenPiece& fig : pieces) {
    const cocos2d::DrawCommand& c = *frame.drawn[fig.drawing].c;
    if (fig.kind != ScreenPiece::kFigure || Moving(c.node) || ButtonOf(c.node) != nullptr) continue;
    const auto* label = dynamic_cast<const cocos2d::Label*>(c.node);
    const cocos2d::Rect v = label != nullptr ? DrawnTextLines(label, c) : fig.box;
    if (v.getMinX() < box.getMinX() || v.getMaxX() > box.getMaxX() || v.getMinY() < box.getMinY() ||
        v.getMaxY() > box.getMaxY()) {
      found.push_back(Coverer(c) + " reaches out of its panel " + Describe(panel));
      continue;
    }
    for (const ScreenPiece& word : pieces) {
      if (word.kind != ScreenPiece::kWord || !OnOneLine(word.box, v) || !BoxesOverlap(Grown(v, -1), word.box))
        continue;
      // A captioned picture the figure stands on is its plate, not a word beside it.
      const bool plate = !word.painted && frame.drawn[word.drawing].c->kind != cocos2d::DrawKind::Text &&
                         (word.drawing == picture || word.box.containsPoint({v.getMidX(), v.getMidY()}));
      if (!plate) {
        found.push_back(Coverer(c) + " runs into the words of its line (" + frame.drawn[word.drawing].c->what +
                        ") on " + Describe(panel));
        break;
      }
    }
  }
  return found;
}

// The buttons of an open panel not whole inside the window.
inline std::vector<std::string> PanelButtonsOutOfTheWindow(const cocos2d::Node* panel) {
  std::vector<std::string> found;
  std::function<void(const cocos2d::Node*)> visit = [&](const cocos2d::Node* n) {
    if (!n->isVisible()) return;
    if (auto* button = dynamic_cast<const cocos2d::ui::Button*>(n)) {
      const cocos2d::Rect b = WorldBox(button);
      if (b.getMinX() < -kButtonEdgeSlack || b.getMaxX() > 1280 + kButtonEdgeSlack || b.getMinY() < -kButtonEdgeSlack ||
          b.getMaxY() > 720 + kButtonEdgeSlack)
        found.push_back(Describe(button) + " of the open " + Describe(panel) + " lies partly outside the window");
      return;
    }
    for (const cocos2d::Node* child : n->getChildren()) visit(child);
  };
  visit(panel);
  return found;
}

// An open info popup that misnames its player. On a table that hides names
// (DDZGameView::HidesPlayerNames) another seat's popup shows the word that
// stands for a hidden name, and none of its texts is the player's nickname
// or user name; on any other table, and for the own seat, one of its texts
// is the player's nickname or user name (the own seat's: the own name too),
// and the word for a hidden name names nobody.
inline std::vector<std::string> PopupsWithoutName(const TableFrame& frame, const cocos2d::Node* panel,
                                                  DDZGameView& view) {
  std::vector<std::string> found;
  const auto* popup = dynamic_cast<const OtherPlayerInfo*>(panel);
  if (popup == nullptr) return found;
  const int seat = popup->GetTablePos();
  const PlayerNode* player = view.GetPlayerNode(seat);
  if (player == nullptr) return found;
  const auto field = [](const char* text, std::size_t size) {
    return YndCodeConvert::G2u(std::string(text, strnlen(text, size)));
  };
  std::set<std::string> names;
  for (const std::string& n : {field(player->szNickName, sizeof player->szNickName),
                               field(player->szUserName, sizeof player->szUserName)})
    if (!n.empty()) names.insert(n);
  const bool hidden = view.HidesPlayerNames() && seat != DDZGameView::kOwnSeat;
  if (seat == DDZGameView::kOwnSeat && !GameViewBase::OwnName().empty()) names.insert(GameViewBase::OwnName());
  const std::string hiddenWord = GameText(DDZGameView::kTextHiddenName);
  bool named = false;
  std::string shown;  // a name the popup shows that the table hides
  for (const Drawn& d : frame.drawn) {
    if (d.c->kind != cocos2d::DrawKind::Text || !Under(d.c->node, popup)) continue;
    if (hidden && d.c->what == hiddenWord) named = true;
    if (!names.count(d.c->what)) continue;
    if (hidden)
      shown = d.c->what;
    else
      named = true;
  }
  if (!shown.empty())
    found.push_back("the info popup of " + SeatName(seat) + " shows the name this table hides (" + shown + ")");
  if (!named)
    found.push_back("the info popup of " + SeatName(seat) + (hidden ? " does not say its player's name is hidden"
                                                                    : " does not name its player (" +
                                                                          field(player->szNickName,
                                                                                sizeof player->szNickName) +
                                                                          ")"));
  return found;
}

// An open stretched panel with a third of its picture (a band across it,
// inside its rim) where nothing is drawn but the picture itself: no other drawing of
// the panel, no word the art tool wrote on the picture. An area whose
// content is missing (a band down it may be empty: short lines leave their
// right-hand side free).
inline std::vector<std::string> PanelAreasEmpty(const TableFrame& frame, const cocos2d::Node* panel, std::size_t picture) {
  std::vector<std::string> found;
  const Drawn& bg = frame.drawn[picture];
  const cocos2d::Rect box = Grown(bg.box, -kPanelRim);
  if (box.size.width <= 0 || box.size.height <= 0) return found;
  std::vector<cocos2d::Rect> content;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i)
    if (i != picture && Under(frame.drawn[i].c->node, panel) && !CoversTheWindow(frame.drawn[i]))
      content.push_back(frame.drawn[i].box);
  if (const auto words = PaintedWords().find(bg.c->what);
      bg.c->kind == cocos2d::DrawKind::Image && words != PaintedWords().end())
    for (const cocos2d::Rect& word : words->second) content.push_back(PaintedWordBox(bg, word));
  const char* thirds[3] = {"lower third", "middle third", "upper third"};
  for (int k = 0; k < 3; ++k) {
    const cocos2d::Rect third(box.getMinX(), box.getMinY() + box.size.height * k / 3, box.size.width, box.size.height / 3);
    const bool filled = std::any_of(content.begin(), content.end(), [&](const cocos2d::Rect& c) {
      // A second backdrop under the whole third is no content.
      if (c.containsPoint({third.getMinX(), third.getMinY()}) && c.containsPoint({third.getMaxX(), third.getMaxY()}))
        return false;
      const float w = std::min(c.getMaxX(), third.getMaxX()) - std::max(c.getMinX(), third.getMinX());
      const float h = std::min(c.getMaxY(), third.getMaxY()) - std::max(c.getMinY(), third.getMinY());
      return w > 0 && h > 0 && w * h >= kEmptyThirdArea;
    });
    if (!filled)
      found.push_back(Describe(panel) + ": an empty area where its content should stand (its " + thirds[k] + ")");
  }
  return found;
}

// The share of `box`, a drawing's (frame.drawn[drawing]), that the pictures
// of the open `panel` drawn after it hide: a grid of points, each hidden when
// a picture, a nine-slice or a colour of the panel stands over it at half
// opacity or more.
inline float ShareUnderPanel(const TableFrame& frame, std::size_t drawing, const cocos2d::Rect& box,
                             const cocos2d::Node* panel) {
  const auto hidden = [&](const cocos2d::Vec2& p) {
    for (std::size_t k = drawing + 1; k < frame.drawn.size(); ++k) {
      const Drawn& d = frame.drawn[k];
      const cocos2d::DrawKind kind = d.c->kind;
      if ((kind != cocos2d::DrawKind::Image && kind != cocos2d::DrawKind::NineSlice &&
           kind != cocos2d::DrawKind::Color) ||
          !Under(d.c->node, panel) || !d.box.containsPoint(p))
        continue;
      if (HidesAt(d, p) >= 0.5f) return true;
    }
    return false;
  };
  constexpr int kAcross = 12, kDown = 6;
  int under = 0;
  for (int sy = 0; sy < kDown; ++sy)
    for (int sx = 0; sx < kAcross; ++sx)
      under += hidden({box.getMinX() + box.size.width * (sx + 0.5f) / kAcross,
                       box.getMinY() + box.size.height * (sy + 0.5f) / kDown})
                   ? 1
                   : 0;
  return static_cast<float>(under) / (kAcross * kDown);
}

// The words of the table's bars that the open `panel` covers in part: a
// panel the player opens over a bar leaves the bar's words whole (or hides
// them wholly), never their tops or ends peeking out from under its edge.
// `words` are ShownWords(frame).
inline std::vector<std::string> BarWordsCutByAPanel(const TableFrame& frame, const cocos2d::Node* panel,
                                                    DDZGameView& view, const std::vector<ScreenPiece>& words) {
  std::vector<std::string> found;
  const std::vector<const cocos2d::Node*> bars = Bars(view);
  for (const ScreenPiece& w : words) {
    const cocos2d::Node* node = frame.drawn[w.drawing].c->node;
    if (Under(node, panel) || std::none_of(bars.begin(), bars.end(), [&](const cocos2d::Node* b) { return Under(node, b); }))
      continue;
    const float share = ShareUnderPanel(frame, w.drawing, w.box, panel);
    if (share > kButtonCutShare && share < 1 - kButtonCutShare)
      found.push_back("the open " + Describe(panel) + " covers " + std::to_string(static_cast<int>(std::lround(100 * share))) +
                      "% of the bar's " + Coverer(*frame.drawn[w.drawing].c) + ": its edge cuts the word");
  }
  return found;
}

// The seats' tips (a quick-chat phrase, a notice or the idle tip in its
// bubble beside a seat) that the open `panel` hides in part: a tip stands
// clear of every open panel or over it, so its words read whole while it
// shows (a window over the whole table may hide it whole).
inline std::vector<std::string> SeatTipsCutByAPanel(const TableFrame& frame, const cocos2d::Node* panel,
                                                    DDZGameView& view) {
  std::vector<std::string> found;
  const TalkTip* tips = view.m_pTalkTip;
  if (tips == nullptr || !ShownOnStage(tips)) return found;
  std::vector<std::pair<const cocos2d::Node*, std::string>> bubbles;
  for (int seat = 0; seat < TalkTip::kSeats; ++seat) bubbles.emplace_back(tips->GetBubble(seat), SeatName(seat) + "'s tip");
  bubbles.emplace_back(tips->GetRandomTip(), "the idle tip");
  for (const auto& [bubble, what] : bubbles) {
    if (bubble == nullptr || !ShownOnStage(bubble)) continue;
    for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
      if (frame.drawn[i].c->node != bubble) continue;
      const float share = ShareUnderPanel(frame, i, frame.drawn[i].box, panel);
      std::string words;
      for (const cocos2d::Node* child : bubble->getChildren())
        if (auto* label = dynamic_cast<const cocos2d::Label*>(child)) words = label->getString();
      if (share > kButtonCutShare && share < 1 - kButtonCutShare)
        found.push_back("the open " + Describe(panel) + " hides " +
                        std::to_string(static_cast<int>(std::lround(100 * share))) + "% of " + what + " (" + words +
                        "): its words run under the panel's edge");
      break;
    }
  }
  return found;
}

// What the checks of this section find on the panels open now.
inline std::vector<std::string> OpenPanelsMisread(const TableFrame& frame, DDZGameView& view) {
  std::vector<std::string> found;
  const std::vector<const cocos2d::Node*> open = PanelsOpen(view);
  const std::vector<ScreenPiece> words = open.empty() ? std::vector<ScreenPiece>() : ShownWords(frame);
  for (const cocos2d::Node* panel : open) {
    if (Moving(panel)) continue;
    const int picture = PanelPicture(frame, panel);
    std::vector<std::string> lists[7] = {CountsOutOfTheirStrip(frame, panel), PanelButtonsOutOfTheWindow(panel),
                                         PopupsWithoutName(frame, panel, view),
                                         BarWordsCutByAPanel(frame, panel, view, words),
                                         SeatTipsCutByAPanel(frame, panel, view)};
    if (picture >= 0) {
      lists[5] = PanelFiguresMisplaced(frame, panel, static_cast<std::size_t>(picture));
      // A stretched panel holds only what is drawn on it; a drawn picture
      // (the backpack's slots) may show its own empty places.
      if (frame.drawn[static_cast<std::size_t>(picture)].c->kind == cocos2d::DrawKind::NineSlice)
        lists[6] = PanelAreasEmpty(frame, panel, static_cast<std::size_t>(picture));
    }
    for (auto& list : lists) found.insert(found.end(), list.begin(), list.end());
  }
  return found;
}

// ---------------------------------------------------------------- each word's ink

// Where a text's characters put their ink, word by word, as the window draws
// them: each run of a line between spaces as wide as its characters'
// advances and as high as the font's size, in the middle of its line, the
// lines placed by the label's alignment in its box. A label given a box
// smaller than its lines draws them past the box, and so does the ink. The
// words the art tool wrote on its pictures are ink too (their boxes, which
// hold a line, less the spacing). Each as far as its clips let it show.
struct InkLine {
  std::size_t drawing = 0;
  cocos2d::Rect ink;     // in the window
  bool letters = false;  // a word (letters or Chinese characters), not only figures or signs
  bool painted = false;  // written by the art tool on its picture
};

inline std::vector<InkLine> InkLines(const TableFrame& frame) {
  std::vector<InkLine> found;
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const Drawn& d = frame.drawn[i];
    const cocos2d::DrawCommand& c = *d.c;
    if (c.kind == cocos2d::DrawKind::Image && c.textureRect.size.height > 0) {
      const auto words = PaintedWords().find(c.what);
      if (words == PaintedWords().end()) continue;
      for (const cocos2d::Rect& word : words->second) {
        const cocos2d::Rect line = PaintedWordBox(d, word);
        const float h = line.size.height / kPaintedLineHeight;
        const cocos2d::Rect ink = ClippedBox(c.node, {line.getMinX(), line.getMidY() - h / 2, line.size.width, h});
        if (ink.size.width > 1 && ink.size.height > 1) found.push_back({i, ink, true, true});
      }
      continue;
    }
    if (c.kind != cocos2d::DrawKind::Text || c.lines == nullptr || c.lines->empty() || c.fontSize <= 0) continue;
    const float lineHeight = cocos2d::TextLineHeight(c);
    const float top = cocos2d::TextLinesTop(c);
    for (std::size_t k = 0; k < c.lines->size(); ++k) {
      const std::string& text = (*c.lines)[k];
      const float w = cocos2d::Label::measureWidth(text, c.font, c.fontSize);
      if (text.empty() || w <= 0) continue;
      const float x = cocos2d::TextLineLeft(c, w);
      const float middle = top - lineHeight * (static_cast<float>(k) + 0.5f);
      // Each run of the line between spaces: spaces leave room (for a
      // figure set into the line, say) and put no ink there.
      std::string run;
      float runX = x;
      const auto endRun = [&](float at) {
        if (!run.empty()) {
          const cocos2d::Rect ink = ClippedBox(
              c.node, c.transform.applyToRect(cocos2d::Rect(runX, middle - c.fontSize / 2, at - runX, c.fontSize)));
          if (ink.size.width > 1 && ink.size.height > 1) found.push_back({i, ink, HasLetters(run), false});
        }
        run.clear();
      };
      float at = x;
      for (const auto& [cp, bytes] : cocos2d::SplitUtf8(text)) {
        const float advance = cocos2d::Label::advanceOf(cp, c.font, c.fontSize);
        if (cp == ' ' || cp == 0x3000) {
          endRun(at);
          runX = at + advance;
        } else {
          run += bytes;
        }
        at += advance;
      }
      endRun(at);
    }
  }
  return found;
}

// Whether the ink of `line` is read: the text in more than its fading light,
// not on its way in the mini-game, and enough of it in sight. A popup that
// waits to go by itself is read while it waits.
inline bool InkRead(const TableFrame& frame, const InkLine& line) {
  const cocos2d::DrawCommand& c = *frame.drawn[line.drawing].c;
  return (line.painted || c.opacity > kFadingOpacity) &&
         (AncestorOf<DDZSmallGameLayer>(c.node) == nullptr || !MiniGameOnItsWay(c.node)) &&
         SeenShare(frame, line.drawing, line.ink) >= kWordSeenShare;
}

// A word keeps this far inside the panel it is drawn on: clear of its frame.
constexpr float kWordInsidePanel = 2;

// The panel or box a text is drawn on: the last picture or shade drawn
// before it, in the same window (a dialog, or the table), solid under the
// middle of its ink or under one of its ends (the middle of each side of the
// ink, a quarter of its height in), at least as high as the ink, that is no
// backdrop of the whole window and no button's face; null when it stands on
// none. A word run more than half past its panel's edge still has an end on
// it.
inline const Drawn* PanelUnderInk(const TableFrame& frame, const InkLine& line) {
  const cocos2d::Rect& ink = line.ink;
  const float in = ink.size.height / 4;
  const cocos2d::Vec2 points[] = {{ink.getMidX(), ink.getMidY()},
                                  {ink.getMinX() + in, ink.getMidY()},
                                  {ink.getMaxX() - in, ink.getMidY()},
                                  {ink.getMidX(), ink.getMinY() + in},
                                  {ink.getMidX(), ink.getMaxY() - in}};
  for (std::size_t j = line.drawing; j-- > 0;) {
    const Drawn& d = frame.drawn[j];
    const cocos2d::DrawKind k = d.c->kind;
    if ((k != cocos2d::DrawKind::Image && k != cocos2d::DrawKind::NineSlice && k != cocos2d::DrawKind::Color) ||
        frame.dialogOf[j] != frame.dialogOf[line.drawing] || CoversTheWindow(d) || ButtonOf(d.c->node) != nullptr ||
        d.box.size.height < ink.size.height)
      continue;
    for (const cocos2d::Vec2& p : points)
      if (d.box.containsPoint(p) && OpacityAt(d, p) >= 0.5f) return &d;
  }
  return nullptr;
}

// The words (texts with letters) whose ink reaches out of the panel or box
// they are drawn on, or onto its frame: a line run past a popup's edge, a
// title over a tip's top border, a bar's line over the bar's frame.
inline std::vector<std::string> WordsOutOfTheirPanels(const TableFrame& frame, const std::vector<InkLine>& lines) {
  std::vector<std::string> found;
  for (const InkLine& line : lines) {
    if (line.painted || !line.letters || !InkRead(frame, line)) continue;
    const Drawn* panel = PanelUnderInk(frame, line);
    if (panel == nullptr) continue;
    const cocos2d::Rect inside = Grown(panel->box, -kWordInsidePanel);
    const cocos2d::Rect& ink = line.ink;
    // How far the ink reaches past each edge of the inside.
    const std::pair<float, const char*> past[] = {{inside.getMinX() - ink.getMinX(), "left"},
                                                  {ink.getMaxX() - inside.getMaxX(), "right"},
                                                  {inside.getMinY() - ink.getMinY(), "lower"},
                                                  {ink.getMaxY() - inside.getMaxY(), "upper"}};
    const auto* most = &past[0];
    for (const auto& edge : past)
      if (edge.first > most->first) most = &edge;
    if (most->first > 0.5f)
      found.push_back(Coverer(*frame.drawn[line.drawing].c) + ": its words reach past the " + most->second +
                      " edge of " + Coverer(*panel->c));
  }
  return found;
}

// The words whose ink lies over another word's ink, both in sight where they
// meet: two lines pressed into one another read as neither. A copy in its
// own place (a lamp's frames) reads as one; a word hidden under a panel
// drawn between is not read.
inline std::vector<std::string> InkOverInk(const TableFrame& frame, const std::vector<InkLine>& lines) {
  std::map<std::size_t, bool> read;  // by line
  const auto isRead = [&](std::size_t k) {
    auto it = read.find(k);
    if (it == read.end()) it = read.emplace(k, InkRead(frame, lines[k])).first;
    return it->second;
  };
  std::vector<std::string> found;
  for (std::size_t a = 0; a < lines.size(); ++a)
    for (std::size_t b = 0; b < lines.size(); ++b) {
      const InkLine& under = lines[a];
      const InkLine& over = lines[b];
      if (under.drawing >= over.drawing || (!under.letters && !over.letters)) continue;
      const cocos2d::Rect meet = SharedBox(under.ink, over.ink);
      if (meet.size.width <= 1 || meet.size.height <= 1) continue;
      const cocos2d::DrawCommand& uc = *frame.drawn[under.drawing].c;
      const cocos2d::DrawCommand& oc = *frame.drawn[over.drawing].c;
      if ((SamePlace(under.ink, over.ink) && uc.what == oc.what) || !isRead(a) || !isRead(b)) continue;
      if (SeenSomewhereIn(frame, under.drawing, meet))
        found.push_back(Coverer(oc) + ": its ink lies over the ink of " + Coverer(uc));
    }
  return found;
}

// The two checks above on one frame.
inline std::vector<std::string> WordsOutOfTheirPanels(const TableFrame& frame) {
  return WordsOutOfTheirPanels(frame, InkLines(frame));
}
inline std::vector<std::string> InkOverInk(const TableFrame& frame) { return InkOverInk(frame, InkLines(frame)); }

// ---------------------------------------------------------------- the bottom cards in sight

// The bottom cards as the player sees them in one frame: how many stand in
// the middle of the table (face up or down, turning too), how many are on
// their way to the bar (flying off the middle, or on the bar's card side
// while it turns), how many show on the bar, and what lies over a turned
// one: anything at rest drawn after it but a dialog or a dim over the whole
// window that hides a share of it (as small a share as cuts a landlord
// mark: its figure is a corner of it). What passes over on its way (the
// landlord's hat flying to its seat) is not judged.
struct BottomCardsSeen {
  int inTheMiddle = 0;
  int onTheirWay = 0;
  int onTheBar = 0;
  std::vector<std::string> covered;
  int InSight() const { return inTheMiddle + onTheirWay + onTheBar; }
};

inline BottomCardsSeen SeeBottomCards(const TableFrame& frame, DDZGameView& view) {
  BottomCardsSeen seen;
  // The drawing of `node` in the frame, else -1.
  const auto drawingOf = [&](const cocos2d::Node* node) {
    for (std::size_t i = 0; i < frame.drawn.size(); ++i)
      if (frame.drawn[i].c->node == node) return static_cast<int>(i);
    return -1;
  };
  const auto judge = [&](int i, const cocos2d::Node* root, const std::string& what) {
    const Drawn& card = frame.drawn[static_cast<std::size_t>(i)];
    const std::vector<cocos2d::Vec2> points = ShownPoints(card);
    if (points.empty()) return;
    const float area = card.box.size.width * card.box.size.height * static_cast<float>(points.size()) /
                       static_cast<float>(kSamplesPerSide * kSamplesPerSide);
    for (std::size_t j = static_cast<std::size_t>(i) + 1; j < frame.drawn.size(); ++j) {
      const Drawn& over = frame.drawn[j];
      if (Under(over.c->node, root) || frame.dialogOf[j] != nullptr || CoversTheWindow(over) ||
          !over.box.intersectsRect(card.box) || Moving(over.c->node))
        continue;
      float hidden = 0;
      for (const cocos2d::Vec2& p : points) hidden += HidesAt(over, p);
      const float share = hidden / static_cast<float>(points.size());
      if (share >= kCutByABarShare && share * area >= kCutByABarArea) {
        seen.covered.push_back(Coverer(*over.c) + " lies over " + what);
        return;
      }
    }
  };
  if (BaseCard* row = view.m_pBaseCard; row != nullptr && ShownOnStage(row)) {
    std::set<const cocos2d::Node*> ofItems;
    int k = 0;
    for (const BaseCardItem* item : row->GetItems()) {
      ofItems.insert(item->pBackSprite);
      ofItems.insert(item->pFaceSprite);
      const bool faceUp = item->pFaceSprite != nullptr && item->pFaceSprite->isVisible();
      const cocos2d::Node* side = faceUp ? item->pFaceSprite : item->pBackSprite;
      const int i = side != nullptr && ShownOnStage(side) ? drawingOf(side) : -1;
      if (i >= 0) {
        ++seen.inTheMiddle;
        if (faceUp && !Moving(side)) judge(i, row, "the turned bottom card " + std::to_string(k) + " in the middle");
      }
      ++k;
    }
    for (const cocos2d::Node* child : row->getChildren())
      if (!ofItems.count(child) && ShownOnStage(child) && Moving(child) && drawingOf(child) >= 0) ++seen.onTheirWay;
  }
  for (cocos2d::Node* child : view.getChildren()) {
    if (auto* bar = dynamic_cast<TopUIPC*>(child)) {
      for (int k = 0; k < TopUIPC::kBottomCards; ++k) {
        const cocos2d::Sprite* card = bar->GetBaseCardSprite(k);
        const int i = card != nullptr && ShownOnStage(card) ? drawingOf(card) : -1;
        if (i < 0) continue;
        ++seen.onTheBar;
        // The panel's cards lie one over the next, as a fan: only what is not of it is judged.
        judge(i, card->getParent(), "the bottom card " + std::to_string(k) + " on the top panel");
      }
    }
  }
  if (auto* bar = dynamic_cast<TopUI*>(view.m_pTopUI); bar != nullptr && ShownOnStage(bar)) {
    const bool turning = Moving(bar->GetCardPanel());
    for (int k = 0; k < TopUI::kBaseCards; ++k) {
      const cocos2d::Sprite* card = bar->GetBaseCard(k);
      const int i = card != nullptr && ShownOnStage(card) ? drawingOf(card) : -1;
      if (i >= 0 && !turning) {
        ++seen.onTheBar;
        judge(i, card->getParent(), "the bottom card " + std::to_string(k) + " on the top bar");
      } else if (card != nullptr && card->isVisible() && turning && bar->IsCardSideShown()) {
        ++seen.onTheirWay;
      }
    }
  }
  return seen;
}

// Nothing lies over a turned bottom card (SeeBottomCards), and once the
// landlord is named the bottom cards stay in sight until the result, but
// for the time after their first stand on a top bar that turns: on such a
// bar their stand ends (its time up, or the player's touch) before the bar
// may show its score side. A table without a bar for them is not asked.
inline std::vector<std::string> BottomCardsOutOfSight(const TableFrame& frame, DDZGameView& view) {
  const BottomCardsSeen seen = SeeBottomCards(frame, view);
  std::vector<std::string> found = seen.covered;
  const int cards = static_cast<int>(view.m_TableItem.vcBaseCardIndex.size());
  if (!view.HasBottomCardsBar() || view.m_TableItem.iLandOwnerPos < 0 || cards == 0 || ResultWindowShown(view) ||
      seen.InSight() >= cards)
    return found;
  auto* bar = dynamic_cast<TopUI*>(view.m_pTopUI);
  const bool onTheBar = bar != nullptr && bar->GetBaseCard(0) != nullptr;
  if (onTheBar && !bar->IsBaseCardsStandOn()) return found;
  found.push_back(onTheBar ? "the bottom cards are out of sight: the top bar shows its score side while they stand on it"
                           : "the bottom cards are out of sight: " + std::to_string(seen.InSight()) + " of " +
                                 std::to_string(cards) + " in the middle of the table or on the bar");
  return found;
}

// ---------------------------------------------------------------- lights cut by their clip

// The light (0 to 1) an effect's picture still adds where its clip cuts it
// off that shows the clip's edge as a line across the table.
constexpr float kLightAtACutEdge = 0.05f;
// A cut reads as a line once it runs this far along the edge, in points.
constexpr float kCutLineLength = 24;

// The pictures that add light (an effect's glows and rays) whose clipping
// node cuts them off on one of its straight edges in sight: where the light
// ends there it is still bright on both sides of the edge, and nothing drawn
// over it hides the edge.
inline std::vector<std::string> LightsCutByTheirClip(const TableFrame& frame) {
  std::vector<std::string> found;
  const cocos2d::Rect window(0, 0, 1280, 720);
  for (std::size_t i = 0; i < frame.drawn.size(); ++i) {
    const Drawn& d = frame.drawn[i];
    const cocos2d::DrawCommand& c = *d.c;
    if (c.kind != cocos2d::DrawKind::Image || c.blend.dst != cocos2d::GL_ONE) continue;
    const auto* clip = AncestorOf<cocos2d::ClippingNode>(c.node);
    if (clip == nullptr || clip->isInverted() || !ShownOnStage(clip)) continue;
    const cocos2d::Rect r = clip->getClipRectInWorld();
    const struct {
      const char* name;
      cocos2d::Vec2 from, to, inward;
    } edges[] = {{"bottom", {r.getMinX(), r.getMinY()}, {r.getMaxX(), r.getMinY()}, {0, 1}},
                 {"top", {r.getMinX(), r.getMaxY()}, {r.getMaxX(), r.getMaxY()}, {0, -1}},
                 {"left", {r.getMinX(), r.getMinY()}, {r.getMinX(), r.getMaxY()}, {1, 0}},
                 {"right", {r.getMaxX(), r.getMinY()}, {r.getMaxX(), r.getMaxY()}, {-1, 0}}};
    for (const auto& e : edges) {
      constexpr float kStep = 2;
      const float length = e.from.distance(e.to);
      float run = 0, longest = 0, at = 0;
      for (float t = 0; length > 0 && t <= length; t += kStep) {
        const cocos2d::Vec2 p = e.from + (e.to - e.from) * (t / length);
        const cocos2d::Vec2 in = p + e.inward * 1.5f, out = p - e.inward * 1.5f;
        const bool cut = window.containsPoint(in) && window.containsPoint(out) &&
                         OpacityAt(d, in, true) >= kLightAtACutEdge && OpacityAt(d, out, true) >= kLightAtACutEdge &&
                         SeenAt(frame, i, in);
        run = cut ? run + kStep : 0;
        if (run > longest) longest = run, at = e.inward.x == 0 ? p.y : p.x;
      }
      if (longest >= kCutLineLength)
        found.push_back(Coverer(c) + ": its light ends on a straight line, the " + e.name + " edge of its clip at " +
                        (e.inward.x == 0 ? "y " : "x ") + std::to_string(static_cast<int>(std::lround(at))) + ", over " +
                        std::to_string(static_cast<int>(longest)) + " points");
    }
  }
  return found;
}


// ---------------------------------------------------------------- the whole look

inline std::vector<std::string> CheckTable(cocos2d::Scene* scene, DDZGameView& view) {
  std::vector<std::string> problems;
  std::set<std::string> seen;
  const auto report = [&](std::string line) {
    if (seen.insert(line).second) problems.push_back(std::move(line));
  };
  const TableFrame frame(scene, view);
  const std::vector<Drawn>& drawn = frame.drawn;
  const std::vector<Guarded>& parts = frame.parts;
  const std::vector<int>& partOf = frame.partOf;
  const std::vector<const cocos2d::Node*>& dialogOf = frame.dialogOf;

  const std::vector<const cocos2d::Node*> bars = Bars(view);
  const auto ofABar = [&](const cocos2d::Node* n) {
    return std::any_of(bars.begin(), bars.end(), [n](const cocos2d::Node* bar) { return Under(n, bar); });
  };
  const auto seatPicture = [](const Guarded& part) {
    return part.what.find("'s head") != std::string::npos || part.what.find("'s landlord mark") != std::string::npos;
  };
  // A landlord mark is a small sign: any opaque piece of the table over a
  // share of it at rest cuts what it says, as a bar's does.
  const auto landlordMark = [](const Guarded& part) {
    return part.what.find("'s landlord mark") != std::string::npos;
  };
  // Every drawing of a part against what is drawn after it.
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    if (partOf[i] < 0 || CoversTheWindow(drawn[i])) continue;
    const cocos2d::Rect box = drawn[i].box;
    const std::vector<cocos2d::Vec2> seenPoints = ShownPoints(drawn[i]);
    if (seenPoints.empty()) continue;
    for (std::size_t j = i + 1; j < drawn.size(); ++j) {
      if (partOf[j] == partOf[i] || !drawn[j].box.intersectsRect(box)) continue;
      // A dialog, and a dim, may lie over anything; a dialog opened later
      // lies over an earlier one.
      if (CoversTheWindow(drawn[j])) continue;
      const bool result = dynamic_cast<const ResultLayer*>(dialogOf[j]) != nullptr ||
                          dynamic_cast<const SRResultLayer*>(dialogOf[j]) != nullptr;
      if (dialogOf[j] != nullptr && (!result || parts[partOf[i]].underResult)) continue;
      float hidden = 0;
      for (const cocos2d::Vec2& p : seenPoints) hidden += HidesAt(drawn[j], p);
      const float share = hidden / static_cast<float>(seenPoints.size());
      const float seenArea = box.size.width * box.size.height * static_cast<float>(seenPoints.size()) /
                             static_cast<float>(kSamplesPerSide * kSamplesPerSide);
      if (share >= kHiddenShare && share * seenArea >= kHiddenArea)
        report(Coverer(*drawn[j].c) + " covers " + parts[partOf[i]].what);
      else if (seatPicture(parts[partOf[i]]) && dialogOf[j] == nullptr && ofABar(drawn[j].c->node) &&
               share >= kCutByABarShare && share * seenArea >= kCutByABarArea)
        report(Coverer(*drawn[j].c) + " of a bar cuts " + parts[partOf[i]].what);
      else if (landlordMark(parts[partOf[i]]) && dialogOf[j] == nullptr && !Moving(drawn[i].c->node) &&
               share >= kCutByABarShare && share * seenArea >= kCutByABarArea)
        report(Coverer(*drawn[j].c) + " cuts " + parts[partOf[i]].what);
    }
  }

  // Large opaque panels over the felt: anything but a backdrop of the whole
  // window that hides most of a quarter of the window or more.
  for (std::size_t j = 0; j < drawn.size(); ++j) {
    const cocos2d::Rect& box = drawn[j].box;
    const float area = box.size.width * box.size.height;
    if (dialogOf[j] != nullptr || area < 1280 * 720 * 0.15f || area >= 1280 * 720 * 0.9f) continue;
    if (drawn[j].c->kind != cocos2d::DrawKind::Image && drawn[j].c->kind != cocos2d::DrawKind::NineSlice &&
        drawn[j].c->kind != cocos2d::DrawKind::Color)
      continue;
    float hidden = 0;
    for (int sy = 0; sy < kSamplesPerSide; ++sy)
      for (int sx = 0; sx < kSamplesPerSide; ++sx)
        hidden += HidesAt(drawn[j], {box.getMinX() + box.size.width * (sx + 0.5f) / kSamplesPerSide,
                                     box.getMinY() + box.size.height * (sy + 0.5f) / kSamplesPerSide});
    if (hidden / (kSamplesPerSide * kSamplesPerSide) >= 0.5f)
      report(Coverer(*drawn[j].c) + ": a large opaque panel over the table");
  }
  for (std::string& p : UncaptionedFigures(drawn, dialogOf, view)) report(std::move(p));
  for (std::string& p : DialogButtonsOverTheBars(drawn, dialogOf, view)) report(std::move(p));
  for (std::string& p : TooSmallToRead(drawn, dialogOf)) report(std::move(p));
  for (std::string& p : PicturesDrawnAsBoxes(drawn, scene)) report(std::move(p));
  for (std::string& p : SeatFiguresOutOfPlace(view)) report(std::move(p));
  for (std::string& p : ResultOffersWhatTheTableHas(view)) report(std::move(p));
  for (std::string& p : ResultAmountsAgainstButtons(view)) report(std::move(p));
  for (std::string& p : EffectsOverTheSeats(frame)) report(std::move(p));
  for (std::string& p : GuideOverTheTable(frame)) report(std::move(p));
  for (std::string& p : GuideAtTheResult(frame, view)) report(std::move(p));
  for (std::string& p : EmptyButtons(frame)) report(std::move(p));
  for (std::string& p : PicturesPaintedAsPanels(frame)) report(std::move(p));
  for (std::string& p : TableThroughDialogs(frame)) report(std::move(p));
  for (std::string& p : SeatsClockAndBars(frame, scene, view)) report(std::move(p));
  for (std::string& p : DigitsWithoutGlyphs(frame)) report(std::move(p));
  for (std::string& p : FiguresOverPaintedWords(frame)) report(std::move(p));
  for (std::string& p : MiniGameLook(frame, scene)) report(std::move(p));
  for (std::string& p : HeadZonesOverClickables(frame, scene, view)) report(std::move(p));
  for (std::string& p : CaptionedScreensMisread(frame, &view)) report(std::move(p));
  const std::vector<ScreenPiece> words = ShownWords(frame);
  for (std::string& p : WordsRunTogether(frame, words)) report(std::move(p));
  for (std::string& p : ButtonsCutByPanels(frame, words)) report(std::move(p));
  for (std::string& p : ButtonPartsOverOtherButtons(frame)) report(std::move(p));
  for (std::string& p : DialogWordsUnderTheirOwnPictures(frame, words)) report(std::move(p));
  for (std::string& p : WordsNotLegible(frame, words)) report(std::move(p));
  for (std::string& p : FiguresNotLegible(frame)) report(std::move(p));
  for (std::string& p : WordsCutShortOfTheirBox(frame)) report(std::move(p));
  for (std::string& p : LinesBeginningWithClosingMarks(frame)) report(std::move(p));
  for (std::string& p : ListsHidingThatTheyScroll(scene, frame)) report(std::move(p));
  for (std::string& p : ScrollBarsOffTheirFrame(frame)) report(std::move(p));
  for (std::string& p : ScrollBarsOnListsInSight(frame)) report(std::move(p));
  for (std::string& p : MarksOverCardFaces(frame)) report(std::move(p));
  for (std::string& p : FourPlayerResultOverTheOwnCards(frame, view)) report(std::move(p));
  for (std::string& p : FourPlayerAmountsAwayFromTheirSeats(view)) report(std::move(p));
  for (std::string& p : ChooserOverThePlayItAnswers(view)) report(std::move(p));
  for (std::string& p : ShownRowsOutOfTheClear(frame, view)) report(std::move(p));
  for (std::string& p : BottomCardsOutOfSight(frame, view)) report(std::move(p));
  for (std::string& p : OwnPlayAgainstTheOwnHand(frame, view)) report(std::move(p));
  for (std::string& p : CardsCrowdedAtTheResult(view)) report(std::move(p));
  for (std::string& p : SeatsAgainstTheResultWindow(view)) report(std::move(p));
  for (std::string& p : NoticesOverTheResult(frame, view)) report(std::move(p));
  for (std::string& p : NoticesSqueezed(frame, view)) report(std::move(p));
  for (std::string& p : ResultLightOverTheSeats(frame, view)) report(std::move(p));
  for (std::string& p : DoublingMarksAwayFromTheirAmounts(view)) report(std::move(p));
  for (std::string& p : OpenPanelsMisread(frame, view)) report(std::move(p));
  const std::vector<InkLine> ink = InkLines(frame);
  for (std::string& p : WordsOutOfTheirPanels(frame, ink)) report(std::move(p));
  for (std::string& p : InkOverInk(frame, ink)) report(std::move(p));
  for (std::string& p : LightsCutByTheirClip(frame)) report(std::move(p));
  return problems;
}

// A screen without a table (a room list) as a player reads it: what the
// table's look judges that needs no table (the dialogs' words and panels,
// the buttons, the pictures, the digit strips, the figures over painted
// words) and the figures of the captioned screens.
inline std::vector<std::string> CheckScreen(cocos2d::Scene* scene) {
  std::vector<std::string> problems;
  std::set<std::string> seen;
  const TableFrame frame(scene);
  const std::vector<ScreenPiece> words = ShownWords(frame);
  for (auto&& list : {TooSmallToRead(frame.drawn, frame.dialogOf), PicturesDrawnAsBoxes(frame.drawn, scene),
                      EmptyButtons(frame), PicturesPaintedAsPanels(frame), TableThroughDialogs(frame),
                      DigitsWithoutGlyphs(frame), FiguresOverPaintedWords(frame), CaptionedScreensMisread(frame, nullptr),
                      WordsRunTogether(frame, words), ButtonsCutByPanels(frame, words),
                      ButtonPartsOverOtherButtons(frame), DialogWordsUnderTheirOwnPictures(frame, words),
                      WordsNotLegible(frame, words),
                      FiguresNotLegible(frame), WordsCutShortOfTheirBox(frame), LinesBeginningWithClosingMarks(frame),
                      ListsHidingThatTheyScroll(scene, frame), ScrollBarsOffTheirFrame(frame),
                      ScrollBarsOnListsInSight(frame),
                      WordsOutOfTheirPanels(frame),
                      InkOverInk(frame)})
    for (const std::string& p : list)
      if (seen.insert(p).second) problems.push_back(p);
  return problems;
}

}  // namespace ddz::tour
