// A tuning row kept for the configuration files; nothing reads it.
#pragma once

namespace ZarvoGames::Economy {

struct EconomyDetail {
  float BaseValue = 0;
  double Multiplier = 0;
};

}  // namespace ZarvoGames::Economy
