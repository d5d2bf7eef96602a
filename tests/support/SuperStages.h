// The Super table staged for a look, mode by mode: the seats taken, the
// special-rules box with every special rule on, the deal and the own bid turn, the bids with the landlord and a wildcard play, the
// own turn's tip that nothing beats the table, and the result. The player is
// new: the guide follows the deal and begins with the play, and the wildcard
// play is looked at with one of its pages in full light. Each stage hands the view
// the game server's frames of SuperFrames.h directly; SuperStageRun's pacer
// runs the frames between two stages so that what a stage starts comes to
// rest, then hands the stage to its look (support/StageRun.h). The program
// runs on the single-player command line with a scene that makes a
// StagedSuperView, whose local server plays nothing. Shared by the Super
// screen gallery (a real window) and the headless layout test. No GoogleTest
// here.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cards/SuperSelfHandCard.h"
#include "platform/engine/Director.h"
#include "platform/gamebase/GameViewBase.h"
#include "platform/gamebase/SingleServerBase.h"
#include "shell/QorvDDZGameScene.h"
#include "support/GameBaseRecords.h"
#include "support/PanelStages.h"
#include "support/StageRun.h"
#include "support/SuperFrames.h"
#include "support/TableLook.h"
#include "variants/SuperGameView.h"
#include "widgets/SpecialRuleLayer.h"

namespace supertest {

// Hands `frame` to the view's dispatcher as the game base would.
inline void Deliver(SuperGameView& view, const Frame& frame) {
  std::vector<char> bytes(frame.begin(), frame.end());
  view.CallBackHandleMainSocketNetMsg(bytes.data(), static_cast<int>(bytes.size()));
}

struct SuperStage {
  const char* name;
  // Frames the caller runs after the stage before it looks.
  int settleFrames;
  void (*act)(SuperGameView& view, int mode);
  // When set, the stage is looked at once it holds.
  bool (*ready)(SuperGameView& view) = nullptr;
  // What the stage names, on the screen (StageRun::Stage::subject).
  std::string (*subject)(SuperGameView& view) = nullptr;
};

// The table's special rules: two switched on.
inline const std::array<std::uint8_t, 6> kSeatedRules = {1, 1, 0, 0, 0, 0};

// The own hand of the staged deal: 3..K of spades, A and 2, and the hearts
// from 3 to 6: no joker, so no rocket and no wildcard, no triple and no
// bomb, and nothing in it beats three fives.
inline const std::array<std::uint8_t, 17> kOwnHand = {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 1, 2, 0x23, 0x24, 0x25, 0x26};

// The own turn's tip that nothing beats the table, shown by the hand itself
// because its hint finds nothing, in full.
inline std::string NothingBeatsShown(SuperGameView& view) {
  SuperSelfHandCard* hand = view.GetSelfHand();
  if (hand == nullptr || hand->GetLastPlay().empty()) return "no own turn over a play";
  if (!hand->IsCannotBeat()) return "the own hand beats the table";
  const cocos2d::Sprite* tip = hand->GetCannotBeatTip();
  if (tip == nullptr || !ddz::tour::ShownOnStage(tip) || tip->getOpacity() != 255) return "the tip is not shown";
  return "";
}

inline bool GuideInFullLight(SuperGameView& view) { return ddz::tour::GuidePageInFullLight(&view); }

inline const std::vector<SuperStage>& SuperStages() {
  static const std::vector<SuperStage> stages = {
      {"seated", 40,
       [](SuperGameView& view, int mode) {
         // The single-player seats, then the table as a game server shows it.
         if (view.GetPlayerNode(DDZGameView::kOwnSeat) == nullptr) view.SendSitReq();
         GameViewBase::m_GlobalInfo.iPlayMode = 0;
         GameViewBase::m_GlobalInfo.iTableFee = 0;
         ddz::test::AsNewPlayer();
         std::snprintf(GameViewBase::m_GlobalInfo.szNickName, sizeof GameViewBase::m_GlobalInfo.szNickName, "%s",
                       "Myself");
         Deliver(view, ModeMsg(mode));
         Deliver(view, SettingsMsg(kSeatedRules));
         const char* names[] = {"East wind", "Myself", "West wind"};
         // Sums as wide as their 32-bit fields hold: the largest, ten digits
         // of the own seat, and the negative extreme.
         const int money[] = {2147483647, 1999999999, -2147483647 - 1};
         for (int seat = 0; seat < 3; ++seat) {
           if (PlayerNode* player = view.GetPlayerNode(seat)) {
             player->iMoney = money[seat];
             std::snprintf(player->szNickName, sizeof player->szNickName, "%s", names[seat]);
             std::snprintf(player->szUserName, sizeof player->szUserName, "%s", names[seat]);
           }
         }
         // The two-seat table has no third seat to join.
         for (int seat = 0; seat < (mode == 2 ? 2 : 3); ++seat)
           if (view.GetPlayerNode(seat) != nullptr) view.CallBackPlayerJoinTable(seat);
         view.CallBackPlayerReady(0);
       }},
      {"deal", 200, [](SuperGameView& view, int) { Deliver(view, DealMsgOf(kOwnHand, 1)); }},
      {"bid-turn", 20,
       [](SuperGameView& view, int) { Deliver(view, Bid(72, 1, 1)); }},
      {"bids", 60,
       [](SuperGameView& view, int mode) {
         if (mode == 0) {
           Deliver(view, Bid(54, 1, 2));
           Deliver(view, Bid(54, 0, 3));
         } else {
           Deliver(view, Bid(54, 1, 4));
           Deliver(view, Bid(54, 0, 5));
         }
         if (mode == 2) {
           Frame let = FrameOf(62, 12);
           PutLE(let, 8, 0);
           Deliver(view, let);
         }
       }},
      // The landlord's hat comes to its seat before the table takes the turns.
      {"_landlord", 20, [](SuperGameView& view, int) { Deliver(view, Landlord(0, 3)); },
       [](SuperGameView&) { return ddz::test::NextMessageWouldPass(); }},
      {"play", 120,
       [](SuperGameView& view, int mode) {
         Deliver(view, Bid(73, 0, 0));
         // Three fives, the last one the small joker standing in for a five:
         // the five is the matched byte, the joker its substitute.
         Deliver(view, Play(0, {0x05, 0x25, 0x45}, 48, 5, {0x10}, {0x45}));
         if (mode == 2) {
           Frame let = FrameOf(62, 12);
           PutLE(let, 8, 2);
           Deliver(view, let);
         }
         Deliver(view, Bid(73, 1, 0));
       },
       GuideInFullLight},
      // The own turn over the three fives, which nothing in the own hand
      // beats: the hand's tip says so, with the turn's buttons and clock.
      {"nothing-beats", 20, [](SuperGameView&, int) {}, nullptr, NothingBeatsShown},
      {"result", 240,
       [](SuperGameView& view, int mode) {
         // The widest amounts a result's 32-bit fields hold, the own chair (1)
         // the winner: a loss that wide would reach the daily loss limit the
         // profile keeps, and the next mode's run, on the same profile, would
         // open on its box.
         constexpr int kMin = -2147483647 - 1, kMax = 2147483647;
         Frame result = mode == 2 ? ResultMsg({kMin, kMax}) : ResultMsg({kMin, kMax, kMin});
         std::vector<char> bytes(result.begin(), result.end());
         view.CallBackGameResultServer(bytes.data(), static_cast<int>(bytes.size()));
       }},
  };
  return stages;
}

// The special-rules box as it opens by itself when the table's settings
// switch every special rule on: the tallest box of the table's kind, every
// rule of the kind listed. The settings of the seated table come back after
// it, before the deal, and open the box again.

inline const SpecialRuleLayer* SpecialRuleBox(SuperGameView& view) {
  return dynamic_cast<const SpecialRuleLayer*>(view.getChildByTag(SuperGameView::kSpecialRuleTag));
}

// What the box of every switch misses: a rule of the table's kind whose
// title or one of whose lines it does not show.
inline std::string EveryRuleListed(SuperGameView& view) {
  const SpecialRuleLayer* box = SpecialRuleBox(view);
  if (box == nullptr || !ddz::tour::ShownOnStage(box) || box->GetBackground() == nullptr) return "no special-rules box";
  const auto kind = g_mapSpecialRules.find(view.GetMode());
  if (kind == g_mapSpecialRules.end() || kind->second.empty()) return "no special rules of the table's kind";
  std::multiset<std::string> shown;
  for (const cocos2d::Node* child : box->GetBackground()->getChildren())
    if (auto* label = dynamic_cast<const cocos2d::Label*>(child)) shown.insert(label->getString());
  for (const RuleEntry& rule : kind->second) {
    if (rule.strTitle.empty()) continue;
    if (!shown.count(rule.strTitle)) return "the rule " + rule.strTitle + " is not listed";
    for (const std::string& line : rule.vcLines)
      if (!shown.count(line)) return "a line of the rule " + rule.strTitle + " is not listed";
  }
  return "";
}

template <class View>
std::vector<typename ddz::test::StageRun<View>::Stage> SpecialRuleStages() {
  using Stage = typename ddz::test::StageRun<View>::Stage;
  return {
      Stage{"rules-every-switch", 20, [](View& view) { Deliver(view, SettingsMsg({1, 1, 1, 1, 1, 1})); },
            [](View& view) {
              const SpecialRuleLayer* box = SpecialRuleBox(view);
              return box != nullptr && box->GetBackground() != nullptr &&
                     box->GetBackground()->getNumberOfRunningActions() == 0;
            },
            [](View& view) { return EveryRuleListed(view); }},
      Stage{"_rules-as-seated", 1, [](View& view) { Deliver(view, SettingsMsg(kSeatedRules)); }},
  };
}

class StagedSuperView : public SuperGameView {
 public:
  StagedSuperView(GameSceneBase* scene, YndLoadingBase* loading) : SuperGameView(scene, loading, 0) {}
  // The mode stays for the first stage's message 61 to choose.
  SingleServerBase* CallBackCreateSingleServer() override {
    m_Server = std::make_unique<ddz::test::SilentServer>(this);
    return m_Server.get();
  }
  std::unique_ptr<ddz::test::SilentServer> m_Server;
};

// Runs the stages of `mode` one after the other and hands each, once it has
// come to rest, to `look` with its name; ends the program after the last.
// Before the result, on the own turn, each panel of the table is opened and
// closed again (support/PanelStages.h); the guide's pages are watched for.
class SuperStageRun : public ddz::test::StageRun<StagedSuperView> {
 public:
  SuperStageRun(int mode, Look look) : StageRun(StagesOf(mode), std::move(look)) { ddz::test::WatchGuidePages(*this); }

  // The table's panels: the common ones and the rules of the table's kind.
  static std::vector<ddz::test::TablePanel> Panels() {
    std::vector<ddz::test::TablePanel> panels = ddz::test::CommonPanels();
    panels.push_back({"rules",
                      [](DDZGameView& v) -> const cocos2d::Node* {
                        auto* super = dynamic_cast<SuperGameView*>(&v);
                        return super != nullptr ? super->m_pRulesButton : nullptr;
                      },
                      [](DDZGameView& v) { return ddz::test::OpenPanelOf<SpecialRuleLayer>(v); }});
    return panels;
  }

 private:
  static std::vector<Stage> StagesOf(int mode) {
    std::vector<Stage> out;
    for (const SuperStage& s : SuperStages()) {
      if (std::strcmp(s.name, "result") == 0)
        for (Stage& panel : ddz::test::PanelStages<StagedSuperView>(Panels())) out.push_back(std::move(panel));
      if (std::strcmp(s.name, "result") == 0) out.push_back(ddz::test::GuideDone<StagedSuperView>());
      Stage stage{s.name, s.settleFrames, [act = s.act, mode](StagedSuperView& view) { act(view, mode); }};
      if (s.ready != nullptr) stage.ready = [ready = s.ready](StagedSuperView& view) { return ready(view); };
      if (s.subject != nullptr)
        stage.subject = [subject = s.subject](StagedSuperView& view) { return subject(view); };
      out.push_back(std::move(stage));
      if (std::strcmp(s.name, "seated") == 0)
        for (Stage& rules : SpecialRuleStages<StagedSuperView>()) out.push_back(std::move(rules));
    }
    return out;
  }
};

}  // namespace supertest
