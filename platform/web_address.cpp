#include "platform/web_address.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform {

namespace {
bool isHostChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' ||
         c == '[' || c == ']';
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
    return p == std::tolower(static_cast<unsigned char>(t));
  });
}
}  // namespace

bool isHostName(std::string_view host) {
  return !host.empty() && std::all_of(host.begin(), host.end(), isHostChar) &&
         host.front() != '.' && host.front() != '-' && host.front() != ':';
}

bool isWebAddress(std::string_view url) {
  std::size_t schemeEnd = startsWithNoCase(url, "http://")    ? 7
                          : startsWithNoCase(url, "https://") ? 8
                                                              : 0;
  if (schemeEnd == 0) return false;
  bool clean = std::none_of(url.begin(), url.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x7F;
  });
  std::string_view rest = url.substr(schemeEnd);
  std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
  if (auto at = host.rfind('@'); at != std::string_view::npos) host = host.substr(at + 1);
  return clean && isHostName(host);
}

}  // namespace platform
