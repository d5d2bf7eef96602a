// The common base of every table view (classic, tournament, four-player,
// Super): the state of the hand (TableItemDef), the slots of the table's
// widgets and of the per-seat widgets, the script handlers through which Lua
// scripts take part in the table, and the numbered table operations.
//
// Script events. A script registers one Lua function per event key 0-19; the
// default body of each numbered operation does nothing but run the handler
// of its key with the operation's arguments (a few operations have bodies of
// their own, see below). A derived view that overrides an operation replaces
// this. An event without a handler runs nothing and gives 0.
//
// Widget slots are null until the view that builds the table fills them, and
// every use here checks them. The widget classes sit in the layer above, so
// the few widget operations the base needs are small virtual questions
// ("the head centre of a seat", "show a seat's money box") that the views,
// which know their widgets, answer; the defaults answer "no widget".
//
// The own hands (cards/) reach the view through ISelfHandOwner: the view's
// HideGameClock, ShowSelfOutCard and ShowSelfClock are the operations of the
// same names below. The bottom-card and deal rows reach it through
// ITableRowOwner: OnBaseCardShown and OnDealCardEnd.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/lua/ScriptHooks.h"
#include "cards/SelfHandOwner.h"
#include "cards/TableRowOwner.h"
#include "platform/engine/Math.h"
#include "platform/engine/lua/LuaStack.h"
#include "platform/gamebase/GameViewBase.h"
#include "table/TableItemDef.h"

namespace cocos2d {
class Event;
class Sprite;
class Touch;
}
class BaseCard;
class BottomUI;
class GameClock;
class NewPlayerHead;
class OtherPlayerInfo;
class PackInfoBase;
class PlayerGameInfo;
class PlayerShow;
class StoreNotice;
class TalkTip;
class TaskUI;
class TopUIBase;
class Vell_SpriteCardManage;
struct OpenTablePanel;
class YndGameLayer;

// Per screen seat, the head figure that seat's head image was given, so that
// a seat keeps its figure from hand to hand; -1 means choose anew.
extern int g_iSeatHeadFigure[GameViewBase::kMaxSeats];

class DDZGameView : public GameViewBase, public ISelfHandOwner, public ITableRowOwner {
 public:
  static constexpr int kOwnSeat = 1;

  // Script event keys.
  enum ScriptEvent {
    kEventGetGameKind = 0,
    kEventDealCardEnd = 1,
    kEventHideGameClock = 2,
    kEventShowSelfOutCard = 3,
    kEventRobBtn = 4,
    kEventResultBtnContinue = 5,
    kEventResultBtnQuit = 6,
    kEventResultBtnSmallGame = 7,
    kEventScript8 = 8,
    kEventScript9 = 9,
    kEventRoundStart = 10,
    kEventSetMoneyInfo = 11,
    kEventUpdateTaskNum = 12,
    kEventShowSelfClock = 13,
    kEventResultExtraGame = 14,
    kEventShowQuitMsgBox = 15,
    kEventBaseCardShown = 16,
    kEventShowTaskCompete = 17,
    kEventShowDoubleAni = 18,
    kEventResultLayerShown = 19,
  };
  static constexpr int kScriptEventCount = 20;
  // UpdateTaskNum hands the first this many values to the script.
  static constexpr int kTaskValues = 7;

  // The shake: eight moves of kShakeStepSeconds, the whole run kShakeRepeats times.
  static constexpr float kShakeStepSeconds = 0.02f;
  static constexpr unsigned kShakeRepeats = 7;
  static constexpr int kShakeSteps = 8;
  static const cocos2d::Vec2 kShakeOffsets[kShakeSteps];

  // The price of a paid expression floats over the table.
  static constexpr const char* kPriceAtlas = "qorvddz_result_num_fail.png";
  // The expression animations' skeleton.
  static constexpr const char* kExpressSkeleton = "eff_biaoqing.json";
  static constexpr const char* kExpressAtlas = "eff_biaoqing.atlas";
  static constexpr int kExpressZOrder = 1000;

  DDZGameView(GameSceneBase* pGameScene, YndLoadingBase* pLoadingLayer);
  ~DDZGameView() override;

  // The sprite sheets every table needs, added in this order when it enters.
  static const std::vector<const char*>& TableSheets();
  // Seconds of a play turn by the cards left in the seat's hand (the
  // classic and four-player tables; the tournament has shorter ones).
  static int PlaySecondsFor(int cardsLeft);

  // ---- script handlers ----
  // Keeps `handler` (a Lua function reference) under event key iValue when
  // the key is free; a second registration under a taken key is ignored (the
  // first handler stays) and its function dropped, as is one for a key
  // outside 0-19.
  void RegisterLuaHandlerQorvDDZView(int iValue, int handler);
  // Releases the handler of iValue; a key without one does nothing.
  void UnRegisterLuaHandlerQorvDDZView(int iValue);
  bool HasLuaHandler(int key) const { return ddz::HasScriptHandler(m_mapLuaHandler, key); }
  // Run the handler of `key` on the engine's Lua stack with no argument, one
  // array (a Lua table 1..n) or one value; each puts the stack back to the
  // height it had (a handler run inside a binding leaves the binding's slots
  // alone) and gives the handler's integer result, 0 when there is none.
  int ExecuteScriptHandler(int key);
  int ExecuteScriptHandlerWithArray(int key, const cocos2d::LuaValueArray& args);
  int ExecuteScriptHandlerWithValue(int key, const cocos2d::LuaValue& value);

  // ---- numbered operations (default bodies fire their script event) ----
  // The table kind as the widgets see it (event 0; 0 without a handler).
  virtual int GetGameKind();
  // The deal animation has ended (event 1).
  void OnDealCardEnd() override;
  // The own seat has acted (event 2).
  void HideGameClock() override;
  // A rob button (event 4: {text up to its first zero byte, value, the char
  // sign-extended, the flag as 0/1}).
  virtual void OnRobBtnEvent(const char* text, int value, char c, bool flag);
  // The own play, shown before the server echoes it (event 3: {the card bytes
  // up to the first zero byte, at most `count` of them, count}); count 0 is a
  // pass.
  void ShowSelfOutCard(const char* cards, int count) override;
  // The result screen's buttons (events 5, 6, 7).
  virtual void OnResultBtnContinue();
  virtual void OnResultBtnQuit();
  virtual void OnResultBtnSmallGame();
  // Events without a caller in the program; scripts fire them (8, 9).
  virtual void ScriptEvent8();
  virtual void ScriptEvent9();
  // The hand result, `len` bytes of the result message; empty here.
  virtual void ShowRoundResult(const char* msg, int len);
  // A new hand (event 10).
  virtual void OnRoundStart();
  // Event 11: {money, yuanbao}.
  virtual void SetMoneyInfo(int money, int yuanbao);
  virtual void ShowRoundTask(int task);
  // Stops the music and plays the next table track, looped (the two table
  // tracks alternate).
  virtual void PlayBackgroundMusic();
  // Event 12: the first seven task values as one array. Null: nothing runs.
  virtual void UpdateTaskNum(int* values);
  // The own clock after the show-hand question (event 13: one number).
  void ShowSelfClock(int kind) override;
  // Event 14: one number.
  virtual void OnResultExtraGame(int kind);
  // Asks whether to leave the table (event 15).
  virtual void ShowQuitMsgBox();
  // The bottom cards are face up (event 16).
  void OnBaseCardShown() override;
  // Shakes the view: kShakeOffsets as moves of kShakeStepSeconds, repeated
  // kShakeRepeats times; the view ends where it started.
  virtual void ShakeScreen();
  // Event 17.
  virtual void ShowTaskCompete();
  // Every entry of g_iSeatHeadFigure back to -1.
  virtual void ResetSeatHeadFigures();
  // Event 18: {seat, factor}.
  virtual void ShowDoubleAni(int seat, int factor);
  // Shows the hand's multiple `times` where the view shows it (the top bar);
  // the doubling sign calls it when it lands. No widget here: nothing.
  virtual void ShowTableMultiple(int /*times*/) {}
  // The heads' win or loss acts: the landlord's side wins when `landlordWon`.
  // No heads here: nothing.
  virtual void ShowPlayerResultActs(bool /*landlordWon*/) {}
  // Event 19: one boolean.
  virtual void OnResultLayerShown(bool shown);
  virtual void OnAwardEnd(int kind);
  virtual void OpenSmallGame();
  virtual void CloseSmallGame(int kind);
  // An award `awardId` of `kind` (0 money, 1 yuanbao) and `amount`.
  virtual void ShowAwardAni(int awardId, int kind, int amount);

  // ---- operations of the game base ----
  // Plays `file` as an effect (the sound service made first).
  void CallBackPlaySound(char* file) override;
  // Runs expression animation `name` of the expression skeleton at `pos`
  // (z-order kExpressZOrder), mirrored when `flip` is set, once, and takes it
  // away after `duration` seconds.
  void CallBackShowExpressSpineAni(char* name, bool flip, float duration, cocos2d::Vec2 pos) override;
  // Stops and hides the info popup of every seat whose player has `userId`.
  void HidePlayerInfoOfUser(int userId) override;
  // A paid interactive expression from the player `fromUserId` to `toUserId`:
  // charges `price` to the sender, gives the head positions the expression
  // flies between (result 0) and refreshes the bottom bar. Seats that cannot
  // be found leave the outputs untouched.
  void GetExpressHeadPos(int fromUserId, int toUserId, int price, cocos2d::Vec2& fromPos, cocos2d::Vec2& toPos,
                         int& result) override;

  // ---- ISelfHandOwner ----
  void SendHandMessage(void* buf, int type, int len) override { SendMsgToMainSocket(buf, type, len); }
  void QuitHandTable() override { QuitGame(nullptr); }
  bool IsCallRobMode() const override { return m_iGameMode == 1; }
  bool IsSinglePlayerGame() const override { return IsSinglePlayer(); }
  void ShowHandMessageBox(const char* text, int kind, cocos2d::Node* owner) override;

  const ddz::ScriptHandlerMap& GetLuaHandlers() const { return m_mapLuaHandler; }

  // ---- what the widgets ask of the view ----
  // Whether seats are named by their nickname (true) or their user name.
  virtual bool ShowsNickNames() const { return false; }
  // Whether this table hides the other players' names: where it does, every
  // popup, label and list shows game text kTextHiddenName in place of
  // another player's name (the own name still shows). A table of the
  // tournament's kind hides them (a script's table says its kind through
  // GetGameKind, which runs its event); any table does under a login of a
  // game kind that hides them (LoginHidesNames).
  virtual bool HidesPlayerNames();
  static bool LoginHidesNames();
  static constexpr int kTextHiddenName = 21;
  // The frame of page k (0-6) of the new player's guide on this table: the
  // pages every table shares, where a table's own rules need no page of
  // their own.
  virtual std::string GuidePageFrame(int k) const;
  // The guide's page that says how a hand is won.
  static constexpr int kGuideWinPage = 4;
  // The guide's page that says what doubles the multiple.
  static constexpr int kGuideMultiplePage = 5;
  // Every guide carries this name, the table's own and a script's alike.
  static constexpr const char* kPlayerGuideName = "PlayerGuide";
  // The guide's tips speak of the hand's play, so they go with it: the
  // hand's result, a new deal and the table's teardown take every guide off
  // the view at once.
  void EndPlayerGuides();
  // The tips the bottom bar's strip scrolls at this table, each true of the
  // table as it stands now; none: the room list's tips.
  virtual std::vector<std::string> TableTips() const { return {}; }
  // The result screen's questions and its one request beyond the numbered
  // result operations:
  // - hands the own player has played today (m_iTodayPlayNum); the result
  //   screen offers the leave button above 5;
  virtual int GetTodayPlayNum() const { return m_iTodayPlayNum; }
  // - whether the tournament record allows the invitation to the tournament
  //   (the reply to the invitation query left it nonzero). The tournament's
  //   records sit above the table, so the view answers; default: no;
  virtual bool IsCompeteInvitationOpen() const { return false; }
  // - the invitation was pressed: switch the scene to the tournament game.
  //   Default: logged only.
  virtual void EnterCompeteFromResult();
  // - whether this table has a mini-game its result window can lead to. A
  //   window offers the mini-game (its button, its countdown's caption and
  //   its countdown's end) only where the table answers yes, whatever the
  //   hand result's small-button type says; what continue sends stays the
  //   view's to decide from that type. A table of the base is a script's:
  //   it has one where its script answers the mini-game button's event.
  virtual bool HasSmallGame() const { return HasLuaHandler(kEventResultBtnSmallGame); }
  // ---- the back key and the window's close request (DDZGameViewPanels.cpp) ----
  // The panels open on the table now: those every shown widget of the view
  // that holds panels (ITablePanelHolder, table/TablePanels.h) answers for,
  // wherever in the view's tree it stands, each panel once.
  std::vector<OpenTablePanel> OpenPanels();
  // The back key: closes the panel drawn on top of the table (the one on the
  // higher layer, else the one opened later), the way its own button closes
  // it, one a press. False when none is open (OpenPanels); the scene then
  // asks the quit question.
  bool CloseTopPanel();
  // A bar opened `panel` (it stands over the bar's other panels): every open
  // panel of another layer that would be drawn over it (the rules window, an
  // info popup over a bar of a lower layer) closes, so the panel opened last
  // lies on top; turned bottom cards it stands over go to the bar
  // (KeepBottomCardsInSight).
  void OnPanelOpened(cocos2d::Node* panel);
  // Whether the table's only way on is to leave: it turned the player away
  // (RefuseTable), or the own hand leaves after its automatic plays.
  bool IsOnlyLeaving();
  // Whether the table's box is open with one button that goes on (the lost
  // connection, a kick-out, the refusal and the loss limit leave; the
  // mini-game's refusal and end leave the mini-game).
  bool HasBoxWithOneWayOn() const;
  // The window's close request never trades a box for a question whose
  // cancel would leave the table with neither: over a box with one way on
  // (HasBoxWithOneWayOn) it takes that way, as the box's button does; a
  // table whose only way on is to leave (IsOnlyLeaving) leaves at once; any
  // other table asks its quit question (ShowQuitMsgBox).
  void AnswerCloseRequest();
  // The table has no game for the player: a box with `text` says so over
  // it, and its only button leaves the table. The refusal stands until the
  // table goes.
  void RefuseTable(const std::string& text);
  bool IsRefused() const { return m_bRefused; }

  // ---- widget slots filled by scripts ----
  // Puts `widget` into `slot` (one of the slots below) and keeps one
  // reference to it while it stays there, so that a widget a script made and
  // let go of, or destroyed, never dangles in the slot; the reference of the
  // widget it replaces is given back. ReleaseHeldWidgets ends the rest.
  template <class T>
  void HoldWidget(T*& slot, T* widget) {
    if (slot == widget) return;
    ReleaseHeldSlot(&slot);
    slot = widget;
    if (widget == nullptr) return;
    widget->retain();
    m_vcHeldWidgets.push_back({widget, &slot, [&slot, widget] {
                                 if (slot == widget) slot = nullptr;
                               }});
  }
  // Gives back every reference HoldWidget kept and empties the slots that
  // still hold those widgets. The table's teardown and the view's end call it.
  void ReleaseHeldWidgets();
  // The result window slot (m_pResultLayer) as a script fills it: false
  // refuses `layer` and leaves the slot as it is. This view keeps any layer
  // (HoldWidget); a table with a result window of its own takes only one of
  // that window's kind (PutResultLayerOfKind).
  virtual bool SetResultLayerFromScript(YndGameLayer* layer);
  void onExit() override;

  // ---- leaving the table: what every table view does the same way ----
  // The server's kick-out: a message box with the notice's own text when it
  // has one, else the reason's game text (KickOutTextNumber); a null notice
  // gives the reason's text. The box's button leaves the table, except for
  // reason kKickNoButtonReason and a notice with its own text and flag 0. A
  // view off the stage (over the room list) shows the box without a way out.
  // On the stage the box stops the hand, as the lost connection's does: the
  // own turn closes and the clock stops, and until the player answers the
  // box the frames of the hand that still come wait in the queue, so no turn
  // opens behind it and nothing is played for the player. An answer that
  // leaves drops them with the table; the answer of a box without a way out
  // lets them come in their order, and the table catches up with the server.
  // The own turn the box closed stays closed; the play the server makes for
  // it shows when it comes (TakeServerPlayForPlayer).
  void CallBackKickOutServerNotice(int reason, KickOutServer* notice) override;
  // Whether the box of a kick-out notice on the stage is still up, unanswered.
  bool IsKickOutBoxOpen() const;
  bool HoldsTableFrames() const override { return IsKickOutBoxOpen(); }
  // Game text of a kick-out reason; an unknown reason gives kKickOtherText.
  static int KickOutTextNumber(int reason);
  static constexpr int kKickNoButtonReason = 31;
  static constexpr int kKickOtherText = 15;
  // The idle kick: kIdleKickSeconds after StartIdleKick the table shows the
  // kick-out notice of reason kIdleKickReason, once. Starting again restarts it.
  static constexpr int kIdleKickReason = 1000;
  static constexpr float kIdleKickSeconds = 120.0f;
  void StartIdleKick();
  void CancelIdleKick();
  bool IsIdleKickPending() const;
  void OnIdleKick(float dt);
  // The table change: the own seat ready with no other player at the table
  // asks for another table (escape request 0) kAutoChangeDeskSeconds later,
  // unless a join or a reset cancels it first.
  static constexpr float kAutoChangeDeskSeconds = 30.0f;
  // How long the own seat waits alone; a table with a shorter wait answers.
  virtual float AutoChangeDeskSeconds() const { return kAutoChangeDeskSeconds; }
  // Called with the seat that became ready; only the own seat alone arms it
  // (again from the start when it is already pending).
  void ScheduleAutoChangeDeskIfAlone(int pos);
  void CancelAutoChangeDesk();
  bool IsAutoChangeDeskPending() const;
  // One-shot selector: the escape request for another table.
  void AutoChangeDesk(float dt);
  // Leaves the table at once (the game base asks when the server says so).
  void QuitGameNow() override;
  // The connection is lost: beside the game base's box, the turn that was
  // open ends, since nothing the player does reaches the server any more
  // (EndOwnTurn).
  void OnNetConnectFailed(int code) override;
  // The quit question of a table that has no question of its own: game text
  // kTextQuitQuestion in a box whose OK leaves the table (the tournament and
  // Super tables answer ShowQuitMsgBox with it).
  static constexpr int kTextQuitQuestion = 18;
  void AskToQuitTable();
  // Whether the open box is a question this table put to the player (its
  // owner this view, a confirm and a cancel button), such as the quit
  // question: the player is answering it.
  bool IsAskingPlayer() const;
  // Closes the open message box, unless the player is answering a question
  // of the table (IsAskingPlayer): that stays until answered, and its
  // confirm still does what it says.
  void CloseBoxUnlessAsking();

  // ---- what every table keeps for the player (DDZGameViewStats.cpp) ----
  // Local store and user-default keys.
  static constexpr const char* kKeyTodayPlayNum = "key_today_play_ddz_num";
  static constexpr const char* kKeyTodayPlayTime = "key_today_play_ddz_time";
  static constexpr const char* kKeySingleAmount = "DDZ_SINGLE_GAME_AMOUNT";
  static constexpr const char* kKeySingleWins = "DDZ_SINGLE_GAME_WIN_NUM";
  static constexpr const char* kKeySingleLosses = "DDZ_SINGLE_GAME_LOSE_NUM";
  static constexpr const char* kUserWins = "SINGAL_GAME_WIN_NUM";
  static constexpr const char* kUserLosses = "SINGAL_GAME_LOST_NUM";
  static constexpr const char* kUserAmount = "SINGAL_GAME_AMOUNT";
  static constexpr const char* kUserHands = "SINGAL_GAME_NUM";
  static constexpr const char* kUserHandsForGuide = "SINGAL_GAME_NUM_FOR_GUIDE";
  // The statistics file of earlier versions, in the writable folder; read
  // once into the local store, then deleted.
  static constexpr const char* kLegacyStatsFile = "single.conf";
  // Today's net money must stay above this for a new hand.
  static constexpr int kLoseLimit = -1000000;
  // Said once a run, in a notice that closes by itself, when the local store
  // cannot be written. In the single-player game the store is the results'
  // record: they will not be kept. On a network table the game server keeps
  // them; what goes is this machine's own: the settings and the day's count.
  static constexpr int kTextResultsNotKept = 464;
  static constexpr int kTextLocalStoreNotKept = 465;
  static constexpr float kResultsNotKeptSeconds = 5.0f;
  // The next store that cannot be written is told again (tests).
  static void ForgetResultsNotKeptNotice();
  // Where the notice stands, in the view's space: a corner of the table
  // that nothing else of it takes, whatever the hand shows, a result too.
  // By default the top right corner: right of the top bar, clear of the
  // Super table's rules button beside the window's edge and above the
  // tournament's score box. A table whose corner is taken names another.
  virtual cocos2d::Rect StoreNoticeBox() const;
  // The notice while it stands, else null.
  StoreNotice* GetStoreNotice() const;

  // Single-player only: the score total, wins and losses from the local
  // store (a count it does not hold, lost with its file cut short, from the
  // copy in the engine's store, and written back), then the value lines of
  // "single.conf" when that file is there (a
  // line that is no count leaves its count as stored). The file is deleted
  // once the store holds what it brought; it stays while the store cannot be
  // written, and a file without value lines changes nothing.
  void LoadSingleGameStats();
  // The three single-player totals of the login record into the local store.
  // False when the store could not be written (the totals stay in memory).
  bool SaveSingleGameStats();
  // Writes the local store; when it cannot, says what is not stored in the
  // log (the store itself calls TellStoreNotWritten). Play goes on.
  bool FlushStore(const char* what);
  // The local store was found not to be written: unless the player was told
  // this run, the notice of what is not kept (kTextResultsNotKept in the
  // single-player game, else kTextLocalStoreNotKept) stands at StoreNoticeBox
  // for kResultsNotKeptSeconds, from the next frame the view is on the stage.
  // The view hears every write of the store that fails from its making to
  // its end, whoever wrote (the table, the settings, the card counter), and
  // one that failed before it was made, at the room list, once it is made;
  // as it is made it writes the store, so a store that takes no write is
  // told as the table opens.
  void TellStoreNotWritten();
  // The counts after an offline hand with the own result `result`, into the
  // local store and, as a whole copy, the engine's store; on a network table
  // a won hand counts for the game base instead.
  void RecordSingleHandResult(int result);
  // Starts the day: today's loss amount is 0 on a new local date, else what
  // was stored; the all-time amount from the store (keys of StatsGameId()).
  virtual void RecordLoseAmount();
  // Both amounts change by the own money change and are stored.
  virtual void UpdateLoseAmount(int moneyChange);
  // False, with a box whose button leaves the table, once today's amount has
  // reached kLoseLimit.
  bool CheckLoseLimit();
  // Today's hands, one count for every table: read on entering (0 and the
  // date stored anew on a new local date), +1 per hand result, stored again
  // when the view leaves.
  void LoadTodayPlayNum();
  void CountTodayHand();
  void SaveTodayPlayNum();
  int GetDayLoseAmount() const { return m_iDayLoseAmount; }
  int GetLobbyLoseAmount() const { return m_iLobbyLoseAmount; }
  // Hands played today; restarts from 0 on a new local date.
  int m_iTodayPlayNum = 0;
  // Net money of this game id: all days, and today.
  int m_iLobbyLoseAmount = 0;
  int m_iDayLoseAmount = 0;

  // A play of `codes` by screen seat `seat` goes to the seat's played row: the
  // own cards leave the own hand (TakeOwnPlay), another seat's card backs and
  // shown cards lose them; the landlord's last card carries `landlordRole`'s
  // mark.
  void MovePlayedCards(int seat, const std::vector<int>& codes, int landlordRole);
  // The own play of `codes`, already in the own played row `row`, leaves the
  // own hand: the rest of the hand slides together from where it stood, and
  // the played cards fly into the row from their places in the hand. Every
  // table shows the own play through here.
  void TakeOwnPlay(Vell_SpriteCardManage* row, const std::vector<int>& codes);

  // A play the server reports for the own seat is either the echo of the
  // play the own hand sent, or one the server made for the player, as on the
  // player's time-out: the own hand owed the play of a turn the server held
  // and sent nothing for it (SelfHandCard::IsPlayOwed), the turn's buttons
  // up or closed by a box. IsServerPlayForPlayer tells the two apart;
  // TakeServerPlayForPlayer takes a play the server made for the player: the
  // own turn ends (EndOwnTurn: its buttons and the clock go) and the hand
  // owes nothing more. True for such a play, which the table then shows as
  // any seat's play; false, changing nothing, for an echo.
  bool IsServerPlayForPlayer() const;
  bool TakeServerPlayForPlayer();

  // ---- the bottom cards in sight (DDZGameViewBottomCards.cpp) ----
  // From the landlord's naming to the end of the first play the bottom cards
  // (m_TableItem.vcBaseCardIndex) are the players' to read: turned face up
  // in the middle of the table (m_pBaseCard), and at the first play on to
  // the table's bar, where they stand their first stand in sight. Nothing may
  // lie over a turned bottom card: a seat's shown cards, or a strip the
  // player keeps open (the card counter), that stands over the middle row
  // sends the cards to the bar at once, where they stand in sight until the
  // first play. A table without a bar for them (HasBottomCardsBar) keeps
  // them in the middle.
  //
  // The landlord is named: the bottom cards turn in the middle, or, where
  // something stands over the row, leave it unturned for the bar (the owner
  // hears OnBaseCardShown when they land, as after a flip).
  void TurnBottomCards();
  // Something may have come over the middle of the table (a seat's cards
  // shown, a panel opened): turned or turning bottom cards there that it
  // lies over go to the bar (a flip still running ends first).
  void KeepBottomCardsInSight();
  // The first play: the bottom cards still in the middle, or held on the
  // bar, take their usual stand on the bar. True the one time they do (the
  // view then does what it does at the first play), false after.
  bool BottomCardsToTheBar();
  // Whether a seat's shown cards, or a strip kept open, stand over the
  // bottom cards in the middle row now.
  bool BottomCardsCovered();
  // The view's bar for the bottom cards: whether it has one, and the cards
  // put on it, `held` there until the first play (else for their usual
  // stand).
  virtual bool HasBottomCardsBar() const { return false; }
  virtual void ShowBottomCardsOnBar(bool /*held*/) {}

  // A hand has one landlord: once this hand's landlord is decided, a further
  // landlord message would hand out the bottom cards again. False for it,
  // after a log line naming `what`; true while the landlord is open.
  bool LandlordStillOpen(const char* what) const;
  // Whether screen seat `seat` can have made a play of `codes` at a table of
  // `decks` decks: no card named more often than the decks hold it, and not
  // more cards than the seat holds; the own seat must hold each card named,
  // as often as named (its hand is the truth the play is measured by). False
  // after a log line naming `what`. A seat without a hand row has no count to
  // measure by.
  bool PlayFitsSeat(int seat, const std::vector<int>& codes, int decks, const char* what);

  // The front of every table's dispatcher: the type of a game message that is
  // a whole frame and holds its type's fields (`minLength(type)` bytes), else
  // -1 after a log line naming `view`.
  static int TypeOfWholeMessage(const char* view, const char* msg, int len, int (*minLength)(int));

  // ---- the heads (DDZGameViewTouch.cpp) ----
  // A click (a touch's end) in another seat's head zone opens that seat's
  // info popup, or closes it when it is open, and closes the other seats'
  // popups; a click anywhere else closes them all. Touches closer together
  // than kTouchGapMs are ignored. The own turn's buttons, the bars and the
  // panels lie clear of the head zones (the layout check sees to it), so a
  // click on one, taken or not, never reaches a head.
  static constexpr unsigned kTouchGapMs = 101;
  void onTouchesEnded(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
  // Where a click opens seat `seat`'s info popup, in the view's points: the
  // head as drawn, its picture and the plate shown under it (the seat's
  // money box). A zero box for the own seat and for a seat without a player
  // or without a head shown.
  cocos2d::Rect HeadZone(int seat) const;
  // Whether a window or screen of the view lies over the whole table, its
  // heads too: no click reaches a head then, and the popup it would open
  // would stand under it. The base answers for the hand's result window
  // (m_pResultLayer) while it is on the stage: it dims the whole table and
  // its banner and amounts stand over the heads; a view adds the screens it
  // owns (the tournament's waiting room and promotion screen).
  virtual bool HeadsCovered() const;

  // ---- the hand's result window (m_pResultLayer) ----
  // Puts the result window over the table at g_ptResult, z `zOrder`; a
  // window still up from the hand before enters anew, so it is rebuilt. The
  // own cards left, in hand and just played, go out of sight while it
  // stands: they would stick out under its panel and round its buttons. The
  // window itself stands the seats over its dim and light while it is up
  // (resultparts::SeatsOverTheWindow). Nothing without a window.
  void PutResultWindow(int zOrder);
  // Takes the result window off the table (the view keeps it for the next
  // hand); the own cards come back in sight.
  void TakeResultWindowAway();
  // Shows or hides the own cards: seat 1's hand row and its played row;
  // nothing for a row the view has not.
  void ShowOwnHand(bool show);
  // The rows of cards the view shows at a result besides its seats' rows
  // (the two-seat Super table's cards out of the game); none by default.
  virtual std::vector<cocos2d::Node*> ExtraResultRows() const { return {}; }

  // Adds a table or seat widget to the view at zOrder unless it already has a
  // parent: a repeated join or a re-login finds the seat's widget in place and
  // leaves it there. False (nothing changes) for null or a widget with a parent.
  bool AddTableWidget(cocos2d::Node* widget, int zOrder);

  // The three-seat deal (`m_pDealCard`, a DealCard): placed over the table
  // (scale 0.85 at (156, 20), z 105), shown and started with the own 17 card
  // bytes, the card it turns face up and the seat the deal starts at. The deal
  // holds the message lock itself until its end. Nothing without a deal row.
  void StartDealRow(const std::uint8_t* ownCards, std::uint8_t openCard, int firstSeat);
  // Takes the three-seat deal off the table (the background): a running deal
  // stops where it stands, unheard, and the row is hidden until the next
  // StartDealRow. Nothing without a deal row.
  void StopDealRow();
  // The side seats' card backs (seats 0 and 2) count, warn and sound (true),
  // or stay quiet while a deal runs (false).
  void ArmSideHands(bool armed);

  // ---- table state ----
  // The view's backpack interface; the view owns the default instance.
  std::unique_ptr<PackInfoBase> m_pPackInfo;
  // Bidding: 0 by score, 1 call and rob (the Super table also uses 2).
  int m_iGameMode = 0;
  int m_iShowCardSeat = -1;
  // 1 once this hand's activity message opened the new-player award.
  int m_iNewPlayerAward = 0;
  cocos2d::Sprite* m_pBgWord = nullptr;
  bool m_bSmallGameOpen = false;
  TableItemDef m_TableItem;

  // ---- widget slots (null until the view builds the table) ----
  BaseCard* m_pBaseCard = nullptr;
  GameClock* m_pGameClock = nullptr;
  TalkTip* m_pTalkTip = nullptr;
  TaskUI* m_pTaskUI = nullptr;
  TopUIBase* m_pTopUI = nullptr;
  BottomUI* m_pBottomUI = nullptr;
  YndGameLayer* m_pResultLayer = nullptr;
  Vell_SpriteCardManage* m_pDealCard = nullptr;
  // Per screen seat.
  Vell_SpriteCardManage* m_pMingCard[kMaxSeats] = {};  // shown hand
  Vell_SpriteCardManage* m_pSendCard[kMaxSeats] = {};  // played cards
  Vell_SpriteCardManage* m_pHandCard[kMaxSeats] = {};  // own hand at seat 1, card backs elsewhere
  PlayerShow* m_pPlayerShow[kMaxSeats] = {};
  PlayerGameInfo* m_pPlayerGameInfo[kMaxSeats] = {};
  OtherPlayerInfo* m_pOtherPlayerInfo[kMaxSeats] = {};

 protected:
  // Seats 0..player count - 1 that exist in the seat arrays.
  int SeatsInUse() const;
  // The local calendar day of a time (seconds since 1970), as year * 10000 +
  // month * 100 + day, so two times fall on the same day when these are equal.
  static int LocalDayOf(std::int64_t seconds);
  // The game id the loss amounts are kept under: the scene's; 0 without one.
  virtual int StatsGameId() const;

  // ---- what the base asks of the view's widgets ----
  // Shows seat widget `slot`'s money box with `money` at `pos` when that
  // widget is shown.
  virtual void ShowSeatMoneyBox(int /*slot*/, int /*money*/, cocos2d::Vec2 /*pos*/) {}
  // The centre of seat `seat`'s head; false when the seat has no head widget.
  virtual bool GetSeatHeadCenter(int /*seat*/, cocos2d::Vec2& /*center*/) const { return false; }
  // Refreshes the bottom bar from the own player's record when the bar is shown.
  virtual void RefreshBottomBarInfo(PlayerNode* /*self*/) {}
  // Stops the turn clock and hides it.
  virtual void StopClock() {}
  // Ends the turn that is open, for a box that ends the player's part in the
  // hand: the clock stops and the own turn's buttons go.
  void EndOwnTurn();
  // Hides seat `seat`'s info popup and stops its updates.
  void HideSeatInfoPopup(int seat);
  // Moves seat `seat`'s shown info popup off the seat's head zone where the
  // layout opens it across the head (below the head, or above it where
  // there is no room below), inside the window.
  void KeepInfoPopupOffItsHead(int seat);
  // What the heads ask of the seat widgets (DDZGameViewTouch.cpp), for a
  // seat of SeatsInUse(): seat `seat`'s head, its plate (the money box's
  // picture) and its info popup, null where the seat has none; and the
  // popup opened (or closed when it is open, as a second click closes it).
  virtual const NewPlayerHead* SeatHead(int /*seat*/) const { return nullptr; }
  virtual const cocos2d::Node* SeatPlate(int /*seat*/) const { return nullptr; }
  virtual cocos2d::Node* SeatInfoPopup(int /*seat*/) const { return nullptr; }
  virtual void ShowSeatInfoPopup(int /*seat*/) {}

  // SetResultLayerFromScript of a table whose result window is a `Kind`:
  // `layer` takes the slot only when it is one (nil is none) and the table's
  // window is not up. `owned`: the table keeps one reference of its own to
  // what stands in the slot, so the layer takes that reference and the one
  // it replaces gives it back; else the slot's layer is kept as HoldWidget
  // keeps a widget.
  template <class Kind>
  bool PutResultLayerOfKind(YndGameLayer* layer, bool owned) {
    if (dynamic_cast<Kind*>(layer) == nullptr) return false;
    if (layer == m_pResultLayer) return true;
    if (m_pResultLayer != nullptr && m_pResultLayer->isRunning()) return false;
    if (!owned) {
      HoldWidget(m_pResultLayer, layer);
      return true;
    }
    layer->retain();
    if (m_pResultLayer != nullptr) {
      m_pResultLayer->removeFromParent();
      m_pResultLayer->release();
    }
    m_pResultLayer = layer;
    return true;
  }

 private:
  // The view hears the local store's failed writes while it exists
  // (TellStoreNotWritten), is told at once of one before it was made, and
  // writes the store to learn whether it can be written.
  void ListenToTheStore();
  void StopListeningToTheStore();
  void FloatExpressPrice(int price);
  void RefreshSeatMoneyBox(int seat);
  bool SeatHeadCenter(int seat, cocos2d::Vec2& center) const;
  void RefreshBottomBar();

  // Gives back the reference kept for `slot`, if any.
  void ReleaseHeldSlot(const void* slot);

  ddz::ScriptHandlerMap m_mapLuaHandler;
  // Widgets HoldWidget keeps (one reference each) and how to empty their slot.
  struct HeldWidget {
    cocos2d::Ref* widget;
    const void* slot;
    std::function<void()> clearSlot;
  };
  std::vector<HeldWidget> m_vcHeldWidgets;
  std::uint64_t m_uLastTouchMs = 0;
  bool m_bTouchSeen = false;
  bool m_bRefused = false;
  // The bottom cards went to the bar before the first play and stand there
  // held (BottomCardsToTheBar ends it).
  bool m_bBottomCardsHeld = false;
  // The message box's show count of the kick-out box on the stage (0: none).
  int m_iKickOutBox = 0;
};
