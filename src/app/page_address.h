// Where the browser page is served, for a link that opens it: the desktop
// program's Copy link puts this address before the scene's fragment. In:
// the setting (ISOSHADE_PAGE_ADDRESS), empty for none. Out: the address.
#pragma once

#include <string>
#include <string_view>

namespace isoshade {

// The page as `scripts/run --web` serves it on this machine.
inline constexpr std::string_view kDefaultPageAddress = "http://127.0.0.1:8080/";

// The setting, or kDefaultPageAddress where it is empty; without a
// fragment of its own (anything from '#' on is dropped).
inline std::string PageAddress(std::string_view setting) {
  std::string address(setting.empty() ? kDefaultPageAddress : setting);
  const std::size_t hash = address.find('#');
  if (hash != std::string::npos) address.resize(hash);
  return address;
}

}  // namespace isoshade
