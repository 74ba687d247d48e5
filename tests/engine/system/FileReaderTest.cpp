/*
 * Checks that regular files within a size limit are read whole and that anything else is refused
 * with a one-line error. The fixture gives each test a fresh temporary folder, which Make fills;
 * tables of path, limit and expected result then go through FileReader::Read.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/system/FileReader.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class FileReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "filereader-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable buffer, and dir can be set only
    // afterwards.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Make(const std::string& name, const std::string& bytes) {
    const std::string p = dir + "/" + name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  std::string dir;
};

TEST_F(FileReaderTest, ReadsRegularFilesWholeUpToTheLimit) {
  // 8 bytes of JSON, a NUL, 0xff and 5 bytes of tail make 15; without the length the string would
  // end at the NUL.
  const std::string bytes("{\"a\": 1}\0\xff tail", 15);
  const std::string file = Make("data.json", bytes);
  fs::create_symlink(file, dir + "/link.json");
  struct Case {
    std::string path;
    size_t limit;
    std::string expected;
  };
  const Case cases[] = {
      {file, FileReader::kDefaultLimit, bytes},
      {dir + "/link.json", FileReader::kDefaultLimit, bytes},
      {file, bytes.size(), bytes},  // exactly at the limit
      {Make("empty.json", ""), 0, ""},
      {Make("big.txt", std::string(100000, 'x')), 100000, std::string(100000, 'x')},
  };
  for (const Case& c : cases) {
    // The old content must be replaced, not appended to, even when the file is empty.
    std::string out = "old", error;
    ASSERT_TRUE(FileReader::Read(c.path, out, error, c.limit)) << c.path << ": " << error;
    EXPECT_TRUE(out == c.expected) << c.path;
  }
}

TEST_F(FileReaderTest, RefusesWhatIsNoFileOrTooLargeWithOneLineNamingIt) {
  const std::string fifo = dir + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  fs::create_directories(dir + "/folder.json");
  struct Case {
    std::string path;
    size_t limit;
    const char* expected;
  };
  // 2049 bytes are one over the limit of 2048, which the message gives as 2 KiB. An escape byte in
  // a file name must appear as plain text, so that it cannot steer a terminal.
  const Case cases[] = {
      {dir + "/folder.json", FileReader::kDefaultLimit, "folder.json: is a folder, not a file"},
      {"/dev/zero", FileReader::kDefaultLimit, "/dev/zero: is not a regular file"},
      {fifo, FileReader::kDefaultLimit, "pipe: is not a regular file"},  // and does not wait for a writer
      {dir + "/missing.json", FileReader::kDefaultLimit, "missing.json: cannot be read: No such file"},
      {Make("over.json", std::string(2049, 'x')), 2048, "over.json: is larger than 2 KiB"},
      {Make("odd\x1b[2Jname", "x"), 0, "odd\\x1b[2Jname: is larger than 0 bytes"},
      {"", FileReader::kDefaultLimit, "no file named"},
  };
  for (const Case& c : cases) {
    std::string out = "kept", error;
    EXPECT_FALSE(FileReader::Read(c.path, out, error, c.limit)) << c.path;
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // A refused read must leave the caller's buffer as it was.
    EXPECT_EQ(out, "kept");
  }
}

}  // namespace
