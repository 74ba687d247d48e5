#include "engine/render/PngDecoder.h"

#include <SDL2/SDL.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace engine {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

struct Reader {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ~Reader() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

void OnError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  *error = message;
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// What a read makes. Passed by pointer into the function that calls setjmp, so nothing that
// function changes lives in its own frame when libpng jumps back on an error.
struct Decoded {
  SurfacePtr surface;
  std::vector<png_bytep> rows;
  std::string error;
};

bool ReadImage(png_structp png, png_infop info, Decoded* out) {
  if (setjmp(png_jmpbuf(png))) return false;
  // The art is our own build output: the zlib stream's own checksum is left unchecked (chunk
  // CRCs still are); it is an eighth of the decoding time.
#ifdef PNG_IGNORE_ADLER32
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int depth = png_get_bit_depth(png, info);
  const int type = png_get_color_type(png, info);
  if (width == 0 || height == 0 || width > 16384 || height > 16384) {
    out->error = "unsupported size";
    return false;
  }
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (depth == 16) png_set_strip_16(png);
  if (depth < 8) png_set_packing(png);
  // Bytes B, G, R, A in memory: ARGB8888 on a little-endian machine.
  if (SDL_BYTEORDER == SDL_LIL_ENDIAN) {
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  } else {
    png_set_swap_alpha(png);
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(width) * 4) {
    out->error = "unsupported pixel layout";
    return false;
  }
  out->surface.reset(SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32,
                                                    SDL_PIXELFORMAT_ARGB8888));
  if (!out->surface) {
    out->error = SDL_GetError();
    return false;
  }
  out->rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y)
    out->rows[y] = static_cast<png_bytep>(out->surface->pixels) + static_cast<size_t>(y) * out->surface->pitch;
  png_read_image(png, out->rows.data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

SurfacePtr PngDecoder::Decode(const std::string& path, std::string& error) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot open " + path;
    return nullptr;
  }
  Decoded out;
  Reader r;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &out.error, OnError, OnWarning);
  if (r.png) r.info = png_create_info_struct(r.png);
  if (!r.png || !r.info) {
    error = "out of memory reading " + path;
    return nullptr;
  }
  png_init_io(r.png, file.get());
  if (!ReadImage(r.png, r.info, &out)) {
    error = path + ": " + (out.error.empty() ? "not a valid PNG" : out.error);
    return nullptr;
  }
  return std::move(out.surface);
}

}  // namespace engine
