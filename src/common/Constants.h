// Class-wide names and tables the game shares: money suffixes, rewarded-video placements,
// remote-config names and every key the game keeps in the key-value store.
#pragma once
#include <array>
#include <string_view>

namespace ZarvoGames {

namespace ConstantsData {

// Five single letters and 26 * 26 = 676 letter pairs make 681 suffixes. The 5 comes back as a
// plain number in both functions below, so another single letter means changing it in each place.
inline constexpr int kCurrencyAbbreviationCount = 5 + 26 * 26;

// "k", "m", "b", "t", "q", then "aa" ... "zz", each in a 3-char slot ending in '\0'.
constexpr std::array<char, kCurrencyAbbreviationCount * 3> MakeSuffixChars() {
  // The braces zero the whole array, which gives each slot its closing '\0' without a write of its
  // own.
  std::array<char, kCurrencyAbbreviationCount * 3> c{};
  const char singles[] = {'k', 'm', 'b', 't', 'q'};
  for (int i = 0; i < 5; ++i) c[i * 3] = singles[i];
  // i / 26 picks the first letter and i % 26 the second: i = 0 gives "aa" in slot 5, i = 27 gives
  // "bb" in slot 32, and i = 675 gives "zz" in slot 680, the last.
  for (int i = 0; i < 26 * 26; ++i) {
    c[(5 + i) * 3] = static_cast<char>('a' + i / 26);
    c[(5 + i) * 3 + 1] = static_cast<char>('a' + i % 26);
  }
  return c;
}
// Holds the letters that the views below point into, so it must be an object that lives as long as
// the program; views into a function's local array would dangle.
inline constexpr auto kSuffixChars = MakeSuffixChars();

// Each view covers one or two letters and leaves out the '\0'. That still follows in memory, so
// data() of an entry also works as a C string.
constexpr std::array<std::string_view, kCurrencyAbbreviationCount> MakeSuffixes() {
  std::array<std::string_view, kCurrencyAbbreviationCount> s{};
  for (int i = 0; i < kCurrencyAbbreviationCount; ++i)
    s[i] = std::string_view(kSuffixChars.data() + i * 3, i < 5 ? 1 : 2);
  return s;
}
// Built at compile time, so it is ready before any start-up code runs. Entry 5, the first pair,
// stands for 10^18, so 2.5 * 10^18 reads 2.5 and "aa". The largest double, about 1.8 * 10^308,
// needs only entry 101, "ds".
inline constexpr auto kCurrencyAbbreviations = MakeSuffixes();

}  // namespace ConstantsData

// A holder of static constants, with no state of its own. The order inside matters: an initializer
// here sees only the names declared above it.
class Constants {
 public:
  // Entry p - 1 is the suffix of a number with p groups of thousands (0: "k" = 10^3).
  static constexpr const std::array<std::string_view, ConstantsData::kCurrencyAbbreviationCount>&
      CURRENCY_ABBREVATIONS = ConstantsData::kCurrencyAbbreviations;

  // Rewarded-video placements.
  static constexpr const char* AD_REWARDED_CASHBOOST = "rewarded_bonus_package";
  // The text can differ from the constant's name: AD_REWARDED_DOUBLEEARNINGS_5 is
  // "rewarded_boost_5". Search for both when following a placement.
  static constexpr const char* AD_REWARDED_ZARVOFLOOD = "rewarded_bonus_zarvo_flood";
  static constexpr const char* AD_REWARDED_MANAGERFRENZY = "rewarded_bonus_manager_frenzy";
  static constexpr const char* AD_REWARDED_LEVELUP = "rewarded_levelup";
  static constexpr const char* AD_REWARDED_OFFLINEEARNINGS = "rewarded_offline";
  static constexpr const char* AD_REWARDED_DOUBLEEARNINGS_5 = "rewarded_boost_5";
  static constexpr const char* AD_REWARDED_DOUBLEEARNINGS_15 = "rewarded_boost_15";

  // Declared outside Keys but listed in kGameState, so it is barred as a SaveKey like the others
  // there. It has to stay above Keys for that list to name it.
  static constexpr const char* AB_GROUP_KEY = "DevModeGroupKey";

  // Names of remote values together with the numbers that stand in as their defaults. An offline
  // default carries its key's name with _DEFAULT added.
  class RemoteConfigKeys {
   public:
    static constexpr const char* LINE_1 = "line_1";
    static constexpr const char* OFFLINE_EARNINGS_MAX_SECONDS = "offline_earnings_max_seconds";
    static constexpr const char* OFFLINE_EARNINGS_MULTIPLIER = "offline_earnings_multiplier";
    // The ads, group and banner defaults have no key name in this class, and LINE_1 has no
    // default.
    static constexpr int ADS_DEFAULT = 100;
    static constexpr int GROUP_DEFAULT = 67;
    static constexpr int BANNER_DEFAULT = 0;
    // A factor of one leaves what it multiplies unchanged.
    static constexpr float OFFLINE_EARNINGS_MULTIPLIER_DEFAULT = 1.0f;
    // 3000 seconds are 50 minutes.
    static constexpr int OFFLINE_EARNINGS_MAX_SECONDS_DEFAULT = 3000;
  };

  // Every key of the key-value store. Item levels live under each item's own SaveKey.
  class Keys {
   public:
    // These texts are what a save holds, so changing one cuts the game off from the value stored
    // under the old text; renaming only the constant does no harm. A new key of the game's state
    // also belongs in kGameState, with its size raised: an entry too many does not compile, but a
    // size too large leaves a null pointer at the end.
    static constexpr const char* IsNewUser = "IsNewUser";
    static constexpr const char* CurrencyKey = "CurrencyKey";
    static constexpr const char* CurrExp = "CurrExp";
    static constexpr const char* UserLevel = "UserLevel";
    static constexpr const char* FirstDay = "FirstDay";
    static constexpr const char* UnlockedFactories = "UnlockedFactories";
    static constexpr const char* ZarvoInstagram = "ZarvoInstagram";
    static constexpr const char* TolvekInstagram = "TolvekInstagram";
    static constexpr const char* PressSpeedUpgradeFactory1Key = "PressSpeedUpgradeFactory1Key";
    static constexpr const char* PressSpeedUpgradeFactory2Key = "PressSpeedUpgradeFactory2Key";
    static constexpr const char* PressSpeedUpgradeFactory3Key = "PressSpeedUpgradeFactory3Key";
    static constexpr const char* FloorNotificationCount = "FloorNotificationCount";
    static constexpr const char* Timestamp = "Timestamp";
    static constexpr const char* UnpaidSeconds = "UnpaidSeconds";
    // The texts of this key and the next three begin with a small letter, unlike their constants.
    static constexpr const char* IsOfflineEarningsCapped = "isOfflineEarningsCapped";
    static constexpr const char* IsOfflineEarningsWithManagerCapped = "isOfflineEarningsWithManagerCapped";
    static constexpr const char* CappedMultiplierSeconds = "cappedMultiplierSeconds";
    static constexpr const char* CappedMultiplierSecondsWithManager = "cappedMultiplierSecondsWithManager";
    static constexpr const char* DoubleEarningsTimestampKey = "DoubleEarningsTimestampKey";
    static constexpr const char* ConsecutiveCounter = "ConsecutiveCounter";
    static constexpr const char* TutorialStep = "Pressmora.TutorialStep";
    static constexpr const char* UserNeedsTutorial = "Pressmora.UserNeedsTutorial";
    // Not the same key as the next one: the two texts differ in the first letter and the final s.
    static constexpr const char* SoundSetting = "soundSetting";
    static constexpr const char* SoundSettings = "SoundSettings";
    static constexpr const char* HapticFeedbackDisabled = "iOSHapticFeedbackDisabled";  // 1 = vibration ON
    static constexpr const char* RatingRated = "Rating.Rated";
    static constexpr const char* RatingInitialPopupShown = "Rating.InitialPopupShown";
    static constexpr const char* RatingWaitCount = "Rating.WaitCount";
    static constexpr const char* RatingReviewPopupWaitCount = "Rating.ReviewPopupWaitCount";
    static constexpr const char* RatingReviewPopupFirstAppearanceWaitCount =
        "Rating.ReviewPopupFirstAppearanceWaitCount";
    static constexpr const char* RatingReviewPopupWaitTime = "Rating.ReviewPopupWaitTime";
    // The prefix here has a capital F and an underscore, while the remote-config keys below have a
    // small f and dots. Copy the texts exactly.
    static constexpr const char* GameCount = "ZarvoFramework_GameCount";
    static constexpr const char* RemoteConfigIsNewUser = "Zarvoframework.RemoteConfig.IsNewUser";
    static constexpr const char* RemoteConfigABTestKey = "Zarvoframework.RemoteConfig.ABTestKey";
    static constexpr const char* RemoteConfigABTestValue = "Zarvoframework.RemoteConfig.ABTestValue";
    static constexpr const char* RemoteConfigLastFetchedConfigKey = "Zarvoframework.RemoteConfig.LastFetchedConfigKey";
    static constexpr const char* ShouldAskForConsent = "ShouldAskForConsent";
    static constexpr const char* BgColorKey = "BgColorKey";

    // The keys of the game's own state, which no item's level may take as its SaveKey (the
    // press speed keys above are the machine items' own).
    static constexpr std::array<const char*, 36> kGameState = {
        IsNewUser, CurrencyKey, CurrExp, UserLevel, FirstDay, UnlockedFactories, ZarvoInstagram, TolvekInstagram,
        FloorNotificationCount, Timestamp, UnpaidSeconds, IsOfflineEarningsCapped, IsOfflineEarningsWithManagerCapped,
        CappedMultiplierSeconds, CappedMultiplierSecondsWithManager, DoubleEarningsTimestampKey, ConsecutiveCounter,
        TutorialStep, UserNeedsTutorial, SoundSetting, SoundSettings, HapticFeedbackDisabled, RatingRated,
        RatingInitialPopupShown, RatingWaitCount, RatingReviewPopupWaitCount, RatingReviewPopupFirstAppearanceWaitCount,
        RatingReviewPopupWaitTime, GameCount, RemoteConfigIsNewUser, RemoteConfigABTestKey, RemoteConfigABTestValue,
        RemoteConfigLastFetchedConfigKey, ShouldAskForConsent, BgColorKey, AB_GROUP_KEY};
  };
};

}  // namespace ZarvoGames
