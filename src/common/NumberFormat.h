// The game's number texts, independent of the machine's locale: "." decimal separator, ","
// group separator. Numbers are first taken to 15 significant digits and then rounded half away
// from zero, so 2.5 shows as "3" and 0.1 + 0.2 as "0.3".
#pragma once
#include <string>
#include <string_view>

namespace ZarvoGames {

class NumberFormat {
 public:
  static constexpr int kSignificantDigits = 15;

  // value with exactly `decimals` decimals, optionally grouped by thousands ("1,234.50").
  // A value that rounds to zero has no minus sign.
  static std::string Fixed(double value, int decimals, bool groupThousands = false);
  // The same appended to out: no allocation once out has the room (texts rewritten every frame).
  static void AppendFixed(std::string& out, double value, int decimals, bool groupThousands = false);
  // The general format with at most 15 significant digits: "1234.5", "0.0001", "1.5E+21",
  // "1E-05"; scientific from 10^15 up and below 10^-4. Doubles are stored in the key-value
  // store in this form.
  static std::string General(double value);
  // Reads what General writes (and any plain decimal or scientific text). False, leaving out
  // untouched, unless the whole text is one number.
  static bool Parse(std::string_view text, double& out);
};

}  // namespace ZarvoGames
