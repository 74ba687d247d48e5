// The one reader of the game's data files (data/*.json): strict, and every failure names the
// file and the field ("products.json: ProductsForFactory[0].Setup.PriceBase: unknown field").
//
// A record lists the fields it knows (Object); any other field is an error, except those
// starting with '_', which are comments. The first failure wins; later reads return false.
// Fields with a default may be left out (required = false): the output keeps its value.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ZarvoGames {

class JsonReader {
 public:
  using json = nlohmann::json;

  // file only names the source in messages (a path or a file name).
  explicit JsonReader(std::string_view file) : file_(file) {}

  // Reads the whole file into text, bounded as every file the game is handed (FileReader);
  // "<path>: cannot be read: ..." or "<path>: is a folder, not a file" when it cannot.
  static bool ReadFile(const std::string& path, std::string& text, std::string& error);
  // The file's text as JSON; a failure naming the line and column when it is not valid JSON
  // ("f.json: invalid JSON at line 3, column 7: syntax error while parsing ...").
  bool Parse(std::string_view text, json& out);

  bool Fail(const std::string& path, const std::string& what);
  bool Failed() const { return !error_.empty(); }
  const std::string& Error() const { return error_; }
  const std::string& File() const { return file_; }

  static std::string Join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
  static std::string At(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

  // j is an object whose fields are all among known (or comments).
  bool Object(const json& j, const std::string& path, std::initializer_list<const char*> known);
  // Null when absent; a failure when absent and required.
  const json* Field(const json& obj, const std::string& path, const char* key, bool required);

  bool Int(const json& obj, const std::string& path, const char* key, int& out, bool required = false);
  // The value at path itself as a 32-bit integer.
  bool IntValue(const json& v, const std::string& path, int& out);
  // A list of 32-bit integers; out is replaced only when all of it reads.
  bool IntList(const json& obj, const std::string& path, const char* key, std::vector<int32_t>& out,
               bool required = false);
  // An integer of at least 0 that fits in 64 bits.
  bool Unsigned(const json& obj, const std::string& path, const char* key, uint64_t& out, bool required = false);
  bool Double(const json& obj, const std::string& path, const char* key, double& out, bool required = false);
  bool Float(const json& obj, const std::string& path, const char* key, float& out, bool required = false);
  bool Bool(const json& obj, const std::string& path, const char* key, bool& out, bool required = false);
  bool String(const json& obj, const std::string& path, const char* key, std::string& out, bool required = false);
  // A name from names; out is its index.
  bool Enum(const json& obj, const std::string& path, const char* key, std::span<const char* const> names, int& out,
            bool required);
  // An integer from 0 to count - 1; what names it in the message ("unknown sound 140").
  bool Ranged(const json& obj, const std::string& path, const char* key, int count, const char* what, int& out);

  // A list (non-empty when asked); each element read by fn(element, its path).
  template <class Fn>
  bool List(const json& obj, const std::string& path, const char* key, bool required, bool nonEmpty, Fn&& fn) {
    const json* v = Field(obj, path, key, required);
    if (!v) return !required;
    const std::string here = Join(path, key);
    if (!v->is_array()) return Fail(here, "expected a list");
    if (nonEmpty && v->empty()) return Fail(here, "needs at least one entry");
    for (size_t i = 0; i < v->size(); ++i)
      if (!fn((*v)[i], At(here, i))) return false;
    return true;
  }

 private:
  std::string file_;
  std::string error_;
};

}  // namespace ZarvoGames
