/*
 * Shared handlers for notices that arrive as raw byte buffers. Each handler first checks the
 * buffer length, then reads fixed offsets from tablenotice. For the own player, the record is
 * updated first, global info is copied from the record, and the bottom bar is refreshed last.
 * RedPacket also builds a prize-guide animation and hands it to the view's animation manager. The
 * remaining helpers set money directly, report an empty jackpot in a message box, show the web
 * activity's word, and refuse a single-player table that has no local server.
 */
#include "variants/VariantNotices.h"

#include <cstdint>

#include "gamedata/TextTables.h"
#include "platform/engine/Log.h"
#include "platform/gamebase/AniBase.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/gamebase/MessageFields.h"
#include "platform/os/Saturate.h"
#include "table/DDZGameView.h"
#include "widgets/ActiveButtons.h"
#include "widgets/ActivityLayer.h"
#include "widgets/BottomUI.h"
#include "widgets/PrizeGuideAni.h"
#include "widgets/TableNotices.h"
#include "widgets/TalkLayer.h"

namespace variantnotice {
namespace {

using namespace tablenotice;

// A null buffer counts as too short. `need` is the offset just past the last field the caller will
// read, so the check passing keeps every read inside `len` bytes.
bool LongEnough(const char* msg, int len, int need, const char* what) {
  if (msg != nullptr && len >= need) return true;
  cocos2d::log("%s: notice of length %d is shorter than %d, dropped", what, len, need);
  return false;
}

}  // namespace

void QuickChat(DDZGameView& view, const VariantSeats& seats, const char* msg, int len) {
  if (!LongEnough(msg, len, kUrgeSize, "CallBackUrgrCard")) return;
  // The chair byte is read unsigned (0..255). SeatOfChair turns a chair with no seat into -1,
  // which the next check rejects.
  const int seat = seats.SeatOfChair(static_cast<std::uint8_t>(msg[kUrgeChair]), "CallBackUrgrCard");
  // The phrase byte is read signed, so bytes 128..255 become negative and `phrase < 0` drops them
  // together with indices at or past kUrgePhrases.
  const int phrase = static_cast<signed char>(msg[kUrgeKind]);
  if (seat < 0 || phrase < 0 || phrase >= kUrgePhrases || view.m_pTalkTip == nullptr) return;
  view.m_pTalkTip->Talk(seat, seats.SeatHeadId(seat), phrase);
}

void RedPacket(DDZGameView& view, const char* msg, int len) {
  // This first check covers only the kind field. The longer money layout is checked once the kind
  // is known, so a medal notice may be shorter than a money notice.
  if (!LongEnough(msg, len, kHongBaoKindSize, "CallBackHongBaoNotice")) return;
  const int kind = ddz::LittleEndianAt(msg, kHongBaoKind);
  AniBase* guide = nullptr;
  if (kind == kHongBaoMoneyKind) {
    if (!LongEnough(msg, len, kHongBaoMoneySize, "CallBackHongBaoNotice")) return;
    const int yuanbao = ddz::LittleEndianAt(msg, kHongBaoYuanbao);
    const int money = ddz::LittleEndianAt(msg, kHongBaoMoney);
    // With no own player the money and yuanbao are not credited, but the money guide below is
    // still built and shown.
    if (PlayerNode* self = view.GetPlayerNode(DDZGameView::kOwnSeat)) {
      self->iMoney = ddz::os::SaturatingAdd(self->iMoney, money);
      // Global info is copied from the record after the add, so both hold the same total.
      GameViewBase::m_GlobalInfo.iMoney = self->iMoney;
      if (view.m_pBottomUI != nullptr) view.m_pBottomUI->SetMoneyNum(self->iMoney, false);
      AddOwnYuanbao(view, yuanbao);
    }
    guide = new AniPrizeGuide(kGuideMoney, yuanbao, money);
  } else if (kind == kHongBaoMedalA) {
    guide = new AniPrizeGuide(kGuideMedalA, 0, 0);
  } else if (kind == kHongBaoMedalB) {
    guide = new AniPrizeGuide(kGuideMedalB, 0, 0);
  }
  // Any kind other than the three handled ones leaves `guide` null and returns with nothing shown.
  if (guide == nullptr) return;
  // The guide built with new goes to the animation manager. Without a manager it is released here
  // instead.
  if (AniManage* anis = view.GetAniManage()) {
    anis->ShowAni(guide, false, true);
  } else {
    guide->release();
  }
}

// Unlike AddOwnYuanbao, this writes the given totals straight into global info and the bar and
// does not touch the player record.
void SetMoneyInfo(DDZGameView& view, int money, int yuanbao) {
  GameViewBase::m_GlobalInfo.iMoney = money;
  GameViewBase::m_GlobalInfo.iYuanBao = yuanbao;
  if (view.m_pBottomUI != nullptr) {
    view.m_pBottomUI->SetYBNum(yuanbao);
    view.m_pBottomUI->SetMoneyNum(money, false);
  }
}

void AddOwnYuanbao(DDZGameView& view, int n) {
  PlayerNode* self = view.GetPlayerNode(DDZGameView::kOwnSeat);
  if (self == nullptr) return;
  // The record is the source: global info and the bar both copy its new total.
  self->iYuanBao = ddz::os::SaturatingAdd(self->iYuanBao, n);
  GameViewBase::m_GlobalInfo.iYuanBao = self->iYuanBao;
  if (view.m_pBottomUI != nullptr) view.m_pBottomUI->SetYBNum(self->iYuanBao);
}

// Any nonzero amount, negative included, goes to the own yuanbao. Only zero shows the box.
void JackpotYuanbaoChange(DDZGameView& view, int amount) {
  if (amount != 0) {
    AddOwnYuanbao(view, amount);
    return;
  }
  GameMsgBox::shareMessageBox()->ShowMessage(GameText(kTextNoJackpotYuanbao).c_str(), 5, &view, nullptr, nullptr,
                                             2.0f, 1, true, nullptr);
}

WEBActiveBtn* WebActivityButton(ActivityLayer* bar) {
  if (bar == nullptr) return nullptr;
  // The cast yields null both when the bar has no such button and when that button is not a
  // WEBActiveBtn.
  auto* web = dynamic_cast<WEBActiveBtn*>(bar->GetActiveBtn(ActivityLayer::kTypeWeb));
  // State -1 is the button's starting state. ShowWord moves it to 2, so the word is added once.
  if (web != nullptr && web->GetState() == -1) web->ShowWord();
  return web;
}

bool RefuseWithoutLocalServer(DDZGameView& view, const std::string& text) {
  // Returns false outside the single-player game, or when the view has a local server.
  if (!GameViewBase::IsSinglePlayer() || view.GetSingleServer() != nullptr) return false;
  cocos2d::log("the table has no single-player game: the box says so and its button leaves");
  // The bar under the box still says who plays: the single-player record.
  if (view.m_pBottomUI != nullptr) view.m_pBottomUI->SetUIInfo(nullptr);
  view.RefuseTable(text);
  return true;
}

}  // namespace variantnotice
