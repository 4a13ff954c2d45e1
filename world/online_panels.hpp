#pragma once
// What the help overlay asks of the two online panels it shows: the more-games catalogue and
// the walkthrough video. Their clips implement these; until they are bound, nothing is called.

namespace world {

// Filling the catalogue for the category picked in the menu, and clearing it when it is put
// away (late answers of the feed are then ignored).
class CatalogueContents {
 public:
  virtual ~CatalogueContents() = default;
  virtual void Main() = 0;
  virtual void remove() = 0;
};

// Releasing the walkthrough's video player (nothing when none has loaded).
class VideoRelease {
 public:
  virtual ~VideoRelease() = default;
  virtual void delVideoFun() = 0;
};

}  // namespace world
