/*
 * Drives the reader through its two stages: Parse turns text into a json value, and the typed
 * getters then copy fields into the caller's variables. Success comes back as a bool, while the
 * reader itself keeps the error text, so a chain of calls can stop at the first false and the
 * message is read afterwards from Error(). The tests compare that text exactly and also check that
 * outputs stay as they were after a failure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/JsonReader.h"

namespace {

using ZarvoGames::JsonReader;
using json = JsonReader::json;

// A record {"Count": int, "Rate": number, "Name": text, "On": bool, "Steps": [int]} read the way
// every loader reads its records.
bool ReadRecord(JsonReader& r, const json& j, int& count, std::vector<int32_t>& steps) {
  double rate = 0;
  std::string name;
  bool on = false;
  // Object runs first so a misspelt name is reported before a missing or mistyped field, and &&
  // stops at the first failure. Steps comes last, so an earlier failure leaves it untouched.
  return r.Object(j, "Rec", {"Count", "Rate", "Name", "On", "Steps"}) && r.Int(j, "Rec", "Count", count, true) &&
         r.Double(j, "Rec", "Rate", rate) && r.String(j, "Rec", "Name", name) && r.Bool(j, "Rec", "On", on) &&
         r.IntList(j, "Rec", "Steps", steps);
}

TEST(JsonReaderTest, EveryFailureNamesTheFileAndTheField) {
  const struct {
    const char* text;
    const char* error;  // empty: reads
  } cases[] = {
      {R"({"Count": 3, "_note": "comments are fields starting with _"})", ""},
      {R"({"Count": 3, "Cuont": 4})", "f.json: Rec.Cuont: unknown field"},
      {R"({"Rate": 1})", "f.json: Rec.Count: missing field"},
      {R"({"Count": 1.5})", "f.json: Rec.Count: expected an integer"},
      {R"({"Count": 3000000000})", "f.json: Rec.Count: integer out of range"},
      {R"({"Count": 1, "Rate": "fast"})", "f.json: Rec.Rate: expected a number"},
      {R"({"Count": 1, "Name": 7})", "f.json: Rec.Name: expected a text"},
      {R"({"Count": 1, "On": 1})", "f.json: Rec.On: expected true or false"},
      {R"({"Count": 1, "Steps": [1, 2.5]})", "f.json: Rec.Steps[1]: expected an integer"},
      {R"({"Count": 1, "Steps": 3})", "f.json: Rec.Steps: expected a list"},
      {R"([1])", "f.json: Rec: expected an object"},
      {R"({"Count": )", "f.json: invalid JSON at line 1, column 11: syntax error while parsing value - unexpected end "
                        "of input; expected '[', '{', or a literal"},
      {"{\n\"Count\": 1,\n\"Rate\": 1.5.2}",
       "f.json: invalid JSON at line 3, column 12: syntax error while parsing object - invalid literal"},
      {R"({"Count": 1e400})", "f.json: invalid JSON: number overflow parsing '1e400'"},
      // What the file holds is never echoed raw: a terminal escape in a field name.
      {"{\"Count\": 1, \"\\u001b[2J\": 0}", "f.json: Rec.\\x1b[2J: unknown field"},
  };
  for (const auto& c : cases) {
    JsonReader r("f.json");
    json j;
    int count = -1;
    // The 9 is a marker: for [1, 2.5] the first element reads well, yet the list must still hold 9
    // once the second fails.
    std::vector<int32_t> steps{9};
    const bool ok = r.Parse(c.text, j) && ReadRecord(r, j, count, steps);
    EXPECT_EQ(ok, std::string(c.error).empty()) << c.text;
    EXPECT_EQ(r.Error(), c.error) << c.text;
    if (!ok) {
      EXPECT_EQ(steps, std::vector<int32_t>{9}) << "a failed list replaced the output: " << c.text;
    }
  }
}

TEST(JsonReaderTest, TheFirstFailureWinsAndOptionalFieldsKeepTheirDefaults) {
  JsonReader r("f.json");
  json j = json::parse(R"({"Count": "x", "Steps": [4, 5]})");
  int count = 2;
  double rate = 0.5;
  std::vector<int32_t> steps;
  EXPECT_TRUE(r.Double(j, "", "Rate", rate));  // absent and optional
  EXPECT_EQ(rate, 0.5);
  EXPECT_TRUE(r.IntList(j, "", "Steps", steps));
  EXPECT_EQ(steps, (std::vector<int32_t>{4, 5}));
  EXPECT_FALSE(r.Int(j, "", "Count", count));
  EXPECT_FALSE(r.Int(j, "", "Size", count, true));
  // Size is missing and required, so it fails too, but the message from Count stays. The empty
  // path also drops the "Rec." prefix, leaving just the field name.
  EXPECT_EQ(r.Error(), "f.json: Count: expected an integer");
  EXPECT_EQ(count, 2);
}

}  // namespace
