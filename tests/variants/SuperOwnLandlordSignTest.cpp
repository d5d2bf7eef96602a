// The own seat's landlord sign on the Super table: the bottom bar draws the
// own head over the seat's marks, so the sign must stand clear of every
// picture of the bar to be seen, in every mode, from the bid won to the
// result (where the seats stand over the window's dim and a sign under the
// head would lie on its face) and after a re-login.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SuperTestSupport.h"
#include "support/ScreenTour.h"
#include "widgets/BottomUI.h"
#include "widgets/PlayerGameInfo.h"
#include "widgets/ResultLayer.h"

namespace supertest {
namespace {

using ddz::tour::ShownOnStage;
using ddz::tour::WorldBox;

using SuperOwnLandlordSign = SuperTest;

TEST_F(SuperOwnLandlordSign, StandsClearOfTheBottomBarInEveryModeDuringTheHandAtTheResultAndAfterARelogin) {
  enum class When { kHand, kResult, kRelogin };
  struct Case {
    int mode;
    When when;
    const char* what;
  } cases[] = {
      {0, When::kHand, "scores, the bid won"},     {0, When::kResult, "scores, the result"},
      {0, When::kRelogin, "scores, a re-login"},   {1, When::kHand, "call and rob, the bid won"},
      {1, When::kResult, "call and rob, the result"}, {1, When::kRelogin, "call and rob, a re-login"},
      {2, When::kHand, "two seats, the bid won"},  {2, When::kResult, "two seats, the result"},
      {2, When::kRelogin, "two seats, a re-login"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!NextCase()) return;
    if (c.when == When::kRelogin) {
      view->Deliver(ModeMsg(c.mode));
      std::vector<char> s = ReloginSnapshot(1, 2);
      view->CallBackAgainLogin(s.data(), static_cast<int>(s.size()));
    } else {
      Dealt(c.mode);
      view->Deliver(Landlord(1, 3));
      RunUntilUnlocked();
    }
    if (c.when == When::kResult) {
      Frame result = ResultMsg({-120, 240, -120});
      std::vector<char> bytes(result.begin(), result.end());
      view->CallBackGameResultServer(bytes.data(), static_cast<int>(bytes.size()));
      for (int i = 0; i < 400 && view->GetResultScreen()->getParent() == nullptr; ++i) tick(1, 0.05f);
      ASSERT_NE(view->GetResultScreen()->getParent(), nullptr);
    }
    tick(40, 0.05f);  // the sign at rest
    const cocos2d::Sprite* sign = view->m_pPlayerGameInfo[DDZGameView::kOwnSeat]->GetLandOwner();
    ASSERT_NE(sign, nullptr);
    ASSERT_TRUE(ShownOnStage(sign));
    ASSERT_NE(view->m_pBottomUI, nullptr);
    ASSERT_NE(view->m_pBottomUI->GetHeadSprite(), nullptr);
    const cocos2d::Rect at = WorldBox(sign);
    for (cocos2d::Node* picture : view->m_pBottomUI->getChildren()) {
      if (dynamic_cast<cocos2d::Sprite*>(picture) == nullptr || !ShownOnStage(picture)) continue;
      const cocos2d::Rect bar = WorldBox(picture);
      EXPECT_FALSE(at.intersectsRect(bar)) << "the sign at " << at.getMinX() << "," << at.getMinY() << " to "
                                           << at.getMaxX() << "," << at.getMaxY() << " lies on the bar's picture at "
                                           << bar.getMinX() << "," << bar.getMinY() << " to " << bar.getMaxX()
                                           << "," << bar.getMaxY();
    }
  }
}

}  // namespace
}  // namespace supertest
