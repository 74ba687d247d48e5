// Text from outside (a script line, an option, a save's value, a file name) made safe to echo
// in a message: every byte outside printable ASCII, and the backslash, is written as \xNN or
// \\, so terminal escapes and binary bytes never reach the terminal raw.
#pragma once
#include <string>
#include <string_view>

namespace engine::text {

inline void AppendPrintable(std::string& out, std::string_view s) {
  static const char kHex[] = "0123456789abcdef";
  for (char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7f) {
      out += ch;
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
}

inline std::string Printable(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  AppendPrintable(out, s);
  return out;
}

}  // namespace engine::text
