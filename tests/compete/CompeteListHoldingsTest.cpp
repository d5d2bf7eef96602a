// The tournament list's header: the three holdings (coins, yuanbao, prize
// holdings) whatever their digits and sign.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "CompeteListTestSupport.h"
#include "platform/engine/ui/Widgets.h"
#include "platform/gamebase/GameViewBase.h"

namespace {

using ddz::test::CompeteListFixture;

cocos2d::Rect WorldBox(const cocos2d::Node* node) {
  const cocos2d::Node* parent = node->getParent();
  const cocos2d::Rect box = node->getBoundingBox();
  if (parent == nullptr) return box;
  const cocos2d::Vec2 a = parent->convertToWorldSpace(box.origin);
  const cocos2d::Vec2 b = parent->convertToWorldSpace(box.origin + cocos2d::Vec2(box.size.width, box.size.height));
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

class CompeteListHoldings : public CompeteListFixture {};

// Each holding stands in its box right of the icon, the coins left of the
// recharge button, its digits' cells at least 20 points high as drawn (the
// digits fill about four fifths of them: 16 points read); a box too narrow
// for that widens and pushes the boxes after it right, none over another
// or over the title's plate (from x 770). A negative holding shows 0.
TEST_F(CompeteListHoldings, EachHoldingReadsInsideItsBoxWhateverItsDigitsAndNoneShowsAMinus) {
  constexpr float kTitleLeft = 770;
  const struct {
    const char* name;
    int money, yuanbao, prize88, prize89;
    const char* shown[3];
  } cases[] = {
      {"small", 2000, 30, 8, 2, {"2000", "30", "10"}},
      {"eight and seven digits", 21474836, 2147483, 0, 0, {"21474836", "2147483", "0"}},
      {"as wide as the fields hold", INT_MAX, INT_MAX, INT_MAX, 5, {"2147483647", "2147483647", "2147483647"}},
      {"negative", -5, INT_MIN, -3, 1, {"0", "0", "0"}},
  };
  GlobalInfo& info = GameViewBase::m_GlobalInfo;
  EnterList();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cocos2d::Log::clear();
    info.iMoney = c.money;
    info.iYuanBao = c.yuanbao;
    info.iPrizeHold88 = c.prize88;
    info.iPrizeHold89 = c.prize89;
    list->RefreshMoneyText();
    float previousEnd = 0;
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      cocos2d::ui::TextAtlas* figure = list->GetNumLabel(i);
      ASSERT_NE(figure, nullptr);
      EXPECT_EQ(figure->getString(), c.shown[i]);
      const cocos2d::Rect digits = WorldBox(figure), box = WorldBox(list->GetHoldingBox(i));
      EXPECT_GE(digits.size.height, 20) << "too small to read";
      EXPECT_GE(digits.getMinX(), box.getMinX());
      EXPECT_LE(digits.getMaxX(), box.getMaxX() - 8);
      if (i == 0) {
        const cocos2d::Rect recharge = WorldBox(list->GetScreenNode(CompeteRoomListLayer::kNodeRecharge));
        EXPECT_LE(digits.getMaxX(), recharge.getMinX()) << "under the recharge button";
        EXPECT_LE(recharge.getMaxX(), box.getMaxX()) << "the recharge button off its box";
      }
      EXPECT_GT(box.getMinX(), previousEnd) << "over the box before it";
      previousEnd = box.getMaxX();
    }
    EXPECT_LE(previousEnd, kTitleLeft) << "over the title";
    std::size_t refused = 0;
    for (const std::string& line : cocos2d::Log::lines()) refused += line.find("is no count") != std::string::npos;
    const bool prizeNegative = static_cast<long long>(c.prize88) + c.prize89 < 0;
    EXPECT_EQ(refused, static_cast<std::size_t>((c.money < 0) + (c.yuanbao < 0) + prizeNegative))
        << "a line for each negative holding";
  }
}

}  // namespace
