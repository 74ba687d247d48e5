/*
 * Turns JSON text into typed values while recording where and why a read failed. Parse yields the
 * tree, Object checks a record's field names, and the typed readers then fetch single fields
 * through Field, which tells an absent field from a present one. Each problem goes through Fail,
 * which stores the message in the reader, so one reader serves one source and its state is that
 * first error. Callers build the path with Join and At as they descend, since the JSON values do
 * not know their own place.
 */
#include "common/JsonReader.h"

#include <algorithm>
#include <limits>

#include "engine/core/Printable.h"
#include "engine/system/FileReader.h"

namespace ZarvoGames {

bool JsonReader::ReadFile(const std::string& path, std::string& text, std::string& error) {
  return engine::FileReader::Read(path, text, error);
}

namespace {

// "line 3, column 7" of the byte at offset `at` (0-based); columns count bytes from 1.
std::string Position(std::string_view text, size_t at) {
  at = std::min(at, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < at; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

// The parser's own words for what is wrong ("syntax error while parsing object key - invalid
// literal"), without its prefix and without the bytes it last read.
std::string Reason(const char* what) {
  // Text from "syntax error" on is kept when present; otherwise only the bracketed exception id is
  // cut off. Cutting at "; last read" also drops whatever the parser adds after it.
  std::string_view s(what);
  if (const size_t at = s.find("syntax error"); at != std::string_view::npos) s.remove_prefix(at);
  else if (const size_t at = s.find("] "); at != std::string_view::npos) s.remove_prefix(at + 2);
  if (const size_t at = s.find("; last read"); at != std::string_view::npos) s = s.substr(0, at);
  return std::string(s);
}

}  // namespace

bool JsonReader::Parse(std::string_view text, json& out) {
  try {
    out = json::parse(text);
  } catch (const json::parse_error& e) {
    // byte is 1-based: the byte the parser stopped on.
    return Fail("", "invalid JSON at " + Position(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + Reason(e.what()));
  } catch (const json::exception& e) {
    return Fail("", "invalid JSON: " + Reason(e.what()));  // a number too large for a double
  }
  return true;
}

// The result is false in every case, so a reader can report and leave with a single return. An
// empty path stands for the file as a whole and adds no field part to the message.
bool JsonReader::Fail(const std::string& path, const std::string& what) {
  // Field names and values come from the file: never echoed raw.
  if (error_.empty())
    error_ = engine::text::Printable(file_) + ": " + (path.empty() ? "" : engine::text::Printable(path) + ": ") +
             engine::text::Printable(what);
  return false;
}

bool JsonReader::Object(const json& j, const std::string& path, std::initializer_list<const char*> known) {
  if (!j.is_object()) return Fail(path, "expected an object");
  // Names are checked before any value is read, so a misspelt optional field is reported instead
  // of silently leaving its default in place.
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool ok = it.key().starts_with('_');  // '_' keys are comments
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) return Fail(Join(path, it.key().c_str()), "unknown field");
  }
  return true;
}

const JsonReader::json* JsonReader::Field(const json& obj, const std::string& path, const char* key, bool required) {
  // A field holding null counts as present, so the typed readers reject it as the wrong type and
  // do not treat it as left out.
  auto it = obj.find(key);
  if (it == obj.end()) {
    if (required) Fail(Join(path, key), "missing field");
    return nullptr;
  }
  return &*it;
}

bool JsonReader::Int(const json& obj, const std::string& path, const char* key, int& out, bool required) {
  const json* v = Field(obj, path, key, required);
  // A null v means the field is absent. That is success for an optional field, with out unchanged,
  // and failure for a required one, which Field has already reported.
  if (!v) return !required;
  return IntValue(*v, Join(path, key), out);
}

bool JsonReader::IntValue(const json& v, const std::string& path, int& out) {
  if (!v.is_number_integer()) return Fail(path, "expected an integer");
  // An unsigned value above the int64 range would turn negative in the conversion:
  // 18446744073709551615 would become -1 and pass the range check. Large unsigned values are
  // therefore mapped to INT64_MAX, which the next line rejects.
  const int64_t i = v.is_number_unsigned() && v.get<uint64_t>() > INT32_MAX ? INT64_MAX : v.get<int64_t>();
  if (i < INT32_MIN || i > INT32_MAX) return Fail(path, "integer out of range");
  out = static_cast<int>(i);
  return true;
}

bool JsonReader::IntList(const json& obj, const std::string& path, const char* key, std::vector<int32_t>& out,
                         bool required) {
  std::vector<int32_t> values;
  const bool ok = List(obj, path, key, required, false, [&](const json& e, const std::string& p) {
    int i = 0;
    if (!IntValue(e, p, i)) return false;
    values.push_back(i);
    return true;
  });
  // List also succeeds when an optional key is absent, so the key is checked again to keep the
  // default. A list that is present but empty does replace out with an empty one.
  if (ok && obj.contains(key)) out = std::move(values);
  return ok;
}

bool JsonReader::Unsigned(const json& obj, const std::string& path, const char* key, uint64_t& out, bool required) {
  const json* v = Field(obj, path, key, required);
  if (!v) return !required;
  // The parser stores integers without a minus sign as unsigned, so this one test rejects both -1
  // and 5.0.
  if (!v->is_number_unsigned()) return Fail(Join(path, key), "expected an integer of 0 or more");
  out = v->get<uint64_t>();
  return true;
}

bool JsonReader::Double(const json& obj, const std::string& path, const char* key, double& out, bool required) {
  const json* v = Field(obj, path, key, required);
  if (!v) return !required;
  if (!v->is_number()) return Fail(Join(path, key), "expected a number");
  out = v->get<double>();
  return true;
}

bool JsonReader::Float(const json& obj, const std::string& path, const char* key, float& out, bool required) {
  // Starting from the current value lets an absent optional field write the same float back.
  double d = out;
  if (!Double(obj, path, key, d, required)) return false;
  out = static_cast<float>(d);
  return true;
}

bool JsonReader::Bool(const json& obj, const std::string& path, const char* key, bool& out, bool required) {
  const json* v = Field(obj, path, key, required);
  if (!v) return !required;
  if (!v->is_boolean()) return Fail(Join(path, key), "expected true or false");
  out = v->get<bool>();
  return true;
}

bool JsonReader::String(const json& obj, const std::string& path, const char* key, std::string& out, bool required) {
  const json* v = Field(obj, path, key, required);
  if (!v) return !required;
  if (!v->is_string()) return Fail(Join(path, key), "expected a text");
  out = v->get<std::string>();
  return true;
}

bool JsonReader::Enum(const json& obj, const std::string& path, const char* key, std::span<const char* const> names,
                      int& out, bool required) {
  const json* v = Field(obj, path, key, required);
  if (!v) return !required;
  if (!v->is_string()) return Fail(Join(path, key), "expected a name");
  const std::string name = v->get<std::string>();
  // The index becomes the result, so names must be listed in the order of the enum values they
  // stand for. The comparison is exact, including upper and lower case.
  for (size_t i = 0; i < names.size(); ++i)
    if (name == names[i]) {
      out = static_cast<int>(i);
      return true;
    }
  return Fail(Join(path, key), "unknown value '" + name + "'");
}

bool JsonReader::Ranged(const json& obj, const std::string& path, const char* key, int count, const char* what,
                        int& out) {
  // The field is read as optional, so when it is absent the value out already holds is
  // range-checked instead; callers must start it within 0 to count - 1. After a range failure out
  // keeps the rejected number.
  if (!Int(obj, path, key, out)) return false;
  if (out < 0 || out >= count) return Fail(Join(path, key), std::string("unknown ") + what + " " + std::to_string(out));
  return true;
}

}  // namespace ZarvoGames
