#include "platform/sdl/image_decoder.hpp"

#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string_view>

#include "platform/image_size.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform {

namespace {

using Bytes = std::span<const std::byte>;
using namespace platform::sdl;

// libpng is given the bytes this many at a time, and none after the last row. It stops
// inflating there itself (more data is "extra"), but would still read every chunk after it.
constexpr std::size_t kPngFeed = 4096;
// Chunks a thumbnail does without; their compressed text and profiles are not even inflated.
constexpr png_byte kSkippedChunks[] = "iCCP\0iTXt\0tEXt\0zTXt\0sPLT\0eXIf";
constexpr int kSkippedChunkCount = 6;

// What the PNG callbacks share with decodePng().
struct PngRead {
  int maxSide = 0;
  Pixels* out = nullptr;
  std::size_t rowsDue = 0;  // rows libpng will hand over, over all passes
  std::size_t rowsSeen = 0;
  bool complete = false;
};

void pngFail(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}

void pngInfo(png_structp png, png_infop info) {
  auto& read = *static_cast<PngRead*>(png_get_progressive_ptr(png));
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  const auto maxSide = static_cast<png_uint_32>(read.maxSide);
  if (w == 0 || h == 0 || w > maxSide || h > maxSide) png_error(png, "refused size");
  png_set_expand(png);  // palettes, small grey and transparency to 8-bit channels
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != std::size_t{w} * 4) png_error(png, "unexpected row layout");
  // The rows each pass hands over: every row of a pass that has pixels at all.
  read.rowsDue = 0;
  for (int pass = 0; pass < passes; ++pass) {
    if (passes == 1) {
      read.rowsDue = h;
    } else if (PNG_PASS_COLS(w, pass) > 0) {
      read.rowsDue += PNG_PASS_ROWS(h, pass);
    }
  }
  read.out->width = static_cast<int>(w);
  read.out->height = static_cast<int>(h);
  read.out->rgba.assign(std::size_t{w} * h * 4, 0);
}

void pngRow(png_structp png, png_bytep row, png_uint_32 rowNumber, int) {
  auto& read = *static_cast<PngRead*>(png_get_progressive_ptr(png));
  if (!row || read.complete || rowNumber >= static_cast<png_uint_32>(read.out->height)) return;
  png_progressive_combine_row(
      png, read.out->rgba.data() + std::size_t{rowNumber} * read.out->width * 4, row);
  if (++read.rowsSeen < read.rowsDue) return;
  // The picture is whole: libpng inflates no more, and readPng() feeds no more.
  read.complete = true;
}

// The libpng calls, kept apart from anything with a destructor: a failure inside libpng
// longjmps back here, which would skip the destructors of objects made after the setjmp.
bool readPng(Bytes bytes, PngRead& read) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return read.complete;  // a fault in what follows the last row spoils nothing
  }
  png_set_user_limits(png, static_cast<png_uint_32>(read.maxSide),
                      static_cast<png_uint_32>(read.maxSide));
  png_set_chunk_malloc_max(png, 1 << 20);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, kSkippedChunkCount);
  png_set_progressive_read_fn(png, &read, pngInfo, pngRow, nullptr);
  auto* data = const_cast<png_bytep>(reinterpret_cast<png_const_bytep>(bytes.data()));
  for (std::size_t at = 0; at < bytes.size() && !read.complete; at += kPngFeed)
    png_process_data(png, info, data + at, std::min(kPngFeed, bytes.size() - at));
  png_destroy_read_struct(&png, &info, nullptr);
  return read.complete;
}

std::optional<Pixels> decodePng(Bytes bytes, int maxSide) {
  Pixels pixels;
  PngRead read;
  read.maxSide = maxSide;
  read.out = &pixels;
  if (!readPng(bytes, read)) return std::nullopt;
  return pixels;
}

// GIF, read here: SDL_image's reader looks for an image anywhere in what it cannot parse, so
// bytes no measuring saw could set its size. This one reads the blocks image_size.cpp walks,
// in the same way, and decodes the first image at the size its descriptor gives.
struct GifReader {
  Bytes b;
  std::size_t at = 0;

  int byte(std::size_t i) const { return std::to_integer<int>(b[i]); }
  int le16(std::size_t i) const { return byte(i) | byte(i + 1) << 8; }
  bool has(std::size_t n) const { return at + n <= b.size(); }
  // The bytes of a run of sub-blocks, appended to `out` (nothing kept when `out` is null).
  bool subBlocks(std::vector<std::uint8_t>* out) {
    while (has(1)) {
      const auto length = static_cast<std::size_t>(byte(at++));
      if (length == 0) return true;
      if (!has(length)) {
        if (out) append(*out, b.size() - at);
        at = b.size();
        return false;
      }
      if (out) append(*out, length);
      at += length;
    }
    return false;
  }
  void append(std::vector<std::uint8_t>& out, std::size_t n) const {
    for (std::size_t i = 0; i < n; ++i) out.push_back(static_cast<std::uint8_t>(byte(at + i)));
  }
};

// Decodes LZW codes into colour indices, at most `out.size()`; the rest stay 0. A broken code
// ends the picture there, as a cut-short file does.
void decodeLzw(const std::vector<std::uint8_t>& data, int minCodeSize,
               std::vector<std::uint8_t>& out) {
  constexpr int kMaxCodes = 4096;
  std::vector<std::int16_t> prefix(kMaxCodes, -1);
  std::vector<std::uint8_t> suffix(kMaxCodes, 0), first(kMaxCodes, 0), stack;
  stack.reserve(kMaxCodes);
  const int clear = 1 << minCodeSize, end = clear + 1;
  for (int c = 0; c < clear; ++c) suffix[c] = first[c] = static_cast<std::uint8_t>(c);
  int codeSize = minCodeSize + 1, next = end + 1, previous = -1;
  std::size_t written = 0, bitAt = 0;
  const std::size_t bits = data.size() * 8;
  while (written < out.size() && bitAt + static_cast<std::size_t>(codeSize) <= bits) {
    int code = 0;
    for (int i = 0; i < codeSize; ++i, ++bitAt) code |= (data[bitAt / 8] >> (bitAt % 8) & 1) << i;
    if (code == clear) {
      codeSize = minCodeSize + 1, next = end + 1, previous = -1;
      continue;
    }
    if (code == end) return;
    if (previous < 0) {
      if (code >= clear) return;
      out[written++] = static_cast<std::uint8_t>(code);
      previous = code;
      continue;
    }
    if (code > next || (code == next && next >= kMaxCodes)) return;
    // The string of `code` (or, for the code about to be made, the previous one's and its
    // first colour), pushed backwards.
    stack.clear();
    if (code == next) stack.push_back(first[previous]);
    for (int c = code == next ? previous : code; c >= 0; c = prefix[c]) stack.push_back(suffix[c]);
    while (!stack.empty() && written < out.size()) {
      out[written++] = stack.back();
      stack.pop_back();
    }
    if (next < kMaxCodes) {
      prefix[next] = static_cast<std::int16_t>(previous);
      suffix[next] = first[code == next ? previous : code];
      first[next] = first[previous];
      if (++next == 1 << codeSize && codeSize < 12) ++codeSize;
    }
    previous = code;
  }
}

std::optional<Pixels> decodeGif(Bytes bytes, int maxSide) {
  GifReader r{bytes, 13};
  if (bytes.size() < 13) return std::nullopt;
  std::vector<std::uint8_t> palette;  // red, green, blue
  auto readTable = [&](int flags) {
    const std::size_t size = 3u << ((flags & 7) + 1);
    if (!r.has(size)) return false;
    palette.clear();
    r.append(palette, size);
    r.at += size;
    return true;
  };
  const int screenFlags = r.byte(10);
  if ((screenFlags & 0x80) && !readTable(screenFlags)) return std::nullopt;
  int transparent = -1;
  while (r.has(1)) {
    const int introducer = r.byte(r.at);
    if (introducer == 0x21 && r.has(2)) {  // an extension; the graphic control one may say
      const bool control = r.byte(r.at + 1) == 0xF9;  // which colour is transparent
      r.at += 2;
      if (control && r.has(6) && r.byte(r.at) == 4)
        transparent = (r.byte(r.at + 1) & 1) ? r.byte(r.at + 4) : -1;
      if (!r.subBlocks(nullptr)) return std::nullopt;
      continue;
    }
    if (introducer != 0x2C || !r.has(11)) return std::nullopt;
    const int w = r.le16(r.at + 5), h = r.le16(r.at + 7), flags = r.byte(r.at + 9);
    r.at += 10;
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) return std::nullopt;
    if ((flags & 0x80) && !readTable(flags)) return std::nullopt;
    if (palette.empty() || !r.has(1)) return std::nullopt;
    const int minCodeSize = r.byte(r.at++);
    if (minCodeSize < 1 || minCodeSize > 11) return std::nullopt;
    std::vector<std::uint8_t> data;
    r.subBlocks(&data);
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(w) * h, 0);
    decodeLzw(data, minCodeSize, indices);
    // Interlaced rows come every 8th from 0, every 8th from 4, every 4th from 2, every 2nd
    // from 1.
    std::vector<int> rowOf(static_cast<std::size_t>(h));
    if (flags & 0x40) {
      int row = 0;
      for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int y = start; y < h; y += step) rowOf[static_cast<std::size_t>(row++)] = y;
    } else {
      for (int y = 0; y < h; ++y) rowOf[static_cast<std::size_t>(y)] = y;
    }
    Pixels pixels{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 0)};
    const std::size_t colours = palette.size() / 3;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const std::uint8_t index = indices[static_cast<std::size_t>(y) * w + x];
        std::uint8_t* p =
            &pixels
                 .rgba[(static_cast<std::size_t>(rowOf[static_cast<std::size_t>(y)]) * w + x) * 4];
        if (index == transparent || index >= colours) continue;  // clear
        std::memcpy(p, &palette[std::size_t{index} * 3], 3);
        p[3] = 255;
      }
    }
    return pixels;
  }
  return std::nullopt;
}

// JPEG, by SDL_image's JPEG reader itself. Not through IMG_LoadTyped_RW: that asks every
// reader whether it knows the bytes before it looks at the type it was given, so a JPEG
// header with "<svg" further on was rasterised as an SVG of whatever size it claimed.
std::optional<Pixels> decodeJpeg(Bytes bytes, int maxSide) {
  RWopsPtr rw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
  if (!rw) return std::nullopt;
  SurfacePtr surface(IMG_LoadJPG_RW(rw.get()));
  if (!surface || surface->w <= 0 || surface->h <= 0 || surface->w > maxSide ||
      surface->h > maxSide) {
    return std::nullopt;
  }
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba || SDL_LockSurface(rgba.get()) != 0) return std::nullopt;
  Pixels pixels{rgba->w, rgba->h, {}};
  const std::size_t row = std::size_t{static_cast<unsigned>(rgba->w)} * 4;
  pixels.rgba.resize(row * static_cast<unsigned>(rgba->h));
  for (std::size_t y = 0; y < static_cast<std::size_t>(rgba->h); ++y) {
    std::memcpy(pixels.rgba.data() + row * y,
                static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, row);
  }
  SDL_UnlockSurface(rgba.get());
  return pixels;
}

}  // namespace

std::optional<Pixels> decodePicture(Bytes bytes, int maxSide) {
  maxSide = std::min(maxSide, Canvas::kMaxImageSide);
  const std::optional<ImageSize> size = imageSize(bytes);
  if (!size || size->width <= 0 || size->height <= 0 || size->width > maxSide ||
      size->height > maxSide || bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
    return std::nullopt;
  }
  if (std::string_view(size->format) == "PNG") return decodePng(bytes, maxSide);
  if (std::string_view(size->format) == "GIF") return decodeGif(bytes, maxSide);
  if (std::string_view(size->format) == "JPG") return decodeJpeg(bytes, maxSide);
  return std::nullopt;
}

WorkerImageDecoder::WorkerImageDecoder(Canvas& canvas, Handover handover)
    : canvas_(canvas), handover_(handover) {}

WorkerImageDecoder::~WorkerImageDecoder() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

ImageDecoder::JobId WorkerImageDecoder::decode(std::string bytes, int maxSide, Done done) {
  const JobId id = nextId_++;
  done_.emplace(id, std::move(done));
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // The browser build has no threads: the picture is decoded here, on the game's thread, and
  // handed over from poll() all the same.
  std::optional<Pixels> picture = decodePicture(std::as_bytes(std::span(bytes)), maxSide);
  decoded_.push_back(Job{id, {}, maxSide, std::move(picture)});
  return id;
#endif
  {
    std::lock_guard lock(mutex_);
    waiting_.push_back(Job{id, std::move(bytes), maxSide, std::nullopt});
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
  return id;
}

void WorkerImageDecoder::cancel(JobId id) {
  if (done_.erase(id) == 0) return;
  std::lock_guard lock(mutex_);
  std::erase_if(waiting_, [id](const Job& job) { return job.id == id; });
}

void WorkerImageDecoder::poll() {
  if (done_.empty()) return;
  std::deque<Job> ready;
  {
    std::unique_lock lock(mutex_);
    if (handover_ == Handover::AllAtNextPoll)
      finished_.wait(lock, [this] { return waiting_.empty() && !working_; });
    ready.swap(decoded_);
  }
  for (Job& job : ready) {
    auto found = done_.find(job.id);
    if (found == done_.end()) continue;  // cancelled while it was decoded
    Done done = std::move(found->second);
    done_.erase(found);
    std::optional<DecodedImage> image;
    if (job.picture) {
      if (std::optional<ImageId> id = canvas_.addImage(*job.picture))
        image = DecodedImage{*id, job.picture->width, job.picture->height};
    }
    job = Job{};  // the pixels go before the game hears of the picture
    if (done) done(image);
  }
}

void WorkerImageDecoder::run() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
    if (stop_) return;
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    working_ = true;
    lock.unlock();
    job.picture = decodePicture(std::as_bytes(std::span(job.bytes)), job.maxSide);
    job.bytes = {};
    lock.lock();
    working_ = false;
    decoded_.push_back(std::move(job));
    finished_.notify_all();
  }
}

}  // namespace platform
