// How a machine treats what it crushes; every kind is Hard and nothing reads it yet.
#pragma once
#include <cstdint>

namespace ZarvoGames {

enum class MachineType : int32_t {
  Soft = 0,
  Hard = 1,
};

}  // namespace ZarvoGames
