// Strict number parsing and quoting for the command line and scripts: a number is the whole
// text, finite, with no leading '+'.
#pragma once
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/Printable.h"

namespace engine::text {

template <class T>
bool ParseWhole(std::string_view s, T& out) {
  if (s.empty() || s.front() == '+') return false;
  T v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = v;
  return true;
}

inline bool ParseNumber(std::string_view s, double& out) {
  if (s.empty()) return false;
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// 'text' with its unprintable bytes escaped (Printable).
inline std::string Quoted(std::string_view s) {
  std::string q;
  q.reserve(s.size() + 2);
  q.push_back('\'');
  AppendPrintable(q, s);
  q.push_back('\'');
  return q;
}

}  // namespace engine::text
