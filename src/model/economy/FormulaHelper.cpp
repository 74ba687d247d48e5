#include "model/economy/FormulaHelper.h"

#include <cmath>
#include <cstdint>

namespace ZarvoGames {

double FormulaHelper::CalculateValue(double baseValue, double multiplier, int level) {
  return std::ceil(CalculateValuePrecise(baseValue, multiplier, level));
}

double FormulaHelper::CalculateValuePrecise(double baseValue, double multiplier, int level) {
  return std::pow(multiplier, static_cast<double>(level)) * baseValue;
}

double FormulaHelper::CalculateLinearValue(double initialValue, int level, double multiplier) {
  return static_cast<double>(level) * initialValue * multiplier;
}

double FormulaHelper::CalculateGaussSumValue(double initialValue, int level, double /*multiplier*/) {
  // 64-bit so a large level cannot overflow; the result is the same wherever 32 bits sufficed.
  int64_t l = level;
  return static_cast<double>(l * (l + 1) / 2) * initialValue;
}

}  // namespace ZarvoGames
