/*
 * Builds and runs the tournament's room list screen. onEnter asks for the user record (skipped
 * when signing up again) and runs the base list build, which calls back into BuildRoomBtns and
 * FilterRoomItems to turn the lobby's room entries and the match records into m_vcCompeteRooms. It
 * then builds the header and one card per match. Each card points into m_vcCompeteRooms, so every
 * rebuild drops the cards before the vector is replaced. Web replies refresh sign-up counts, fees
 * and holdings. List touches go through the installed sign-up opener, and EnterCompeteRoom picks
 * an open room at random. The globals below are shared with the award and table screens.
 */
#include "compete/CompeteRoomListLayer.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "compete/RoomInfoItem.h"
#include "compete/SignUpLayer.h"
#include "gamedata/CompeteGameInfo.h"
#include "gamedata/CompeteMatchFile.h"
#include "gamedata/CompeteWebMsg.h"
#include "gamedata/DdzCompete.h"
#include "gamedata/LabelHelpers.h"
#include "platform/engine/Layer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/SoundManage.h"
#include "platform/framework/YndConf.h"
#include "platform/framework/YndImageSprite.h"
#include "platform/framework/YndLocalData.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "platform/gamebase/BasePT.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/gamebase/GameSceneBase.h"
#include "platform/gamebase/GameViewBase.h"
#include "platform/os/OsApiBase.h"
#include "platform/os/Random.h"
#include "platform/os/Saturate.h"
#include "table/GameSoundDDZ.h"
#include "widgets/PopBtnList.h"
#include "widgets/SetLayer.h"

using cocos2d::Vec2;

// Stamped only after an accepted sign-up count reply; SendSignUpCountQueries measures its gap from
// this time.
std::int32_t g_tLastSignUpNumReply = 0;
// Cleared by the constructor, and by onEnter once it has used the flag, so a request to sign up
// again is honoured for at most one entry.
std::int32_t g_bCompetePlayAgain = 0;

namespace {

// A function-local static, so it exists before first use whatever the static initialisation order;
// it stays empty until SetSignUpOpener installs a function.
CompeteRoomListLayer::SignUpOpener& Opener() {
  static CompeteRoomListLayer::SignUpOpener opener;
  return opener;
}

// The division is integer before the conversion, so an odd width of 1281 gives 640, not 640.5.
float HalfWidth() { return static_cast<float>(BasePT::g_iWindowWidth / 2); }
float HalfHeight() { return static_cast<float>(BasePT::g_iWindowHeight / 2); }
float WindowHeight() { return static_cast<float>(BasePT::g_iWindowHeight); }

// Signing up again pays the way the award screen's question checked: with
// the last sign-up's fee kind while it can be paid, not with the first kind
// the fresh list build chose.
void PayAsLastTime(CompeteRoomInfo& room) {
  // When the last kind cannot be paid, the room keeps the fee the list build chose. Otherwise the
  // amount is reset to 0 and taken from the first fee entry of that kind, and it stays 0 if none
  // has that kind.
  const int kind = DdzCompete::getInstance()->m_iSignUpFeeType;
  if (!room.CheckSignUpFee(kind, nullptr)) return;
  room.m_iFeeType = kind;
  room.m_iFeeNum = 0;
  for (const CompeteKindValue& fee : room.m_vcFees) {
    if (fee.iKind != kind) continue;
    room.m_iFeeNum = fee.iValue;
    break;
  }
}

// Reads the key from the question section of kQuestionFile; a missing key yields the empty
// default.
std::string QuestionText(const char* key) {
  std::string text;
  GetValueStr(text, key, CompeteRoomListLayer::kQuestionFile, CompeteRoomListLayer::kQuestionSection, "");
  return text;
}

}  // namespace

// Replaces any earlier opener; an empty function makes OnListEvent log instead of opening a
// dialog.
void CompeteRoomListLayer::SetSignUpOpener(SignUpOpener opener) { Opener() = std::move(opener); }

CompeteRoomListLayer::CompeteRoomListLayer() {
  init();
  g_bCompetePlayAgain = 0;
  shareRoomListLayer(this);
}

// Each platform receiver is cleared only while it still points here, so a view that replaced this
// one stays registered.
CompeteRoomListLayer::~CompeteRoomListLayer() {
  OsApiBase* os = OsApiBase::shareOsApi();
  if (os->GetLobbyView() == this) os->SetLobbyView(nullptr);
  if (os->GetWXAuthCallBack() == this) os->SetWXAuthCallBack(nullptr);
}

// ---------------------------------------------------------------- entering and leaving

void CompeteRoomListLayer::onEnter() {
  // A list on the stage has no entry on its way: one that ended without its
  // sign-up (a refused or lost login) leaves no sign-up owed to a later entry.
  g_iCompeteEnterMode = 0;
  PlayRoomMusic();
  OsApiBase::shareOsApi()->SetLobbyView(this);
  OsApiBase::shareOsApi()->SetWXAuthCallBack(this);
  // The record request goes out before the base list build, except when the award screen asked to
  // sign up again.
  if (g_bCompetePlayAgain != 1) CompeteRoomInfo::RequestCompeteRoomInfo(false, this, true);
  // The base build fills m_vcCompeteRooms; the list view does not exist yet, so BuildRoomBtns
  // builds no cards here and BuildCards below does it.
  RoomListLayer::onEnter();  // the list build (BuildRoomBtns)
  m_bEntered = 1;
  setKeypadEnabled(true);
  BuildScreen();
  BuildCards();

  // SignUpAgain runs only when the flag is 1, and the flag is cleared whatever it returns. A
  // listed match (true) keeps the stored play server from being signed up as well.
  const bool signedUp = g_bCompetePlayAgain == 1 && SignUpAgain();
  g_bCompetePlayAgain = 0;
  SignUpStoredServer(signedUp);
}

// Looks up the card whose match id equals the running game record's match id. Returns false when
// no card has it, and true whenever one does, even if the sign-up then ends in a box.
bool CompeteRoomListLayer::SignUpAgain() {
  const int matchId = CompeteGameInfo::shareCompeteGameInfo()->m_Record.iMatchId;
  auto it = std::find_if(m_vcRoomItems.begin(), m_vcRoomItems.end(),
                         [matchId](RoomInfoItem* card) { return card->GetRoom()->m_iMatchId == matchId; });
  if (it == m_vcRoomItems.end()) {
    cocos2d::log("CompeteRoomListLayer: match %d to sign up again is not listed", matchId);
    return false;
  }
  RoomInfoItem* card = *it;
  // The current touch state is kept so it can be restored if the sign-up ends on this screen.
  const bool touch = isTouchEnabled();
  setTouchEnabled(false, false);
  m_pCover = cocos2d::Node::create();
  if (cocos2d::Sprite* bg = YndImageSprite::spriteWithFile("ddzcompete_game_bg.jpg")) {
    bg->setPosition(Vec2(HalfWidth(), HalfHeight()));
    m_pCover->addChild(bg);
  }
  if (cocos2d::Sprite* table = YndImageSprite::spriteWithFile("ddzcompete_table.png")) {
    table->setPosition(Vec2(HalfWidth(), HalfHeight()));
    m_pCover->addChild(table);
  }
  for (int side = 0; side < 2; ++side) {
    cocos2d::Sprite* chair = YndImageSprite::spriteWithFile("ddzcompete_chair.png");
    if (chair == nullptr) continue;
    // Half the chair's width puts its outer edge on the window edge. For a 200-wide chair and a
    // 1280 window, the chairs sit at x 100 and 1180, the second one mirrored.
    const float x = chair->getContentSize().width / 2;
    chair->setPosition(Vec2(side == 0 ? x : HalfWidth() * 2 - x, HalfHeight()));
    chair->setFlippedX(side == 1);
    m_pCover->addChild(chair);
  }
  // Going through AddScreenNode also records the cover in m_vcScreenNodes, so onExit removes it if
  // it is still there.
  AddScreenNode(m_pCover, kZCover);
  // The fee is set on the room before the card refreshes its shown fee and runs its sign-up, so
  // the road pays with that kind.
  PayAsLastTime(*card->GetRoom());
  card->UpdateSignUpFee(false);
  // A false return means the road stopped on this screen: the cover goes and touch returns to its
  // earlier state. On true the cover stays over the list while the room is entered.
  if (!card->OnClickSignUp(nullptr)) {
    // The road ended in a box or a question, not in a room: the list is the
    // user's again.
    RemoveCover();
    setTouchEnabled(touch, false);
  }
  return true;
}

// The node is erased from m_vcScreenNodes before it is removed, so onExit never handles it again;
// calling this a second time does nothing.
void CompeteRoomListLayer::RemoveCover() {
  if (m_pCover == nullptr) return;
  m_vcScreenNodes.eraseObject(m_pCover);
  m_pCover->removeFromParent();
  m_pCover = nullptr;
}

// A stored id of 0 or less, or a sign-up already made this entry, does nothing. The key is reset
// and flushed before the sign-up, so a stored server is used once. If no card's room uses that
// server, the key stays for a later entry.
void CompeteRoomListLayer::SignUpStoredServer(bool signedUp) {
  YndLocalData* store = YndLocalData::sharedLocalData();
  const int server = store->getIntegerForKey(kKeyPlayServer, 0);
  if (server <= 0 || signedUp) return;
  auto it = std::find_if(m_vcRoomItems.begin(), m_vcRoomItems.end(), [server](RoomInfoItem* card) {
    const RoomServerInfo* info = card->GetRoom()->m_RoomItem.pServerInfo;
    return info != nullptr && info->iServerID == server;
  });
  if (it == m_vcRoomItems.end()) return;
  store->setIntegerForKey(kKeyPlayServer, 0);
  store->flush();
  (*it)->OnClickSignUp(nullptr);
}

// The base exits first, then the cards and every recorded node still parented here go. Every raw
// pointer is nulled so the next onEnter rebuilds the screen, with BuildCards making a new list
// view because it finds none. The WeChat receiver stays until the destructor.
void CompeteRoomListLayer::onExit() {
  RoomListLayer::onExit();
  RemoveCards();
  for (cocos2d::Node* node : m_vcScreenNodes) {
    if (node->getParent() == this) node->removeFromParent();
  }
  m_vcScreenNodes.clear();
  m_pListView = nullptr;
  m_pCover = nullptr;
  for (auto& label : m_pNumLabels) label = nullptr;
  for (auto& box : m_pHoldingBoxes) box = nullptr;
  m_pTitle = nullptr;
  for (auto& node : m_pScreenNodes) node = nullptr;
  if (OsApiBase::shareOsApi()->GetLobbyView() == this) OsApiBase::shareOsApi()->SetLobbyView(nullptr);
}

void CompeteRoomListLayer::onKeyPressed(cocos2d::EventKeyboard::KeyCode keyCode, cocos2d::Event*) {
  // Only the back key acts; schedules stop before the game kind is switched, and the switch
  // happens only when a game scene exists.
  if (keyCode != cocos2d::EventKeyboard::KeyCode::KEY_BACK) return;
  unscheduleAllSelectors();
  if (GameSceneBase::m_pGameScene != nullptr) GameSceneBase::m_pGameScene->SwitchGameKind(kBackGameKind);
}

void CompeteRoomListLayer::StopRoomSound() {
  SoundManage::shareSoundManage()->StopBackgroundMusic();
  SoundManage::shareSoundManage()->StopAllSound();
}

void CompeteRoomListLayer::PlayRoomMusic() {
  GameSoundDDZ* sound = GameSoundDDZ::shareGameSoundDDZ();  // the first time draws the shared music value
  // Whatever background music is playing stops before the tournament track starts.
  sound->StopBackgroundMusic();
  sound->PlayCompeteBackgroundMusic(0);
}

// ---------------------------------------------------------------- the screen

void CompeteRoomListLayer::AddScreenNode(cocos2d::Node* node, int z) {
  // A null node is ignored, so callers can pass a creation that failed without checking it.
  if (node == nullptr) return;
  addChild(node, z);
  m_vcScreenNodes.pushBack(node);
}

cocos2d::Node* CompeteRoomListLayer::GetScreenNode(int which) const {
  // Any index outside 0 to 2 yields null.
  return which >= 0 && which < 3 ? m_pScreenNodes[which] : nullptr;
}

void CompeteRoomListLayer::BuildScreen() {
  // The sheet is added first because the header's sprites are created from its frame names.
  AddPlist(kSheet);
  if (cocos2d::Sprite* bg = YndImageSprite::spriteWithFile("ddzbs_djs_dt_bg.jpg")) {
    bg->setPosition(Vec2(HalfWidth(), HalfHeight()));
    AddScreenNode(bg, -10);
  }
  BuildHeader();
  RefreshMoneyText();
}

void CompeteRoomListLayer::BuildHeader() {
  const float top = WindowHeight();
  // The centre of the header band: with a 720 high window and a 100 high header, y is 670.
  const float headerY = top - kHeaderHeight / 2;
  if (cocos2d::Sprite* panel = cocos2d::Sprite::createWithSpriteFrameName("ddzbs_djs_dt_panel.png")) {
    panel->setPosition(Vec2(HalfWidth(), top - panel->getContentSize().height / 2));
    AddScreenNode(panel, 1);
  }
  if (cocos2d::Sprite* title = cocos2d::Sprite::createWithSpriteFrameName("ddzbs_djs_dt_tile_z.png")) {
    // The title plate sits 400 from the window's right edge, and LayOutHoldings keeps the boxes to
    // its left.
    title->setPosition(Vec2(HalfWidth() * 2 - 400, headerY));
    AddScreenNode(title, 2);
    m_pTitle = title;
  }

  // The three holdings (fee kinds 1, 2, 3); the first box holds the recharge.
  for (int i = 0; i < 3; ++i) {
    auto* box = cocos2d::ui::Scale9Sprite::createWithSpriteFrameName("ddzbs_djs_dt_panel_pic02.png");
    if (box == nullptr) continue;
    // Only the width comes from kBoxWidth; the height stays the frame's own.
    box->setContentSize(cocos2d::Size(kBoxWidth[i], box->getContentSize().height));
    box->setPosition(Vec2(kBoxX[i], headerY));
    AddScreenNode(box, 2);
    m_pHoldingBoxes[i] = box;
    const cocos2d::Size size = box->getContentSize();
    char icon[40];
    // Icons are numbered from 1, matching fee kinds 1, 2 and 3.
    std::snprintf(icon, sizeof icon, "ddzbs_prop_icon_%d.png", i + 1);
    if (cocos2d::Sprite* sprite = cocos2d::Sprite::createWithSpriteFrameName(icon)) {
      sprite->setScale(0.7f);
      sprite->setPosition(Vec2(20, size.height / 2));
      box->addChild(sprite);
    }
    // The figure is created even when the icon frame is missing, so every box that exists has a
    // label for RefreshMoneyText.
    m_pNumLabels[i] = cocos2d::ui::TextAtlas::create("0", "ddzbs_djs_dt_num01.png", 18, 26, "0");
    m_pNumLabels[i]->setAnchorPoint(Vec2(0, 0.5f));
    m_pNumLabels[i]->setPosition(Vec2(kBoxFigureX, size.height / 2));
    box->addChild(m_pNumLabels[i]);
    if (i == 0) {
      // Only the first box gets the recharge button, 18 in from its right end; LayOutHoldings
      // moves it when the box widens.
      auto* recharge = cocos2d::ui::Button::create("ddzbs_djs_dt_btn_cz.png", "", "",
                                                   cocos2d::ui::Widget::TextureResType::PLIST);
      recharge->setPosition(Vec2(size.width - 18, size.height / 2));
      recharge->addClickEventListener([this](cocos2d::Ref* sender) { OnRechargeClick(sender); });
      box->addChild(recharge);
      m_pScreenNodes[kNodeRecharge] = recharge;
    }
  }

  auto* web = cocos2d::ui::Button::create("ddzbs_djs_dt_btn_lqjl.png", "", "",
                                          cocos2d::ui::Widget::TextureResType::PLIST);
  web->setPosition(Vec2(HalfWidth() * 2 - 190, headerY));
  web->addClickEventListener([this](cocos2d::Ref* sender) { OnWebViewClick(sender); });
  AddScreenNode(web, 3);
  m_pScreenNodes[kNodeWebView] = web;

  // The drop-down menu's two buttons are quit and settings. It is drawn at z 50, above the rest of
  // the header.
  if (PopBtnList* menu = PopBtnList::create("ddzbs_djs_dt_btn_xl.png", "qorvddz_room_set_btn_bg.png")) {
    menu->AddButton([this](cocos2d::Ref* sender) { QuitRoomList(sender); }, "ddzbs_djs_dt_btn_tc.png", "", "");
    menu->AddButton([this](cocos2d::Ref* sender) { OnSettingClick(sender); }, "ddzbs_djs_dt_btn_yx_on.png", "", "");
    menu->setPosition(Vec2(HalfWidth() * 2 - 70, headerY));
    AddScreenNode(menu, 50);
    m_pScreenNodes[kNodeMenu] = menu;
  }
}

void CompeteRoomListLayer::BuildCards() {
  RemoveCards();
  // The list view is made once per visit to the stage and kept across rebuilds; only its rows are
  // replaced.
  if (m_pListView == nullptr) {
    m_pListView = cocos2d::ui::ListView::create();
    m_pListView->setDirection(cocos2d::ui::ScrollView::Direction::VERTICAL);
    m_pListView->setBounceEnabled(true);
    m_pListView->setTouchEnabled(true);
    m_pListView->setItemsMargin(kCardGap);
    // The list fills the window below the header minus two gaps: 720 − 100 − 10 − 10 gives 600.
    const float height = WindowHeight() - kHeaderHeight - kListGap - kListBottom;
    m_pListView->setContentSize(cocos2d::Size(kListWidth, height));
    m_pListView->setPosition(Vec2(HalfWidth() - kListWidth / 2, kListBottom));
    // The listener reports the touched row's index, with true only for the end of a selection;
    // OnListEvent acts only when the end falls on the row the touch began on.
    m_pListView->addEventListener([this](cocos2d::Ref* sender, cocos2d::ui::ListView::EventType type) {
      auto* view = static_cast<cocos2d::ui::ListView*>(sender);
      OnListEvent(static_cast<int>(view->getCurSelectedIndex()),
                  type == cocos2d::ui::ListView::EventType::ON_SELECTED_ITEM_END);
    });
    AddScreenNode(m_pListView, 5);
  }
  const cocos2d::Size cardSize = RoomInfoItem::PanelSize();
  for (CompeteRoomInfo& room : m_vcCompeteRooms) {
    // The card keeps the address of an element of m_vcCompeteRooms, so that vector must not be
    // resized or replaced while cards exist.
    RoomInfoItem* card = RoomInfoItem::create(&room);
    if (card == nullptr) continue;
    auto* row = cocos2d::ui::Layout::create();
    row->setContentSize(cardSize);
    row->setTouchEnabled(true);
    // Each card is centred across its row and sits on the row's bottom edge.
    card->setPosition(Vec2(cardSize.width / 2, 0));
    row->addChild(card);
    m_vcRoomItems.push_back(card);
    m_pListView->pushBackCustomItem(row);
  }
}

void CompeteRoomListLayer::RemoveCards() {
  // The card pointers are dropped before the rows that own them are released.
  m_vcRoomItems.clear();
  if (m_pListView != nullptr) m_pListView->removeAllItems();
}

void CompeteRoomListLayer::RefreshMoneyText() {
  if (!isRunning()) return;
  const GlobalInfo& info = GameViewBase::m_GlobalInfo;
  // The prize holding is the saturating sum of two holdings, so very large values stop at the
  // limit instead of wrapping.
  const int holdings[3] = {info.iMoney, info.iYuanBao, ddz::os::SaturatingAdd(info.iPrizeHold88, info.iPrizeHold89)};
  static const char* const kWhat[3] = {"CompeteRoomListLayer: the coins held", "CompeteRoomListLayer: the yuanbao held",
                                       "CompeteRoomListLayer: the prize holding"};
  for (int i = 0; i < 3; ++i) {
    if (m_pNumLabels[i] == nullptr) continue;
    // Each figure goes through ShownCount before it is shown; a missing label is skipped.
    m_pNumLabels[i]->setString(std::to_string(ShownCount(holdings[i], kWhat[i])));
  }
  // The boxes are laid out again after every change of the figures, since their widths follow the
  // figure widths.
  LayOutHoldings();
}

void CompeteRoomListLayer::LayOutHoldings() {
  // The boxes as wide as their figures need at full size; where they would
  // then reach the title's plate, at the largest scale that keeps them
  // before it, and never under the size at which the figures read.
  constexpr float kScaleStep = 0.05f;
  // Tries scales of 1.0, 0.95, 0.90 and so on. Each pass lays out all three boxes and stops at the
  // first scale whose last box ends at least kBoxGap before the title. The pass with scale at or
  // under 0 is the last one, whatever the fit.
  for (float scale = 1.0f;; scale -= kScaleStep) {
    const bool last = scale <= 0;
    float previousEnd = 0;
    for (int i = 0; i < 3; ++i) {
      cocos2d::ui::Scale9Sprite* box = m_pHoldingBoxes[i];
      cocos2d::ui::TextAtlas* figure = m_pNumLabels[i];
      if (box == nullptr || figure == nullptr) continue;
      // The figure from the icon to the recharge button (first box) or to
      // the box's end.
      const float endRoom = (i == 0 ? kRechargeRoom + kFigureGap : 0) + kFigureMargin;
      // The max with 0 keeps a step past zero out of the width, and the legible width is a floor
      // at every scale.
      const float need = std::max(figure->getContentSize().width * std::max(scale, 0.0f), LegibleFigureWidth(figure));
      const float width = std::max(kBoxWidth[i], kBoxFigureX + need + endRoom);
      // A box never starts left of its base left edge and never closer than kBoxGap to the box
      // before it. For the second box the base left is 420 − 70 = 350; if the first box ends at
      // 360, it starts at 380 instead.
      const float left = std::max(kBoxX[i] - kBoxWidth[i] / 2, i == 0 ? 0 : previousEnd + kBoxGap);
      box->setContentSize(cocos2d::Size(width, box->getContentSize().height));
      box->setPositionX(left + width / 2);
      previousEnd = left + width;
      // The figure must fit between kBoxFigureX and the box's width less the room kept at its end.
      FitFigureInRoom(figure, kBoxFigureX, width - endRoom, 0);
      // The recharge button stays centred in the room kept for it at the first box's right end.
      if (i == 0 && m_pScreenNodes[kNodeRecharge] != nullptr)
        m_pScreenNodes[kNodeRecharge]->setPositionX(width - kRechargeRoom / 2);
    }
    if (last || m_pTitle == nullptr || previousEnd <= m_pTitle->getBoundingBox().getMinX() - kBoxGap) return;
  }
}

void CompeteRoomListLayer::OnListEvent(int selectedIndex, bool touchEnded) {
  // The start of a touch only records its row.
  if (!touchEnded) {
    m_iTouchIndex = selectedIndex;
    return;
  }
  if (selectedIndex != m_iTouchIndex || selectedIndex < 0) return;
  const auto index = static_cast<std::size_t>(selectedIndex);
  // The index must be valid in both the rooms and the cards before either is used.
  if (index >= m_vcCompeteRooms.size() || index >= m_vcRoomItems.size()) return;
  if (!Opener()) {
    cocos2d::log("SignUpLayer is not in this build (match %d)", m_vcCompeteRooms[index].m_iMatchId);
    return;
  }
  Opener()(*this, m_vcCompeteRooms[index], *m_vcRoomItems[index]);
}

void CompeteRoomListLayer::OnWebViewClick(cocos2d::Ref*) { CompeteWebMsg::shareCompeteWebMsg()->ShowWebView(); }

void CompeteRoomListLayer::OnRechargeClick(cocos2d::Ref*) { OpenLobbyVac(-1); }

void CompeteRoomListLayer::OnSettingClick(cocos2d::Ref*) {
  SetLayer* settings = SetLayer::shareSetLayer(SetLayer::kFromRoomList, SetLayer::kKindTournament);
  // When the shared settings layer is not on the stage, it is taken from any other parent and
  // shown above the sign-up layer. When it is on the stage, the click removes it through the
  // remove manager.
  if (!settings->isRunning()) {
    if (settings->getParent() != nullptr) settings->removeFromParent();
    addChild(settings, kZSignUp + 1);
  } else {
    YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(settings, settings->getParent());
  }
}

// ---------------------------------------------------------------- the list build

void CompeteRoomListLayer::BuildRoomBtns() {
  // The cards point into m_vcCompeteRooms, which the build replaces: they go
  // first and come back for the new matches while the screen stands.
  const bool cardsShown = m_pListView != nullptr;
  RemoveCards();
  RoomListLayer::BuildRoomBtns();
  // Cards come back only when the screen stood before the build and the layer is still running.
  if (cardsShown && isRunning()) BuildCards();
}

// Gives the base no button for any entry; the cards built from m_vcCompeteRooms take their place.
RoomBtn* CompeteRoomListLayer::CreateRoomBtn(RoomItemInfo*) { return nullptr; }

void CompeteRoomListLayer::FilterRoomItems(std::vector<RoomItemInfo>& listed, std::vector<RoomItemInfo>& all, int) {
  listed.clear();
  // The room file lists every game's rooms; the class of another game's room
  // is no match id.
  for (const RoomItemInfo& room : all) {
    if (room.pRuleInfo == nullptr || room.iGameID != kGameID) continue;
    const int matchId = room.pRuleInfo->iRoomClass;
    const bool known = std::any_of(listed.begin(), listed.end(),
                                   [matchId](const RoomItemInfo& r) { return r.pRuleInfo->iRoomClass == matchId; });
    if (!known) listed.push_back(room);
  }
  for (RoomItemInfo& room : listed) room.iSortKey = room.pRuleInfo->iRuleSubType;
  // An exchange sort on the rule sub-type, ascending; entries with equal keys may change order.
  for (std::size_t i = 0; i < listed.size(); ++i) {
    for (std::size_t j = i + 1; j < listed.size(); ++j) {
      if (listed[j].iSortKey < listed[i].iSortKey) std::swap(listed[i], listed[j]);
    }
  }

  m_vcCompeteRooms.clear();
  for (const RoomItemInfo& room : listed) {
    // Every match record with the entry's id is parsed, so one match with two records gives two
    // rooms; records that fail to parse are skipped.
    for (const CompeteMatchRecord& record : g_vcCompeteRoomTable) {
      if (record.iMatchId != room.pRuleInfo->iRoomClass) continue;
      CompeteRoomInfo info;
      if (info.ParseRoomInfo(record, room)) m_vcCompeteRooms.push_back(std::move(info));
    }
  }
  // The base is handed back an empty list, so its own room buttons stay empty.
  listed.clear();
  SendSignUpCountQueries();
}

void CompeteRoomListLayer::SendSignUpCountQueries() {
  // Sends one count query per match, only when WebQueryDue finds enough time has passed since the
  // last accepted reply.
  if (!ddz::WebQueryDue(g_tLastSignUpNumReply, ddz::CompeteTimeNow(), CompeteWebMsg::kSignUpCountGap)) return;
  for (const CompeteRoomInfo& room : m_vcCompeteRooms)
    CompeteWebMsg::shareCompeteWebMsg()->SendSignUpCountQuery(room.m_iMatchId, this);
}

// ---------------------------------------------------------------- web replies

void CompeteRoomListLayer::CallBackAsyncHttpRes(const char* reply, int len, const char* request, int msgId,
                                                int error) {
  // The base sees every reply first; a transfer error then ends the handling here.
  RoomListLayer::CallBackAsyncHttpRes(reply, len, request, msgId, error);
  if (error != 0) return;
  if (msgId == CompeteWebMsg::kMsgSignUpCount) {
    std::int32_t count = 0;
    std::int32_t matchId = 0;
    if (!CompeteWebMsg::ReadSignUpCountReply(reply, len, count, matchId)) {
      cocos2d::log("CompeteRoomListLayer: reply %d of %d bytes refused", msgId, len);
      return;
    }
    // Every match record with the id is updated, but only the first room with it and the card at
    // the same index.
    for (CompeteMatchRecord& record : g_vcCompeteRoomTable) {
      if (record.iMatchId == matchId) record.iSignUpNum = count;
    }
    for (std::size_t i = 0; i < m_vcCompeteRooms.size(); ++i) {
      CompeteRoomInfo& room = m_vcCompeteRooms[i];
      if (room.m_iMatchId != matchId) continue;
      room.m_Record.iSignUpNum = count;
      room.m_iShowSignUpNum = ddz::CompeteShowSignUpNum(count);
      // The card update is guarded because a room may have no card while the screen is not built.
      if (i < m_vcRoomItems.size()) m_vcRoomItems[i]->UpdateSignUpNum();
      break;
    }
    g_tLastSignUpNumReply = ddz::CompeteTimeNow();
  } else if (msgId == CompeteWebMsg::kMsgCompeteRoomInfo) {
    CompeteUserRecord record{};
    if (!CompeteWebMsg::ReadCompeteRoomInfoReply(reply, len, record)) {
      cocos2d::log("CompeteRoomListLayer: reply %d of %d bytes refused", msgId, len);
      return;
    }
    // The record is accepted even off the stage; cards, open dialogs and the header are refreshed
    // only while running.
    DdzCompete::getInstance()->AcceptUserRecord(record);
    if (!isRunning()) return;
    for (RoomInfoItem* card : m_vcRoomItems) card->UpdateSignUpFee(true);
    // An open sign-up dialog shows its match's fee as it stands now.
    for (cocos2d::Node* child : getChildren()) {
      if (auto* dialog = dynamic_cast<SignUpLayer*>(child)) dialog->ShowFee();
    }
    RefreshMoneyText();
  }
}

// ---------------------------------------------------------------- entering a match

bool CompeteRoomListLayer::EnterCompeteRoom(RoomItemInfo* room) {
  if (room == nullptr || room->pRuleInfo == nullptr) return false;
  // A nonzero answer from the script handler stops the entry before any room is chosen.
  if (ddz::FireScriptHandler(GetLuaHandlers(), kLuaEnterRoom, room, kLuaRoomType) != 0) return false;

  // The rooms of the same match (rule word 0 and match id) open at this hour.
  std::vector<RoomItemInfo*> open;
  for (RoomItemInfo& candidate : m_vcAllRoomItem) {
    const RoomRuleInfo* rule = candidate.pRuleInfo;
    // Candidates need rule and server records, the same game, the same rule word 0 and match
    // class, and CheckRoomTime's approval.
    if (rule == nullptr || candidate.pServerInfo == nullptr || candidate.iGameID != room->iGameID) continue;
    if (rule->iWord0 != room->pRuleInfo->iWord0 || rule->iRoomClass != room->pRuleInfo->iRoomClass) continue;
    if (CheckRoomTime(&candidate)) open.push_back(&candidate);
  }
  if (open.empty()) {
    ShowAuthenErrorMsg(kNoOpenRoomError);
    return false;
  }
  // Picks one open room at random: with three open rooms, a draw of 7 gives index 1, the second
  // room.
  RoomItemInfo* picked = open[static_cast<std::size_t>(ddz::os::Rand()) % open.size()];
  // The copy is what OpenLobbyVac later uses for the room class in its game code.
  m_CurRoom = *picked;

  // Coin checks apply only when the sign-up fee kind is 1. Coins at or above the room's maximum
  // raise the quick-start question instead of entering. Coins under the minimum open the shop,
  // with the minimum, when the base says to lead there.
  if (DdzCompete::getInstance()->m_iSignUpFeeType == 1) {
    const int money = GameViewBase::m_GlobalInfo.iMoney;
    if (money >= picked->pRuleInfo->iMaxMoney) {
      GameMsgBox::shareMessageBox()->ShowMessage(QuestionText("game_autogame_ask_txt").c_str(), 11, this,
                                                 static_cast<cocos2d::SEL_MenuHandler>(&RoomListLayer::CallBackAutoGame));
      return false;
    }
    if (money < picked->pRuleInfo->iMinMoney && CallBackEnterRoomIFShowGameBaseVacLead()) {
      OpenLobbyVac(picked->pRuleInfo->iMinMoney);
      return false;
    }
  }
  GameMsgBox::shareMessageBox()->ShowMessage(QuestionText("http_enter_tip").c_str(), 3, this);
  // The flag is set only once the entry really starts, after every refusal above has returned.
  g_iCompeteEnterMode = 1;
  onBtnEnterGame(picked);  // the room's server, and EnterGame on the next frame
  return true;
}

void CompeteRoomListLayer::CallBackAutoGame(cocos2d::Ref*) {
  // The quick start of the question above: the first listed match whose room
  // fits the user's coins and is open now, through its card's sign-up road.
  const int money = GameViewBase::m_GlobalInfo.iMoney;
  for (RoomInfoItem* card : m_vcRoomItems) {
    RoomItemInfo& room = card->GetRoom()->m_RoomItem;
    const RoomRuleInfo* rule = room.pRuleInfo;
    // A room fits when its minimum is at most the coins and its maximum is above them, and
    // CheckRoomTime allows it. Only the first fitting card in list order signs up.
    if (rule == nullptr || money < rule->iMinMoney || money >= rule->iMaxMoney || !CheckRoomTime(&room)) continue;
    card->OnClickSignUp(nullptr);
    return;
  }
  cocos2d::log("CompeteRoomListLayer: no open match fits %d coins", money);
}

int CompeteRoomListLayer::FindCompeteRoom(int* outFeeNum) {
  // Refreshes the user record before the fees are checked against it.
  CompeteRoomInfo::RequestCompeteRoomInfo(true, this, true);
  const int matchId = CompeteGameInfo::shareCompeteGameInfo()->m_Record.iMatchId;
  auto it = std::find_if(m_vcCompeteRooms.begin(), m_vcCompeteRooms.end(),
                         [matchId](const CompeteRoomInfo& room) { return room.m_iMatchId == matchId; });
  if (it == m_vcCompeteRooms.end()) return kFindNoMatch;
  // The last sign-up's kind is tried first. Only when it cannot be paid is a new fee chosen, which
  // changes the listed room's fee. outFeeNum is written only when a fee kind is returned.
  if (it->CheckSignUpFee(DdzCompete::getInstance()->m_iSignUpFeeType, nullptr)) return kFindLastFeePayable;
  it->ChooseSignUpFee();
  if (!it->CheckSignUpFee(it->m_iFeeType, nullptr)) return kFindNoFeePayable;
  if (outFeeNum != nullptr) *outFeeNum = it->m_iFeeNum;
  return it->m_iFeeType;
}

// ---------------------------------------------------------------- the shop and the platform

void CompeteRoomListLayer::OpenLobbyVac(int source) {
  cocos2d::log("CompeteRoomListLayer OpenLobbyVac %d", source);
  const GlobalInfo& info = GameViewBase::m_GlobalInfo;
  const GameSceneBase* scene = GameSceneBase::m_pGameScene;
  LobbyVacOpening opening;
  char code[32];
  const int roomClass = m_CurRoom.pRuleInfo != nullptr ? m_CurRoom.pRuleInfo->iRoomClass : 0;
  // The game id followed by the room class in at least two digits: game 237 with class 5 gives
  // "23705", and class 0 is used when there is no current room.
  std::snprintf(code, sizeof code, "%d%02d", scene != nullptr ? scene->GetGameID() : kGameID, roomClass);
  opening.gameCode = code;
  // The scene's login user id is used when a scene exists; otherwise the global user id.
  opening.userId = std::to_string(scene != nullptr ? scene->GetLoginUserID() : info.iUserID);
  opening.account = ddz::RecordText(info.szUserName);
  opening.money = info.iMoney;
  opening.holding86 = info.iFeeType4Num;
  opening.yuanBao = info.iYuanBao;
  opening.windowWidth = BasePT::g_iWindowWidth;
  opening.windowHeight = BasePT::g_iWindowHeight;
  opening.channelPackage = YndLocalData::sharedLocalData()->getIntegerForKey("key_lobby_ifChannelPackage", 0) != 0;
  LobbyNewVacLayer::SharedLobbyNewVacLayer(this, opening);
}

void CompeteRoomListLayer::CallBackHandleVacRt(const LobbyVacResult& result) {
  cocos2d::log("CallBackHandleVacRt:iVacStep[%d],rtInfo[%s]", result.iVacStep, result.rtInfo.c_str());
  const int step = result.iVacStep;
  // Steps 3, 4 and 5 end with no change and no message.
  if (step == 3 || step == 4 || step == 5) return;
  GlobalInfo& info = GameViewBase::m_GlobalInfo;
  // Only these steps carry holdings, which are copied into the global info; steps 8 and 9 first
  // close dialog 0. The yuanbao are summed with saturation.
  const bool holdings = step == 1 || step == 2 || step == 8 || step == 9 || step == 16;
  if (holdings) {
    if (step == 8 || step == 9) GameMsgBox::shareMessageBox()->CloseDialog(0);
    info.iMoney = result.iMoney;
    info.iFeeType4Num = result.iHolding86;
    info.iYuanBao = ddz::os::SaturatingAdd(result.iYuanBao, result.iYuanBaoExtra);
  }
  // Step 16, or step 7 with result kind 3, stores the first-purchase flag and hides the
  // first-purchase button.
  if (step == 16 || (step == 7 && result.iResultKind == 3)) {
    YndLocalData* store = YndLocalData::sharedLocalData();
    store->setIntegerForKey("lobby_first_vac2", 1);
    store->flush();
    m_defChangeMoneyControlInfo.bFirstVac = false;
    CallBackShowFirstBtn(false);
  }
  // Steps with holdings end in ShowChangeMoneyTip, which refreshes the header; every other step
  // shows the returned text in a box.
  if (holdings) {
    ShowChangeMoneyTip(0, result.rtInfo.c_str());
  } else {
    GameMsgBox::shareMessageBox()->ShowMessage(result.rtInfo.c_str(), 1, this);
  }
}

void CompeteRoomListLayer::ShowChangeMoneyTip(int, const char* text) {
  // The header is refreshed before the box appears, and a null text is passed to the box as "".
  RefreshMoneyText();
  GameMsgBox::shareMessageBox()->ShowMessage(text != nullptr ? text : "", 11, this);
}

