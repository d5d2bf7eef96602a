// The Super table's popup of the special rules in force: the rules of the
// table's kind (its player-count mode) from g_mapSpecialRules
// (widgets/RuleFiles.h) whose switches are all on, each a title with its
// lines beside it, a line too long for the background wrapped inside it. The
// background is as high as the rules it shows need; a touch outside it
// closes the popup (removed later in the frame).
//
// A switch is on when its flag byte is exactly 1 and the table's rules engine
// plays that rule (ddz::ModePlaysRule: the engines and the own hand go by the
// same answer), so the box never lists a rule its table does not play;
// switch i is bit 2^i of the switch mask. An entry is shown when its mask is
// 0 or all its bits are in the switch mask, and it has a title.
#pragma once

#include <vector>

#include "cardlogic/SuperRules.h"
#include "platform/framework/YndGameLayer.h"
#include "table/TablePanels.h"
#include "widgets/RuleFiles.h"

namespace cocos2d {
class LayerColor;
class Sprite;
namespace ui {
class Scale9Sprite;
}
}  // namespace cocos2d

class SpecialRuleLayer : public YndGameLayer, public ITablePanelHolder {
 public:
  // Null when the popup cannot be made.
  static SpecialRuleLayer* create();

  // Whether the popup of this kind and these switches lists a rule in force:
  // an entry of a mask above 0 whose bits are all on, with a title. Entries
  // of mask 0 (the list's header) alone are no rule.
  static bool HasRulesForMask(int iKind, const ddz::SpecialRuleFlags& flags);
  // Bit i set when flag byte i is exactly 1 and a table of kind `iKind` (its
  // player-count mode) plays rule i.
  static int SwitchMask(int iKind, const ddz::SpecialRuleFlags& flags);
  // Whether the popup shows `entry` under switch mask `mask`.
  static bool IsShown(const RuleEntry& entry, int mask);

  // The table's kind and switches. Set before the popup is added; set while
  // it is open, it shows the rules of the new switches at once.
  void SetRules(int iKind, const ddz::SpecialRuleFlags& flags);

  void onEnter() override;
  void onTouchesBegan(const std::vector<cocos2d::Touch*>& touches, cocos2d::Event* event) override;
  // ITablePanelHolder: the popup itself while open; it closes as a touch
  // outside it closes it.
  void AddOpenPanels(std::vector<OpenTablePanel>& open) override;

  cocos2d::ui::Scale9Sprite* GetBackground() const { return m_pBg; }
  cocos2d::LayerColor* GetDim() const { return m_pDim; }

  // The background before the rules fill it; filled, it is as high as they
  // need: the title's room above them, kRuleGap between two rules and the
  // foot below them.
  static constexpr float kBgWidth = 760, kBgHeight = 450;
  static constexpr float kTitleRoom = 68, kRuleGap = 10, kFootRoom = 24;
  // The titles' left edge, and the room the lines keep from the right edge.
  static constexpr float kTextLeft = 30, kTextRight = 30;

 private:
  SpecialRuleLayer();
  // The dim, the background fitted to the rules and its title; `bounce` pops
  // the background in, as it does when the popup opens.
  void Build(bool bounce);
  void FillRules();

  int m_iKind = 0;
  ddz::SpecialRuleFlags m_bFlags;
  // Children of the popup (the title pieces of m_pBg), null until built.
  cocos2d::LayerColor* m_pDim = nullptr;
  cocos2d::ui::Scale9Sprite* m_pBg = nullptr;
  cocos2d::ui::Scale9Sprite* m_pTitleBg = nullptr;
  cocos2d::Sprite* m_pTitle = nullptr;
};
