#include "platform/sdl/svg_raster.hpp"

#include <SDL.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

// nanosvg calls the C library by these names; SDL_image maps them to SDL's own so the parse
// and the rasterisation are the same here as there (SDL_qsort, for one, orders equal edges its
// own way).
#define free SDL_free
#define malloc SDL_malloc
#define memcpy SDL_memcpy
#define memset SDL_memset
#define qsort SDL_qsort
#define realloc SDL_realloc
#define sscanf SDL_sscanf
#define strchr SDL_strchr
#define strcmp SDL_strcmp
#define strncmp SDL_strncmp
#define strncpy SDL_strlcpy
#define strlen SDL_strlen
#define strstr SDL_strstr
#define strtol SDL_strtol
#define strtoll SDL_strtoll
#define acosf SDL_acosf
#define atan2f SDL_atan2f
#define cosf SDL_cosf
#define ceilf SDL_ceilf
#define fabs SDL_fabs
#define fabsf SDL_fabsf
#define floorf SDL_floorf
#define fmodf SDL_fmodf
#define pow SDL_pow
#define sinf SDL_sinf
#define sqrt SDL_sqrt
#define sqrtf SDL_sqrtf
#define tanf SDL_tanf
#define roundf SDL_roundf
#define NSVG_EXPORT static
#define NANOSVG_IMPLEMENTATION
#include <nanosvg.h>
#define NANOSVGRAST_IMPLEMENTATION
#include <nanosvgrast.h>
#undef free
#undef malloc
#undef memcpy
#undef memset
#undef qsort
#undef realloc
#undef sscanf
#undef strchr
#undef strcmp
#undef strncmp
#undef strncpy
#undef strlen
#undef strstr
#undef strtol
#undef strtoll
#undef acosf
#undef atan2f
#undef cosf
#undef ceilf
#undef fabs
#undef fabsf
#undef floorf
#undef fmodf
#undef pow
#undef sinf
#undef sqrt
#undef sqrtf
#undef tanf
#undef roundf

namespace platform::sdl {
namespace {

struct NsvgDeleter {
  void operator()(NSVGimage* p) const { nsvgDelete(p); }
  void operator()(NSVGrasterizer* p) const { nsvgDeleteRasterizer(p); }
};

// The scale IMG_LoadSizedSVG_RW uses: the largest that fits both sides asked for.
float fitScale(const NSVGimage& image, int width, int height) {
  const float sx = static_cast<float>(width) / image.width;
  const float sy = static_cast<float>(height) / image.height;
  if (width > 0 && height > 0) return SDL_min(sx, sy);
  if (width > 0) return sx;
  if (height > 0) return sy;
  return 1.0f;
}

}  // namespace

SurfacePtr rasteriseSvg(std::string_view svg, int width, int height) {
  std::string text(svg);  // the parser writes into its input
  std::unique_ptr<NSVGimage, NsvgDeleter> image(nsvgParse(text.data(), "px", 96.0f));
  if (!image || !(image->width > 0.0f) || !(image->height > 0.0f)) return nullptr;
  std::unique_ptr<NSVGrasterizer, NsvgDeleter> rasteriser(nsvgCreateRasterizer());
  if (!rasteriser) return nullptr;
  const float scale = fitScale(*image, width, height);
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(
      0, static_cast<int>(SDL_ceilf(image->width * scale)),
      static_cast<int>(SDL_ceilf(image->height * scale)), 32, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  nsvgRasterize(rasteriser.get(), image.get(), 0.0f, 0.0f, scale,
                static_cast<unsigned char*>(surface->pixels), surface->w, surface->h,
                surface->pitch);
  return surface;
}

}  // namespace platform::sdl
