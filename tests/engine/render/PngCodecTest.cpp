// The art and screenshot codec: what the encoder writes the decoder reads back pixel for pixel
// (opaque: a screenshot drops alpha), and a file that is not a PNG, or is cut short, is an
// error naming the file rather than an image.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <utility>

#include "engine/render/PngDecoder.h"
#include "engine/render/PngEncoder.h"

using namespace engine;

namespace {

// The process id keeps test processes that run side by side from overwriting each other's files;
// within one process the same name gives the same path again.
std::string TempFile(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_" + name)).string();
}

TEST(PngCodecTest, WhatIsWrittenReadsBackOpaque) {
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{7, 3}, std::pair{64, 40}}) {
    SurfacePtr img = MakeSurface(w, h);
    auto* px = static_cast<Uint32*>(img->pixels);
    // The alpha byte changes from pixel to pixel, 37 at (1, 0) for example, so a codec that kept
    // it would fail below. The pitch is in bytes and may include padding, so rows are stepped by
    // pitch / 4 pixels rather than by w.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        px[y * (img->pitch / 4) + x] = (static_cast<Uint32>(x * 37 + y) & 0xFF) << 24 | static_cast<Uint32>(x * 5) << 16 |
                                       static_cast<Uint32>(y * 9) << 8 | static_cast<Uint32>((x ^ y) & 0xFF);
    const std::string path = TempFile("codec.png");
    std::string error;
    ASSERT_TRUE(PngEncoder::WriteRgb(path, img->pixels, w, h, img->pitch, error)) << error;
    SurfacePtr back = PngDecoder::Decode(path, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->format->format, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(back->w, w);
    ASSERT_EQ(back->h, h);
    int wrong = 0;
    // Each source pixel is expected with its alpha forced to 255. Counting the misses gives one
    // failure per size instead of up to 2560 for 64 x 40.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        wrong += static_cast<Uint32*>(back->pixels)[y * (back->pitch / 4) + x] != (px[y * (img->pitch / 4) + x] | 0xFF000000u);
    EXPECT_EQ(wrong, 0) << w << "x" << h;
    std::remove(path.c_str());
  }
}

TEST(PngCodecTest, BrokenFilesAreErrorsNamingTheFile) {
  const std::string good = TempFile("good.png"), cut = TempFile("cut.png"), text = TempFile("text.png");
  SurfacePtr img = MakeSurface(32, 32);
  std::string error;
  ASSERT_TRUE(PngEncoder::WriteRgb(good, img->pixels, 32, 32, img->pitch, error));
  {
    // The block closes the input before the files are decoded; the output streams are temporaries,
    // closed at the end of their own statements.
    std::ifstream in(good, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // Half of a PNG still begins with the right signature, so this covers missing data rather than
    // a wrong file type.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    std::ofstream(text) << "not an image";
  }
  for (const std::string& path : {cut, text, TempFile("missing.png")}) {
    error.clear();
    EXPECT_FALSE(PngDecoder::Decode(path, error)) << path;
    EXPECT_NE(error.find(path), std::string::npos) << error;
  }
  EXPECT_FALSE(PngEncoder::WriteRgb("/nonexistent/folder/shot.png", img->pixels, 32, 32, img->pitch, error));
  for (const std::string& path : {good, cut, text}) std::remove(path.c_str());
}

}  // namespace
