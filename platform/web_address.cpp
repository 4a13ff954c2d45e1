/*
 * Decides by text alone whether hosts, urls and video ids are well formed; nothing is looked up or
 * changed. A url is cut down to the part between its scheme and its path, and that part goes to
 * the host check. The host check splits off a port before testing the characters.
 */
#include "platform/web_address.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace platform {

namespace {

// The longest host name DNS carries; a longer one cannot be any server's.
constexpr std::size_t kLongestHost = 253;

bool isNameChar(char c) {
  // The cast matters: isalnum is undefined for a negative char, which a byte above 0x7F may be.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-';
}

bool isAddressV6Char(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
}

// A name or an IPv4 address ("example.com", "127.0.0.1"), or an IPv6 address in brackets
// ("[::1]"), with no port.
bool isBareHost(std::string_view host) {
  if (host.empty() || host.size() > kLongestHost) return false;
  if (host.front() == '[') {
    std::string_view inside = host.substr(1, host.size() - 1);
    // For "[::1]" this holds "::1]"; "[]" leaves a lone "]" and is refused for its length.
    if (inside.size() < 2 || inside.back() != ']') return false;
    inside.remove_suffix(1);
    return std::all_of(inside.begin(), inside.end(), isAddressV6Char);
  }
  return std::all_of(host.begin(), host.end(), isNameChar) && host.front() != '.' &&
         host.front() != '-';
}

// A TCP port: digits only, 1 to 65535.
bool isPort(std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c));
      })) {
    return false;
  }
  unsigned port = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // A number too large for unsigned comes back as an error; leading zeros pass, so "0080" is 80.
  return error == std::errc{} && end == text.data() + text.size() && port >= 1 && port <= 65535;
}

// Only the text is lowered, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
    return p == std::tolower(static_cast<unsigned char>(t));
  });
}

}  // namespace

bool isHostName(std::string_view host) {
  // The port follows the last colon outside an IPv6 address's brackets.
  const std::size_t bracket = host.rfind(']');
  const std::size_t colon = host.rfind(':');
  // In "[::1]:8080" the colon at 5 lies past the bracket at 4 and splits off the port; in "[::1]"
  // the last colon, at 2, does not.
  if (colon != std::string_view::npos && (bracket == std::string_view::npos || colon > bracket))
    return isBareHost(host.substr(0, colon)) && isPort(host.substr(colon + 1));
  return isBareHost(host);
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

bool isVideoId(std::string_view id) {
  return !id.empty() && id.size() <= kLongestVideoId &&
         std::all_of(id.begin(), id.end(), [](char c) {
           return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
         });
}

}  // namespace platform
