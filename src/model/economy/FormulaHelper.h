// The growth curves of prices, powers and experience.
#pragma once

namespace ZarvoGames {

class FormulaHelper {
 public:
  // ceil(multiplier^level * baseValue). The rounding up sees double rounding errors on
  // purpose: 1.1 * 100 is a hair above 110, so it gives 111.
  static double CalculateValue(double baseValue, double multiplier, int level);
  // multiplier^level * baseValue, not rounded.
  static double CalculateValuePrecise(double baseValue, double multiplier, int level);
  static double CalculateLinearValue(double initialValue, int level, double multiplier);
  // (level * (level + 1) / 2) * initialValue with the bracket in integers; multiplier unused.
  static double CalculateGaussSumValue(double initialValue, int level, double multiplier);
};

}  // namespace ZarvoGames
