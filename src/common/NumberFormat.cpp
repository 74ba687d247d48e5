/*
 * Writes and reads doubles as text without consulting the locale. Decompose turns a value into
 * decimal digits plus an exponent, RoundAt shortens them for Fixed, and DigitAt then hands them
 * out by power of ten while the text is built from left to right. General skips RoundAt and only
 * drops trailing zeros. NaN and infinities are handled before Decompose, which expects a finite
 * value.
 */
#include "common/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace ZarvoGames {

namespace {

// |value| as 15 decimal digits d0.d1...d14 x 10^exponent (d0 != 0 unless value is 0).
struct Digits {
  int d[NumberFormat::kSignificantDigits] = {};
  int count = 0;  // digits in use
  int exponent = 0;
};

Digits Decompose(double value) {
  Digits out;
  value = std::fabs(value);
  if (value == 0) return out;
  char buf[40];
  // The loop below picks out digits only, so a locale that prints a comma as the decimal separator
  // changes nothing.
  std::snprintf(buf, sizeof buf, "%.*e", NumberFormat::kSignificantDigits - 1, value);
  const char* p = buf;
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') out.d[out.count++] = *p - '0';
  if (*p == 'e') out.exponent = std::atoi(p + 1);
  return out;
}

// Keeps the digits down to 10^-decimals, rounding half away from zero.
void RoundAt(Digits& g, int decimals) {
  if (g.count == 0) return;
  // The number of leading digits that survive. 1234.565 with 2 decimals has exponent 3, so 6
  // digits stay and the seventh, a 5, rounds the result up to 1234.57. With 0.6 and no decimals
  // keep is 0, and the carry below creates the digit 1.
  const int keep = g.exponent + 1 + decimals;
  if (keep >= g.count) return;
  if (keep < 0) {
    g.count = 0;
    return;
  }
  bool up = g.d[keep] >= 5;
  g.count = keep;
  for (int i = keep - 1; up && i >= 0; --i) {
    if (++g.d[i] < 10) up = false;
    else g.d[i] = 0;
  }
  if (up) {  // carried out of the first digit: 9.99 -> 10.0
    for (int i = g.count; i > 0; --i) g.d[i] = g.d[i - 1];
    g.d[0] = 1;
    g.count = std::min(g.count + 1, NumberFormat::kSignificantDigits);
    ++g.exponent;
  }
}

// The digit at 10^power, or 0 outside the stored digits, which supplies both leading and padding
// zeros. For 12.5 the exponent is 1, so power -1 reads index 2, the 5.
int DigitAt(const Digits& g, int power) {
  int i = g.exponent - power;
  return i >= 0 && i < g.count ? g.d[i] : 0;
}

bool IsZero(const Digits& g) {
  for (int i = 0; i < g.count; ++i)
    if (g.d[i] != 0) return false;
  return true;
}

}  // namespace

std::string NumberFormat::Fixed(double value, int decimals, bool groupThousands) {
  std::string out;
  AppendFixed(out, value, decimals, groupThousands);
  return out;
}

void NumberFormat::AppendFixed(std::string& out, double value, int decimals, bool groupThousands) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value > 0 ? "Infinity" : "-Infinity";
    return;
  }
  if (decimals < 0) decimals = 0;
  Digits g = Decompose(value);
  RoundAt(g, decimals);
  // The sign is decided after rounding, so -0.001 with 2 decimals gives "0.00".
  if (value < 0 && !IsZero(g)) out += '-';
  const int top = std::max(g.exponent, 0);
  for (int power = top; power >= 0; --power) {
    out += static_cast<char>('0' + DigitAt(g, power));
    if (groupThousands && power > 0 && power % 3 == 0) out += ',';
  }
  if (decimals > 0) {
    out += '.';
    for (int power = -1; power >= -decimals; --power) out += static_cast<char>('0' + DigitAt(g, power));
  }
}

std::string NumberFormat::General(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  Digits g = Decompose(value);
  while (g.count > 0 && g.d[g.count - 1] == 0) --g.count;
  if (g.count == 0) return "0";
  std::string out;
  if (value < 0) out += '-';
  if (g.exponent >= kSignificantDigits || g.exponent < -4) {
    out += static_cast<char>('0' + g.d[0]);
    if (g.count > 1) {
      out += '.';
      for (int i = 1; i < g.count; ++i) out += static_cast<char>('0' + g.d[i]);
    }
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", g.exponent < 0 ? '-' : '+', std::abs(g.exponent));
    out += exp;
    return out;
  }
  for (int power = std::max(g.exponent, 0); power >= 0; --power) out += static_cast<char>('0' + DigitAt(g, power));
  // The power of the last digit left. 1234.5 has exponent 3 and 5 digits, giving -1 and so one
  // decimal; 1200 has 2 digits, giving 2 and no decimal point.
  const int lowest = g.exponent - g.count + 1;
  if (lowest < 0) {
    out += '.';
    for (int power = -1; power >= lowest; --power) out += static_cast<char>('0' + DigitAt(g, power));
  }
  return out;
}

bool NumberFormat::Parse(std::string_view text, double& out) {
  if (text.empty()) return false;
  std::string_view body = text;
  if (body.front() == '+') body.remove_prefix(1);
  double v = 0;
  // from_chars ignores the locale but accepts no leading plus, hence the strip above. Surrounding
  // spaces or trailing characters leave end short of the text's end and fail, as does a number out
  // of range.
  auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v);
  if (ec != std::errc() || end != body.data() + body.size()) return false;
  out = v;
  return true;
}

}  // namespace ZarvoGames
