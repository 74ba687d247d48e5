// The parameters of an analytics event: named values, kept in the order the caller gave them.
// A plain int, a float, a bool or a text converts to its value as it is.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ZarvoGames::Analytics {

using EventValue = std::variant<bool, int64_t, double, std::string>;
using EventParameters = std::vector<std::pair<std::string, EventValue>>;

}  // namespace ZarvoGames::Analytics
