/*
 * Checks one name=value override at a time and stores it in the settings. A table ties each name
 * to a kind of value and to the member that holds it. The name is looked up first, then the value
 * is checked by its kind, and only then written, so a refused value leaves the setting as it was.
 * The list of names comes from the same table.
 */
#include "app/settings.hpp"

#include "platform/web_address.hpp"

#include <algorithm>
#include <charconv>

namespace app {

namespace {
enum class Kind { Url, Host, Number, VideoId };
// Each row sets the pointer its kind needs: number for Kind::Number, text for the others. apply
// follows it without a null check.
struct Entry {
  std::string_view name;
  Kind kind;
  std::string Settings::*text = nullptr;
  int Settings::*number = nullptr;
};

const Entry kEntries[] = {
    {"probeHost", Kind::Host, &Settings::probeHost},
    {"probeTimeoutMs", Kind::Number, nullptr, &Settings::probeTimeoutMs},
    {"storePageUrl", Kind::Url, &Settings::storePageUrl},
    {"ratingsPageUrl", Kind::Url, &Settings::ratingsPageUrl},
    {"crossPromotionBase", Kind::Url, &Settings::crossPromotionBase},
    {"videoPlayerUrl", Kind::Url, &Settings::videoPlayerUrl},
    {"videoId", Kind::VideoId, &Settings::videoId},
};

// A value as a message quotes it: a long one is cut, so that one mistake stays one line.
std::string quotedValue(std::string_view value) {
  constexpr std::size_t kShown = 60;
  if (value.size() <= kShown) return "'" + std::string(value) + "'";
  return "'" + std::string(value.substr(0, kShown)) + "...' (" + std::to_string(value.size()) +
         " characters)";
}

}  // namespace

std::optional<std::string> Settings::apply(std::string_view assignment) {
  // Only the first equals sign splits, so a URL may hold more: a query such as ?id=x stays in the
  // value.
  auto equals = assignment.find('=');
  if (equals == std::string_view::npos)
    return "expected name=value, got '" + std::string(assignment) + "'";
  std::string_view name = assignment.substr(0, equals);
  std::string_view value = assignment.substr(equals + 1);
  auto entry = std::find_if(std::begin(kEntries), std::end(kEntries),
                            [&](const Entry& e) { return e.name == name; });
  if (entry == std::end(kEntries)) return "unknown setting '" + std::string(name) + "'";
  std::string quoted = "setting " + std::string(name) + ": " + quotedValue(value) + " ";
  switch (entry->kind) {
    case Kind::Url:
      if (!platform::isWebAddress(value)) return quoted + "is not an http or https address";
      break;
    case Kind::Host:
      if (!platform::isHostName(value))
        return quoted + "is not a host name (at most 253 characters, a port of 1 to 65535)";
      break;
    case Kind::Number: {
      int parsed = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
      // from_chars stops at the first character that is no digit and still succeeds, so "80ms" is
      // caught by the end check; empty or overflowing text sets the error.
      if (error != std::errc{} || end != value.data() + value.size() || parsed <= 0) {
        return quoted + "is not a positive whole number";
      }
      this->*entry->number = parsed;
      return std::nullopt;
    }
    case Kind::VideoId:
      if (!platform::isVideoId(value)) {
        return quoted + "is not a video id (1 to " + std::to_string(platform::kLongestVideoId) +
               " letters, digits, - and _)";
      }
      break;
  }
  this->*entry->text = std::string(value);
  return std::nullopt;
}

std::vector<std::string> Settings::names() {
  std::vector<std::string> out;
  for (const Entry& e : kEntries) out.emplace_back(e.name);
  return out;
}

}  // namespace app
