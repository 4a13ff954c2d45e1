#pragma once
// Checks of addresses before anything is opened or requested with them.

#include <string_view>

namespace platform {

// Whether `host` is a bare host name or address, optionally with a port ("127.0.0.1:8080").
bool isHostName(std::string_view host);
// Whether `url` is an absolute http or https address with a host and no spaces or control
// characters.
bool isWebAddress(std::string_view url);

}  // namespace platform
