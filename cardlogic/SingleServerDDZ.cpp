/*
 * Runs a three-player hand in the process, with computer chairs, through the deal, the bidding,
 * the play and the settlement; every message to the view goes out through Send. StartGame resets
 * the state and deals. AskBid and PlayTurn run the computer chairs at once and stop at the
 * player's chair, setting m_iWaitingChair. The player's bid and play requests that come in through
 * RecvGameViewMsg are accepted only in the matching phase while that chair is awaited. NotePlay
 * keeps the play to beat, the multiplier and each chair's play count. When a chair has no cards
 * left, GameOver settles the scores with SettleHand and the phase becomes Over.
 */
#include "cardlogic/SingleServerDDZ.h"

#include <vector>

#include "cardlogic/ClassicMessages.h"
#include "cardlogic/ClueCard.h"
#include "platform/os/Random.h"
#include "platform/os/Log.h"

namespace ddz {

namespace msg = classic;

namespace {

// The count byte is checked before the full read, so a count above kMaxPlayCards is refused early.
constexpr int kPlayCountOffset = 28;  // request 24: number of cards
constexpr int kOpenCards = 52;        // the open card is drawn from positions 0..51

// Plays of type bomb or above (bomb, rocket) double the multiplier.
bool DoublesMultiplier(const CardTypeInfo& type) { return type.type >= CardType::Bomb; }

// The card code of a deck card, as the view reads its byte.
CardCode CodeOf(const CCard& card) { return CardByteToCode(card.ToByte()); }

}  // namespace

// A landlord win is a spring when neither farmer played; a farmer win is a spring when the
// landlord played only once. Example: bid 2, multiplier 4, landlord chair 1 wins without spring:
// unit 8, scores {-8, 16, -8}; if the farmers win, {8, -16, 8}. The scores always sum to zero.
HandSettlement SettleHand(int landlord, int winner, int bid, int multiplier, const std::array<int, 3>& playCounts) {
  HandSettlement s;
  s.multiplier = multiplier;
  s.landlordWon = winner == landlord;
  if (s.landlordWon) {
    int farmerPlays = 0;
    for (int chair = 0; chair < 3; ++chair)
      if (chair != landlord) farmerPlays += playCounts[chair];
    s.spring = farmerPlays == 0;
  } else {
    s.spring = playCounts[landlord] == 1;
  }
  if (s.spring) s.multiplier *= 2;
  const int unit = bid * s.multiplier;
  for (int chair = 0; chair < 3; ++chair) {
    const int gain = chair == landlord ? 2 * unit : -unit;
    s.scores[chair] = s.landlordWon ? gain : -gain;
  }
  return s;
}

SingleServerDDZ::SingleServerDDZ(IGameMessageSink* view, DeckSeeding seeding)
    : SingleServerBase(view), m_pAI(std::make_unique<ExtraDdzAI>(seeding)) {}

SingleServerDDZ::~SingleServerDDZ() = default;

void SingleServerDDZ::Send(std::span<const std::uint8_t> message) {
  // A message shorter than a frame is dropped without a log; byte 1 is taken as its type.
  if (message.size() < static_cast<std::size_t>(kFrameSize)) return;
  SendMsgToGameView(message.data(), message[1], static_cast<int>(message.size()));
}

// ---- the deal and the bidding ----

void SingleServerDDZ::StartGame() {
  // Every per-hand field is reset before DealCards, so a redeal from EndBidding starts from a
  // clean hand.
  m_iBids.fill(-1);
  m_iHighestBid = 0;
  m_iLandlord = -1;
  m_iMultiplier = 1;
  m_iLastChair = -1;
  m_iPlayCounts.fill(0);
  m_LastPlayType = CardTypeInfo{};
  m_iWaitingChair = -1;
  m_pAI->DealCards();

  msg::DealBlocks deal;
  const CPlayerCard* human = m_pAI->Player(kHumanChair);
  for (int i = 0; i < msg::kDealCards; ++i) {
    const CCard* card = human->GetCard(i);
    // An empty slot goes to the view as byte 0.
    deal.hands[kHumanChair][i] = card != nullptr ? card->ToByte() : 0;
  }
  // The open card: the chair that was dealt it bids first (a bottom card, 51,
  // gives chair 0).
  const int open = os::Rand() % kOpenCards;
  deal.openIndex = open;
  deal.openCard = m_pAI->Deck().GetCard(open)->ToByte();
  deal.firstBidder = open % kChairs;
  m_Phase = Phase::Bidding;
  Send(msg::BuildDeal(deal));
  // Bidding starts only after the deal message, so the view has the hand before the first bid
  // turn.
  AskBid(deal.firstBidder);
}

void SingleServerDDZ::AskBid(int chair) {
  // Computer chairs bid at once and the turn moves on; the player is awaited.
  while (chair >= 0) {
    Send(msg::BuildBidTurn(chair, 0));
    if (chair == kHumanChair) {
      m_iWaitingChair = kHumanChair;
      return;
    }
    const int bid = m_pAI->GetAIBid(chair);
    m_iBids[chair] = bid;
    Send(msg::BuildBidResult(chair, bid, 0));
    // NextBidTurn returns -1 once bidding is over, which ends the loop and leads to EndBidding.
    chair = NextBidTurn(chair);
  }
  EndBidding();
}

// Records the bid when it tops the highest so far. It ends bidding (-1) at the maximum bid or when
// the next chair has already bid, so each chair bids at most once. Example: chair 1 bids 1, chair
// 2 bids 2, chair 0 bids 0; the next chair is 1, which has already bid, so the answer is -1 and
// chair 2 is landlord.
int SingleServerDDZ::NextBidTurn(int chair) {
  if (m_iBids[chair] > m_iHighestBid) {
    m_iHighestBid = m_iBids[chair];
    m_iLandlord = chair;
  }
  const int next = (chair + 1) % kChairs;
  return m_iHighestBid >= kMaxBid || m_iBids[next] != -1 ? -1 : next;
}

void SingleServerDDZ::EndBidding() {
  m_iWaitingChair = -1;
  if (m_iLandlord < 0) {
    // Nobody bid above 0 (the computer players always open, so this only
    // follows a fault): deal again rather than play without a landlord.
    ddz::os::Log("SingleServerDDZ: bidding ended without a landlord, dealing again");
    StartGame();
    return;
  }
  // The landlord is set on the computer side before the bottom cards are read from deck positions
  // kBottomFirst on.
  m_pAI->SetLandlord(m_iLandlord, m_iHighestBid);
  std::array<CardByte, msg::kBottomCards> bottom{};
  for (int i = 0; i < msg::kBottomCards; ++i) bottom[i] = m_pAI->Deck().GetCard(CPoker::kBottomFirst + i)->ToByte();
  m_Phase = Phase::Playing;
  Send(msg::BuildLandlord(m_iLandlord, m_iHighestBid, bottom));
  // The landlord leads the first play.
  PlayTurn(m_iLandlord);
}

// ---- requests of the player ----

void SingleServerDDZ::RecvGameViewMsg(const std::uint8_t* buf, int len) {
  // RequestType gives -1 for a request it has already logged as unreadable.
  const int type = RequestType(buf, len);
  switch (type) {
    case msg::MsgType::Bid: OnBidRequest(buf, len); break;
    case msg::MsgType::Play: OnPlayRequest(buf, len); break;
    case msg::MsgType::DealReceived: break;  // every deal's acknowledgement; nothing to do
    case msg::MsgType::QuickChat: OnQuickChat(buf, len); break;
    case -1: break;  // already reported
    default: ddz::os::Log("SingleServerDDZ: request %d ignored", type); break;
  }
}

void SingleServerDDZ::OnQuickChat(const std::uint8_t* buf, int len) {
  // As a game server does, the phrase goes back to the table, from the
  // player's chair whatever the request says.
  constexpr int kPhrases = 5;
  // The length is checked first, so that reading byte 8, the phrase index, stays inside the
  // buffer.
  if (len < static_cast<int>(msg::MsgSize::QuickChat) || buf[8] >= kPhrases) {
    ddz::os::Log("SingleServerDDZ: quick-chat request of length %d dropped", len);
    return;
  }
  Send(msg::BuildQuickChatShown(buf[8], kHumanChair));
}

void SingleServerDDZ::OnBidRequest(const std::uint8_t* buf, int len) {
  if (m_Phase != Phase::Bidding || m_iWaitingChair != kHumanChair) {
    ddz::os::Log("SingleServerDDZ: bid request out of turn ignored");
    return;
  }
  msg::BidRequest request;
  if (!msg::ReadBidRequest(buf, static_cast<std::size_t>(len), request)) return;
  const int bid = request.choice;
  // A bid must be 0 (a pass), or above the highest so far and at most kMaxBid. A bad bid gets no
  // reply, and the player stays awaited.
  if (bid != 0 && (bid <= m_iHighestBid || bid > kMaxBid)) {
    ddz::os::Log("SingleServerDDZ: bid %d against highest %d ignored", bid, m_iHighestBid);
    return;
  }
  m_iWaitingChair = -1;
  m_iBids[kHumanChair] = bid;
  m_pAI->SetBid(kHumanChair, bid);
  Send(msg::BuildBidResult(kHumanChair, bid, 0));
  AskBid(NextBidTurn(kHumanChair));
}

// Logs the reason and sends the player's turn again; m_iWaitingChair stays set, so a new request
// is accepted.
void SingleServerDDZ::RefusePlay(const char* why) {
  ddz::os::Log("SingleServerDDZ: play refused (%s)", why);
  Send(msg::BuildPlayTurn(kHumanChair));
}

void SingleServerDDZ::OnPlayRequest(const std::uint8_t* buf, int len) {
  if (m_Phase != Phase::Playing || m_iWaitingChair != kHumanChair) {
    ddz::os::Log("SingleServerDDZ: play request out of turn ignored");
    return;
  }
  if (len < static_cast<int>(msg::MsgSize::Play)) {
    ddz::os::Log("SingleServerDDZ: play request of length %d dropped", len);
    return;
  }
  if (buf[kPlayCountOffset] > msg::kMaxPlayCards) return RefusePlay("more than 20 cards");
  msg::PlayRequest request;
  if (!msg::ReadPlayRequest(buf, static_cast<std::size_t>(len), request)) return RefusePlay("unreadable");
  if (static_cast<int>(request.cards.size()) != request.count) return RefusePlay("a byte that is no card");

  // The player leads when nobody has played yet or when both others passed after the player's own
  // play.
  const bool leading = m_iLastChair == -1 || m_iLastChair == kHumanChair;
  if (request.count == 0) {
    if (leading) return RefusePlay("a pass while leading");
    m_iWaitingChair = -1;
    Send(msg::BuildPlayed(kHumanChair, {}));
    if (NextPlayTurn(kHumanChair)) PlayTurn((kHumanChair + 1) % kChairs);
    return;
  }

  // Each card must be a card of the player's hand not yet played, each once.
  CPlayerCard* human = m_pAI->Player(kHumanChair);
  // Each requested code is matched to an unplayed hand slot with that code that no earlier code
  // took, so a repeated code needs two distinct slots or the play is refused.
  std::array<CCard*, msg::kMaxPlayCards> played{};
  for (int i = 0; i < request.count; ++i) {
    for (int slot = 0; slot < CPlayerCard::kMaxCards && played[i] == nullptr; ++slot) {
      CCard* card = human->GetCard(slot);
      if (card == nullptr || card->IsPlayed() || CodeOf(*card) != request.cards[i]) continue;
      bool taken = false;
      for (int k = 0; k < i; ++k) taken = taken || played[k] == card;
      if (!taken) played[i] = card;
    }
    if (played[i] == nullptr) return RefusePlay("a card not in the hand");
  }
  CardTypeInfo type;
  if (!ClueCard::GetCardType(type, request.cards)) return RefusePlay("no pattern");
  // CompareCardType must answer at least 1 for the play to beat the table.
  if (!leading && ClueCard::CompareCardType(type, m_LastPlayType) < 1) return RefusePlay("does not beat the table");

  // Cards are marked played only after every check passed, so a refused play leaves the hand
  // unchanged.
  m_iWaitingChair = -1;
  std::array<CardByte, msg::kMaxPlayCards> bytes{};
  for (int i = 0; i < request.count; ++i) {
    played[i]->SetPlayed(true);
    bytes[i] = CodeToCardByte(request.cards[i]);
  }
  // The computer players learn of the play (chair 1's record loses the cards).
  if (!m_pAI->OnHumanPlay(bytes.data(), request.count))
    ddz::os::Log("SingleServerDDZ: the computer players could not record the player's play");
  NotePlay(kHumanChair, type);
  Send(msg::BuildPlayed(kHumanChair, std::span<const CardByte>(bytes.data(), static_cast<std::size_t>(request.count))));
  if (NextPlayTurn(kHumanChair)) PlayTurn((kHumanChair + 1) % kChairs);
}

// ---- the play ----

void SingleServerDDZ::NotePlay(int chair, const CardTypeInfo& type) {
  // Bombs and rockets double the multiplier as they are played; the count per chair feeds the
  // spring test in SettleHand.
  if (DoublesMultiplier(type)) m_iMultiplier *= 2;
  ++m_iPlayCounts[chair];
  m_iLastChair = chair;
  m_LastPlayType = type;
}

void SingleServerDDZ::PlayTurn(int chair) {
  // Computer chairs play one after another until the player's turn or until a hand runs out.
  for (;;) {
    Send(msg::BuildPlayTurn(chair));
    if (chair == kHumanChair) {
      m_iWaitingChair = kHumanChair;
      return;
    }
    ComputerPlay(chair);
    if (!NextPlayTurn(chair)) return;
    chair = (chair + 1) % kChairs;
  }
}

void SingleServerDDZ::ComputerPlay(int chair) {
  std::array<CardByte, msg::kMaxPlayCards> bytes{};
  int count = 0;
  // A return of 1 from AIPlay is a play; any other return, or a play of no cards, goes to the
  // table as a pass.
  const bool plays = m_pAI->AIPlay(chair, bytes, count) == 1;
  if (plays && count > 0) {
    std::vector<CardCode> cards;
    for (int i = 0; i < count; ++i) cards.push_back(CardByteToCode(bytes[i]));
    CardTypeInfo type;
    if (!ClueCard::GetCardType(type, cards))
      ddz::os::Log("SingleServerDDZ: chair %d played %d cards of no pattern", chair, count);
    NotePlay(chair, type);
  } else {
    if (plays) {
      // A play without cards stands as a pass: the play to beat stays.
      ddz::os::Log("SingleServerDDZ: chair %d played no cards", chair);
      // The play to beat stays with the chair that made it.
      m_pAI->SetLastPlayer(m_iLastChair);
    }
    count = 0;
  }
  Send(msg::BuildPlayed(chair, std::span<const CardByte>(bytes.data(), static_cast<std::size_t>(count))));
}

// The player's cards are marked played, not removed, so the player's count is made slot by slot;
// the computer chairs give GetCardCount.
int SingleServerDDZ::CardsLeft(int chair) {
  const CPlayerCard* player = m_pAI->Player(chair);
  if (chair != kHumanChair) return player->GetCardCount();
  int left = 0;
  for (int slot = 0; slot < CPlayerCard::kMaxCards; ++slot) {
    const CCard* card = player->GetCard(slot);
    if (card != nullptr && !card->IsPlayed()) ++left;
  }
  return left;
}

// True while the chair still holds cards; otherwise the hand is settled and false stops the turn
// loop.
bool SingleServerDDZ::NextPlayTurn(int chair) {
  if (CardsLeft(chair) > 0) return true;
  GameOver(chair);
  return false;
}

void SingleServerDDZ::GameOver(int winner) {
  const HandSettlement s = SettleHand(m_iLandlord, winner, m_iHighestBid, m_iMultiplier, m_iPlayCounts);
  // Keeps the multiplier as settled, including a spring's doubling.
  m_iMultiplier = s.multiplier;
  msg::HandResultBlocks result;
  result.scores = s.scores;
  result.multiplier = s.multiplier;
  result.landlordWon = s.landlordWon;
  result.spring = s.spring;
  // The computer chairs' cards still held, slot by slot; the player's block
  // stays empty (the player's cards are on the screen).
  for (int chair : {0, 2}) {
    const CPlayerCard* player = m_pAI->Player(chair);
    for (int slot = 0; slot < CPlayerCard::kMaxCards; ++slot) {
      const CCard* card = player->GetCard(slot);
      result.remaining[chair][slot] = card != nullptr && !card->IsPlayed() ? card->ToByte() : 0;
    }
  }
  m_Phase = Phase::Over;
  m_iWaitingChair = -1;
  Send(msg::BuildHandResult(result));
}

}  // namespace ddz
