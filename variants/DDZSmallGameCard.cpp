/*
 * Makes one card of the mini-game: it deals the card's face from pools shared by all cards, draws
 * that face from a table of rank looks, turns it between back and face, plays the win or fail
 * effect of a pick and tells its owner when the effect ends or the card is touched. The
 * constructor fills the pools once, and onEnter builds the face node and draws the kind.
 * SetCardKind called before entry only stores the kind for onEnter. The face node holds every face
 * sprite and the shadow, so redrawing clears it while the back stays.
 */
#include "variants/DDZSmallGameCard.h"

#include <cstdio>

#include "gamedata/DDZSmallGameUIPos.h"
#include "platform/engine/cocos2d.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "platform/os/Random.h"
#include "variants/DDZSmallGameHelpLayer.h"
#include "variants/DDZSmallGameOwner.h"
#include "variants/DDZSmallGameSound.h"

namespace {

using cocos2d::Vec2;

constexpr int kSuits = 4;
constexpr int kRankTwo = 2, kRankJack = 11, kRankQueen = 12, kRankKing = 13, kRankSmallJoker = 14,
              kRankBigJoker = 15;

// The pools hold values not yet dealt: TakeFrom removes each one it deals, so a value reaches at
// most one card until ResetSmallGameCardPool refills the pools.
std::vector<int> g_vcJQPool;
std::vector<int> g_vcTwoPool;
bool g_bPoolsFilled = false;

// What a rank shows: the face, the extra image (a printf format of the suit
// when it is the big suit), the label and whether the suit and number are drawn.
struct RankLook {
  int rank;
  const char* face;
  const char* extra;
  const char* label;
  // False for the jokers and the blank card, which show only their face frame and label, if any.
  bool suitAndNumber;
};
// Found by rank through LookOf; a two's extra frame is picked by suit, while a face card's frame
// name has no format and ignores the suit.
constexpr RankLook kLooks[] = {
    {kRankTwo, "new_card_bg.png", "new_card_type_%d.png", "DDZ_SmallGameLabel2.png", true},
    {kRankJack, "new_card_bg.png", "new_card_type_10.png", "DDZ_SmallGameLabel3.png", true},
    {kRankQueen, "new_card_bg.png", "new_card_type_11.png", "DDZ_SmallGameLabel3.png", true},
    {kRankKing, "new_card_bg.png", "new_card_type_12.png", "DDZ_SmallGameLabel3.png", true},
    {kRankSmallJoker, "card13.png", nullptr, "DDZ_SmallGameLabel1.png", false},
    {kRankBigJoker, "card14.png", nullptr, "DDZ_SmallGameLabel0.png", false},
};
constexpr RankLook kBlankLook = {0, "DDZ_SmallGameCardSkelton.png", nullptr, nullptr, false};

// Any rank not in the table, such as 0, gets the blank look.
const RankLook& LookOf(int rank) {
  for (const RankLook& look : kLooks)
    if (look.rank == rank) return look;
  return kBlankLook;
}

}  // namespace

void ResetSmallGameCardPool() {
  g_vcJQPool.clear();
  g_vcTwoPool.clear();
  // The face pool holds eight values, a jack and a queen of each suit; the twos pool holds four.
  for (int rank : {kRankJack, kRankQueen})
    for (int suit = 0; suit < kSuits; ++suit) g_vcJQPool.push_back(SmallGameFaceValue(rank, suit));
  for (int suit = 0; suit < kSuits; ++suit) g_vcTwoPool.push_back(SmallGameFaceValue(kRankTwo, suit));
  g_bPoolsFilled = true;
}

const std::vector<int>& SmallGameJQPool() { return g_vcJQPool; }
const std::vector<int>& SmallGameTwoPool() { return g_vcTwoPool; }

DDZSmallGameCard* DDZSmallGameCard::create(int kind, DDZSmallGameOwner* owner) {
  auto* card = new DDZSmallGameCard(kind, owner);
  card->autorelease();
  return card;
}

DDZSmallGameCard::DDZSmallGameCard(int kind, DDZSmallGameOwner* owner) : m_pOwner(owner), m_iKind(kind) {
  init();
  // One touch at a time and never kept: the touch goes on to the game layer,
  // whose barrier keeps it from the table (see DDZSmallGameLayer::onEnter).
  setTouchMode(cocos2d::Touch::DispatchMode::ONE_BY_ONE);
  setSwallowsTouches(false);
  // No window-sized content: the card turns and scales about its own centre, its origin.
  setContentSize(cocos2d::Size());
  // The first card made fills the pools; later cards leave them as the earlier deals left them.
  if (!g_bPoolsFilled) ResetSmallGameCardPool();
}

void DDZSmallGameCard::onEnter() {
  cocos2d::Layer::onEnter();
  // A second entry must not build a second face node or take a second value from a pool.
  if (m_pFaceNode != nullptr) return;  // drawn on the first entry
  m_pFaceNode = cocos2d::Node::create();
  addChild(m_pFaceNode);
  SetCardKind(m_iKind);
  // The back starts hidden, so a new card shows its face until TurnOver is called.
  m_pBack = cocos2d::Sprite::createWithSpriteFrameName(kBackFrame);
  if (m_pBack != nullptr) {
    m_pBack->setVisible(false);
    addChild(m_pBack, 2);
  }
  m_pShadow = AddToFace(kShadowFrame, 3);
  if (m_pShadow != nullptr) m_pShadow->setVisible(false);
}

// Returns -1 on an empty pool, which SetCardKind turns into a blank card.
int DDZSmallGameCard::TakeFrom(std::vector<int>& pool) {
  if (pool.empty()) return -1;
  const int at = ddz::os::Rand() % static_cast<int>(pool.size());
  const int value = pool[static_cast<std::size_t>(at)];
  pool.erase(pool.begin() + at);
  return value;
}

cocos2d::Sprite* DDZSmallGameCard::AddToFace(const char* frame, int z) {
  cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName(frame);
  if (sprite != nullptr) m_pFaceNode->addChild(sprite, z);
  return sprite;
}

void DDZSmallGameCard::SetCardKind(int kind) {
  if (m_pFaceNode == nullptr) {  // not on the stage yet: drawn in onEnter
    m_iKind = kind;
    return;
  }
  m_iKind = kind;
  // The face node's actions are stopped before its children go, so no running turn acts on the old
  // face.
  m_pFaceNode->stopAllActions();
  // The shadow stays: it belongs to the card, not to one face.
  if (m_pShadow != nullptr) m_pShadow->retain();
  m_pFaceNode->removeAllChildren();
  if (m_pShadow != nullptr) {
    m_pFaceNode->addChild(m_pShadow, 3);
    m_pShadow->release();
  }
  // A new face is neither picked nor enabled, and it yields nothing until a value is taken.
  m_bPicked = false;
  m_bEnabled = false;
  m_iFaceValue = 0;
  int value = -1;
  switch (kind) {
    case kFace:
    case kTwo:
      value = TakeFrom(kind == kFace ? g_vcJQPool : g_vcTwoPool);
      if (value < 0) {
        m_iKind = kBlank;
        DrawFace(0, 0);
        cocos2d::Sprite* mark = cocos2d::Sprite::createWithSpriteFrameName(kEmptyPoolMark);
        // The mark goes on the card, not the face node, so it survives later redraws of the face.
        if (mark != nullptr) addChild(mark, 100);
        return;
      }
      m_iFaceValue = value;
      // The value keeps the rank in its low byte and the suit above it: 12 + (3 << 8) draws a
      // queen of suit 3.
      DrawFace(value & 0xFF, value >> 8);
      return;
    case kSmallJoker:
      DrawFace(kRankSmallJoker, 0);
      return;
    case kBigJoker:
      DrawFace(kRankBigJoker, 0);
      return;
    default:
      m_iKind = kBlank;
      DrawFace(0, 0);
      return;
  }
}

void DDZSmallGameCard::DrawFace(int rank, int suit) {
  if (m_pFaceNode == nullptr) return;
  const RankLook& look = LookOf(rank);
  m_pLabel = nullptr;
  m_pFace = AddToFace(look.face, -1);
  const cocos2d::Size size = m_pFace != nullptr ? m_pFace->getContentSize() : cocos2d::Size();
  const Vec2 lowerRight(size.width / 2, -size.height / 2), upperLeft(-size.width / 2, size.height / 2);
  // A suit out of range, such as the 0 the jokers pass, is replaced by a random one for ranks that
  // show suit and number.
  if (look.suitAndNumber && (suit < 0 || suit >= kSuits)) suit = ddz::os::Rand() % kSuits;
  if (look.extra != nullptr) {
    char name[48];
    std::snprintf(name, sizeof name, look.extra, suit);
    if (cocos2d::Sprite* extra = AddToFace(name, 0)) {
      extra->setAnchorPoint(Vec2(1, 0));
      extra->setPosition(lowerRight + g_ptCardTypeBigOffsetPos);
    }
  }
  if (look.label != nullptr) {
    // The label lies at scale 1.5 with its lower right corner on the extra picture's, matching the
    // plate place the art tool paints it for.
    if ((m_pLabel = AddToFace(look.label, 1)) != nullptr) {
      m_pLabel->setScale(1.5f);
      m_pLabel->setAnchorPoint(Vec2(1, 0));
      m_pLabel->setPosition(lowerRight + g_ptCardTypeBigOffsetPos);
    }
  }
  if (!look.suitAndNumber) return;
  char name[48];
  std::snprintf(name, sizeof name, "new_card_type_%d.png", suit);
  if (cocos2d::Sprite* small = AddToFace(name, 0)) {
    small->setScale(g_fCardTypeSmallScale);
    small->setPosition(upperLeft + g_ptCardTypeSmallOffsetPos);
  }
  // The number frame is picked by suit parity and rank minus one: a queen of suit 3 uses
  // new_card_num_1_11.png.
  std::snprintf(name, sizeof name, "new_card_num_%d_%d.png", suit % 2, rank - 1);
  if (cocos2d::Sprite* number = AddToFace(name, 0)) number->setPosition(upperLeft + g_ptCardValueOffsetPos);
}

void DDZSmallGameCard::TurnOver(bool showShadow) {
  if (m_pFaceNode == nullptr || m_pBack == nullptr) return;
  using cocos2d::OrbitCamera;
  m_pFaceNode->stopAllActions();
  m_pBack->stopAllActions();
  // Turns toward whichever side is hidden; the face goes hidden again when turned to the back.
  const bool toFace = m_pBack->isVisible();
  cocos2d::Node* from = toFace ? static_cast<cocos2d::Node*>(m_pBack) : m_pFaceNode;
  cocos2d::Node* to = toFace ? m_pFaceNode : static_cast<cocos2d::Node*>(m_pBack);
  const float deltaRadius = toFace ? 0.5f : 0.0f;
  // Setting both sides first restarts a turn that a stopped earlier turn left halfway, with the
  // outgoing side shown and the incoming side hidden.
  m_pBack->setVisible(toFace);
  m_pFaceNode->setVisible(!toFace);
  // The outgoing side swings from 0 to -90 degrees and hides, then the incoming side shows and
  // swings from 90 to 0, so each half lasts kTurnSeconds.
  from->runAction(cocos2d::Sequence::create(
      OrbitCamera::create(kTurnSeconds, 10, deltaRadius, 0, -90, 0, 0), cocos2d::Hide::create(),
      cocos2d::CallFunc::create([to, deltaRadius] {
        to->runAction(cocos2d::Sequence::create(cocos2d::Show::create(),
                                                OrbitCamera::create(kTurnSeconds, 10, deltaRadius, 90, -90, 0, 0),
                                                nullptr));
      }),
      nullptr));
  // The shadow is only set when turning to the face; a turn to the back leaves it as it was.
  if (toFace && m_pShadow != nullptr) m_pShadow->setVisible(showShadow);
}

void DDZSmallGameCard::ShowResult() {
  if (IsWinning())
    PlayWinEffect();
  else
    PlayFailEffect();
}

void DDZSmallGameCard::PlayAfter(float seconds, const char* sound) {
  runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(seconds),
                                      cocos2d::CallFunc::create([sound] { ddz::smallgame::PlaySound(sound); }),
                                      nullptr));
}

void DDZSmallGameCard::PlayWinEffect() {
  TurnOver(false);
  PlayAfter(0.4f, "ddz_sg_get_yb.mp3");
  for (int i = 0; i < kWinRings; ++i) {
    cocos2d::Sprite* ring = cocos2d::Sprite::createWithSpriteFrameName(kWinRingFrame);
    if (ring == nullptr) break;
    ring->setOpacity(128);
    ring->setScale(0.9f);
    addChild(ring);
    // Rings start 0.15 s apart, the first after 0.5 s; each fades in and out over 0.4 s while
    // growing from 0.9 to 1.7, then is removed.
    const float d = 0.5f + 0.15f * static_cast<float>(i);
    ring->runAction(cocos2d::Sequence::create(
        cocos2d::Hide::create(), cocos2d::DelayTime::create(d), cocos2d::Show::create(),
        cocos2d::FadeTo::create(0.2f, 255), cocos2d::FadeTo::create(0.2f, 0),
        cocos2d::CallFuncN::create([this](cocos2d::Node* n) {  // the ring goes
          YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(n, this);
        }),
        nullptr));
    ring->runAction(
        cocos2d::Sequence::create(cocos2d::DelayTime::create(d), cocos2d::ScaleTo::create(0.4f, 1.7f), nullptr));
  }
  // OnEffectEnd comes 2 s after the start, whatever the number of rings drawn.
  runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(2), cocos2d::CallFunc::create([this] { OnEffectEnd(); }),
                                      nullptr));
}

void DDZSmallGameCard::PlayFailEffect() {
  TurnOver(false);
  PlayAfter(0.4f, "ddz_sg_killed.mp3");
  cocos2d::Sprite* failed = cocos2d::Sprite::createWithSpriteFrameName(kFailFrame);
  // Without the fail frame the owner is still told after 1 s, the same time the mark would take.
  if (failed == nullptr) {
    runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(1), cocos2d::CallFunc::create([this] { OnEffectEnd(); }),
                                        nullptr));
    return;
  }
  failed->setVisible(false);
  addChild(failed, 10);
  failed->runAction(cocos2d::Sequence::create(cocos2d::DelayTime::create(0.5f), cocos2d::Show::create(),
                                              cocos2d::DelayTime::create(0.5f),
                                              cocos2d::CallFunc::create([this] { OnEffectEnd(); }), nullptr));
}

void DDZSmallGameCard::OnEffectEnd() {
  if (m_pOwner != nullptr) m_pOwner->ShowOtherCards();
}

bool DDZSmallGameCard::onTouchBegan(cocos2d::Touch* touch, cocos2d::Event*) {
  if (touch == nullptr || m_pBack == nullptr) return false;
  if (m_pOwner != nullptr && m_pOwner->GetHelpLayer() != nullptr && m_pOwner->GetHelpLayer()->IsRuleShown()) return false;
  const float scale = cocos2d::Director::getInstance()->getContentScaleFactor();
  // The card has no content size and its centre is its origin, so the touch is tested against the
  // back's size about that point.
  const Vec2 p = convertTouchToNodeSpace(touch) / scale;
  const cocos2d::Size back = m_pBack->getContentSize();
  if (p.x < -back.width / 2 || p.x > back.width / 2 || p.y < -back.height / 2 || p.y > back.height / 2) return false;
  // A touch on a disabled card still reaches the owner, but leaves the card unpicked.
  m_bPicked = m_bEnabled;
  if (m_pOwner != nullptr) m_pOwner->OnCardPicked(this);
  // Returning false never claims the touch, so it goes on to the layers under the card.
  return false;
}
