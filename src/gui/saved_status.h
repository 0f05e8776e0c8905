// The status line after long work has written a file (Record…, Export
// mesh…): "Saved turn.webp: 60 frames, 4.8 MB". In: the path as typed, what
// it holds, its bytes. Out: the texts.
#pragma once

#include <QString>
#include <cstdint>

namespace isoshade {

// The name a path is shown by: its file name, or a PNG folder's name with
// its slash ("turn/").
QString WrittenName(const QString& path);

// "1 frame", "60 frames": count and noun, the noun plural unless count is 1.
QString CountText(std::int64_t count, const char* noun);

// Bytes in decimal units, one decimal place from a kilobyte on: "812 bytes",
// "514.3 kB", "4.8 MB", "1.2 GB".
QString SizeText(std::uintmax_t bytes);

// "Saved NAME: WHAT, SIZE".
QString SavedStatus(const QString& name, const QString& what, std::uintmax_t bytes);

}  // namespace isoshade
