#pragma once
// What the help overlay asks of the two online panels it shows: the more-games catalogue and
// the walkthrough video. Their clips implement these; until they are bound, nothing is called.

#include <string>

namespace world {

// Filling the catalogue for the category picked in the menu, and clearing it when it is put
// away (late answers of the feed are then ignored).
class CatalogueContents {
 public:
  virtual ~CatalogueContents() = default;
  virtual void Main() = 0;
  virtual void remove() = 0;
};

// What the catalogue asks of the scene it stands in: the digit of the category the menu last
// picked ("1" to "4"; empty before any pick).
class CatalogueHost {
 public:
  virtual ~CatalogueHost() = default;
  virtual const std::string& str() const = 0;
};

// Releasing the walkthrough's video player (nothing when none has loaded).
class VideoRelease {
 public:
  virtual ~VideoRelease() = default;
  virtual void delVideoFun() = 0;
  // The panel shows a note in place of the video (it could not be had, or broke off): its
  // close button stands, as it does once the video has loaded.
  virtual bool showsNote() const = 0;
};

}  // namespace world
