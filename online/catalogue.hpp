#pragma once
// The more-games catalogue `moreMc`: up to ten games of the category picked in the help
// overlay's menu, each a thumbnail with its name, from the cross-promotion server's feed. A
// tap on a thumbnail opens the game's store page, then the server's counter page for it.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/binders.hpp"
#include "engine/clip.hpp"
#include "engine/runtime.hpp"
#include "online/feed.hpp"
#include "world/game_context.hpp"
#include "world/online_panels.hpp"

namespace online {

inline constexpr const char* kCatalogueClass = "xxxxxxxxxxxx4_236";
inline constexpr std::size_t kSlots = 10;
// The feed and each thumbnail are refused past these sizes; so is a thumbnail wider or taller
// than kMaxThumbnailSide pixels (its slot then stays empty, as for a failed load).
inline constexpr std::size_t kMaxFeedBytes = 256 * 1024;
inline constexpr std::size_t kMaxThumbnailBytes = 512 * 1024;
inline constexpr int kMaxThumbnailSide = 512;

class Catalogue : public engine::Behaviour, public world::CatalogueContents {
 public:
  Catalogue(engine::Clip& clip, const world::GameSettings& settings);

  // Asks for the feed; the slots fill once it has arrived. A pass still running is abandoned.
  void Main() override;
  // Back to empty slots and the indicator; answers of the abandoned pass are ignored.
  void remove() override;

  // The choice of games starts again from this seed (tests and scripts make it exact).
  void reseed(std::uint32_t seed) { random_.seed(seed); }

  // The category's records as the feed gave them, and the ones shown, slot by slot.
  const std::vector<GameRecord>& records() const { return records_; }
  const std::vector<GameRecord>& chosen() const { return chosen_; }
  // The slot being loaded, 1 to 10.
  int imgLoadNum() const { return imgLoadNum_; }

 private:
  void documentArrived(std::uint64_t pass, const platform::HttpResponse& response);
  void requestFailed(std::uint64_t pass);
  void chooseAndLoad(std::uint64_t pass);
  void loadSlot(std::size_t k);
  void slotDone(std::size_t k, const std::optional<engine::LoadedImage>& image);
  void tapThumbnail(std::size_t k);
  void clearSlots();
  // A line of text where the games would be; a non-empty one ends loading.
  void showNote(const std::string& text);
  // Hides and stops the indicator: the games have come, or a note says why they did not.
  void endLoading();
  // The loading indicator turns only while a pass is loading.
  void spinIndicator(bool spinning);
  std::string category() const;
  engine::Container& ref(std::size_t k) const;

  engine::Clip& clip_;
  const world::GameSettings& settings_;
  std::mt19937 random_;
  std::uint64_t pass_ = 0;  // answers carry the pass they were asked in
  std::vector<GameRecord> records_;
  std::vector<GameRecord> chosen_;
  std::vector<engine::Handle<engine::Container>> holders_;  // thumbnail holders, by slot
  std::vector<engine::Handle<engine::Clip>> labels_;        // name labels, by slot
  int imgLoadNum_ = 1;
  engine::Runtime::RequestId feedRequest_ = 0;
  engine::Runtime::RequestId imageRequest_ = 0;
  engine::TimerId chooseTimer_ = 0;
};

void registerCatalogue(engine::BinderRegistry& binders, const world::GameContext& context);

}  // namespace online
