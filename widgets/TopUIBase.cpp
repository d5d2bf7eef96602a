/*
 * Implements the shared top-bar base: MakeTalkFaceMsg builds the chat request body and
 * SendTalkFaceMsg sends it through the owning view. Every button change here goes through
 * SetTopBtnEnabled, so a button's lit look combines its enabled state with IsTopBtnGated. A sent
 * phrase reaches LockTalkBtn through CallBackSendTalk, and LockTalkBtn schedules one keyed
 * re-enable. The phrase list is made lazily and kept retained until the destructor.
 */
#include "widgets/TopUIBase.h"

#include "platform/engine/Log.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/YndRemoveChildManage.h"
#include "table/DDZGameView.h"
#include "widgets/TalkLayer.h"

namespace ddz::chat {

TalkFaceMsg MakeTalkFaceMsg(int index, int chair) {
  TalkFaceMsg msg{};
  // Value-initialisation leaves bytes 0-7 and 10-11 zero; only the low byte is kept, so index 300
  // becomes 44.
  msg[8] = static_cast<std::uint8_t>(index & 0xff);
  msg[9] = static_cast<std::uint8_t>(chair & 0xff);
  return msg;
}

void SendTalkFaceMsg(GameViewBase* view, int type, int index) {
  if (view == nullptr) {
    cocos2d::log("SendTalkFaceMsg: no table view, request %d dropped", type);
    return;
  }
  // The chair is read from the shared global info at send time, not stored in the bar.
  TalkFaceMsg msg = MakeTalkFaceMsg(index, GameViewBase::m_GlobalInfo.iChairID);
  view->SendMsgToMainSocket(msg.data(), type, kTalkFaceMsgSize);
}

}  // namespace ddz::chat

TopUIBase::TopUIBase(DDZGameView* pGameView) : m_pGameView(pGameView) {}

TopUIBase::~TopUIBase() {
  if (m_pTalkLayer != nullptr) {
    // Detaching first drops the parent's hold, so the release below can free the layer.
    if (m_pTalkLayer->getParent() != nullptr) m_pTalkLayer->removeFromParentAndCleanup(true);
    m_pTalkLayer->release();
    m_pTalkLayer = nullptr;
  }
}

void TopUIBase::SetFinalPoint(int) {}
void TopUIBase::SetTimes(int, bool) {}
void TopUIBase::AddJPQCard(std::vector<int>) {}
void TopUIBase::ClearJQPCard() {}
void TopUIBase::ShowCardCounter(bool) {}
void TopUIBase::SetNumVisible(bool) {}
void TopUIBase::SetBtnOnState(int) {}

void TopUIBase::OnSendTalkMsg(int iTalkIndex) { ddz::chat::SendTalkFaceMsg(m_pGameView, ddz::chat::kMsgTalk, iTalkIndex); }

void TopUIBase::OnSendFaceMsg(int iFaceIndex) { ddz::chat::SendTalkFaceMsg(m_pGameView, ddz::chat::kMsgFace, iFaceIndex); }

void TopUIBase::CloseOtherWin(int iOpenLayer) {
  // Only the phrase-list slot does anything, and only while that layer is running, that is,
  // attached and open.
  for (int popup = 0; popup < kPopupCount; ++popup) {
    if (popup == iOpenLayer) continue;
    if (popup == kTalkPopup && m_pTalkLayer != nullptr && m_pTalkLayer->isRunning())
      YndRemoveChildManage::sharedRemoveChildManage()->RemoveChild(m_pTalkLayer, this);
  }
}

void TopUIBase::SetTalkBtnEnabled(bool bShow) { SetTopBtnEnabled(kTalkBtn, bShow); }

void TopUIBase::SetCardCountBtnEnabled(bool bShow) { SetTopBtnEnabled(kCardCounterBtn, bShow); }

void TopUIBase::SetTopBtnsEnabled(bool bEnabled) {
  // An off-stage bar leaves every button as it was.
  if (!isRunning()) return;
  for (int i : {kTalkBtn, kCardCounterBtn, kSetBtn})
    if (m_pTopBtn[i] != nullptr && m_pTopBtn[i]->isRunning()) SetTopBtnEnabled(i, bEnabled);
}

bool TopUIBase::IsTopBtnGated(int) const { return false; }

void TopUIBase::SetTopBtnEnabled(int index, bool enabled) {
  cocos2d::ui::Button* button = GetTopBtn(index);
  if (button == nullptr) return;
  button->setEnabled(enabled);
  // A gated button stays clickable but is drawn unlit, and a disabled one is always unlit.
  button->setBright(enabled && !IsTopBtnGated(index));
}

void TopUIBase::RefreshTopBtnLooks() {
  // Passes each button's current enabled state back in, so only its brightness changes.
  for (int i = 0; i < kTopBtnCount; ++i)
    if (m_pTopBtn[i] != nullptr) SetTopBtnEnabled(i, m_pTopBtn[i]->isEnabled());
}

void TopUIBase::CallBackSendTalk() { LockTalkBtn(); }

cocos2d::ui::Button* TopUIBase::GetTopBtn(int index) const {
  // An out-of-range index yields null, which SetTopBtnEnabled treats as a missing button.
  return index >= 0 && index < kTopBtnCount ? m_pTopBtn[index] : nullptr;
}

TalkLayer* TopUIBase::EnsureTalkLayer() {
  if (m_pTalkLayer == nullptr) {
    m_pTalkLayer = TalkLayer::create(this);
    // The retain keeps the layer alive while it is detached between openings.
    m_pTalkLayer->retain();
    m_pTalkLayer->SetNeedDiableOtherTouch(true);
  }
  return m_pTalkLayer;
}

void TopUIBase::LockTalkBtn() {
  SetTopBtnEnabled(kTalkBtn, false);
  // Cancelling the pending timer restarts the window, so a second send at 7 s moves the re-enable
  // from 10 s to 17 s.
  unschedule(kReEnableTalkKey);
  scheduleOnce([this](float dt) { ReEnableTalkBtn(dt); }, kTalkLockSeconds, kReEnableTalkKey);
}

void TopUIBase::ReEnableTalkBtn(float) {
  SetTopBtnEnabled(kTalkBtn, true);
  unschedule(kReEnableTalkKey);
}
