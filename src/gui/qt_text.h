// The engine's texts (UTF-8 bytes) as the windows' QString.
#pragma once

#include <QString>
#include <string_view>

namespace isoshade {

inline QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace isoshade
