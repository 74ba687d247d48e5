// The publisher's accounts: the social accounts the settings' follow buttons open and the
// leaderboard ids. The "FollowSettings" record of data/settings.json.
#pragma once
#include <string>
#include <string_view>

namespace ZarvoGames {

struct FollowSettings {
  static constexpr size_t kMaxAccountLength = 30;

  // The web page that follows an account, the account name appended: an http(s) address,
  // since the address opener hands the system nothing else. Empty: no page opens.
  std::string FollowPageUrl;
  std::string MakerAccount = "pressmora.game";   // the maker's follow button
  std::string PartnerAccount = "tolvek.studio";  // the partner studio's follow button
  std::string LeaderboardIdIOS;
  std::string LeaderboardIdAndroid;

  // An account name goes into a deep link as it stands, so only letters, digits, '.' and '_'
  // are accepted: data can name another account but never add a path, a query or a scheme.
  static bool IsValidAccount(std::string_view name) {
    if (name.empty() || name.size() > kMaxAccountLength) return false;
    for (char c : name) {
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_';
      if (!ok) return false;
    }
    return true;
  }
};

}  // namespace ZarvoGames
