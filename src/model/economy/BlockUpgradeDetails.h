// An item level that needs a minimum player level before it can be bought.
#pragma once

namespace ZarvoGames::Economy {

struct BlockUpgradeDetails {
  int BlockObjectLevel = 0;   // compared with the item's level + 1: the level a purchase would reach
  int RequiredUserLevel = 0;  // the stored (0-based) player level from which it is allowed
};

}  // namespace ZarvoGames::Economy
