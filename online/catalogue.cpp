#include "online/catalogue.hpp"

#include <variant>

#include "engine/controls.hpp"
#include "engine/text_field.hpp"
#include "platform/web_address.hpp"

namespace online {

namespace {

constexpr const char* kFeedPath = "admin/new_xmlview.php";
constexpr const char* kCounterPath = "admin/?page=counter&id=";
constexpr const char* kNameLabelSymbol = "nameMc";
constexpr double kLabelDx = -10;
constexpr double kLabelDy = 102;
// A thumbnail shows at its own size, but never beyond its slot's frame.
constexpr double kSlotSide = 100;
// The indicator goes once this many thumbnails have arrived (or all of them, if fewer).
constexpr std::size_t kIndicatorSlot = 5;

// What the panel says when loading ends without games: the feed could not be fetched at all,
// it came but is not a list of games (broken, too large, an error page), or the category is
// empty.
constexpr const char* kOfflineNote = "More games need an internet connection";
constexpr const char* kUnreadableNote = "The list of games could not be read";
constexpr const char* kEmptyNote = "No games in this category yet";

// A thumbnail owns its decoded picture and frees it when it goes.
class Thumbnail : public engine::Picture {
 public:
  Thumbnail(engine::Runtime& runtime, const engine::LoadedImage& image)
      : Picture(runtime, "thumbnail", image.image, image.width, image.height),
        image_(image.image) {}
  ~Thumbnail() override { runtime().releaseImage(image_); }

 private:
  platform::ImageId image_;
};

// The base address with exactly one slash before the path.
std::string under(const std::string& base, const char* path) {
  return (!base.empty() && base.back() == '/' ? base : base + "/") + path;
}

}  // namespace

Catalogue::Catalogue(engine::Clip& clip, const world::GameSettings& settings)
    : clip_(clip), settings_(settings), random_(std::random_device{}()) {
  // The panel waits off the stage until a category is picked; its indicator waits still.
  clip.setFrameScript(1, [this](engine::Clip&) { spinIndicator(false); });
  fields_.add(
      "seed", [] { return engine::FieldValue(0); },
      [this](const engine::FieldValue& v) {
        reseed(static_cast<std::uint32_t>(std::get<int>(v)));
      });
  fields_.show("imgLoadNum", imgLoadNum_);
  fields_.add("chosen", [this] {
    std::string names;
    for (const GameRecord& r : chosen_) names += (names.empty() ? "" : ",") + r.game_name;
    return engine::FieldValue(names);
  });
  fields_.add("records", [this] { return engine::FieldValue(static_cast<int>(records_.size())); });
}

engine::Container& Catalogue::ref(std::size_t k) const {
  return clip_.needAs<engine::Container>("refMc" + std::to_string(k));
}

// The category digit the menu last picked, as the scene keeps it.
std::string Catalogue::category() const {
  const auto* host = clip_.findAbove<world::CatalogueHost>();
  return host ? host->str() : std::string();
}

void Catalogue::spinIndicator(bool spinning) {
  auto& indicator = clip_.needAs<engine::Clip>("loadingMc");
  if (spinning)
    indicator.play();
  else
    indicator.stop();
}

void Catalogue::Main() {
  remove();
  spinIndicator(true);
  const std::uint64_t pass = pass_;
  engine::Runtime& rt = clip_.runtime();
  feedRequest_ = rt.httpGet(
      &clip_, under(settings_.crossPromotionBase, kFeedPath),
      [this, pass](const platform::HttpResponse& r) { documentArrived(pass, r); },
      [this, pass](const std::string&) { requestFailed(pass); });
}

void Catalogue::requestFailed(std::uint64_t pass) {
  if (pass != pass_) return;
  feedRequest_ = 0;
  showNote(kOfflineNote);
}

void Catalogue::documentArrived(std::uint64_t pass, const platform::HttpResponse& response) {
  if (pass != pass_) return;
  feedRequest_ = 0;
  // The server answered, so the connection is there; what it sent is not a feed.
  if (response.status < 200 || response.status >= 300 || response.body.size() > kMaxFeedBytes)
    return showNote(kUnreadableNote);
  std::optional<std::string_view> element = categoryFor(category());
  std::optional<std::vector<GameRecord>> read =
      readFeed(response.body, element.value_or(std::string_view{}));
  if (!read) return showNote(kUnreadableNote);
  if (element) records_ = std::move(*read);
  if (records_.empty()) return showNote(kEmptyNote);
  chooseTimer_ = clip_.runtime().after(&clip_, 5, [this, pass] { chooseAndLoad(pass); });
}

void Catalogue::chooseAndLoad(std::uint64_t pass) {
  if (pass != pass_) return;
  chooseTimer_ = 0;
  clearSlots();
  chosen_ = chooseRecords(records_, kSlots, random_);
  engine::Runtime& rt = clip_.runtime();
  for (std::size_t k = 1; k <= chosen_.size(); ++k) {
    auto& holder = static_cast<engine::Container&>(
        ref(k).addChild(std::make_unique<engine::Container>(rt, "thumb")));
    holder.setWindow(platform::Rect{0, 0, kSlotSide, kSlotSide});
    holders_.emplace_back(&holder);
  }
  if (!chosen_.empty()) loadSlot(1);
}

void Catalogue::loadSlot(std::size_t k) {
  imgLoadNum_ = static_cast<int>(k);
  engine::Container* holder = holders_.at(k - 1).get();
  if (!holder) return;
  engine::armTap(
      *holder, "thumbTap", [this, k] { tapThumbnail(k); }, engine::Arming::Repeat);
  const std::string& icon = chosen_.at(k - 1).icon;
  // Only a web address is fetched; any other leaves the slot empty, as a failed load does.
  if (!platform::isWebAddress(icon)) return slotDone(k, std::nullopt);
  const std::uint64_t pass = pass_;
  engine::ImageLimits limits{kMaxThumbnailSide, kMaxThumbnailBytes};
  imageRequest_ = clip_.runtime().loadImage(
      holder, icon, limits,
      [this, pass, k](const engine::LoadedImage& image) {
        if (pass == pass_) return slotDone(k, image);
        clip_.runtime().releaseImage(image.image);
      },
      [this, pass, k](const std::string&) {
        if (pass == pass_) slotDone(k, std::nullopt);
      });
}

// A slot's thumbnail arrived, or failed (its slot stays empty): either way its name shows and
// the next slot loads.
void Catalogue::slotDone(std::size_t k, const std::optional<engine::LoadedImage>& image) {
  engine::Runtime& rt = clip_.runtime();
  imageRequest_ = 0;
  engine::Container* holder = holders_.at(k - 1).get();
  if (image && holder) {
    holder->addChild(std::make_unique<Thumbnail>(rt, *image));
  } else if (image) {
    rt.releaseImage(image->image);
  }

  auto& names = clip_.needAs<engine::Container>("nameCont");
  engine::Clip& label = rt.addClip(names, rt.assets().symbol(kNameLabelSymbol), kNameLabelSymbol);
  const engine::Container& slot = ref(k);
  label.setPosition(slot.x() + kLabelDx, slot.y() + kLabelDy);
  auto& name = label.needAs<engine::TextField>("imgTxt");
  name.setCutToWidth(true);  // names come from the feed: long ones stop at their slot
  name.setText(chosen_.at(k - 1).game_name);
  labels_.emplace_back(&label);

  if (k == kIndicatorSlot || (chosen_.size() < kIndicatorSlot && k == chosen_.size())) endLoading();
  if (k < chosen_.size()) loadSlot(k + 1);
}

void Catalogue::tapThumbnail(std::size_t k) {
  if (k > chosen_.size()) return;
  const GameRecord& record = chosen_.at(k - 1);
  engine::Runtime& rt = clip_.runtime();
  // A store link that is not a web address opens nothing, and the tap is not counted.
  if (!rt.openUrl(record.goole_play_link)) return;
  rt.openUrl(under(settings_.crossPromotionBase, kCounterPath) +
             std::to_string(counterNumber(record.id)));
}

void Catalogue::clearSlots() {
  for (auto& label : labels_) {
    if (engine::Clip* l = label.get()) l->parent()->removeChild(*l);
  }
  for (auto& holder : holders_) {
    if (engine::Container* h = holder.get()) h->parent()->removeChild(*h);
  }
  labels_.clear();
  holders_.clear();
  chosen_.clear();
}

void Catalogue::remove() {
  ++pass_;  // whatever is still on its way belongs to an abandoned pass
  engine::Runtime& rt = clip_.runtime();
  rt.cancelRequest(feedRequest_);
  rt.cancelRequest(imageRequest_);
  rt.cancelTimer(chooseTimer_);
  feedRequest_ = imageRequest_ = 0;
  chooseTimer_ = 0;
  imgLoadNum_ = 1;
  clip_.need("loadingMc").setVisible(true);
  spinIndicator(false);
  clearSlots();
  records_.clear();
  showNote("");
}

void Catalogue::showNote(const std::string& text) {
  auto& note = clip_.needAs<engine::TextField>("noteTxt");
  note.setText(text);
  note.setVisible(!text.empty());
  if (!text.empty()) endLoading();  // a note is the end of loading
}

void Catalogue::endLoading() {
  clip_.need("loadingMc").setVisible(false);
  spinIndicator(false);
}

void registerCatalogue(engine::BinderRegistry& binders, const world::GameContext& context) {
  engine::BinderNeeds needs;
  for (std::size_t k = 1; k <= kSlots; ++k) needs.children.push_back("refMc" + std::to_string(k));
  needs.children.insert(needs.children.end(), {"nameCont", "loadingMc", "closeBtn", "noteTxt"});
  const world::GameSettings& settings = context.settings;
  binders.add(kCatalogueClass, std::move(needs), [&settings](engine::Clip& clip) {
    clip.setBehaviour(std::make_unique<Catalogue>(clip, settings));
  });
}

}  // namespace online
