// The data files' reader over any text: every read of every field of every object, at any
// depth, either succeeds with a value of its type or fails with a message naming the file.
#include <array>
#include <cmath>

#include "FuzzTarget.h"
#include "common/JsonReader.h"

namespace {

using ZarvoGames::JsonReader;
using json = JsonReader::json;

constexpr std::array<const char*, 3> kNames = {"Press", "Hammer", "Pipe"};

// Reads each field of obj in every way the loaders do, on a fresh reader per field (the first
// failure of a reader wins and would hide the rest).
void ReadFields(const json& obj, const std::string& path, int depth);

void ReadValue(const json& v, const std::string& path, int depth) {
  if (depth > 64) return;
  if (v.is_object()) {
    ReadFields(v, path, depth + 1);
  } else if (v.is_array()) {
    for (size_t i = 0; i < v.size() && i < 64; ++i) {
      JsonReader r("list.json");
      int n = 7;
      if (r.IntValue(v[i], JsonReader::At(path, i), n)) FUZZ_CHECK(v[i].is_number_integer());
      else FUZZ_CHECK(n == 7 && r.Failed() && r.Error().starts_with("list.json: "));
      ReadValue(v[i], JsonReader::At(path, i), depth + 1);
    }
  }
}

void ReadFields(const json& obj, const std::string& path, int depth) {
  {
    JsonReader r("fields.json");
    const bool known = r.Object(obj, path, {"Int", "Double", "Name"});
    FUZZ_CHECK(known != r.Failed());
  }
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const char* key = it.key().c_str();
    const std::string& k = it.key();
    JsonReader r("fields.json");
    int i = -3;
    if (r.Int(obj, path, key, i, true)) FUZZ_CHECK(it->is_number_integer());
    else FUZZ_CHECK(i == -3);
    uint64_t u = 5;
    if (!JsonReader("f").Unsigned(obj, path, key, u, true)) FUZZ_CHECK(u == 5);
    double d = 0.5;
    if (JsonReader("f").Double(obj, path, key, d, true)) FUZZ_CHECK(it->is_number());
    float f = 0.25f;
    JsonReader("f").Float(obj, path, key, f, true);
    bool b = false;
    JsonReader("f").Bool(obj, path, key, b, true);
    std::string s;
    JsonReader("f").String(obj, path, key, s, true);
    int e = -1;
    if (JsonReader("f").Enum(obj, path, key, kNames, e, true)) FUZZ_CHECK(e >= 0 && e < 3);
    int ranged = 0;
    if (JsonReader("f").Ranged(obj, path, key, 10, "sound", ranged)) FUZZ_CHECK(ranged >= 0 && ranged < 10);
    std::vector<int32_t> list = {1};
    JsonReader("f").IntList(obj, path, key, list, true);
    size_t count = 0;
    JsonReader lr("f");
    lr.List(obj, path, key, true, true, [&](const json&, const std::string&) { return ++count < 32; });
    // A missing field is no failure unless it is required.
    JsonReader absent("f");
    FUZZ_CHECK(absent.Int(obj, path, "\x01missing", i, false) && !absent.Failed());
    FUZZ_CHECK(!absent.Double(obj, path, "\x01missing", d, true) && absent.Failed());
    ReadValue(*it, JsonReader::Join(path, k.c_str()), depth + 1);
  }
}

}  // namespace

FUZZ_TARGET(json_reader) {
  fuzz::Input in(data, size);
  const std::string_view text = in.Rest();
  JsonReader r("data.json");
  json root;
  if (!r.Parse(text, root)) {
    FUZZ_CHECK(r.Failed() && r.Error().starts_with("data.json: "));
    return 0;
  }
  if (root.is_object()) ReadFields(root, "", 0);
  else ReadValue(root, "", 0);
  return 0;
}
