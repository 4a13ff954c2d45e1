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

// JPEG and GIF, by SDL_image as the type the measured header names, so no other loader sees
// bytes from the network.
std::optional<Pixels> decodeWithSdlImage(Bytes bytes, const char* format, int maxSide) {
  RWopsPtr rw(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
  if (!rw) return std::nullopt;
  SurfacePtr surface(IMG_LoadTyped_RW(rw.get(), 0, format));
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
  return decodeWithSdlImage(bytes, size->format, maxSide);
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
