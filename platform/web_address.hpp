#pragma once
// Checks of addresses before anything is opened or requested with them.

#include <cstddef>
#include <string_view>

namespace platform {

// Whether `host` is a host name or address of at most 253 characters, optionally with a port
// of 1 to 65535 ("127.0.0.1:8080", "[::1]:8080"; an IPv6 address goes in brackets).
bool isHostName(std::string_view host);
// Whether `url` is an absolute http or https address with a host as isHostName() takes it and
// no spaces or control characters.
bool isWebAddress(std::string_view url);

// The longest video id the player's page is given.
constexpr std::size_t kLongestVideoId = 64;
// Whether `id` can name a video in the player's address as it is: 1 to kLongestVideoId
// letters, digits, '-' and '_' (nothing that could end the address or the page's quotes).
bool isVideoId(std::string_view id);

}  // namespace platform
