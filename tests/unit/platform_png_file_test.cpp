// The PNG writer: what it writes decodes to the very pixels it was given, whatever the row
// padding, and a picture it cannot write is an error with a reason.

#include "platform/png_file.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "temp_dir.hpp"

namespace platform {
namespace {

// A picture whose every pixel differs from its neighbours in all four channels, alpha
// included, with `padding` unused bytes after each row.
struct Picture {
  int width;
  int height;
  int pitch;
  std::vector<std::uint8_t> bytes;

  Picture(int w, int h, int padding) : width(w), height(h), pitch(w * 4 + padding) {
    bytes.assign(static_cast<std::size_t>(pitch) * h, 0xEE);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        std::uint8_t* p = &bytes[static_cast<std::size_t>(y * pitch + x * 4)];
        p[0] = static_cast<std::uint8_t>(x * 7 + y);
        p[1] = static_cast<std::uint8_t>(y * 5 + x * 3);
        p[2] = static_cast<std::uint8_t>((x ^ y) * 11);
        p[3] = static_cast<std::uint8_t>(255 - (x + y) % 256);
      }
    }
  }
  RgbaView view() const { return {bytes.data(), width, height, pitch}; }
};

// Decodes with SDL_image, a reader the writer shares no code with, and compares pixel for
// pixel; the first difference is reported.
void expectDecodesTo(const std::string& png, const Picture& picture) {
  SDL_RWops* in = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* raw = IMG_LoadTyped_RW(in, 1, "PNG");
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  SDL_Surface* back = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, picture.width);
  EXPECT_EQ(back->h, picture.height);
  for (int y = 0; y < std::min(back->h, picture.height); ++y) {
    for (int x = 0; x < std::min(back->w, picture.width); ++x) {
      const auto* got = static_cast<const std::uint8_t*>(back->pixels) + y * back->pitch + x * 4;
      const std::uint8_t* want =
          &picture.bytes[static_cast<std::size_t>(y * picture.pitch + x * 4)];
      if (!std::equal(want, want + 4, got)) {
        ADD_FAILURE() << "pixel " << x << "," << y << " differs";
        SDL_FreeSurface(back);
        return;
      }
    }
  }
  SDL_FreeSurface(back);
}

TEST(PngFile, EncodesEveryPixelExactly) {
  struct Case {
    int width, height, padding;
  } cases[] = {{1, 1, 0}, {800, 480, 0}, {37, 23, 12}, {300, 2, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " padded " +
                 std::to_string(c.padding));
    const Picture picture(c.width, c.height, c.padding);
    std::string error;
    std::optional<std::string> png = encodePng(picture.view(), error);
    ASSERT_TRUE(png) << error;
    expectDecodesTo(*png, picture);
  }
}

TEST(PngFile, WritesTheFileAndReplacesAnOldOne) {
  const std::filesystem::path path = testing_support::uniqueTempPath("png") += ".png";
  {
    std::ofstream old(path);
    old << std::string(4 << 20, 'x');  // longer than the PNG: a leftover tail would show
  }
  const Picture picture(64, 40, 0);
  std::string error;
  ASSERT_TRUE(writePngFile(path, picture.view(), error)) << error;
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  expectDecodesTo(bytes, picture);
  std::filesystem::remove(path);
}

TEST(PngFile, RefusesWhatItCannotWriteWithAReason) {
  const Picture picture(8, 8, 0);
  const std::filesystem::path dir = testing_support::uniqueTempPath("png_dir");
  std::filesystem::create_directories(dir);
  struct Case {
    const char* what;
    std::filesystem::path path;
    RgbaView view;
  } cases[] = {
      {"a missing folder", "/proc/no/such/dir/shot.png", picture.view()},
      {"a folder in the file's place", dir, picture.view()},
      {"no pixels", dir / "a.png", {nullptr, 8, 8, 32}},
      {"no width", dir / "b.png", {picture.bytes.data(), 0, 8, 32}},
      {"rows shorter than the width", dir / "c.png", {picture.bytes.data(), 8, 8, 31}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(writePngFile(c.path, c.view, error));
    EXPECT_FALSE(error.empty());
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "a.png"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace platform
