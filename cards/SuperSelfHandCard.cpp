// The Super own hand: engine choice, legal groups, the play request, the
// chooser's opening and the time-out action. Selection, layout, the slide,
// the bid buttons and the yes/no pairs are the classic hand's
// (SelfHandCard.cpp, SelfHandButtons.cpp); the chooser is SuperSelectCards.cpp.
#include "cards/SuperSelfHandCard.h"

#include <algorithm>
#include <utility>

#include "cardlogic/ClassicMessages.h"
#include "cardlogic/SuperClueCard.h"
#include "cards/SuperSelectCards.h"
#include "platform/engine/Action.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/BasePT.h"

using cocos2d::Ref;
using cocos2d::ui::Button;
using ddz::CardGroupRecord;

namespace classic = ddz::classic;

// This holds the most recently constructed hand. The destructor clears it only when it still
// points at the hand that is going.
SuperSelfHandCard* SuperSelfHandCard::s_pInstance = nullptr;

namespace {

constexpr float kTipFadeIn = 0.5f;

// There is one engine per player-count mode. Both three-seat modes use the SuperClueCard
// functions, and the two-seat mode uses the ErClueCard ones. For any other mode EngineFor gives
// null, and every rules query then answers empty or false.
constexpr SuperSelfHandCard::Engine kEngines[] = {
    {ddz::PlayerCountMode::ThreeSeat, &ddz::SuperClueCard::EnumerateGroups, &ddz::SuperClueCard::ReadTablePlay,
     &ddz::SuperClueCard::GetPrompt, &ddz::SuperClueCard::SmartSelect},
    {ddz::PlayerCountMode::ThreeSeatWildcard, &ddz::SuperClueCard::EnumerateGroups,
     &ddz::SuperClueCard::ReadTablePlay, &ddz::SuperClueCard::GetPrompt, &ddz::SuperClueCard::SmartSelect},
    {ddz::PlayerCountMode::TwoSeat, &ddz::ErClueCard::EnumerateGroups, &ddz::ErClueCard::ReadTablePlay,
     &ddz::ErClueCard::GetPrompt, &ddz::ErClueCard::SmartSelect},
};

// Every Super hand alive, so that a view going away can be forgotten by all of
// them. Never destroyed: hands may go after static destruction has begun.
std::vector<SuperSelfHandCard*>& LiveSuperHands() {
  static auto* hands = new std::vector<SuperSelfHandCard*>();
  return *hands;
}

}  // namespace

// ---------------------------------------------------------------- instance

const SuperSelfHandCard::Engine* SuperSelfHandCard::EngineFor(int mode) {
  // This is a linear search; the first entry whose mode matches is returned.
  for (const Engine& engine : kEngines)
    if (engine.mode == mode) return &engine;
  return nullptr;
}

SuperSelfHandCard* SuperSelfHandCard::getInstance() {
  // The constructor stores itself in s_pInstance, so the hand made here is the one returned. It
  // has no owner view and no table, so its rules queries answer empty or false.
  if (s_pInstance == nullptr) {
    auto* hand = new SuperSelfHandCard(nullptr, nullptr);
    hand->autorelease();
  }
  return s_pInstance;
}

SuperSelfHandCard* SuperSelfHandCard::getInstanceIfAny() { return s_pInstance; }

SuperSelfHandCard::SuperSelfHandCard(ISelfHandOwner* owner, ISuperHandOwner* table)
    : SelfHandCard(owner, 0, false), m_pTable(table) {
  s_pInstance = this;
  // Registering in LiveSuperHands lets ForgetTable reach this hand.
  LiveSuperHands().push_back(this);
}

SuperSelfHandCard::~SuperSelfHandCard() {
  if (s_pInstance == this) s_pInstance = nullptr;
  std::vector<SuperSelfHandCard*>& hands = LiveSuperHands();
  // The hand unregisters before the chooser goes, and CloseChooser also clears the chooser's
  // pointer back to this hand.
  hands.erase(std::remove(hands.begin(), hands.end(), this), hands.end());
  CloseChooser();
}

// Clears the table pointer of every live hand that points at `table`. A table's destructor calls
// this, so the hands drop a table that is going.
void SuperSelfHandCard::ForgetTable(const ISuperHandOwner* table) {
  if (table == nullptr) return;
  for (SuperSelfHandCard* hand : LiveSuperHands())
    if (hand->m_pTable == table) hand->m_pTable = nullptr;
}

ISuperHandOwner::~ISuperHandOwner() { SuperSelfHandCard::ForgetTable(this); }

void SuperSelfHandCard::onEnter() {
  SelfHandCard::onEnter();
  // The chooser is made once per stay on the table and reused at every opening. `new` gives the
  // hand the first reference, which CloseChooser releases.
  if (m_pChooser == nullptr) {
    m_pChooser = new AllCardsGroup();
    m_pChooser->SetOwnerHand(this);
  }
}

void SuperSelfHandCard::onExit() {
  SelfHandCard::onExit();
  // Leaving the table drops the chooser; the next onEnter makes a new one.
  CloseChooser();
}

void SuperSelfHandCard::CloseChooser() {
  if (m_pChooser == nullptr) return;
  AllCardsGroup* chooser = m_pChooser;
  // The member is cleared first, so IsChooserOpen and DismissChooser already report no chooser
  // while it is being removed. Clearing the owner stops any later pick from reaching this hand.
  m_pChooser = nullptr;
  chooser->SetOwnerHand(nullptr);
  if (chooser->getParent() != nullptr) chooser->removeFromParentAndCleanup(true);
  chooser->release();
}

void SuperSelfHandCard::DismissChooser() {
  // Dismissing only detaches the chooser: the hand keeps it for the next opening. Its onExit stops
  // the countdown and releases the strips.
  if (IsChooserOpen()) m_pChooser->removeFromParentAndCleanup(true);
}

void SuperSelfHandCard::ShowChoiceButtons(int highest) {
  // Each of these entry points closes an open chooser before the classic behaviour runs, so no
  // pick can arrive after the turn has moved on.
  DismissChooser();
  ShowCallScoreButtons(highest);
}

void SuperSelfHandCard::ShowAnswerPair(int pair) {
  DismissChooser();
  SelfHandCard::ShowAnswerPair(pair);
}

std::vector<cocos2d::Vec2> SuperSelfHandCard::TakePlayedCards(const std::vector<int>& codes) {
  DismissChooser();
  return SelfHandCard::TakePlayedCards(codes);
}

void SuperSelfHandCard::CloseTurns() {
  DismissChooser();
  SelfHandCard::CloseTurns();
}

void SuperSelfHandCard::ResetTurnState() {
  DismissChooser();
  // This clears the legal groups and the automatic-play flags for a fresh turn.
  m_vcLegalGroups.clear();
  SetAnimating(false);
  m_iAutoPlayCount = 0;
  m_bAutomatic = false;
  m_bCannotBeat = false;
  SetLandlordTookBottomCards(false);
}

// Open means attached to a parent; OpenChooser adds it as this hand's child.
bool SuperSelfHandCard::IsChooserOpen() const { return m_pChooser != nullptr && m_pChooser->getParent() != nullptr; }

void SuperSelfHandCard::SortCards() { SpriteCardManage::SortCards(); }

float SuperSelfHandCard::RowWidth() const { return static_cast<float>(BasePT::g_iWindowWidth); }

void SuperSelfHandCard::onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) {
  // Whether the press began off the cards is read before the base handler runs. Releasing such a
  // press drops the legal groups.
  const bool missed = m_iPressedIndex < 0 || m_iPressedIndex >= static_cast<int>(m_vcCards.size());
  SelfHandCard::onTouchesEnded(touches, event);
  if (missed && !touches.empty()) m_vcLegalGroups.clear();
}

void SuperSelfHandCard::SetCardMasksVisible(bool visible) {
  for (SpriteCardInfo* info : m_vcCards)
    if (info->pShadowSprite != nullptr) info->pShadowSprite->setVisible(visible);
}

// ---------------------------------------------------------------- engine

const SuperSelfHandCard::Engine* SuperSelfHandCard::CurrentEngine() const {
  // With no table, for example after ForgetTable, there is no engine, and every rules query below
  // answers empty or false.
  return m_pTable == nullptr ? nullptr : EngineFor(m_pTable->GetPlayerCountMode());
}

const ddz::SpecialRuleFlags* SuperSelfHandCard::Rules() const {
  return m_pTable == nullptr ? nullptr : m_pTable->GetSpecialRuleFlags();
}

std::vector<CardGroupRecord> SuperSelfHandCard::Enumerate(const std::vector<int>& cards) const {
  const Engine* engine = CurrentEngine();
  if (engine == nullptr) return {};
  // A fresh `info` is passed for each call and is not read afterwards.
  ddz::CardTypeInfo info;
  return engine->enumerate(cards, info, engine->mode, Rules());
}

std::vector<CardGroupRecord> SuperSelfHandCard::ReadPlayToBeat() const {
  const Engine* engine = CurrentEngine();
  if (engine == nullptr) return {};
  return engine->readTable(m_vcLastPlay, engine->mode, Rules());
}

bool SuperSelfHandCard::Prompt(std::vector<int>& suggestion) const {
  const Engine* engine = CurrentEngine();
  return engine != nullptr && engine->prompt(suggestion, m_vcLastPlay, HandCodes(), engine->mode, Rules());
}

bool SuperSelfHandCard::CompleteSelection(std::vector<int>& pattern, const std::vector<int>& given) const {
  const Engine* engine = CurrentEngine();
  return engine != nullptr &&
         engine->smartSelect(pattern, m_vcLastPlay, HandCodes(), given, engine->mode, Rules());
}

void SuperSelfHandCard::RestartHintCycles() {
  // Resets the global hint state of both engines to its starting values (-1 for types and values,
  // 1 for the search modes), whichever engine the table uses.
  ddz::g_iErPromptType = -1;
  ddz::g_iErPromptValue = -1;
  ddz::g_iSuperPromptType = -1;
  ddz::g_iSuperPromptValue = -1;
  ddz::SearchMode = 1;
  ddz::SuperSearchMode = 1;
}

// ---------------------------------------------------------------- turn

void SuperSelfHandCard::ShowSendPassBtn(const std::vector<int>& cardsToBeat) {
  DismissChooser();
  OpenPlayTurn(cardsToBeat);
  // With one card left, the hand plays it or passes without waiting for a press.
  if (m_vcCards.size() == 1) PlayLastCard();
}

bool SuperSelfHandCard::NextHint(std::vector<int>& out) const { return Prompt(out); }

void SuperSelfHandCard::RestartHintCycle() const { RestartHintCycles(); }

void SuperSelfHandCard::PlayLastCard() {
  // These are all the readings of the lone card. The branches below press play only when exactly
  // one reading exists.
  const std::vector<CardGroupRecord> mine = Enumerate({m_vcCards.front()->iCardIndex});
  if (m_vcLastPlay.empty()) {
    if (mine.size() == 1 && mine.front().type == ddz::CardType::Single) {
      m_vcLegalGroups = mine;
      m_vcCards.front()->bSelected = 1;
      OnButtonClick(GetMainButton(kBtnPlay));
    } else {
      cocos2d::log("ERROR [SuperSelfHandCard]\t\tShowSendPassBtn::allLegalCardGroup.[size:%d]",
                   static_cast<int>(mine.size()));
    }
    return;
  }
  // When the play to beat has more than one card, the single card is passed.
  if (m_vcLastPlay.size() != 1) {
    OnButtonClick(GetMainButton(kBtnPass));
    return;
  }
  const std::vector<CardGroupRecord> table = ReadPlayToBeat();
  // With more than one reading on either side, the error is logged and nothing is pressed; the
  // turn stays as OpenPlayTurn left it.
  if (mine.size() > 1 || table.size() > 1) {
    cocos2d::log("ERROR [SuperSelfHandCard]\t\tShowSendPassBtn::allLegalCardGroup.[size:%d] vTableCards.[size:%d]",
                 static_cast<int>(mine.size()), static_cast<int>(table.size()));
    return;
  }
  // Both lists now hold at most one reading, so these loops compare at most one pair.
  for (const CardGroupRecord& a : mine) {
    for (const CardGroupRecord& b : table) {
      if (!ddz::SuperGroupBeats(a, b)) continue;
      m_vcLegalGroups = {a};
      m_vcCards.front()->bSelected = 1;
      OnButtonClick(GetMainButton(kBtnPlay));
      return;
    }
  }
  OnButtonClick(GetMainButton(kBtnPass));
}

// ---------------------------------------------------------------- legal groups

void SuperSelfHandCard::CheckSelectedCards() {
  std::vector<int> selected;
  // This fills `selected` and returns the play button. When it returns null, the legal groups are
  // left as they were.
  Button* play = ResetPlayButtonForSelection(selected);
  if (play == nullptr) return;
  m_vcLegalGroups.clear();
  const int handCount = static_cast<int>(m_vcCards.size());
  ddz::g_iSelfHandCardCount = handCount;
  ddz::g_iSuperSelfHandCardCount = handCount;

  const std::vector<CardGroupRecord> readings = Enumerate(selected);
  // With no reading, the legal groups stay empty.
  if (readings.empty()) return;
  const bool leading = m_vcLastPlay.empty();
  std::vector<CardGroupRecord> candidates;
  // When leading, every reading of the selection is playable.
  if (leading) {
    play->setEnabled(true);
    candidates = readings;
  } else {
    const std::vector<CardGroupRecord> table = ReadPlayToBeat();
    // A reading that beats two readings of the table is listed twice; the
    // sort below keeps one of them.
    for (const CardGroupRecord& g : readings) {
      for (const CardGroupRecord& t : table) {
        if (!ddz::SuperGroupBeats(g, t)) continue;
        // The play button is enabled only when some reading beats the table.
        play->setEnabled(true);
        candidates.push_back(g);
      }
    }
  }
  m_vcLegalGroups = SortLegalGroups(std::move(candidates), leading);
}

std::vector<CardGroupRecord> SuperSelfHandCard::SortLegalGroups(std::vector<CardGroupRecord> candidates, bool keepAll) {
  // The stable sort by type, highest first, keeps readings of equal type in their enumeration
  // order.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const CardGroupRecord& a, const CardGroupRecord& b) { return a.type > b.type; });
  // When leading, every reading is kept. When following, each type keeps only its highest value:
  // readings of one type with values 5 and 7 become the one with 7. On equal values the first one
  // stays, which also drops the duplicates CheckSelectedCards lists.
  if (keepAll) return candidates;
  std::vector<CardGroupRecord> best;
  for (const CardGroupRecord& record : candidates) {
    if (!best.empty() && best.back().type == record.type) {
      if (record.value > best.back().value) best.back() = record;
    } else {
      best.push_back(record);
    }
  }
  return best;
}

// ---------------------------------------------------------------- presses

void SuperSelfHandCard::OnButtonClick(Ref* sender) {
  // Presses count only while a turn or bid waits for a choice, and only from the main buttons.
  if (!m_bWaitingForChoice || sender == nullptr) return;
  const auto it = std::find(m_pMainBtn.begin(), m_pMainBtn.end(), sender);
  if (it == m_pMainBtn.end()) return;
  const int index = static_cast<int>(it - m_pMainBtn.begin());

  if (index == kBtnPlay || index == kBtnPass) {
    // Play and pass both go through SendPlay, which opens the chooser when a play has two or more
    // readings.
    SendPlay(index == kBtnPlay);
    return;
  }
  if (index == kBtnReselect) {
    UnselectAll();
    Button* reselect = GetMainButton(kBtnReselect);
    reselect->setEnabled(false);
    reselect->setVisible(false);
    m_vcLegalGroups.clear();
    return;
  }
  if (index == kBtnHint) {
    m_vcLegalGroups.clear();
    std::vector<int> suggestion;
    if (!Prompt(suggestion)) {
      OnButtonClick(GetMainButton(kBtnPass));  // nothing beats the table
      return;
    }
    // The suggestion is selected and then read back through CheckSelectedCards, so the legal
    // groups and the play button match it. The layout then shows the raised cards.
    SelectCodes(suggestion);
    CheckSelectedCards();
    LayoutCards();
    return;
  }
  // A bid.
  for (int i = kBtnBid0; i <= kBtnBid3; ++i) GetMainButton(i)->setVisible(false);
  classic::Message msg = classic::BuildBidRequest(index);
  if (m_pOwnerView != nullptr) {
    m_pOwnerView->SendHandMessage(msg.data(), classic::MsgType::Bid, static_cast<int>(msg.size()));
    m_pOwnerView->HideGameClock();
  }
  m_bWaitingForChoice = false;
}

void SuperSelfHandCard::SendPlay(bool play) {
  // All four turn buttons hide first, also when the chooser opens. OnClose brings back pass, hint
  // and play.
  for (int i : {kBtnPass, kBtnReselect, kBtnHint, kBtnPlay}) GetMainButton(i)->setVisible(false);
  // A play with two or more readings opens the chooser and sends nothing. m_bWaitingForChoice
  // stays true, so the chooser's Pick can press play again, and this time it finds exactly one
  // group.
  if (play && m_vcLegalGroups.size() >= 2) {
    OpenChooser();
    return;
  }
  // A pass names the one reading listed, if any; with two or more it names none.
  const CardGroupRecord* group = m_vcLegalGroups.size() == 1 ? &m_vcLegalGroups.front() : nullptr;
  classic::Message msg = classic::BuildSuperPlayRequest(group, play);
  if (m_pCannotBeatTip != nullptr) m_pCannotBeatTip->setVisible(false);
  if (m_pOwnerView != nullptr)
    m_pOwnerView->SendHandMessage(msg.data(), classic::MsgType::Play, static_cast<int>(msg.size()));
  m_bPlayOwed = false;
  UnselectAll();
  // The same request bytes that went to the owner view are also applied to the table.
  if (m_pTable != nullptr) m_pTable->PlayCardsFromRecord(msg.data(), static_cast<int>(msg.size()));
  if (m_pOwnerView != nullptr) m_pOwnerView->HideGameClock();
  m_bWaitingForChoice = false;
  AfterPlayOrPass();  // the auto-play streak; clears the automatic press
  m_vcLegalGroups.clear();
}

void SuperSelfHandCard::OpenChooser() {
  if (m_pChooser == nullptr) {
    cocos2d::log("SuperSelfHandCard::OpenChooser: the hand is not on the table, no chooser");
    return;
  }
  // A chooser still attached from an earlier opening is detached first, which runs its onExit. The
  // list is then cleared before the new strips are appended.
  if (m_pChooser->getParent() != nullptr) m_pChooser->removeFromParentAndCleanup(true);
  m_pChooser->ClearStrips();
  for (const CardGroupRecord& group : m_vcLegalGroups) SuperSelectCards::create(m_pChooser, group);
  // The seconds come from the table's clock. With no table they are 0, and the chooser runs no
  // countdown.
  m_pChooser->SetSecondsLeft(m_pTable != nullptr ? m_pTable->GetClockSecondsLeft() : 0);
  m_pChooser->SetPlayToBeat(m_pTable != nullptr ? m_pTable->GetPlayToBeatBox() : cocos2d::Rect());
  m_pChooser->SetTurnClock(m_pTable != nullptr ? m_pTable->GetTurnClockBox() : cocos2d::Rect());
  // Adding the chooser as a child runs its onEnter, which builds the panel from the strips and
  // boxes set above. All of them must be in place before this line.
  addChild(m_pChooser, kChooserZOrder);
}

void SuperSelfHandCard::ShowTurnButtonsAgain() {
  // Reselect is not among the buttons brought back.
  for (int i : {kBtnPass, kBtnHint, kBtnPlay})
    if (Button* button = GetMainButton(i)) button->setVisible(true);
}

void SuperSelfHandCard::FollowRules() {
  // The hint state restarts, an open chooser closes as OnClose would close it, and a selection
  // still waiting is read again under the table's current engine.
  RestartHintCycles();
  if (IsChooserOpen()) {
    DismissChooser();
    ShowTurnButtonsAgain();
  }
  m_vcLegalGroups.clear();
  if (m_bWaitingForChoice) CheckSelectedCards();
}

// ---------------------------------------------------------------- time-out

void SuperSelfHandCard::OnAutoOperate() {
  // The time-out acts as it would without the chooser: its turn buttons come
  // back first.
  if (IsChooserOpen()) {
    DismissChooser();
    ShowTurnButtonsAgain();
  }
  // The first usable bid button is pressed.
  for (int i = kBtnBid0; i <= kBtnBid3; ++i) {
    if (IsButtonUsable(i)) {
      OnButtonClick(GetMainButton(i));
      return;
    }
  }
  if (IsButtonUsable(kBtnPass)) {
    // When pass is usable, the time-out passes.
    PressOnTimeOut(GetMainButton(kBtnPass));
    return;
  }
  Button* play = GetMainButton(kBtnPlay);
  if (play == nullptr) return;  // never entered: no buttons
  if (play->isVisible()) {
    // Leading: the last card of the row, the lowest, in its lowest reading
    // (no chooser: the time is up). Without a reading nothing is sent: a
    // pass while leading is what the server refuses.
    if (m_vcCards.empty()) return;
    std::vector<CardGroupRecord> readings = Enumerate({m_vcCards.back()->iCardIndex});
    // Invalid readings are dropped before the lowest one is chosen.
    std::erase_if(readings, [](const CardGroupRecord& g) { return g.type == ddz::CardType::Invalid; });
    if (readings.empty()) {
      cocos2d::log("SuperSelfHandCard::OnAutoOperate: the lowest card reads no way, nothing sent");
      return;
    }
    UnselectAll();
    // This keeps the reading with the lowest value. A single group lets SendPlay send it without
    // opening the chooser.
    m_vcLegalGroups = {*std::min_element(readings.begin(), readings.end(),
                                         [](const CardGroupRecord& a, const CardGroupRecord& b) {
                                           return a.value < b.value;
                                         })};
    PressOnTimeOut(play);
    return;
  }
  const int mode = m_pTable != nullptr ? m_pTable->GetPlayerCountMode() : -1;
  // Only these two modes answer yes/no pairs on a time-out. With no table the mode is -1, which
  // matches neither.
  if (mode != ddz::PlayerCountMode::ThreeSeatWildcard && mode != ddz::PlayerCountMode::TwoSeat) return;
  for (int pair = kPairCall; pair <= kPairDouble; ++pair) {
    // The "no" button (index 0) of the first visible pair is pressed.
    Button* no = GetPairButton(pair, 0);
    if (no != nullptr && no->isVisible()) {
      OnPairClick(pair, no);
      return;
    }
  }
}

void SuperSelfHandCard::PressOnTimeOut(Button* button) {
  // The flag marks the press as the time-out's. AfterPlayOrPass in SendPlay clears it when the
  // press went through.
  m_bAutomatic = true;
  OnButtonClick(button);
  // A press that was not taken must not mark the player's next one; an open
  // chooser's pick still counts as the automatic play.
  if (!IsChooserOpen()) m_bAutomatic = false;
}
