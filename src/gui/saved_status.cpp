/*
 * Builds the status line for a finished save, such as "Saved spin.gif: 24 frames, 1.2 MB", with
 * helpers for name, count and size.
 */
#include "gui/saved_status.h"

#include <QDir>
#include <QFileInfo>

namespace isoshade {

QString WrittenName(const QString& path) {
  if (path.endsWith(QLatin1Char('/'))) return QDir(path).dirName() + QLatin1Char('/');
  return QFileInfo(path).fileName();
}

// Adds a plain s for counts other than 1: "1 frame", "0 frames".
QString CountText(std::int64_t count, const char* noun) {
  return QStringLiteral("%1 %2%3").arg(count).arg(QString::fromLatin1(noun),
                                                  count == 1 ? QString() : QStringLiteral("s"));
}

// Units are decimal: 999 gives "999 bytes", 1000 gives "1.0 kB", and 1234567 becomes 1234.567,
// then 1.234567, shown as "1.2 MB".
QString SizeText(std::uintmax_t bytes) {
  if (bytes < 1000) return QStringLiteral("%1 bytes").arg(bytes);
  const char* const units[] = {"kB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes) / 1000.0;
  std::size_t unit = 0;
  // 999.95 kB would be written 1000.0 kB: the next unit takes it.
  while (value >= 999.95 && unit + 1 < std::size(units)) {
    value /= 1000.0;
    ++unit;
  }
  return QStringLiteral("%1 %2").arg(value, 0, 'f', 1).arg(QString::fromLatin1(units[unit]));
}

QString SavedStatus(const QString& name, const QString& what, std::uintmax_t bytes) {
  return QStringLiteral("Saved %1: %2, %3").arg(name, what, SizeText(bytes));
}

}  // namespace isoshade
