// Global tuning values: the "GameSettings" record of data/settings.json, handed out by the
// settings manager.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ZarvoGames {

struct GameSettings {
  double OfflineEarningsFinalMultiplier = static_cast<double>(0.88f);
  float CrushedItemsDisappearPoint = 10;  // local x past which remains and belt splashes return
  float BonusItemCrushSlowMotionTime = 1;
  float BonusItemCrushPopupWaitTime = 0.5f;
  float BonusItemCrushPopupAnimTime = 1;
  std::vector<int32_t> DoubleEarningDurations = {300, 900};

  // Fields left out keep their defaults; a wrong type, an unknown field or an unreadable
  // file is logged with the file and the field, and out is left unchanged.
  static bool Load(const std::string& path, GameSettings& out, std::string& error);
  static bool Parse(const std::string& fileName, const std::string& text, GameSettings& out, std::string& error);

  // The settings manager's asset when there is a manager; otherwise the world's copy (the
  // defaults until SetCurrent replaces it: scenes without a settings manager, tests).
  static const GameSettings& Current();
  static void SetCurrent(const GameSettings& settings);
};

}  // namespace ZarvoGames
