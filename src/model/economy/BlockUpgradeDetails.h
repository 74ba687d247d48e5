// An item level that needs a minimum player level before it can be bought.
#pragma once
#include <vector>

namespace ZarvoGames::Economy {

struct BlockUpgradeDetails {
  int BlockObjectLevel = 0;   // compared with the item's level + 1: the level a purchase would reach
  int RequiredUserLevel = 0;  // the stored (0-based) player level from which it is allowed

  // The block on the level a purchase from `level` would reach (level + 1), or null.
  static const BlockUpgradeDetails* Find(const std::vector<BlockUpgradeDetails>& blocks, int level) {
    for (const BlockUpgradeDetails& block : blocks)
      if (block.BlockObjectLevel == level + 1) return &block;
    return nullptr;
  }
};

}  // namespace ZarvoGames::Economy
