#include "classic/C_RoomBtn.h"

#include <new>
#include <string>

#include "classic/RoomOrder.h"
#include "classic/RoomUI.h"
#include "gamedata/LabelHelpers.h"
#include "gamedata/LayoutConfig.h"
#include "platform/engine/Label.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widgets.h"
#include "widgets/AllGameRuleLayer.h"
#include "widgets/RuleFiles.h"

using cocos2d::Vec2;

namespace {
const Vec2 kScoreWordPos(162, 58);
const Vec2 kRobMarkPos(192, 58);
const Vec2 kSuperWordPos(170, 12);  // x from the face's left, y from its centre line
const cocos2d::Color3B kFigureColour(0, 62, 74);
constexpr float kFigureFontSize = 26;
constexpr float kFigureRowHalf = 50;

cocos2d::Sprite* AddSprite(cocos2d::Node* face, const char* frame, const Vec2& at) {
  cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName(frame);
  if (sprite == nullptr) return nullptr;
  sprite->setPosition(at);
  face->addChild(sprite, 2);
  return sprite;
}

// A figure whose row starts where a 100-point box centred at `at` would, and
// runs to the card's right edge: scaled down when its digits need more.
cocos2d::Label* AddFigure(cocos2d::Node* face, int value, const Vec2& at) {
  cocos2d::Label* label = cocos2d::Label::createWithSystemFont(std::to_string(value), g_strFontName, kFigureFontSize);
  label->setColor(kFigureColour);
  label->setPosition(at);
  face->addChild(label, 2);
  FitFigureInRoom(label, at.x - kFigureRowHalf, face->getContentSize().width - kFigureMargin, 0);
  return label;
}
}  // namespace

C_RoomBtn* C_RoomBtn::create(RoomItemInfo* room) {
  auto* button = new (std::nothrow) C_RoomBtn(room);
  if (button != nullptr) button->autorelease();
  return button;
}

void C_RoomBtn::InitRoomBtnUI(cocos2d::Node* face) {
  if (face == nullptr || m_pRoomItem == nullptr || m_pRoomItem->pRuleInfo == nullptr) return;
  const RoomRuleInfo& rule = *m_pRoomItem->pRuleInfo;
  const Vec2 origin = m_ptFaceOrigin;
  const bool rob = rule.iRoomClass == ddz::rooms::kRobClass;

  // The score's digits have no minus: a base score is a count (ShownCount
  // logs a negative one).
  const int score = ShownCount(ddz::rooms::ShownBaseScore(*m_pRoomItem), "C_RoomBtn: the room's base score");
  m_pBaseScore = cocos2d::ui::TextAtlas::create(std::to_string(score), kScoreDigits, 24, kScoreDigitHeight, "0");
  m_pBaseScore->setAnchorPoint(Vec2(1.0f, 0.5f));
  // A rob card draws the score, its word and the rob mark a little to the
  // left, the three centred on the card; a score too wide to stay legible
  // there keeps the plain card's room, the mark moved right with it.
  const float shift =
      rob && LegibleFigureWidth(m_pBaseScore) <= g_ptRoomBtnBaseScore.x - kRobShift - kFigureMargin ? kRobShift : 0;
  m_pBaseScore->setPosition(origin + g_ptRoomBtnBaseScore - Vec2(shift, 0));
  face->addChild(m_pBaseScore, 2);

  m_pScoreWord = AddSprite(face, kScoreWord, origin + kScoreWordPos - Vec2(shift, 0));
  // The score ends where it is set (left of its word) and is scaled down
  // when its digits would run off the card's left edge.
  FitFigureInRoom(m_pBaseScore, origin.x + kFigureMargin, m_pBaseScore->getPositionX(), 1);
  if (rob) m_pRobMark = AddSprite(face, kRobMark, origin + kRobMarkPos + Vec2(kRobShift - shift, 0));

  m_pLimit = AddFigure(face, rule.iMinMoney, origin + g_ptRoomBtnLimit);
  m_pSecond = AddFigure(face, rule.iSecondFigure, origin + g_ptRoomBtnMax);

  if (ddz::rooms::IsSuper(*m_pRoomItem)) {
    if (rule.iRoomClass == ddz::rooms::kSuperRoomClass) {
      m_pSuperWord = AddSprite(face, kSuperWord,
                               origin + Vec2(kSuperWordPos.x, face->getContentSize().height / 2 + kSuperWordPos.y));
    }
    LoadGameRules(GetAllRuleConfPath(), rule.iRoomClass);
    RoomUI::SharedAllGameRule()->AddGame(rule.iRoomClass, rule.iRuleSubType);
  }
}
