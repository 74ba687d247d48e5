/*
 * Feeds argument lists to the command-line parser and checks the options it fills in, its error
 * messages, the frame limit worked out from the options and the help text. Nothing is launched:
 * each case needs only an Options object and an error string. Options that were not given stay
 * unset or at their defaults, and several checks rely on telling that apart from a value given as
 * zero or none.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app/CommandLine.h"

using namespace engine;

namespace {

// Takes the list by value so the program name can be put in front. No closing null is added, so
// Parse has to go by the count.
bool ParseArgs(std::vector<const char*> args, Options& o, std::string& error) {
  args.insert(args.begin(), "pressmora");
  return CommandLine::Parse(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(CommandLineTest, EveryOptionIsRead) {
  Options o;
  std::string error;
  // Covers both ways to pass a value, as a separate argument and after an equals sign. The seed is
  // the largest unsigned 64-bit number, which a detour through a double could not keep exactly.
  // The clock offset starts with a dash and must still be taken as a value, not as the next
  // option.
  ASSERT_TRUE(ParseArgs({"--headless", "--frames", "120", "--script", "s.txt", "--screenshot", "out.png", "--save",
                         "/tmp/x/save.db", "--data=data", "--seed", "18446744073709551615", "--clock-offset",
                         "-3600.5", "--away", "+7200", "--region", "de", "--scene", "Gallery", "--window", "1080x1920", "--log-level",
                         "debug", "--offers", "off"},
                        o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 120);
  // Stays unset because a run is limited by frames or by seconds, and giving both is an error.
  EXPECT_FALSE(o.seconds);
  EXPECT_EQ(o.scriptPath, "s.txt");
  EXPECT_EQ(o.screenshotPath, "out.png");
  EXPECT_EQ(o.savePath, "/tmp/x/save.db");
  EXPECT_EQ(o.dataDir, "data");
  EXPECT_EQ(o.seed, 18446744073709551615ull);
  EXPECT_DOUBLE_EQ(o.clockOffsetSeconds, -3600.5);
  EXPECT_DOUBLE_EQ(o.awaySeconds, 7200);
  // Given as de: the code is stored in capitals.
  EXPECT_EQ(o.region, "DE");
  EXPECT_EQ(o.scene, "Gallery");
  EXPECT_EQ(o.windowWidth, 1080);
  EXPECT_EQ(o.windowHeight, 1920);
  EXPECT_TRUE(o.windowSet);
  EXPECT_EQ(o.logLevel, LogLevel::Debug);
  EXPECT_FALSE(o.help);
  EXPECT_FALSE(o.offers);

  // A second parse uses the other limit, --seconds, and leaves out almost everything else to show
  // the defaults.
  Options d;
  ASSERT_TRUE(ParseArgs({"--seconds=2.5", "--clock-offset", "+86400"}, d, error)) << error;
  EXPECT_DOUBLE_EQ(*d.seconds, 2.5);
  EXPECT_DOUBLE_EQ(d.clockOffsetSeconds, 86400);
  EXPECT_DOUBLE_EQ(d.awaySeconds, 0);
  EXPECT_FALSE(d.headless);  // and the rest at their defaults
  EXPECT_TRUE(d.offers);
  EXPECT_FALSE(d.frames);
  EXPECT_FALSE(d.seed);
  EXPECT_FALSE(d.windowSet);
  EXPECT_EQ(d.logLevel, LogLevel::Warning);
  EXPECT_TRUE(d.savePath.empty());
}

TEST(CommandLineTest, BadArgumentsGiveOneLineNamingTheOption) {
  struct Case {
    std::vector<const char*> args;
    const char* expected;  // part of the message
  };
  // Each row names only the part of the message it cares about. The values nan, inf and 1e300 are
  // ones that C number parsing can accept as doubles, so a check of the range has to refuse them.
  // The seed 18446744073709551616 is one more than 64 bits can hold and must not wrap round to 0.
  // In the second row --headless must not be swallowed as the value of --frames.
  const Case cases[] = {
      {{"--frames"}, "--frames needs a value (N)"},
      {{"--frames", "--headless"}, "--frames needs a value"},
      {{"--frames", "0"}, "--frames: '0' is not"},
      {{"--frames", "ten"}, "--frames: 'ten'"},
      {{"--frames", "1.5"}, "--frames: '1.5'"},
      {{"--seconds", "-1"}, "--seconds: '-1'"},
      {{"--seconds", "nan"}, "--seconds: 'nan'"},
      {{"--seconds", "1e300"}, "--seconds: '1e300' is not a positive number of seconds (at most 100000000)"},
      {{"--seconds", "-inf"}, "--seconds: '-inf'"},
      {{"--clock-offset", "1e300"}, "--clock-offset: '1e300' is not a number of seconds (at most 4000000000"},
      {{"--region", "\x1b[2J"}, "--region: '\\x1b[2J' is not"},  // echoed escaped
      {{"--frames", "10", "--seconds", "2"}, "--frames and --seconds cannot be used together"},
      {{"--seconds=2", "--frames=10"}, "--frames and --seconds cannot be used together"},
      {{"--seed", "-1"}, "--seed: '-1'"},
      {{"--seed", "18446744073709551616"}, "--seed: "},
      {{"--clock-offset", "soon"}, "--clock-offset: 'soon'"},
      {{"--clock-offset", "+-5"}, "--clock-offset: '+-5'"},
      {{"--clock-offset", "inf"}, "--clock-offset: 'inf'"},
      {{"--away", "-60"}, "--away: '-60' is not a number of seconds from 0 to 4000000000"},
      {{"--away", "5e9"}, "--away: '5e9'"},
      {{"--away", "later"}, "--away: 'later'"},
      {{"--region", "DEU"}, "--region: 'DEU' is not a two-letter country code"},
      {{"--region", "1A"}, "--region: '1A'"},
      {{"--window", "1080"}, "--window: '1080' is not WIDTHxHEIGHT"},
      {{"--window", "0x100"}, "--window: '0x100'"},
      {{"--window", "100x-5"}, "--window: '100x-5'"},
      {{"--log-level", "verbose"}, "--log-level: 'verbose' is not error, warning or debug"},
      {{"--save="}, "--save needs a value (PATH)"},
      {{"--script"}, "--script needs a value (FILE)"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--fast"}, "unknown option '--fast'"},
      {{"-x"}, "unknown option '-x'"},
      {{"game.db"}, "unexpected argument 'game.db'"},
      {{"--remote-config", "ftp://host/c.json"}, "--remote-config: 'ftp://host/c.json' is not an http(s) address"},
      {{"--remote-config", "/no/such/file.json"}, "--remote-config: '/no/such/file.json' is not none, an http(s)"},
      {{"--remote-config-expiry", "-1"}, "--remote-config-expiry: '-1'"},
      {{"--ads", "always"}, "--ads: 'always' is not watch, close, none, fail or playfail"},
      {{"--offers", "no"}, "--offers: 'no' is not on or off"},
      {{"--ads-load-time", "-0.5"}, "--ads-load-time: '-0.5'"},
      {{"--ads-video-length", "0"}, "--ads-video-length: '0' is not a positive number"},
      {{"--ads-fill", "101"}, "--ads-fill: '101' is not a percentage from 0 to 100"},
      {{"--analytics-url", "collector.local"}, "--analytics-url: 'collector.local' is not an http(s) address"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    EXPECT_FALSE(ParseArgs(c.args, o, error)) << c.expected;
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    // None of the inputs above contains a line break, so one found here would come from the
    // message itself.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

TEST(CommandLineTest, FrameLimitIsASoundCountForEverySecondsValue) {
  // A second counts as 60 frames, so 2 seconds give 120. The largest accepted value gives
  // 6000000000, which does not fit in 32 bits, hence the int64_t. A result of -1 means that no
  // limit was given. For 1e-300 the product is far below one frame and has to be raised to 1, or
  // the run would have no frames at all.
  const std::pair<std::vector<const char*>, int64_t> cases[] = {
      {{}, -1},
      {{"--frames", "7"}, 7},
      {{"--seconds", "2"}, 120},
      {{"--seconds", "1e-300"}, 1},  // at least one frame
      {{"--seconds", "100000000"}, 6000000000},
  };
  for (const auto& [args, frames] : cases) {
    Options o;
    std::string error;
    ASSERT_TRUE(ParseArgs(args, o, error)) << error;
    EXPECT_EQ(CommandLine::FrameLimit(o), frames);
  }
}

TEST(CommandLineTest, ServiceBackEndOptionsAreReadOnlyWhenGiven) {
  Options o;
  std::string error;
  // Zero counts as a proper value for the cache expiry and the load time and has to arrive as
  // given, while a video length of 0 is refused in the error cases above.
  ASSERT_TRUE(ParseArgs({"--remote-config", "https://config.example.org/c.json", "--remote-config-expiry", "0",
                         "--ads", "close", "--ads-load-time", "0", "--ads-video-length", "2.5", "--ads-fill=40",
                         "--analytics-url", "http://127.0.0.1:9000/collect"},
                        o, error))
      << error;
  const BackendOverrides& b = o.backends;
  EXPECT_EQ(b.remoteSource, "https://config.example.org/c.json");
  EXPECT_EQ(b.remoteCacheExpiry, 0.0);
  EXPECT_EQ(b.adsMode, LocalVideoAds::Mode::Close);
  EXPECT_EQ(b.adsLoadSeconds, 0.0);
  EXPECT_EQ(b.adsVideoSeconds, 2.5);
  EXPECT_EQ(b.adsFillPercent, 40.0);
  EXPECT_EQ(b.analyticsUrl, "http://127.0.0.1:9000/collect");

  Options file;
  // A path is accepted only if the file is there, as the error case with a missing file shows, so
  // this names one that the source tree contains. Its content plays no part in parsing.
  ASSERT_TRUE(ParseArgs({"--remote-config", PRESSMORA_SOURCE_DIR "/CMakeLists.txt", "--analytics-url", "none",
                         "--ads", "playfail"},
                        file, error))
      << error;
  EXPECT_EQ(file.backends.remoteSource, PRESSMORA_SOURCE_DIR "/CMakeLists.txt");
  EXPECT_EQ(file.backends.analyticsUrl, "");  // given as none: no upload, whatever the data says
  EXPECT_EQ(file.backends.adsMode, LocalVideoAds::Mode::PlayFail);
  EXPECT_FALSE(file.backends.adsFillPercent);

  Options none;
  ASSERT_TRUE(ParseArgs({"--remote-config=none"}, none, error)) << error;
  // For the remote source none is kept as the word itself, while overrides that were not mentioned
  // stay unset.
  EXPECT_EQ(none.backends.remoteSource, "none");
  EXPECT_FALSE(none.backends.analyticsUrl);  // not given: the game's setting holds
  EXPECT_FALSE(none.backends.adsMode);
}

TEST(CommandLineTest, HelpWinsAndListsEveryOption) {
  for (const char* flag : {"--help", "-h"}) {
    Options o;
    std::string error;
    // Parsing has to succeed although an unknown option follows the help flag. Everything before
    // the flag is well formed, so this says nothing about errors that come ahead of it.
    ASSERT_TRUE(ParseArgs({"--frames", "5", flag, "--bogus"}, o, error)) << error;
    EXPECT_TRUE(o.help);
  }
  // Each name is looked for with two spaces in front, which ties the match to an entry of its own;
  // a mention inside a sentence, after a single space, does not count.
  const std::string help = CommandLine::HelpText();
  for (const char* name : {"--headless", "--frames N", "--seconds S", "--script FILE", "--screenshot FILE",
                           "--save PATH", "--data DIR", "--seed N", "--clock-offset SECONDS", "--away SECONDS",
                           "--region CC", "--scene NAME", "--window WxH", "--log-level", "--remote-config SOURCE",
                           "--remote-config-expiry S", "--ads MODE", "--ads-load-time S", "--ads-video-length S",
                           "--ads-fill PERCENT", "--analytics-url URL", "--offers on|off", "--help"})
    EXPECT_NE(help.find(std::string("  ") + name), std::string::npos) << name;
}

}  // namespace
