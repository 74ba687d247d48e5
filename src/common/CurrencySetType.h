// How a money change is shown by the currency panel.
#pragma once

namespace ZarvoGames {

enum class CurrencySetType { Animated = 0, Instant = 1, ZarvoFlow = 2 };

}  // namespace ZarvoGames
