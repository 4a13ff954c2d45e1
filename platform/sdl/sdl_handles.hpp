#pragma once
// Owning handles for the SDL objects the backends create: each is released by its own SDL
// function when the handle goes, so no code path frees one by hand.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace platform::sdl {

struct SdlDeleter {
  void operator()(SDL_Window* p) const { SDL_DestroyWindow(p); }
  void operator()(SDL_Renderer* p) const { SDL_DestroyRenderer(p); }
  void operator()(SDL_Texture* p) const { SDL_DestroyTexture(p); }
  void operator()(SDL_Surface* p) const { SDL_FreeSurface(p); }
  void operator()(SDL_Cursor* p) const { SDL_FreeCursor(p); }
  void operator()(TTF_Font* p) const { TTF_CloseFont(p); }
  void operator()(Mix_Chunk* p) const { Mix_FreeChunk(p); }
  void operator()(SDL_RWops* p) const { SDL_RWclose(p); }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using CursorPtr = std::unique_ptr<SDL_Cursor, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, SdlDeleter>;
using RWopsPtr = std::unique_ptr<SDL_RWops, SdlDeleter>;

// Memory from SDL_LoadFile and friends.
struct SdlFree {
  void operator()(void* p) const { SDL_free(p); }
};

// Holds an SDL subsystem (SDL_InitSubSystem is reference-counted, so several holders of the
// same subsystem may live side by side).
class SubsystemInit {
 public:
  explicit SubsystemInit(Uint32 flags) : flags_(flags), ok_(SDL_InitSubSystem(flags) == 0) {}
  ~SubsystemInit() {
    if (ok_) SDL_QuitSubSystem(flags_);
  }
  SubsystemInit(const SubsystemInit&) = delete;
  SubsystemInit& operator=(const SubsystemInit&) = delete;
  bool ok() const { return ok_; }

 private:
  Uint32 flags_;
  bool ok_;
};

// Holds SDL2_ttf (TTF_Init is reference-counted too).
class TtfInit {
 public:
  TtfInit() : ok_(TTF_Init() == 0) {}
  ~TtfInit() {
    if (ok_) TTF_Quit();
  }
  TtfInit(const TtfInit&) = delete;
  TtfInit& operator=(const TtfInit&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_;
};

}  // namespace platform::sdl
