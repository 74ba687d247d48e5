// Extra seconds to pay on top of the two offline amounts.
#pragma once

namespace ZarvoGames::Bonus {

struct OfflineEarningsWithMultipliers {
  double EarningsWithManager = 0;
  double EarningsWithoutManager = 0;
  static OfflineEarningsWithMultipliers Zero() { return {}; }
};

}  // namespace ZarvoGames::Bonus
