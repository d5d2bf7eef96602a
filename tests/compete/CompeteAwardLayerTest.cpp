// The award certificate: the record from the award message, the prize a rank
// earns and its one or two lines, the rank picture, the buttons by match
// kind, the date, "again" with every answer of the tournament list, and the
// picture share.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "CompeteListTestSupport.h"
#include "compete/CompeteAwardLayer.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/framework/CreateSharePic.h"
#include "platform/framework/SoundManage.h"
#include "platform/framework/YndCodeConvert.h"
#include "platform/gamebase/BasePT.h"
#include "platform/os/OsApiBase.h"
#include "support/StoresBack.h"
#include "table/GameSoundDDZ.h"

namespace {

using ddz::test::CompeteListFixture;
using ddz::test::PutText;
using ddz::test::UsableMatch;
using ddz::test::WebAnswer;

// A scene that only notes that the table was left.
class QuitScene : public GameSceneBase {
 public:
  // Counts each QuitGameView call; the quit and again cases read the count to tell whether the
  // certificate made the table leave.
  void QuitGameView(bool) override { ++quits; }
  int quits = 0;
};

// A bare game view whose scene is the QuitScene, so a quit the certificate asks of its view lands
// on that scene's counter.
class TableView : public GameViewBase {
 public:
  explicit TableView(GameSceneBase* scene) : GameViewBase(scene, nullptr) {}
};

// Turns the UTF-8 literals into GBK bytes with YndCodeConvert::U2g, the form the award message's
// text field carries.
std::string Gbk(const std::string& utf8) { return YndCodeConvert::U2g(utf8); }

// The first 56 bytes of an award message: type 78, the award text at 28 (the
// game server's GBK bytes, as given), the rank at 48.
std::string AwardMessage(int rank, std::string_view text = "", std::size_t size = CompeteAwardLayer::kMessageBytes) {
  // The buffer is built at least kMessageBytes long so both copies below stay in bounds even when
  // a shorter size is asked for; the final resize then trims it, so a size of 40 keeps the text at
  // 28 but drops the rank at 48.
  std::string msg(std::max<std::size_t>(size, CompeteAwardLayer::kMessageBytes), '\0');
  // Every byte but the type, the text and the rank stays zero.
  msg[1] = 78;
  // The copy stops at kAwardTextSize, so a longer text never reaches the rank, and a text of
  // exactly that size leaves the field with no terminating zero, which the field cases rely on.
  std::memcpy(msg.data() + CompeteAwardLayer::kAwardTextOffset, text.data(),
              std::min<std::size_t>(text.size(), CompeteAwardLayer::kAwardTextSize));
  // The rank goes in as four raw bytes in the host's byte order.
  std::memcpy(msg.data() + CompeteAwardLayer::kRankOffset, &rank, 4);
  // Grows with zero bytes (to 100 in the first record case) or shrinks, once every field is
  // written.
  msg.resize(size);
  return msg;
}

// One row of the prize ladder: the ranks from..to it covers, which the prize cases read
// inclusively (rank 3 matches 2..3), and up to three texts, an empty one meaning none.
CompeteAwardItem PrizeLine(int from, int to, const char* first, const char* second = "", const char* third = "") {
  CompeteAwardItem item;
  item.iRankFrom = from;
  item.iRankTo = to;
  PutText(item.szAwardText, first);
  PutText(item.szAwardText2, second);
  PutText(item.szAwardText3, third);
  return item;
}

// Each case starts with a 1280 by 720 window, fresh sound and OS recorders, no shared
// share-picture maker, an empty prize ladder and match kind 1, and a TableView on the stage
// registered as the current game view for Show to hang the certificate on.
class CompeteAward : public CompeteListFixture {
 protected:
  void SetUp() override {
    CompeteListFixture::SetUp();
    // Points the stores at the case's own directory; the share case expects its picture file
    // there.
    ddz::test::StoresInto(dir.path() + "/");
    // The button positions expected below are offsets from the window's middle, x 640.
    BasePT::g_iWindowWidth = 1280;
    BasePT::g_iWindowHeight = 720;
    // Reset so Sounds() and the share list hold only this case's calls.
    SoundManage::shareSoundManage()->Reset();
    OsApiBase::shareOsApi()->Reset();
    // Dropping the shared picture maker here and in TearDown keeps a picture still pending from
    // one case from calling back into the next.
    CCreateSharePic::destorySharedCreateSharePic();
    Game()->m_vcAwards.clear();
    // Kind 1 is the only kind the button case sees with "again" shown.
    Game()->m_Record.iMatchKind = 1;
    tableScene = new QuitScene();
    view = new TableView(tableScene);
    // The scene takes its own reference and the fixture gives up the one from new, so the scene
    // alone holds the view.
    scene->addChild(view);
    view->release();
    // Cleared in TearDown before the view leaves, so the static pointer does not outlive it.
    GameSceneBase::m_pGameView = view;
  }
  void TearDown() override {
    GameSceneBase::m_pGameView = nullptr;
    // A case may already have taken the view off.
    if (view->getParent() != nullptr) view->removeFromParent();
    CCreateSharePic::destorySharedCreateSharePic();
    Game()->m_vcAwards.clear();
    GameSoundDDZ::destroyInstance();
    // Undoes the StoresInto of SetUp.
    ddz::test::StoresBackToTheProfile();
    CompeteListFixture::TearDown();
    // Released last, once the view that was built on it is off the stage; this drops the reference
    // new gave.
    tableScene->release();
  }

  // The shared match info: the ladder m_vcAwards and the record whose iMatchKind and iMatchId the
  // certificate reads.
  static CompeteGameInfo* Game() { return CompeteGameInfo::shareCompeteGameInfo(); }

  // The certificate for rank `rank` on the table, built.
  CompeteAwardLayer* ShowAward(int rank, std::string_view text = "") {
    // The message is built anew for each call; Show returns the certificate it hung on the view.
    const std::string msg = AwardMessage(rank, text);
    return CompeteAwardLayer::Show(view, msg.data(), static_cast<int>(msg.size()));
  }
  void Step(int frames, float dt = 1.0f / 60) {
    // Each mainLoop runs the scheduler and actions by dt, so Step(5, 0.05f) advances 0.25 s.
    for (int i = 0; i < frames; ++i) director->mainLoop(dt);
  }
  // The sounds played since the last Reset or ClearCalls.
  static std::vector<std::string> Sounds() { return SoundManage::shareSoundManage()->GetPlayedSounds(); }

  QuitScene* tableScene = nullptr;
  TableView* view = nullptr;
};

// ---------------------------------------------------------------- the record

TEST_F(CompeteAward, TheRecordTakesAtMostTheMessagesFirst56Bytes) {
  // A longer message: its bytes past 56 are not the certificate's.
  std::string longer = AwardMessage(3, Gbk("王者"), 100);
  // Bytes 56 to 99 are set to 0x7f, so any of them copied into the record shows up as non-zero.
  std::memset(longer.data() + 56, 0x7f, 44);
  // create builds the layer from the message without putting it on a view.
  CompeteAwardLayer* layer = CompeteAwardLayer::create(longer.data(), static_cast<int>(longer.size()));
  EXPECT_EQ(layer->GetRank(), 3);
  EXPECT_EQ(layer->GetAwardText(), "王者");
  // Everything in the record from byte 56 on stays zero: at most the first 56 bytes are taken.
  for (int i = 56; i < CompeteAwardLayer::kRecordSize; ++i) ASSERT_EQ(layer->GetRecord()[i], 0) << i;

  // A shorter message (a heap block of its own size, so that reading past it is caught).
  const std::string whole = AwardMessage(5, "abc");
  // Forty bytes reach past the text at 28 but stop short of the rank at 48, hence rank 0 below.
  std::vector<char> shorter(whole.begin(), whole.begin() + 40);
  layer = CompeteAwardLayer::create(shorter.data(), static_cast<int>(shorter.size()));
  EXPECT_EQ(layer->GetAwardText(), "abc");
  EXPECT_EQ(layer->GetRank(), 0) << "the rank was not in the message";

  // A null message with a size still yields a layer, with rank 0.
  EXPECT_EQ(CompeteAwardLayer::create(nullptr, 56)->GetRank(), 0);
  // With no view to hang on, Show builds nothing and returns nullptr.
  EXPECT_EQ(CompeteAwardLayer::Show(nullptr, whole.data(), 56), nullptr);
}

TEST_F(CompeteAward, TextsAreReadWithinTheirFieldsAndEndOnAWholeCharacter) {
  struct Case {
    const char* what;
    std::string field;  // the bytes put in the field (the award text: GBK)
    std::string shown;
  };
  // Nine of this character make 18 GBK bytes, two each.
  const std::string sai = "赛";
  std::string nine;
  for (int i = 0; i < 9; ++i) nine += sai;
  // Both fields are exactly 20 bytes: 18 + "AB", and "x" + 18 + the first byte of one more
  // character, which must show without that lone byte.
  const Case cases[] = {
      {"fills the field, no terminator", Gbk(nine) + "AB", nine + "AB"},
      {"the last character cut by the field", "x" + Gbk(nine) + Gbk(sai).substr(0, 1), "x" + nine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Twenty bytes fill kAwardTextSize, so no case leaves a terminating zero in the field.
    ASSERT_EQ(c.field.size(), 20u);
    const std::string msg = AwardMessage(7, c.field);
    CompeteAwardLayer* layer = CompeteAwardLayer::create(msg.data(), static_cast<int>(msg.size()));
    // The shown text is UTF-8, so the GBK field is converted and a trailing half character
    // dropped.
    EXPECT_EQ(layer->GetAwardText(), c.shown);
    EXPECT_EQ(layer->GetRank(), 7);
  }

  // A prize text as long as its field, its last character cut off.
  std::string prize = "a";
  for (int i = 0; i < 39; ++i) prize += "一";
  const std::string field = prize + std::string("一").substr(0, 2);
  ASSERT_EQ(field.size(), sizeof(CompeteAwardItem::szAwardText));
  CompeteAwardItem line = PrizeLine(1, 3, "");
  std::memcpy(line.szAwardText, field.data(), field.size());
  // Non-zero, so a read running past the unterminated field would add bytes and fail the compare.
  line.iPropId2 = 0x7f7f7f7f;  // the bytes after the field
  // Rank 2 lies in 1..3, so this line is chosen and its text, cut back to whole characters, is the
  // joined prize.
  const CompeteAwardLayer::Prize chosen = CompeteAwardLayer::ChoosePrize({line}, 2);
  EXPECT_TRUE(chosen.has);
  EXPECT_EQ(chosen.joined, prize);
}

// ---------------------------------------------------------------- the prize

TEST_F(CompeteAward, ThePrizeOfTheRank) {
  // Plate 324 wide: a line wider than 291.6 goes on two lines (28 pt: a
  // Chinese character 28, an ASCII one 14 wide).
  struct Case {
    const char* what;
    int rank;
    std::vector<CompeteAwardItem> lines;
    std::string line1;  // "" and line2 "": no prize
    std::string line2;  // "-" : one line only
    // The prize labels' scale, 1 unless one text alone is too wide.
    float scale;
  };
  // Ranks 1, 2..3 and 4..10 have prizes; rank 12 falls past them all.
  const std::vector<CompeteAwardItem> ladder = {PrizeLine(1, 1, "金杯"), PrizeLine(2, 3, "银杯"),
                                                PrizeLine(4, 10, "铜杯")};
  // Worked widths: "100元宝+2张券" is 42 + 56 + 14 + 14 + 56 = 182, one line; "一二三四五六+七八九十" is 10 × 28
  // + 14 = 294 > 291.6, so it splits; "甲乙+丙丁" (126) and "+戊己庚辛壬癸子丑" (238) make 364, so the third
  // text moves; a lone twelve-character text is 336 wide and both labels shrink by 291.6 / 336.
  const Case cases[] = {
      {"rank 12 matches no line", 12, ladder, "", "", 1},
      {"the first line that holds the rank", 3, {PrizeLine(2, 3, "甲"), PrizeLine(3, 3, "乙")}, "甲", "-", 1},
      {"a second text joins the first", 2, {PrizeLine(1, 1, "冠"), PrizeLine(2, 3, "100元宝", "2张券")},
       "100元宝+2张券", "-", 1},
      {"all three texts on one line", 2, {PrizeLine(2, 3, "甲", "乙", "丙")}, "甲+乙+丙", "-", 1},
      {"too wide: the second text on its own line", 2, {PrizeLine(2, 3, "一二三四五六", "七八九十")},
       "一二三四五六", "+七八九十", 1},
      {"too wide with a third text: the first two stay together", 2,
       {PrizeLine(2, 3, "甲乙", "丙丁", "戊己庚辛壬癸子丑")}, "甲乙+丙丁", "+戊己庚辛壬癸子丑", 1},
      {"one text too wide: two lines, the second empty, scaled", 2,
       {PrizeLine(2, 3, "一二三四五六七八九十一二")}, "一二三四五六七八九十一二", "", 291.6f / 336},
      {"a matching line without a first text", 2, {PrizeLine(2, 3, "", "乙")}, "", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The ladder is swapped per case; Show reads it when it builds.
    Game()->m_vcAwards = c.lines;
    // Cleared so the one sound this Show plays is the only one recorded.
    SoundManage::shareSoundManage()->ClearCalls();
    CompeteAwardLayer* layer = ShowAward(c.rank);
    const bool prize = !c.line1.empty();
    // A prize plays kSoundPrize, no prize kSoundNoPrize, both under ddzSound/.
    const std::string sound = std::string("ddzSound/") +
                              (prize ? CompeteAwardLayer::kSoundPrize : CompeteAwardLayer::kSoundNoPrize);
    EXPECT_EQ(Sounds(), std::vector<std::string>{sound});
    // Without a prize the certificate has the no-prize label only: no plate and no prize label.
    if (!prize) {
      ASSERT_NE(layer->GetNoPrizeLabel(), nullptr);
      EXPECT_EQ(layer->GetNoPrizeLabel()->getString(), GameText(CompeteAwardLayer::kTextNoPrize));
      EXPECT_EQ(layer->GetPrizePlate(), nullptr);
      EXPECT_EQ(layer->GetPrizeLabel(0), nullptr);
    } else {
      EXPECT_EQ(layer->GetNoPrizeLabel(), nullptr);
      ASSERT_NE(layer->GetPrizePlate(), nullptr);
      ASSERT_NE(layer->GetPrizeLabel(0), nullptr);
      EXPECT_EQ(layer->GetPrizeLabel(0)->getString(), c.line1);
      EXPECT_NEAR(layer->GetPrizeLabel(0)->getScale(), c.scale, 1e-4);
      if (c.line2 == "-") {
        EXPECT_EQ(layer->GetPrizeLabel(1), nullptr);
        // A single line sits at half the plate height less 18.
        EXPECT_FLOAT_EQ(layer->GetPrizeLabel(0)->getPositionY(), CompeteAwardLayer::kPlateHeight / 2 - 18);
      } else {
        ASSERT_NE(layer->GetPrizeLabel(1), nullptr);
        EXPECT_EQ(layer->GetPrizeLabel(1)->getString(), c.line2);
        EXPECT_NEAR(layer->GetPrizeLabel(1)->getScale(), c.scale, 1e-4);
        // With two lines the first stands above the second.
        EXPECT_GT(layer->GetPrizeLabel(0)->getPositionY(), layer->GetPrizeLabel(1)->getPositionY());
      }
    }
    // Taken off so the next case's getters see only its own certificate.
    layer->removeFromParent();
  }
}

// ---------------------------------------------------------------- the rank

TEST_F(CompeteAward, TheChampionsStampLandsAfterAThirdOfASecondAndHasNoDigits) {
  // Rank 1 shows a stamp in place of the digits and rank words.
  CompeteAwardLayer* layer = ShowAward(1);
  EXPECT_EQ(layer->GetRankDigits(), nullptr);
  EXPECT_EQ(layer->GetRankWord(true), nullptr);
  cocos2d::Sprite* stamp = layer->GetStamp();
  ASSERT_NE(stamp, nullptr);
  EXPECT_FALSE(stamp->isVisible());
  // Still hidden at 0.25 s and shown by 0.35 s, so it appears in between.
  Step(5, 0.05f);  // 0.25 s
  EXPECT_FALSE(stamp->isVisible());
  Step(2, 0.05f);  // 0.35 s
  EXPECT_TRUE(stamp->isVisible());
  // By 0.55 s its landing has settled at scale 1.
  Step(4, 0.05f);  // past 0.45 s
  EXPECT_FLOAT_EQ(stamp->getScale(), 1.0f);
}

TEST_F(CompeteAward, TheRanksDigitsStandBetweenTheTwoWords) {
  struct Case {
    int rank;
    float gap;
    float scale;
  };
  // Digits 64 wide each.
  const Case cases[] = {{12, 228, 1}, {100, 260, 1}, {1000, 260, 0.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    CompeteAwardLayer* layer = ShowAward(c.rank);
    EXPECT_EQ(layer->GetStamp(), nullptr);
    ASSERT_NE(layer->GetRankDigits(), nullptr);
    EXPECT_EQ(layer->GetRankDigits()->getString(), std::to_string(c.rank));
    EXPECT_FLOAT_EQ(layer->GetRankDigits()->getScale(), c.scale);
    ASSERT_NE(layer->GetRankWord(true), nullptr);
    ASSERT_NE(layer->GetRankWord(false), nullptr);
    const float digitsX = layer->GetRankDigits()->getPositionX();
    // Each word stands half the gap from the digits' x: 114 either side for rank 12.
    EXPECT_FLOAT_EQ(digitsX - layer->GetRankWord(true)->getPositionX(), c.gap / 2);
    EXPECT_FLOAT_EQ(layer->GetRankWord(false)->getPositionX() - digitsX, c.gap / 2);
    layer->removeFromParent();
  }
}

// Widths below 130 get the width plus 100 (64 → 164, 129 → 229); from 130 the gap stays 260; from
// 200 the digits also shrink, to 0.96 at 200 and 0.75 at 256.
TEST(CompeteAwardRankGap, ByTheDigitsWidth) {
  struct Case {
    float width;
    float gap;
    float scale;
  };
  const Case cases[] = {{64, 164, 1},  {129, 229, 1},   {130, 260, 1},
                        {199, 260, 1}, {200, 260, 0.96f}, {256, 260, 0.75f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    // Zeroed so each case shows that RankGap wrote the scale.
    float scale = 0;
    EXPECT_FLOAT_EQ(CompeteAwardLayer::RankGap(c.width, &scale), c.gap);
    EXPECT_FLOAT_EQ(scale, c.scale);
  }
}

// ---------------------------------------------------------------- buttons and date

// The buttons stand on the certificate, above its lower edge, not on the
// table's bars below it.
TEST_F(CompeteAward, OnlyAMatchWithoutATimetableOffersAgainAndTheButtonsStandOnTheCertificate) {
  struct Case {
    int matchKind;
    bool again;
    float quitX, shareX;
  };
  // Kind 1 spreads three buttons: quit 312 left of the middle, share on it, again 312 right; kinds
  // 2 and 3 put quit and share 156 either side.
  const Case cases[] = {{1, true, 640 - 312, 640}, {2, false, 640 - 156, 640 + 156}, {3, false, 640 - 156, 640 + 156}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.matchKind);
    Game()->m_Record.iMatchKind = c.matchKind;
    CompeteAwardLayer* layer = ShowAward(4);
    ASSERT_NE(layer->GetAgainButton(), nullptr);
    ASSERT_NE(layer->GetQuitButton(), nullptr);
    ASSERT_NE(layer->GetShareButton(), nullptr);
    ASSERT_NE(layer->GetBackground(), nullptr);
    const cocos2d::Rect certificate = layer->GetBackground()->getBoundingBox();
    // The row's centre sits 64 above the certificate's lower edge.
    const float rowY = certificate.getMinY() + 64;
    // For kinds 2 and 3 the again button exists but is hidden.
    EXPECT_EQ(layer->GetAgainButton()->isVisible(), c.again);
    EXPECT_EQ(layer->GetQuitButton()->getPosition(), cocos2d::Vec2(c.quitX, rowY));
    EXPECT_EQ(layer->GetShareButton()->getPosition(), cocos2d::Vec2(c.shareX, rowY));
    if (c.again) {
      EXPECT_EQ(layer->GetAgainButton()->getPosition(), cocos2d::Vec2(640 + 312, rowY));
    }
    // Each button's box lies within the certificate's height.
    for (cocos2d::ui::Button* button : {layer->GetAgainButton(), layer->GetQuitButton(), layer->GetShareButton()}) {
      const cocos2d::Rect box = button->getBoundingBox();
      EXPECT_GE(box.getMinY(), certificate.getMinY());
      EXPECT_LE(box.getMaxY(), certificate.getMaxY());
    }
    layer->removeFromParent();
  }
}

TEST_F(CompeteAward, QuitLeavesTheTable) {
  CompeteAwardLayer* layer = ShowAward(4);
  layer->OnClickQuit(nullptr);
  EXPECT_EQ(tableScene->quits, 1);
  // Quitting is no replay: the again flag stays 0.
  EXPECT_EQ(g_bCompetePlayAgain, 0);
}

TEST_F(CompeteAward, TheDateIsTodaysOnTheClock) {
  // The fake clock is set to half past midnight local time; the label shows that day as
  // year/month/day with two-digit month and day.
  ddz::os::Clock().Reset(0, ddz::test::LocalTime(2027, 1, 1, 0, 30));
  CompeteAwardLayer* layer = ShowAward(4);
  ASSERT_NE(layer->GetDateLabel(), nullptr);
  EXPECT_EQ(layer->GetDateLabel()->getString(), "2027/01/01");
}

// ---------------------------------------------------------------- again

TEST_F(CompeteAward, AgainByTheListsAnswer) {
  // Leave: the same fee can be paid again and the table is left; NoFee: a box whose OK does
  // nothing more; Confirm: a question about another fee, whose OK leaves.
  enum class End { Leave, NoFee, Confirm };
  struct Case {
    const char* what;
    int runningMatch;
    int money;
    int yuanbao;
    End end;
  };
  // The listed match 5 offers fee kinds 2 (100) and 1 (5000); the last sign-up paid kind 1.
  const Case cases[] = {
      {"the last fee can be paid again", 5, 5000, 0, End::Leave},
      {"no fee can be paid", 5, 4999, 99, End::NoFee},
      {"the match is no longer listed", 6, 9000, 0, End::NoFee},
      {"another fee is chosen", 5, 0, 100, End::Confirm},
  };
  // The list offers the one match 5; it is entered and made the shared room list the certificate
  // consults.
  g_vcCompeteRoomTable = {UsableMatch(5)};
  AddMatchRoom({});
  EnterList();
  RoomListLayer::shareRoomListLayer(list);
  // Every web request is answered with 500, so no fresh list comes in over the web during the
  // cases.
  server.SetDefaultAnswer(WebAnswer::Status(500));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The quit count, the again flag, the running match, the last fee kind and both holdings are
    // set anew for each case.
    tableScene->quits = 0;
    g_bCompetePlayAgain = 0;
    Game()->m_Record.iMatchId = c.runningMatch;
    Compete().m_iSignUpFeeType = 1;
    GameViewBase::m_GlobalInfo.iMoney = c.money;
    GameViewBase::m_GlobalInfo.iYuanBao = c.yuanbao;
    CompeteAwardLayer* layer = ShowAward(4);
    const int shown = Box()->GetShowCount();
    layer->OnClickAgain(nullptr);
    // Whatever follows, the click first shows a wait box.
    ASSERT_GE(Box()->GetShowCount(), shown + 1) << "the wait box first";
    switch (c.end) {
      case End::Leave:
        EXPECT_EQ(g_bCompetePlayAgain, 1);
        EXPECT_EQ(tableScene->quits, 1);
        break;
      case End::NoFee:
        // Type 1 with no confirm action: OK only closes it.
        EXPECT_EQ(Box()->GetType(), 1);
        EXPECT_EQ(Box()->GetText(), GameText(CompeteAwardLayer::kTextNoFeePayable));
        EXPECT_EQ(Box()->GetConfirmAction(), nullptr);
        EXPECT_EQ(g_bCompetePlayAgain, 0);
        EXPECT_EQ(tableScene->quits, 0);
        // The certificate stays up for the user to quit.
        EXPECT_TRUE(layer->isRunning()) << "the certificate stays";
        break;
      case End::Confirm: {
        // Type 11 asks; kind 2's fee text with its amount, 100, goes into the question.
        EXPECT_EQ(Box()->GetType(), 11);
        const std::string fee = ddz::FormatText(GameText(CompeteAwardLayer::kTextFeeBase + 2), 100);
        EXPECT_EQ(Box()->GetText(), ddz::FormatText(GameText(CompeteAwardLayer::kTextConfirmAgain), fee));
        EXPECT_NE(Box()->GetText().find("100"), std::string::npos);
        EXPECT_EQ(g_bCompetePlayAgain, 0) << "not before OK";
        EXPECT_EQ(tableScene->quits, 0);
        // OK sets the flag and leaves the table.
        EXPECT_TRUE(Box()->PressConfirm());
        EXPECT_EQ(g_bCompetePlayAgain, 1);
        EXPECT_EQ(tableScene->quits, 1);
        break;
      }
    }
    // Closed and taken off so the next case starts with no box and no certificate.
    Box()->CloseDialog();
    layer->removeFromParent();
  }
}

// "Again" and the list that comes back: the sign-up pays with the fee kind
// the question checked, whatever the fresh list would choose first.
TEST_F(CompeteAward, AgainSignsUpPayingTheFeeKindTheQuestionChecked) {
  struct Case {
    const char* what;
    int money;
    int yuanbao;
    bool confirm;  // asked with another fee
    int paid;
  };
  // Match 5 offers kind 2 (100 yuanbao) first, then kind 1 (5000 coins); the last sign-up paid coins.
  const Case cases[] = {
      {"the coins can pay again, though the yuanbao could too", 5000, 100, false, 1},
      {"the coins cannot: the yuanbao, asked", 0, 100, true, 2},
  };
  g_vcCompeteRoomTable = {UsableMatch(5)};
  // The match room is on server 51.
  AddMatchRoom({.serverId = 51});
  EnterList();
  RoomListLayer::shareRoomListLayer(list);
  server.SetDefaultAnswer(WebAnswer::Status(500));
  // Match 5 is running in both cases, so "again" finds it listed.
  Game()->m_Record.iMatchId = 5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Reset so the 1 checked below comes from this case's sign-up.
    g_iCompeteEnterMode = 0;
    Compete().m_iSignUpFeeType = 1;
    GameViewBase::m_GlobalInfo.iMoney = c.money;
    GameViewBase::m_GlobalInfo.iYuanBao = c.yuanbao;
    CompeteAwardLayer* layer = ShowAward(4);
    layer->OnClickAgain(nullptr);
    if (c.confirm) {
      // The second case's question about yuanbao is answered OK.
      EXPECT_TRUE(Box()->PressConfirm());
    }
    ASSERT_EQ(g_bCompetePlayAgain, 1);
    Box()->CloseDialog();
    layer->removeFromParent();

    // The table has gone; the list comes back on the stage.
    list->retain();
    list->removeFromParent();
    scene->addChild(list);
    list->release();
    EXPECT_EQ(g_iCompeteEnterMode, 1) << "signed up again";
    // The fee kind held and the room's fee kind are the one checked: the first case keeps coins,
    // kind 1, though kind 2 comes first in the list.
    EXPECT_EQ(Compete().m_iSignUpFeeType, c.paid);
    EXPECT_EQ(list->GetCompeteRooms().front().m_iFeeType, c.paid);
  }
}

// ---------------------------------------------------------------- share

class CompeteAwardShare : public CompeteAward {
 protected:
  // Each share case writes a vac file with two sections into its directory, drops the conf cache
  // so the file is read, and sets the user the share names.
  void SetUp() override {
    CompeteAward::SetUp();
    // The app id expected in the share is the one from [vac_info], not the other section's.
    std::ofstream(dir.file(CompeteAwardLayer::kVacFile)) << "[vac_info]\nwx_appid = wx-test-id\n"
                                                         << "[vac_test_info]\nwx_appid = wx-other\n";
    ddz::ClearConfCache();
    GameViewBase::m_GlobalInfo.iUserID = 4321;
    std::strcpy(GameViewBase::m_GlobalInfo.szUserName, "player1");
  }
  // The picture-share calls the OS fake has recorded.
  static const std::vector<PictureShareCall>& Shares() { return OsApiBase::shareOsApi()->PictureShares(); }
};

TEST_F(CompeteAwardShare, AFinishedPictureGoesToThePictureShare) {
  CompeteAwardLayer* layer = ShowAward(4);
  layer->OnClickShare(nullptr);
  // The click only asks for the picture; it is made on a later frame.
  EXPECT_TRUE(Shares().empty()) << "the picture is done on a later frame";
  Step(2);
  PictureShareCall expected;
  expected.path = dir.path() + "/ddzcompete_wechat_friends_share.jpg";
  expected.appId = "wx-test-id";
  expected.userName = "player1";
  expected.userId = 4321;
  expected.arg1 = 65;
  expected.arg2 = 46;
  EXPECT_EQ(Shares(), std::vector<PictureShareCall>{expected});
  // The picture file is at the path the share names.
  EXPECT_TRUE(std::ifstream(expected.path).good());
}

TEST_F(CompeteAwardShare, PressedTwiceOnlyTheSecondPictureIsShared) {
  CompeteAwardLayer* layer = ShowAward(4);
  layer->OnClickShare(nullptr);
  layer->OnClickShare(nullptr);
  // The second click replaces the first click's pending callback.
  EXPECT_EQ(CCreateSharePic::sharedCreateSharePic()->PendingCallBacks(), 1);
  // Three frames, past the two after which the first share case saw its share.
  Step(3);
  EXPECT_EQ(Shares().size(), 1u);
}

TEST_F(CompeteAwardShare, APictureFinishingAfterTheCertificateLeftCallsNothing) {
  CompeteAwardLayer* layer = ShowAward(4);
  layer->OnClickShare(nullptr);
  // The certificate goes before the picture is ready.
  layer->removeFromParent();
  Step(3);
  EXPECT_TRUE(Shares().empty());
  // Neither a share nor the success log line follows.
  EXPECT_FALSE(cocos2d::Log::contains(" CallBackCreatePic :name[ddzcompete_wechat_friends_share] isOK[1]"));
}

TEST_F(CompeteAwardShare, AFailedPictureIsOnlyLogged) {
  CompeteAwardLayer* layer = ShowAward(4);
  // The callback is run directly with a failure.
  layer->CallBackCreatePic(CompeteAwardLayer::kSharePicName, false);
  EXPECT_TRUE(Shares().empty());
  EXPECT_TRUE(cocos2d::Log::contains(" CallBackCreatePic :name[ddzcompete_wechat_friends_share] isOK[0]"));
  // A failure leaves the certificate up.
  EXPECT_TRUE(layer->isRunning());
}

TEST(CompeteAwardVacFile, TheShippedFileHasBothSectionsWithEmptyIds) {
  // The search paths are saved to be restored, and point at the data directory only for this
  // check.
  const auto saved = cocos2d::FileUtils::getInstance()->getSearchPaths();
  cocos2d::FileUtils::getInstance()->setSearchPaths({std::string(DDZ_SOURCE_DIR) + "/data"});
  ddz::ClearConfCache();
  for (const char* section : {"vac_info", "vac_test_info"}) {
    SCOPED_TRACE(section);
    std::string id = "unset";
    // GetConfValue returns 0 for each section and writes the value over the "unset" default.
    EXPECT_EQ(GetConfValue(id, CompeteAwardLayer::kVacAppIdKey, CompeteAwardLayer::kVacFile, section, "unset"), 0);
    EXPECT_EQ(id, "");
  }
  // Restored and the cache dropped, so later cases read their own files.
  cocos2d::FileUtils::getInstance()->setSearchPaths(saved);
  ddz::ClearConfCache();
}

}  // namespace
