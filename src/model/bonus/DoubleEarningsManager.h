// Doubled crush payments for a while after a watched video. Every crush payment is
// multiplied by MultiplierValue; the periods and their stored end time come with the offer
// button and the countdown.
#pragma once
#include "common/SceneSingleton.h"
#include "engine/core/Event.h"

namespace ZarvoGames::Bonus {

class DoubleEarningsManager : public SceneSingleton<DoubleEarningsManager> {
 public:
  int MultiplierValue = 1;  // 2 while a period runs

  engine::Event<> OnDoubleEarningsBegin;
  engine::Event<> OnDoubleEarningsEnd;
};

}  // namespace ZarvoGames::Bonus
