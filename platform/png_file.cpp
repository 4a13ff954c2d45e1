#include "platform/png_file.hpp"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstddef>
#include <fstream>
#include <system_error>
#include <vector>

namespace platform {

namespace {

struct Sink {
  std::string bytes;
  std::string error;
};

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<Sink*>(png_get_io_ptr(png))
      ->bytes.append(reinterpret_cast<const char*>(data), length);
}

void flushNothing(png_structp) {}

// libpng reports a failure by calling this and then jumping back to encodeRows' setjmp.
void keepError(png_structp png, png_const_charp message) {
  static_cast<Sink*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// The libpng calls, kept apart from anything with a destructor: a failure inside libpng
// longjmps back here, which would skip the destructors of objects made after the setjmp.
bool encodeRows(const RgbaView& image, png_bytep* rows, Sink& sink) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, keepError, ignoreWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    sink.error = "out of memory";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &sink, appendBytes, flushNothing);
  // zlib's fastest level with the Up filter: on the stage's flat art about four times faster
  // than libpng's defaults (level 6, adaptive filters), for a file about half as large again.
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_set_compression_buffer_size(png, 1 << 18);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  png_set_rows(png, info, rows);
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::optional<std::string> encodePng(const RgbaView& image, std::string& error) {
  if (!image.pixels || image.width < 1 || image.height < 1 || image.pitch < image.width * 4) {
    error = "no picture to encode (" + std::to_string(image.width) + " x " +
            std::to_string(image.height) + ", " + std::to_string(image.pitch) + " bytes a row)";
    return std::nullopt;
  }
  std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    // libpng only reads the rows it writes; its row type is not const.
    rows[static_cast<std::size_t>(y)] =
        const_cast<png_bytep>(image.pixels + static_cast<std::ptrdiff_t>(y) * image.pitch);
  }
  Sink sink;
  sink.bytes.reserve(static_cast<std::size_t>(image.width) * image.height);
  if (!encodeRows(image, rows.data(), sink)) {
    error = "cannot encode the PNG: " + sink.error;
    return std::nullopt;
  }
  return std::move(sink.bytes);
}

bool writePngFile(const std::filesystem::path& path, const RgbaView& image, std::string& error) {
  std::optional<std::string> bytes = encodePng(image, error);
  if (!bytes) return false;
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out.write(bytes->data(), static_cast<std::streamsize>(bytes->size())) || !out.flush()) {
    error = "cannot write " + path.string() + ": " + std::generic_category().message(errno);
    return false;
  }
  return true;
}

}  // namespace platform
