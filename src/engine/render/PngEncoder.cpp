/*
 * Streams pixels to disk as an RGB PNG through libpng. WriteRgb checks the input, opens the file
 * and makes the libpng structures; WriteRows then makes the calls that can fail midway. A failure
 * inside libpng reaches OnError, which stores the message and jumps back to the setjmp in
 * WriteRows, so WriteRgb sees a plain false. A failed write or close removes the file.
 */
#include "engine/render/PngEncoder.h"

#include <SDL2/SDL.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

namespace engine {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

struct Writer {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~Writer() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// libpng does not allow its error handler to return, hence the jump. The message is copied first,
// into the string WriteRgb handed over as the error pointer.
void OnError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Everything libpng may jump out of happens in here; nothing in this frame changes after
// setjmp, so the jump back leaves no half-updated local behind.
bool WriteRows(png_structp png, png_infop info, std::FILE* file, const unsigned char* pixels, int width,
               int height, int pitch) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
  png_set_compression_level(png, 1);
  png_set_compression_strategy(png, Z_RLE);
  // libpng wants the header settings before this call and the row transformations after it.
  png_write_info(png, info);
  // The rows are B, G, R, A in memory (ARGB8888 little-endian): swap to RGB, drop the 4th.
  if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
  } else {
    png_set_filler(png, 0, PNG_FILLER_BEFORE);
  }
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(pixels + static_cast<size_t>(y) * static_cast<size_t>(pitch)));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool PngEncoder::WriteRgb(const std::string& path, const void* pixels, int width, int height, int pitch,
                          std::string& error) {
  if (!pixels || width <= 0 || height <= 0) {
    error = "no image to write";
    return false;
  }
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot open " + path + " for writing";
    return false;
  }
  std::string reason;
  Writer w;
  w.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &reason, OnError, OnWarning);
  if (w.png) w.info = png_create_info_struct(w.png);
  if (!w.png || !w.info) {
    error = "out of memory writing " + path;
    return false;
  }
  const bool ok = WriteRows(w.png, w.info, file.get(), static_cast<const unsigned char*>(pixels), width, height, pitch);
  // release() keeps FileCloser from closing the file a second time. The result matters: buffered
  // bytes may reach the disk only now, so a full disk can first show here, with reason still
  // empty.
  const bool closed = std::fclose(file.release()) == 0;
  if (!ok || !closed) {
    error = path + ": " + (reason.empty() ? "write failed" : reason);
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace engine
