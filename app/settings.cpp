#include "app/settings.hpp"

#include "platform/web_address.hpp"

#include <algorithm>
#include <charconv>

namespace app {

namespace {
enum class Kind { Url, Host, Number, Text };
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
    {"videoId", Kind::Text, &Settings::videoId},
};

}  // namespace

std::optional<std::string> Settings::apply(std::string_view assignment) {
  auto equals = assignment.find('=');
  if (equals == std::string_view::npos)
    return "expected name=value, got '" + std::string(assignment) + "'";
  std::string_view name = assignment.substr(0, equals);
  std::string_view value = assignment.substr(equals + 1);
  auto entry = std::find_if(std::begin(kEntries), std::end(kEntries),
                            [&](const Entry& e) { return e.name == name; });
  if (entry == std::end(kEntries)) return "unknown setting '" + std::string(name) + "'";
  std::string quoted = "setting " + std::string(name) + ": '" + std::string(value) + "' ";
  switch (entry->kind) {
    case Kind::Url:
      if (!platform::isWebAddress(value)) return quoted + "is not an http or https address";
      break;
    case Kind::Host:
      if (!platform::isHostName(value)) return quoted + "is not a host name";
      break;
    case Kind::Number: {
      int parsed = 0;
      auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
      if (error != std::errc{} || end != value.data() + value.size() || parsed <= 0) {
        return quoted + "is not a positive whole number";
      }
      this->*entry->number = parsed;
      return std::nullopt;
    }
    case Kind::Text:
      if (value.empty() || value.find_first_of("/?#&% \t") != std::string_view::npos) {
        return quoted + "must be a plain identifier";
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
