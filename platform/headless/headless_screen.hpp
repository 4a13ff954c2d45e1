#pragma once
// The stage of a headless run: SDL's software renderer drawing into a memory surface, read
// back as pixels or saved as PNG. Needs no display and starts no SDL subsystem.

#include <memory>
#include <string>

#include "platform/canvas.hpp"
#include "platform/image_decoder.hpp"

namespace platform {

class HeadlessScreen {
 public:
  // Throws std::runtime_error when SDL cannot make the surface or renderer, or when a side is
  // past 8192 pixels (resize() too).
  HeadlessScreen(std::string fontPath, std::string boldFontPath, int width = 800, int height = 480);
  ~HeadlessScreen();
  HeadlessScreen(const HeadlessScreen&) = delete;
  HeadlessScreen& operator=(const HeadlessScreen&) = delete;

  // The same canvas for the screen's whole life; decoded images survive resize().
  Canvas& canvas();
  // Decodes pictures for the canvas on a thread, and hands each over at the first poll()
  // after it was asked for, so that a run's game time never depends on the decoder's speed.
  ImageDecoder& imageDecoder();
  // Replaces the surface with a blank one of the new size.
  void resize(int width, int height);
  // The colour at a pixel (transparent black outside the surface).
  Color pixel(int x, int y) const;
  // Writes what was drawn, creating missing parent directories.
  bool savePng(const std::string& path, std::string& error);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform
