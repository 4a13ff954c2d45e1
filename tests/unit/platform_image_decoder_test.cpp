// Pictures from the network: what is measured before anything decodes them (every image of a
// GIF, the header of a PNG or JPEG), a PNG read only up to its last row, and the worker thread
// that decodes them and hands them to the canvas between frames.

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/headless/headless_screen.hpp"
#include "platform/image_size.hpp"
#include "platform/sdl/image_decoder.hpp"

namespace platform {
namespace {

using namespace std::chrono_literals;

std::span<const std::byte> bytesOf(const std::string& s) {
  return std::as_bytes(std::span(s.data(), s.size()));
}

void put16le(std::string& s, std::size_t at, int v) {
  s[at] = static_cast<char>(v & 0xFF);
  s[at + 1] = static_cast<char>(v >> 8);
}

// A white 1 x 1 GIF: the screen's sides at 6 and 8, its one image's at 24 and 26.
const std::string kTinyGif(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00"
    "\x00\x02\x02\x44\x01\x00;",
    35);
constexpr std::size_t kImageAt = 19;  // the image descriptor

std::string gif(int imageW, int imageH, int screen = 1) {
  std::string g = kTinyGif;
  put16le(g, 6, screen), put16le(g, 8, screen);
  put16le(g, kImageAt + 5, imageW), put16le(g, kImageAt + 7, imageH);
  return g;
}

// The same GIF with a second image after the first.
std::string gifWithSecondImage(int w, int h) {
  std::string g = kTinyGif;
  g.pop_back();  // the trailer
  std::string second = kTinyGif.substr(kImageAt, kTinyGif.size() - kImageAt - 1);
  put16le(second, 5, w), put16le(second, 7, h);
  return g + second + ";";
}

void appendChunk(std::string& png, const char* type, const std::string& data, bool goodCrc = true) {
  const auto n = static_cast<std::uint32_t>(data.size());
  for (int shift : {24, 16, 8, 0}) png += static_cast<char>(n >> shift & 0xFF);
  const std::string body = std::string(type, 4) + data;
  png += body;
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  if (!goodCrc) crc ^= 0xFFFF;
  for (int shift : {24, 16, 8, 0}) png += static_cast<char>(crc >> shift & 0xFF);
}

std::string deflateMore(z_stream& z, const std::string& in, int flush) {
  std::string out(in.size() + in.size() / 100 + 1024, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, flush);
  out.resize(out.size() - z.avail_out);
  return out;
}

// An RGBA PNG of w x h in one colour. Its image data goes on past the last row with
// `extraMegabytes` of zeros (in one repeated block, so the file stays small), and, when
// `brokenTail`, a second data chunk follows whose checksum is wrong.
std::string png(int w, int h, std::uint8_t red, int extraMegabytes = 0, bool brokenTail = false) {
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header(13, '\0');
  for (int i = 0; i < 4; ++i) {
    header[i] = static_cast<char>(w >> (24 - 8 * i) & 0xFF);
    header[4 + i] = static_cast<char>(h >> (24 - 8 * i) & 0xFF);
  }
  header[8] = 8, header[9] = 6;  // 8 bits, RGBA
  appendChunk(png, "IHDR", header);
  std::string rows;
  for (int y = 0; y < h; ++y) {
    rows += '\0';
    for (int x = 0; x < w; ++x) rows += std::string{static_cast<char>(red), 90, 40, '\xff'};
  }
  z_stream z{};
  deflateInit(&z, 9);
  std::string data = deflateMore(z, rows, extraMegabytes > 0 ? Z_FULL_FLUSH : Z_FINISH);
  if (extraMegabytes > 0) {
    const std::string block = deflateMore(z, std::string(1 << 20, '\0'), Z_FULL_FLUSH);
    for (int i = 0; i < extraMegabytes; ++i) data += block;
  }
  deflateEnd(&z);
  appendChunk(png, "IDAT", data);
  if (brokenTail) appendChunk(png, "IDAT", std::string(300, 'x'), false);
  appendChunk(png, "IEND", "");
  return png;
}

TEST(ImageSize, AGifIsAsLargeAsTheLargestOfItsScreenAndItsImages) {
  struct Case {
    const char* what;
    std::string bytes;
    int width, height;  // 0: refused
  };
  std::string unknownBlock = kTinyGif;
  unknownBlock.insert(kImageAt, "\x07");
  std::string cutInItsImage = kTinyGif.substr(0, kTinyGif.size() - 4);
  std::string cutInItsDescriptor = kTinyGif.substr(0, kImageAt + 4);
  const Case cases[] = {
      {"one pixel", kTinyGif, 1, 1},
      {"a 16 x 16 screen, an image of 30000 x 30000", gif(30000, 30000, 16), 30000, 30000},
      {"a 16 x 16 screen, an image of 65535 x 65535", gif(65535, 65535, 16), 65535, 65535},
      {"a large screen, a small image", gif(4, 3, 600), 600, 600},
      {"a second image larger than the first", gifWithSecondImage(4000, 2), 4000, 2},
      {"a block it does not know", unknownBlock, 0, 0},
      {"cut short inside its image", cutInItsImage, 1, 1},
      {"cut short inside its descriptor", cutInItsDescriptor, 0, 0},
      {"no image at all", kTinyGif.substr(0, kImageAt) + ";", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<ImageSize> size = imageSize(bytesOf(c.bytes));
    if (c.width == 0) {
      EXPECT_FALSE(size);
      continue;
    }
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, c.width);
    EXPECT_EQ(size->height, c.height);
  }
}

// A GIF whose first image cannot be decoded (its code size is out of range), with the bytes
// of a 61680 x 61680 image descriptor inside its data, where a reader that looks for the next
// image in what it cannot parse would find it.
std::string gifHidingAnImage() {
  std::string g = kTinyGif.substr(0, kImageAt + 10);
  put16le(g, kImageAt + 5, 4), put16le(g, kImageAt + 7, 4);
  std::string hidden = kTinyGif.substr(kImageAt, kTinyGif.size() - kImageAt - 1);
  put16le(hidden, 5, 61680), put16le(hidden, 7, 61680);
  return g + "\xff" + static_cast<char>(hidden.size()) + hidden + '\0' + ";";
}

// The start of a JPEG of 257 x 257 (its frame header, with no zero byte in it) and then,
// instead of its data, an SVG picture: a reader that asks every format whether it knows the
// bytes, as SDL_image's typed loader does before it heeds the type, would draw the SVG.
std::string jpegHeaderThenSvg() {
  return std::string("\xff\xd8\xff\xc0\x01\x01\x08\x01\x01\x01\x01") +
         "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
         "<rect width='16' height='16' fill='red'/></svg>";
}

TEST(DecodePicture, RefusesWhatIsLargerThanAskedAndDecodesTheRest) {
  struct Case {
    const char* what;
    std::string bytes;
    int maxSide;
    int width;  // 0: refused
  };
  const Case cases[] = {
      {"a one-pixel GIF", kTinyGif, 512, 1},
      {"a GIF whose image is 30000 x 30000 behind a 16 x 16 screen", gif(30000, 30000, 16), 512, 0},
      {"a GIF whose second image is too wide", gifWithSecondImage(513, 1), 512, 0},
      {"a GIF with an image hidden in a broken one", gifHidingAnImage(), 512, 0},
      {"a PNG of 40 x 30", png(40, 30, 200), 512, 40},
      {"a PNG wider than asked", png(513, 2, 200), 512, 0},
      {"a PNG larger than any canvas keeps", png(2049, 1, 200), 4096, 0},
      {"a PNG cut short", png(40, 30, 200).substr(0, 60), 512, 0},
      {"a JPEG header with an SVG picture for its data", jpegHeaderThenSvg(), 512, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<Pixels> pixels = decodePicture(bytesOf(c.bytes), c.maxSide);
    ASSERT_EQ(pixels.has_value(), c.width > 0);
    if (!pixels) continue;
    EXPECT_EQ(pixels->width, c.width);
    EXPECT_EQ(pixels->rgba.size(), static_cast<std::size_t>(pixels->width) * pixels->height * 4);
  }
  const std::optional<Pixels> white = decodePicture(bytesOf(kTinyGif), 512);
  ASSERT_TRUE(white);
  EXPECT_EQ(white->rgba, (std::vector<std::uint8_t>{255, 255, 255, 255}));
}

TEST(DecodePicture, APngIsReadOnlyUpToItsLastRow) {
  // After its rows, image data that would inflate to 64 MB more, then a chunk whose checksum
  // is wrong: a reader that went on would inflate it all and then fail on the checksum.
  const std::string bomb = png(64, 48, 170, 64, true);
  EXPECT_LT(bomb.size(), 100'000u);
  const std::optional<Pixels> pixels = decodePicture(bytesOf(bomb), 512);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 64);
  EXPECT_EQ(pixels->height, 48);
  const std::size_t last = pixels->rgba.size() - 4;
  EXPECT_EQ(pixels->rgba[0], 170);
  EXPECT_EQ(pixels->rgba[last], 170);
  EXPECT_EQ(pixels->rgba[last + 3], 255);
}

class WorkerDecoder : public ::testing::Test {
 protected:
  HeadlessScreen screen{TD_ASSET_DIR "/fonts/DejaVuSans.ttf",
                        TD_ASSET_DIR "/fonts/DejaVuSans-Bold.ttf", 64, 64};
};

TEST_F(WorkerDecoder, HandsPicturesOverOnlyFromPollAndDropsWhatWasCancelled) {
  WorkerImageDecoder decoder(screen.canvas());
  std::vector<std::string> heard;
  const auto caller = std::this_thread::get_id();
  auto hear = [&](const char* name) {
    return [&, name](std::optional<DecodedImage> image) {
      EXPECT_EQ(std::this_thread::get_id(), caller) << "on the game's thread";
      heard.push_back(std::string(name) + (image ? " " + std::to_string(image->width) : " none"));
    };
  };
  decoder.decode(png(40, 30, 200), 512, hear("first"));
  const auto dropped = decoder.decode(png(8, 8, 10), 512, hear("dropped"));
  decoder.decode("not a picture", 512, hear("broken"));
  decoder.cancel(dropped);
  EXPECT_TRUE(heard.empty()) << "nothing from inside decode()";
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (decoder.busy() && std::chrono::steady_clock::now() < end) {
    decoder.poll();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"first 40", "broken none"}));
}

TEST_F(WorkerDecoder, AHeadlessRunHasEveryPictureAtTheFirstPollAfterItWasAskedFor) {
  WorkerImageDecoder decoder(screen.canvas(), WorkerImageDecoder::Handover::AllAtNextPoll);
  int arrived = 0;
  for (int i = 0; i < 3; ++i)
    decoder.decode(png(50, 50, 90), 512, [&](std::optional<DecodedImage> image) {
      arrived += image ? 1 : 0;
      if (image) decoder.release(image->image);
    });
  decoder.poll();
  EXPECT_EQ(arrived, 3);
  EXPECT_FALSE(decoder.busy());
}

TEST_F(WorkerDecoder, LettingGoWhileItDecodesStopsAfterThePictureInHand) {
  auto decoder = std::make_unique<WorkerImageDecoder>(screen.canvas());
  for (int i = 0; i < 20; ++i) decoder->decode(png(200, 200, 90), 512, {});
  decoder.reset();  // the thread stops after the picture it holds; the rest are dropped
}

}  // namespace
}  // namespace platform
