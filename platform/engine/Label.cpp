#include "platform/engine/Label.h"

#include <algorithm>
#include <memory>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/ubrk.h>
#include <unicode/unistr.h>

#include "platform/engine/Renderer.h"

namespace cocos2d {

std::vector<std::pair<char32_t, std::string>> SplitUtf8(const std::string& text) {
  std::vector<std::pair<char32_t, std::string>> out;
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    unsigned char c = s[i];
    std::size_t len = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      len = 1;
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    }
    bool ok = len > 0 && i + len <= n;
    for (std::size_t k = 1; ok && k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    if (ok && len > 1 && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)))
      ok = false;  // overlong
    if (!ok) {
      out.emplace_back(0xFFFD, text.substr(i, 1));
      ++i;
      continue;
    }
    out.emplace_back(cp, text.substr(i, len));
    i += len;
  }
  return out;
}

// ---------------------------------------------------------------- Label

Label::Label() { _anchorPoint = Vec2(0.5f, 0.5f); }

Label* Label::create() {
  auto* l = new Label();
  l->autorelease();
  return l;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  auto* l = new Label();
  l->_fontName = font;
  l->_fontSize = fontSize;
  l->_dimensions = dimensions;
  l->_hAlignment = hAlignment;
  l->_vAlignment = vAlignment;
  l->setString(text);
  l->autorelease();
  return l;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
  return createWithSystemFont(text, fontFile, fontSize, dimensions, hAlignment, vAlignment);
}

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlignment,
                               int maxLineWidth) {
  Label* l = createWithSystemFont(text, "", 24, Size::ZERO, hAlignment);
  l->_bmFontFile = fntFile;
  if (maxLineWidth > 0) l->setMaxLineWidth(static_cast<float>(maxLineWidth));
  return l;
}

float FixedTextMeasurer::advance(char32_t cp, const std::string&, float fontSize) {
  return cp < 0x80 || cp == 0xFFFD ? fontSize * 0.5f : fontSize;
}

float FixedTextMeasurer::lineHeight(const std::string&, float fontSize) { return fontSize * 1.25f; }

namespace {
FixedTextMeasurer g_fixedMeasurer;
TextMeasurer* g_measurer = &g_fixedMeasurer;
}  // namespace

void SetTextMeasurer(TextMeasurer* measurer) { g_measurer = measurer ? measurer : &g_fixedMeasurer; }
TextMeasurer& CurrentTextMeasurer() { return *g_measurer; }

float Label::advanceOf(char32_t cp, float fontSize) { return advanceOf(cp, "", fontSize); }
float Label::advanceOf(char32_t cp, const std::string& font, float fontSize) {
  return g_measurer->advance(cp, font, fontSize);
}
float Label::lineHeightOf(float fontSize) { return lineHeightOf("", fontSize); }
float Label::lineHeightOf(const std::string& font, float fontSize) { return g_measurer->lineHeight(font, fontSize); }

float Label::measureWidth(const std::string& utf8, float fontSize) { return measureWidth(utf8, "", fontSize); }
float Label::measureWidth(const std::string& utf8, const std::string& font, float fontSize) {
  float w = 0;
  for (const auto& [cp, bytes] : SplitUtf8(utf8)) w += advanceOf(cp, font, fontSize);
  return w;
}

void Label::setString(const std::string& text) {
  _text = text;
  relayout();
}

void Label::setSystemFontSize(float size) {
  _fontSize = size;
  relayout();
}

void Label::setDimensions(float width, float height) {
  _dimensions = Size(width, height);
  relayout();
}

void Label::setMaxLineWidth(float width) {
  _maxLineWidth = width;
  relayout();
}

void Label::setTextColor(const Color4B& color) {
  _textColor = color;
  setColor(Color3B(color.r, color.g, color.b));
}

void Label::enableShadow(const Color4B&, const Size&, int) { _shadow = true; }

bool ClosesText(char32_t cp) {
  switch (cp) {
    case U'\u3002': case U'\uFF0C': case U'\u3001': case U'\uFF1B': case U'\uFF1A': case U'\uFF1F':  // 。，、；：？
    case U'\uFF01': case U'\u300D': case U'\u300F': case U'\uFF09': case U'\u300B': case U'\u3009':  // ！」』）》〉
    case U'\u3011': case U'\u3015': case U'\u3017': case U'\uFF3D': case U'\uFF5D': case U'\u201D':  // 】〕〗］｝”
    case U'\u2019': case U'\uFF0E': case U'\u2026': case U'\u30FB':                                   // ’．…・
    case '.': case ',': case ';': case ':': case '?': case '!': case ')': case ']': case '}':
      return true;
    default:
      return false;
  }
}

namespace {

// Whether the character opens what follows it ( [ 「 “ and their kin).
bool OpensText(char32_t cp) {
  const int8_t kind = u_charType(static_cast<UChar32>(cp));
  return kind == U_START_PUNCTUATION || kind == U_INITIAL_PUNCTUATION;
}

// The ICU iterators of the wrapper, made once (the engine runs on one
// thread); null where ICU cannot make them.
struct Breakers {
  std::unique_ptr<icu::BreakIterator> line, word;
  Breakers() {
    UErrorCode status = U_ZERO_ERROR;
    line.reset(icu::BreakIterator::createLineInstance(icu::Locale::getChinese(), status));
    if (U_FAILURE(status)) line.reset();
    status = U_ZERO_ERROR;
    word.reset(icu::BreakIterator::createWordInstance(icu::Locale::getChinese(), status));
    if (U_FAILURE(status)) word.reset();
  }
};

}  // namespace

std::vector<bool> LineBreaksOf(const std::vector<std::pair<char32_t, std::string>>& chars) {
  const std::size_t n = chars.size();
  std::vector<bool> may(n + 1, false);
  // The text as ICU reads it, with the character each UTF-16 unit begins.
  icu::UnicodeString text;
  std::vector<std::size_t> charAt;
  for (std::size_t i = 0; i < n; ++i) {
    text.append(static_cast<UChar32>(chars[i].first));
    while (charAt.size() < static_cast<std::size_t>(text.length())) charAt.push_back(i);
  }
  charAt.push_back(n);
  static Breakers breakers;
  if (breakers.line == nullptr || breakers.word == nullptr) {
    // No ICU: after spaces only.
    for (std::size_t i = 1; i < n; ++i) may[i] = chars[i - 1].first == ' ' && chars[i].first != ' ';
    return may;
  }
  breakers.line->setText(text);
  for (int32_t at = breakers.line->first(); at != icu::BreakIterator::DONE; at = breakers.line->next())
    may[charAt[static_cast<std::size_t>(at)]] = true;
  // Of those, only the ends of words. A run of ideographs the dictionary
  // holds no word for comes as single characters; two such side by side are
  // most often one word it does not know (输赢, 四倍), so the run stays whole.
  std::vector<bool> wordEnd(n + 1, false);
  std::vector<bool> lone(n, false);  // a single ideograph the dictionary left alone
  std::vector<bool> numberEnds(n + 1, false);  // a number ends here
  breakers.word->setText(text);
  int32_t from = breakers.word->first();
  wordEnd[0] = true;
  for (int32_t to = breakers.word->next(); to != icu::BreakIterator::DONE; from = to, to = breakers.word->next()) {
    const std::size_t a = charAt[static_cast<std::size_t>(from)], b = charAt[static_cast<std::size_t>(to)];
    wordEnd[b] = true;
    const int32_t status = breakers.word->getRuleStatus();
    if (b == a + 1 && status >= UBRK_WORD_IDEO && status < UBRK_WORD_IDEO_LIMIT) lone[a] = true;
    if (status >= UBRK_WORD_NUMBER && status < UBRK_WORD_NUMBER_LIMIT) numberEnds[b] = true;
  }
  // A number keeps the single character it counts (9张, 2倍).
  for (std::size_t i = 1; i < n; ++i)
    may[i] = may[i] && wordEnd[i] && !(lone[i - 1] && lone[i]) && !(numberEnds[i] && lone[i]);
  // An option keeps its dashes (--headless, [-x]): no break after the dashes
  // that open a word, that is, dashes after the text's start, a space or an
  // opening mark.
  for (std::size_t i = 1; i < n; ++i) {
    if (chars[i - 1].first != '-') continue;
    std::size_t k = i - 1;
    while (k > 0 && chars[k - 1].first == '-') --k;
    if (k == 0 || chars[k - 1].first == ' ' || OpensText(chars[k - 1].first)) may[i] = false;
  }
  may[0] = false;
  may[n] = true;
  return may;
}

void Label::relayout() {
  _lines.clear();
  const float wrap = _dimensions.width > 0 ? _dimensions.width : _maxLineWidth;
  const std::vector<std::pair<char32_t, std::string>> chars = SplitUtf8(_text);
  const std::size_t n = chars.size();
  const std::vector<bool> may = wrap > 0 ? LineBreaksOf(chars) : std::vector<bool>(n + 1, false);
  float widest = 0;
  // Ends a line of the characters [from, to); a line the wrap breaks drops
  // its trailing spaces.
  const auto emit = [&](std::size_t from, std::size_t to, bool wrapped = false) {
    while (wrapped && to > from && chars[to - 1].first == ' ') --to;
    std::string line;
    for (std::size_t i = from; i < to; ++i) line += chars[i].second;
    widest = std::max(widest, measureWidth(line, _fontName, _fontSize));
    _lines.push_back(line);
  };
  const auto isGap = [&chars](std::size_t k) { return chars[k].first == ' ' || chars[k].first == '\n'; };
  // Where the run that holds character i begins, when the run fits a row
  // whole and a word of the line beginning at `from` stands before it;
  // else `from`.
  const auto wholeRunStart = [&](std::size_t from, std::size_t i) {
    std::size_t start = i, end = i;
    while (start > from && !isGap(start - 1)) --start;
    while (end < n && !isGap(end)) ++end;
    std::size_t word = from;
    while (word < start && isGap(word)) ++word;
    if (start == from || word == start) return from;
    float width = 0;
    for (std::size_t k = start; k < end; ++k) width += advanceOf(chars[k].first, _fontName, _fontSize);
    return width <= wrap + 1e-3f ? start : from;
  };
  std::size_t begin = 0;  // the current line's first character
  float lineWidth = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t cp = chars[i].first;
    if (cp == '\n') {
      emit(begin, i);
      begin = i + 1;
      lineWidth = 0;
      continue;
    }
    const float adv = advanceOf(cp, _fontName, _fontSize);
    if (wrap > 0 && lineWidth + adv > wrap + 1e-3f && i > begin) {
      if (cp == ' ') {
        emit(begin, i);  // a space at the break is dropped
        begin = i + 1;
        lineWidth = 0;
        continue;
      }
      // A run between spaces (a title, a name, an option) that fits a row
      // whole moves to the next row whole, when something stands before it
      // on this one. Else the last place on the line where it may break.
      std::size_t cut = wholeRunStart(begin, i);
      if (cut == begin || !may[cut]) {
        cut = i;
        while (cut > begin && !may[cut]) --cut;
      }
      if (cut == begin) {
        // A word longer than the line breaks inside: no line begins with a
        // closing mark, so the break moves back before the marks and the
        // character they close, which goes along with them. A line of
        // nothing but marks breaks where it fills.
        std::size_t k = i;
        while (k > begin && ClosesText(chars[k].first)) --k;
        cut = k > begin ? k : i;
      }
      emit(begin, cut, true);
      begin = cut;
      lineWidth = 0;
      for (std::size_t j = begin; j < i; ++j) lineWidth += advanceOf(chars[j].first, _fontName, _fontSize);
    }
    lineWidth += adv;
  }
  emit(begin, n);
  const float textHeight = lineHeightOf(_fontName, _fontSize) * static_cast<float>(_lines.size());
  Size size(widest, textHeight);
  if (_dimensions.width > 0) size.width = _dimensions.width;
  if (_dimensions.height > 0) size.height = _dimensions.height;
  if (_text.empty() && _dimensions.width <= 0) size = Size(0, 0);
  setContentSize(size);
}

void Label::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
  if (_text.empty()) return;
  DrawCommand& c =
      NextDrawCommand(this, transform, _contentSize, getDisplayedOpacity(), getDisplayedColor(), _text, DrawKind::Text);
  c.font = _fontName;
  c.fontSize = _fontSize;
  c.lineHeight = lineHeightOf(_fontName, _fontSize);
  c.lines = &_lines;
  c.hAlignment = _hAlignment;
  c.vAlignment = _vAlignment;
  renderer->submit(c);
}

// ---------------------------------------------------------------- LabelAtlas

LabelAtlas::LabelAtlas() = default;

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                               int itemHeight, int startCharMap) {
  auto* l = new LabelAtlas();
  l->_charMapFile = charMapFile;
  l->_itemWidth = itemWidth;
  l->_itemHeight = itemHeight;
  l->_startChar = startCharMap;
  l->setString(text);
  l->autorelease();
  return l;
}

void LabelAtlas::setString(const std::string& text) {
  _text = text;
  setContentSize(Size(static_cast<float>(_itemWidth) * static_cast<float>(text.size()), static_cast<float>(_itemHeight)));
}

std::vector<int> LabelAtlas::getGlyphIndices() const {
  std::vector<int> out;
  for (unsigned char c : _text) out.push_back(static_cast<int>(c) - _startChar);
  return out;
}

void LabelAtlas::draw(Renderer* renderer, const Mat4& transform, std::uint32_t) {
  if (_text.empty()) return;
  DrawCommand& c =
      NextDrawCommand(this, transform, _contentSize, getDisplayedOpacity(), getDisplayedColor(), _text, DrawKind::Atlas);
  c.texture = _charMapFile;
  c.itemWidth = _itemWidth;
  c.itemHeight = _itemHeight;
  c.startChar = _startChar;
  renderer->submit(c);
}

}  // namespace cocos2d
