// The card mini-game staged for a look, on a seated classic table as a game
// server drives it: message 35 opens the game (the slide-in, the start panel,
// the rules panel), the start button is pressed and message 41 brings five
// levels (each level's banner, the face-up show, the shuffle, the picking
// clock; a two, a face card, a blank card, the small joker and the big joker
// with the big award picked), the won result is counted and left, the table
// is seated again with the balance the server keeps; a second game of one
// level whose pick clock runs out ends failed; then the activity button's
// road (message 35 of kind 1, its tip pressed: the game in mode 1) and the
// table once more; the boxes of a game the server ends, of its refusal and
// of a request it never answers (the result window's mini-game button taken
// as the button runs it); then the counter activity's tip (message 34), with
// small and with four-digit counts, and last every other tip of the activity bar
// (the daily window's four states, the web activity's countdown) with the
// widest values their messages carry; and last the deal of a hand over the
// game the server offered and its refusal's box. The messages go straight into the
// classic view's dispatcher; every press is a mouse event at the widget's
// place in the window (SDL's events in the gallery's window, the engine
// window's own in the headless run). Stages whose names start with '_' only act: their
// look is not a screen. Shared by the gallery and the headless layout test.
// No GoogleTest here.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cardlogic/CardCodes.h"
#include "cardlogic/ClassicMessages.h"
#include "cards/SelfHandCard.h"
#include "classic/BottomUIPC.h"
#include "classic/GameViewPC.h"
#include "gamedata/DDZSmallGameUIPos.h"
#include "gamedata/TextTables.h"
#include "platform/engine/Director.h"
#include "platform/gamebase/GameMsgBox.h"
#include "platform/gamebase/GameViewBase.h"
#include "platform/os/Saturate.h"
#include "support/FrameBytes.h"
#include "support/LocalTime.h"
#include "support/SmallGameFrames.h"
#include "support/ScreenTour.h"
#include "support/StageRun.h"
#include "support/WindowEvents.h"
#include "variants/DDZSmallGameCard.h"
#include "variants/DDZSmallGameClock.h"
#include "variants/DDZSmallGameHelpLayer.h"
#include "variants/DDZSmallGameLayer.h"
#include "variants/DDZSmallGameLevelTips.h"
#include "variants/DDZSmallGameResultLayer.h"
#include "widgets/ActiveButtons.h"
#include "widgets/ActivityLayer.h"

namespace smallgamestage {

using ddz::test::Frame;

// The player's yuanbao when the first game opens, and what the games pay:
// figures as wide as the messages' 32-bit fields hold (ten digits), so each
// shows it fits its box whatever its digits.
constexpr int kYuanbao = 1288888888;
constexpr int kStartAward = 1000000000;
constexpr int kBigAward = 1000000000;
constexpr int kCost = 1000000000;
using Level = ddz::test::smallgame::Level;
// The kinds every level deals, in place order.
constexpr std::array<int, 8> kKinds = {1, 2, 0, 1, 3, 0, 4, 1};
// The five levels of the first game: the award after each level and the
// kind the pick yields (a two, a face card, a blank card, the small joker,
// the big joker); the big-award flag is set, so the game is won with the
// last award and the big award (as much as the field holds), and the losses
// are as wide as a loss gets ("-1000000000").
inline const std::vector<Level>& FirstGame() {
  static const std::vector<Level> levels = {{2000000000, 2, kKinds},
                                            {1000000000, 1, kKinds},
                                            {10, 0, kKinds},
                                            {1500000000, 3, kKinds},
                                            {1999999999, 4, kKinds}};
  return levels;
}
constexpr int kFirstGameWon = ddz::os::SaturatingAdd(1999999999, kBigAward);
// The second game: one level, lost to the pick clock, not won; its award
// the negative extreme, which the game counts (and shows) as 0, the loss
// below it with its minus.
constexpr int kSecondGameAward = -2147483647 - 1;
constexpr int kSecondGameWon = 0;
// The tip number of the activity button's road: the negative extreme its
// byte holds, shown as 0 on digits that have no minus.
constexpr int kTipNumber = -128;

// ---- the game server's frames ----
// Message 35: kind 0 opens the game with `levels` boards now.
inline Frame OpenGame(int levels) { return ddz::test::smallgame::OpenFrame(levels, kBigAward, kStartAward, kCost); }
// Message 35 of kind 1: the activity is on all day (hours 0 to 24) at the
// wall time `now`, three levels, the tip number.
inline Frame ActivityInfo(std::int64_t now) {
  Frame f = ddz::test::SizedFrameOf(GameViewPC::kMsgMiniGameOpen, 36);
  f[8] = 1;
  f[9] = static_cast<std::uint8_t>(kTipNumber);
  f[10] = 0;
  f[11] = 24;
  ddz::test::PutLE(f, 12, 3);
  ddz::test::PutLE(f, 16, kBigAward);
  ddz::test::PutLE(f, 20, kStartAward);
  ddz::test::PutLE(f, 28, 0);
  ddz::test::PutLE(f, 32, static_cast<int>(now));
  return f;
}
using ddz::test::smallgame::LevelData;

// ---- presses ----
using ddz::test::PressAt;
inline void Press(const cocos2d::Node* node) {
  if (node != nullptr && ddz::tour::ShownOnStage(node)) PressAt(ddz::tour::WorldCentre(node));
}

// ---- the table ----
class StagedSmallGameTable : public ddz::test::NetworkStagedView<GameViewPC> {
 public:
  StagedSmallGameTable(GameSceneBase* scene, YndLoadingBase* loading) : NetworkStagedView(scene, loading, 0) {
    SetSmallGameMaker(DDZSmallGameMaker::Shared());
  }
  // The three chairs as a game server fills them (the own chair 1), the own
  // player holding `yuanbao`.
  void SeatPlayers(int yuanbao) {
    m_GlobalInfo.iPlayMode = 0;
    m_GlobalInfo.iTableFee = 0;
    m_GlobalInfo.iChairID = 1;
    std::snprintf(m_GlobalInfo.szNickName, sizeof m_GlobalInfo.szNickName, "%s", "Myself");
    const char* names[] = {"East wind", "Myself", "West wind"};
    for (int chair = 0; chair < 3; ++chair) {
      PlayerNode& player = m_PlayerRecord[chair];
      player = PlayerNode();
      player.iUserID = 40 + chair;
      player.cChairID = static_cast<std::uint8_t>(chair);
      player.cHeadID = static_cast<std::uint8_t>(chair + 1);
      player.iMoney = 128000 + 1111 * chair;
      player.iYuanBao = chair == 1 ? yuanbao : 300;
      std::snprintf(player.szNickName, sizeof player.szNickName, "%s", names[chair]);
      std::snprintf(player.szUserName, sizeof player.szUserName, "%s", names[chair]);
      m_pPlayerNode[GetTablePosByTableNumExtra(static_cast<char>(chair))] = &player;
    }
    for (int seat = 0; seat < 3; ++seat) CallBackPlayerJoinTable(seat);
    // The program's login was the local one: the bottom bar's single-player
    // figures, which a network table never shows, go.
    if (m_pBottomUIPC != nullptr && m_pBottomUIPC->GetSingleStatsLabel() != nullptr)
      m_pBottomUIPC->GetSingleStatsLabel()->setVisible(false);
  }
  DDZSmallGameLayer* Game() const { return dynamic_cast<DDZSmallGameLayer*>(GetSmallGameLayer()); }
};

using Stage = ddz::test::StageRun<StagedSmallGameTable>::Stage;
using Phase = DDZSmallGameLayer::Phase;

// Frames of 1/30 s.
constexpr int Seconds(float s) { return static_cast<int>(s * 30 + 0.5f); }

// Of a level, from its start: the cards shown face up, gathered in the
// shuffle, and the pick clock running.
constexpr float kFaceUpAt = 3.0f, kShuffleAt = 4.75f, kPickingAt = 5.6f;
// From a pick: the win effect's rings.
constexpr float kWinEffectAt = 1.0f;

inline void Nothing(StagedSmallGameTable&) {}
// Whether the game is open and in `phase`.
inline bool InPhase(StagedSmallGameTable& view, Phase phase) {
  return view.Game() != nullptr && view.Game()->GetPhase() == phase;
}
// The level banner of level `level` at rest in its place.
inline std::function<bool(StagedSmallGameTable&)> BannerOf(int level) {
  return [level](StagedSmallGameTable& view) {
    DDZSmallGameLayer* game = view.Game();
    return game != nullptr && game->GetLevelNo() == level && game->GetLevelTips() != nullptr &&
           game->GetLevelTips()->getPosition() == g_ptLevelTipPos;
  };
}
inline bool Picking(StagedSmallGameTable& view) { return InPhase(view, Phase::kPicking); }
// A lost pick settled: the loss shows beside the award.
inline bool LossShown(StagedSmallGameTable& view) {
  return view.Game() != nullptr && view.Game()->GetLossLabel() != nullptr &&
         view.Game()->GetLossLabel()->isVisible();
}
inline bool NoGame(StagedSmallGameTable& view) { return view.Game() == nullptr; }
inline void PressReturn(StagedSmallGameTable& view) {
  if (DDZSmallGameLayer* game = view.Game(); game != nullptr && game->GetResultLayer() != nullptr)
    Press(game->GetResultLayer()->GetReturnButton());
}
// The result with its return button come in.
inline bool ResultUp(StagedSmallGameTable& view) {
  DDZSmallGameLayer* game = view.Game();
  if (game == nullptr || game->GetPhase() != Phase::kResult || game->GetResultLayer() == nullptr) return false;
  const cocos2d::ui::Button* back = game->GetResultLayer()->GetReturnButton();
  return back->isVisible() && back->getNumberOfRunningActions() == 0;
}
// The result with its return button up and the award counted over.
inline bool ResultCounted(StagedSmallGameTable& view) {
  return ResultUp(view) && view.Game()->GetAwardNumber()->getString() == "0";
}
// Presses the first card of the board.
inline void PressACard(StagedSmallGameTable& view) {
  if (DDZSmallGameLayer* game = view.Game(); game != nullptr && game->GetCard(0) != nullptr)
    PressAt(ddz::tour::WorldCentre(game->GetCard(0)));
}
// Presses the start panel's start button.
inline void PressStart(StagedSmallGameTable& view) {
  if (DDZSmallGameLayer* game = view.Game()) Press(game->GetStartButton());
}

// The game server's refusal (message 35 of an unknown kind) and its end of
// a game (message 41, reason 1).
inline Frame Refusal() {
  Frame f = ddz::test::SizedFrameOf(GameViewPC::kMsgMiniGameOpen, 36);
  f[8] = 7;
  return f;
}
inline Frame GameEnded() {
  Frame f = LevelData({});
  f[8] = 1;
  return f;
}
// The message box up and come to rest.
inline bool BoxUp(StagedSmallGameTable&) {
  const GameMsgBox* box = GameMsgBox::shareMessageBox();
  return box->IsOpen() && box->getNumberOfRunningActions() == 0;
}
inline bool BoxGone(StagedSmallGameTable&) { return !GameMsgBox::shareMessageBox()->IsOpen(); }
// A box with one answer: its one button, and the game closed under it.
inline std::string OneAnswerBox(StagedSmallGameTable& view) {
  const GameMsgBox* box = GameMsgBox::shareMessageBox();
  if (!box->IsOpen()) return "no box";
  if (box->GetText().empty()) return "a box without its words";
  if (!box->HasConfirmButton() || box->HasCancelButton()) return "not one button";
  if (view.Game() != nullptr) return "the game still open under the box";
  return "";
}
inline void PressTheBoxsButton(StagedSmallGameTable&) { Press(GameMsgBox::shareMessageBox()->GetButton(true)); }
// A time past the 60 s wait for an answer to the mini-game request.
constexpr float kNoAnswerAfter = 61;

inline std::vector<Stage> SmallGameStages() {
  return {
      {"_seated", 40, [](StagedSmallGameTable& view) { view.SeatPlayers(kYuanbao); }},
      // The game comes down over the table.
      {"opening", 8, [](StagedSmallGameTable& view) { view.Deliver(OpenGame(5)); }},
      {"start-panel", 30, Nothing},
      {"rules", 10,
       [](StagedSmallGameTable& view) {
         if (DDZSmallGameLayer* game = view.Game(); game != nullptr && game->GetHelpLayer() != nullptr) {
           DDZSmallGameHelpLayer* help = game->GetHelpLayer();
           const cocos2d::Rect area = help->GetTapArea();
           PressAt(help->convertToWorldSpace({area.getMidX(), area.getMidY()}));
         }
       }},
      {"_rules-closed", 10,
       [](StagedSmallGameTable& view) {
         if (DDZSmallGameLayer* game = view.Game(); game != nullptr && game->GetHelpLayer() != nullptr)
           Press(game->GetHelpLayer()->GetCloseRuleButton());
       }},
      {"_start", 3, PressStart},
      // Five levels: a two, a face card, a blank card, the small joker, the
      // big joker with the big award.
      {"banner", 0, [](StagedSmallGameTable& view) { view.Deliver(LevelData(FirstGame(), true)); }, BannerOf(1)},
      {"face-up", Seconds(kFaceUpAt - 1.0f), Nothing},
      {"shuffle", Seconds(kShuffleAt - kFaceUpAt), Nothing},
      {"picking", Seconds(kPickingAt - kShuffleAt), Nothing, Picking},
      {"win-two", Seconds(kWinEffectAt), PressACard},
      {"_picking", 0, Nothing, Picking},
      {"lose-face-card", 0, PressACard, LossShown},
      {"_picking", 0, Nothing, Picking},
      {"lose-blank", 0, PressACard, LossShown},
      {"_picking", 0, Nothing, Picking},
      {"win-small-joker", Seconds(kWinEffectAt), PressACard},
      // The last level's banner over the five lamp boards.
      {"five-levels", 0, Nothing, BannerOf(5)},
      {"_picking", 0, Nothing, Picking},
      {"win-big-joker", Seconds(kWinEffectAt), PressACard},
      {"result-won", 0, Nothing, ResultCounted},
      // The game server seats the table again, with the balance it keeps.
      {"_return", 0, PressReturn, NoGame},
      {"back-at-the-table", 20, [](StagedSmallGameTable& view) { view.SeatPlayers(ddz::os::SaturatingAdd(kYuanbao, kFirstGameWon)); }},
      // The second game: one level, the pick left to the clock.
      {"_second-game", 0, [](StagedSmallGameTable& view) { view.Deliver(OpenGame(1)); },
       [](StagedSmallGameTable& view) { return InPhase(view, Phase::kWaiting); }},
      {"_start-again", 3, PressStart},
      {"pick-clock", 0,
       [](StagedSmallGameTable& view) { view.Deliver(LevelData({{kSecondGameAward, 1, kKinds}}, false)); },
       [](StagedSmallGameTable& view) {
         return Picking(view) && view.Game()->GetHelpLayer()->GetClock()->GetRemaining() <= 4;
       }},
      {"lose-to-the-clock", 0, Nothing, LossShown,
       [](StagedSmallGameTable& view) -> std::string {
         const auto* loss = dynamic_cast<const cocos2d::Label*>(view.Game()->GetLossLabel());
         if (view.Game()->GetAwardNumber()->getString() != "0") return "the negative award not shown as 0";
         if (loss == nullptr || loss->getString() != "-" + std::to_string(kStartAward))
           return "the loss without its minus";
         return "";
       }},
      {"result-failed", 0, Nothing, ResultUp},
      // The activity button's road: its tip pressed opens the game in mode 1.
      {"_return-again", 0, PressReturn, NoGame},
      {"activity-button", 20,
       [](StagedSmallGameTable& view) {
         view.SeatPlayers(ddz::os::SaturatingAdd(ddz::os::SaturatingAdd(kYuanbao, kFirstGameWon), kSecondGameWon));
         view.Deliver(ActivityInfo(ddz::tour::kTourWallTime));
       }},
      {"activity-road", 0,
       [](StagedSmallGameTable& view) {
         ActivityLayer* bar = view.m_pActivityLayer;
         ActiveBtnBase* button = bar != nullptr ? bar->FindActiveBtn(ActivityLayer::kTypeTimeWindow) : nullptr;
         if (button != nullptr && button->GetTips() != nullptr) Press(button->GetTips());
       },
       [](StagedSmallGameTable& view) { return InPhase(view, Phase::kWaiting); },
       [](StagedSmallGameTable& view) -> std::string {
         const cocos2d::LabelAtlas* tip = view.Game()->GetTipNumber();
         return tip != nullptr && tip->getString() == "0" ? "" : "the tip's negative number not shown as 0";
       }},
      {"table-again", 0,
       [](StagedSmallGameTable& view) {
         if (DDZSmallGameLayer* game = view.Game()) Press(game->GetReturnButton());
       },
       NoGame},
      // A game the server ends: its box, whose one button leaves.
      {"_third-game", 0, [](StagedSmallGameTable& view) { view.Deliver(OpenGame(1)); },
       [](StagedSmallGameTable& view) { return InPhase(view, Phase::kWaiting); }},
      {"end-box", 0, [](StagedSmallGameTable& view) { view.Deliver(GameEnded()); }, BoxUp, OneAnswerBox},
      {"_end-left", 0, PressTheBoxsButton, BoxGone},
      // The server refuses the result window's request for a game: the
      // same box with the refusal's words, in the wait box's place.
      {"refusal-box", 0,
       [](StagedSmallGameTable& view) {
         view.SeatPlayers(ddz::os::SaturatingAdd(ddz::os::SaturatingAdd(kYuanbao, kFirstGameWon), kSecondGameWon));
         view.OnResultBtnSmallGame();
         view.Deliver(Refusal());
       },
       BoxUp, OneAnswerBox},
      {"_refusal-left", 0, PressTheBoxsButton, BoxGone},
      // The result window's mini-game button taken (its road, as the
      // button runs it): the wait for the server's answer, a box without a
      // button; and no answer: past the wait, the box that says so, whose
      // one button seats the player anew.
      {"wait-box", 0,
       [](StagedSmallGameTable& view) {
         view.SeatPlayers(ddz::os::SaturatingAdd(ddz::os::SaturatingAdd(kYuanbao, kFirstGameWon), kSecondGameWon));
         view.OnResultBtnSmallGame();
       },
       BoxUp,
       [](StagedSmallGameTable& view) -> std::string {
         const GameMsgBox* box = GameMsgBox::shareMessageBox();
         if (box->GetText().empty()) return "a box without its words";
         if (box->HasConfirmButton() || box->HasCancelButton()) return "a button on the wait";
         if (view.Game() != nullptr) return "a game open before the server answered";
         return "";
       }},
      {"no-answer-box", Seconds(kNoAnswerAfter), [](StagedSmallGameTable&) {},
       [](StagedSmallGameTable& view) {
         return BoxUp(view) && GameMsgBox::shareMessageBox()->GetText() == GameText(GameViewPC::kTextSmallGameNoAnswer);
       },
       [](StagedSmallGameTable& view) -> std::string {
         if (GameMsgBox::shareMessageBox()->GetText() != GameText(GameViewPC::kTextSmallGameNoAnswer)) return "not the words of no answer";
         return OneAnswerBox(view);
       }},
      {"_no-answer-left", 0, PressTheBoxsButton, BoxGone},
  };
}

// The counter activity's tip, as message 34 announces the activity and a
// press on its button opens the tip: with the counts of a fresh activity,
// then with the widest the message's fields make of them (what a round
// earns, in its two bytes, up to three digits; the rounds played and the
// chances left in four).
struct CounterTip {
  int first, second, played, left;
};
constexpr CounterTip kSmallCounts = {10, 3, 5, 2};
constexpr CounterTip kWideCounts = {120, 127, 9999, 9876};

// Message 34 of kind 1 with the counts of `tip`.
inline Frame CounterActivity(const CounterTip& tip) {
  Frame f = ddz::test::SizedFrameOf(GameViewPC::kMsgMiniGameEnd, 28);
  f[8] = 1;
  f[10] = static_cast<std::uint8_t>(tip.first);
  f[11] = static_cast<std::uint8_t>(tip.second);
  ddz::test::PutLE(f, 12, tip.played);
  ddz::test::PutLE(f, 20, tip.left);
  return f;
}
inline TVActiveBtn* CounterButton(StagedSmallGameTable& view) {
  ActivityLayer* bar = view.m_pActivityLayer;
  return bar != nullptr ? dynamic_cast<TVActiveBtn*>(bar->FindActiveBtn(ActivityLayer::kTypeCounter)) : nullptr;
}
// What the open tip misses of `tip`'s counts.
inline std::string CounterTipShows(StagedSmallGameTable& view, const CounterTip& tip) {
  TVActiveBtn* button = CounterButton(view);
  if (button == nullptr) return "no counter button";
  if (button->GetTips() == nullptr || !ddz::tour::ShownOnStage(button->GetTips())) return "its tip is not open";
  const std::vector<std::string> shown = button->TipTexts();
  const std::vector<std::string> expected = {ddz::FormatText(GameText(250), tip.first, tip.second),
                                             ddz::FormatText(GameText(251), tip.played, tip.left)};
  return shown == expected ? "" : "the tip does not show the counts of the message";
}

inline std::vector<Stage> CounterTipStages() {
  const auto stage = [](const char* name, CounterTip tip) {
    return Stage{name, 10,
                 [tip](StagedSmallGameTable& view) {
                   view.Deliver(CounterActivity(tip));
                   if (TVActiveBtn* button = CounterButton(view)) Press(button->GetButton());
                 },
                 [](StagedSmallGameTable& view) {
                   TVActiveBtn* button = CounterButton(view);
                   return button != nullptr && button->GetTips() != nullptr;
                 },
                 [tip](StagedSmallGameTable& view) { return CounterTipShows(view, tip); }};
  };
  return {stage("counter-tip", kSmallCounts), stage("counter-tip-wide", kWideCounts)};
}

// The other tips of the activity bar, each state a player meets, with the
// widest values their messages carry: the daily window waiting for its start
// (its countdown and the details picture), ended for today, counted (as many
// hands left as the field holds) and running with its strip of time beside
// the button, the counter button after it; then the web activity's
// countdown (as many seconds as its field holds) with the three buttons up.
// Message 35 sets the window on the button's own clock, at the time the
// message carries; each tip opens as a player meets it, by itself or at a
// press on its button.
inline const std::int64_t kWindowClock = ddz::test::LocalTime(2026, 3, 14, 6);
constexpr int kWidest = 2147483647;
// Message 35 of kind 1: the daily window from `start` to `end` o'clock, or
// with `left` not 0 the counted mode with `left` hands to go.
inline Frame WindowActivity(int start, int end, int left) {
  Frame f = ActivityInfo(kWindowClock);
  f[10] = static_cast<std::uint8_t>(start);
  f[11] = static_cast<std::uint8_t>(end);
  ddz::test::PutLE(f, 28, left);
  return f;
}
// Message 39 of kind 1: the web activity's countdown of `seconds`.
inline Frame WebCountdown(int seconds) {
  Frame f = ddz::test::SizedFrameOf(GameViewPC::kMsgActivity, 16);
  ddz::test::PutLE(f, 8, 1);
  ddz::test::PutLE(f, 12, seconds);
  return f;
}
inline ActiveBtnBase* ActivityButton(StagedSmallGameTable& view, int type) {
  ActivityLayer* bar = view.m_pActivityLayer;
  return bar != nullptr ? bar->FindActiveBtn(type) : nullptr;
}
inline bool TipOpen(StagedSmallGameTable& view, int type) {
  ActiveBtnBase* button = ActivityButton(view, type);
  return button != nullptr && button->GetTips() != nullptr && ddz::tour::ShownOnStage(button->GetTips());
}
// What the open tip of the `type` button misses of `texts` (its lines, top
// to bottom), and, for the daily window, of its `state`.
inline std::string TipShows(StagedSmallGameTable& view, int type, const std::vector<std::string>& texts,
                            int state = -1) {
  ActiveBtnBase* button = ActivityButton(view, type);
  if (button == nullptr) return "no button of type " + std::to_string(type);
  if (auto* window = dynamic_cast<CGActiveBtn*>(button); window != nullptr && state >= 0 && window->GetState() != state)
    return "the window in state " + std::to_string(window->GetState());
  if (!TipOpen(view, type)) return "its tip is not open";
  return button->TipTexts() == texts ? "" : "the tip says \"" + button->TipTexts().front() + "\"";
}

inline std::vector<Stage> ActivityTipStages() {
  constexpr int kWindow = ActivityLayer::kTypeTimeWindow;
  const auto pressButton = [](StagedSmallGameTable& view, int type) {
    if (ActiveBtnBase* button = ActivityButton(view, type)) Press(button->GetButton());
  };
  return {
      // A press on the felt closes the counter's tip.
      {"_tips-closed", 10, [](StagedSmallGameTable&) { PressAt({640, 300}); },
       [](StagedSmallGameTable& view) { return !TipOpen(view, ActivityLayer::kTypeCounter); }},
      {"time-window-waiting", 10, [](StagedSmallGameTable& view) { view.Deliver(WindowActivity(20, 22, 0)); },
       [](StagedSmallGameTable& view) { return TipOpen(view, kWindow); },
       [](StagedSmallGameTable& view) {
         return TipShows(view, kWindow, {GameText(258), "13:59:59"}, CGActiveBtn::kBeforeStart);
       }},
      {"time-window-ended", 10,
       [pressButton](StagedSmallGameTable& view) {
         view.Deliver(WindowActivity(0, 5, 0));
         pressButton(view, kWindow);
       },
       [](StagedSmallGameTable& view) { return TipOpen(view, kWindow); },
       [](StagedSmallGameTable& view) { return TipShows(view, kWindow, {GameText(248)}, CGActiveBtn::kEnded); }},
      {"time-window-counted", 10,
       [pressButton](StagedSmallGameTable& view) {
         view.Deliver(WindowActivity(0, 0, kWidest));
         pressButton(view, kWindow);
       },
       [](StagedSmallGameTable& view) { return TipOpen(view, kWindow); },
       [](StagedSmallGameTable& view) {
         return TipShows(view, kWindow, {ddz::FormatText(GameText(249), kWidest)}, CGActiveBtn::kCounted);
       }},
      // Two buttons up, the strip of the running window between them.
      {"time-window-running", 10, [](StagedSmallGameTable& view) { view.Deliver(WindowActivity(6, 23, 0)); },
       [](StagedSmallGameTable& view) { return TipOpen(view, kWindow); },
       [](StagedSmallGameTable& view) -> std::string {
         auto* window = dynamic_cast<CGActiveBtn*>(ActivityButton(view, kWindow));
         if (window == nullptr || window->GetTimeBg() == nullptr || !ddz::tour::ShownOnStage(window->GetTimeBg()))
           return "no strip of time beside the window's button";
         if (window->GetTimeLabel()->getString() != "16:59:59") return "the strip does not count down to the end";
         return TipShows(view, kWindow, {GameText(281), "16:59:59"}, CGActiveBtn::kRunning);
       }},
      // The three buttons up, the strip still beside the first.
      {"web-tip", 10,
       [pressButton](StagedSmallGameTable& view) {
         view.Deliver(WebCountdown(kWidest));
         pressButton(view, ActivityLayer::kTypeWeb);
       },
       [](StagedSmallGameTable& view) { return TipOpen(view, ActivityLayer::kTypeWeb); },
       [](StagedSmallGameTable& view) -> std::string {
         if (view.m_pActivityLayer->GetButtons().size() != 3) return "not three buttons up";
         return TipShows(view, ActivityLayer::kTypeWeb, {GameText(273), CGActiveBtn::Clock(kWidest)});
       }},
  };
}

// The server deals while the time between hands still stands on the table:
// the game that answered the result window's request open, a refusal's box
// over it. The deal closes both
// (nothing sent for the game) and the hand is dealt on a bare table.
inline Frame DealOfTheNextHand() {
  ddz::classic::DealBlocks blocks;
  // 51 cards of the deck, in order: suit by suit, ace to king.
  for (int chair = 0; chair < 3; ++chair)
    for (int i = 0; i < 17; ++i) {
      const int card = 17 * chair + i;
      blocks.hands[chair][i] = ddz::DeckCardToByte(card / 13, 1 + card % 13);
    }
  blocks.openCard = blocks.hands[1][0];
  blocks.firstBidder = 1;
  return ddz::classic::BuildDeal(blocks);
}
inline std::vector<Stage> DealOverTheRoadStages() {
  return {
      {"_game-answers-a-request", 0,
       [](StagedSmallGameTable& view) {
         PressAt({640, 300});  // the web activity's tip closes
         view.SeatPlayers(kYuanbao);
         view.OnResultBtnSmallGame();
         view.Deliver(OpenGame(1));
       },
       [](StagedSmallGameTable& view) { return InPhase(view, Phase::kWaiting); },
       [](StagedSmallGameTable& view) -> std::string {
         return InPhase(view, Phase::kWaiting) ? "" : "the game did not open";
       }},
      {"_refusal-over-the-game", 0, [](StagedSmallGameTable& view) { view.Deliver(Refusal()); }, BoxUp,
       [](StagedSmallGameTable& view) -> std::string {
         if (!BoxUp(view)) return "no refusal's box";
         return view.Game() != nullptr ? "" : "no game under the box";
       }},
      {"dealt-over-the-box", 0, [](StagedSmallGameTable& view) { view.Deliver(DealOfTheNextHand()); },
       [](StagedSmallGameTable& view) { return ddz::test::NextMessageWouldPass() && BoxGone(view); },
       [](StagedSmallGameTable& view) -> std::string {
         if (view.Game() != nullptr) return "the game still open over the hand";
         if (GameMsgBox::shareMessageBox()->IsOpen()) return "a box over the hand";
         if (view.GetSelfHand() == nullptr || view.GetSelfHand()->GetCardCount() != 17) return "the hand not dealt";
         return "";
       }},
  };
}

// Runs the stages and hands each screen (not the '_' stages) to `look`.
class SmallGameStageRun : public ddz::test::StageRun<StagedSmallGameTable> {
 public:
  explicit SmallGameStageRun(Look look) : StageRun(AllStages(), std::move(look)) {}

 private:
  static std::vector<Stage> AllStages() {
    std::vector<Stage> stages = SmallGameStages();
    for (Stage& tip : CounterTipStages()) stages.push_back(std::move(tip));
    for (Stage& tip : ActivityTipStages()) stages.push_back(std::move(tip));
    for (Stage& deal : DealOverTheRoadStages()) stages.push_back(std::move(deal));
    return stages;
  }
};

}  // namespace smallgamestage
