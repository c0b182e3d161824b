// The links a user has typed into the hyperlink dialog, kept between runs in a small file of
// ours beside the program's settings ("Hyperlinks.ini", section "Added Hyperlinks": "Count"
// and "Link1", "Link2" and so on). The file is untrusted on reading: its size, the count and
// each link's length are bounded, and reading stops at the first entry that is missing.
#pragma once

#include <QString>
#include <QStringList>

class TTypedLinks {
 public:
  static constexpr int kMaxLinks = 200;
  static constexpr int kMaxLength = 2048;
  static constexpr qint64 kMaxFileBytes = 1024 * 1024;

  // The file beside the program's settings.
  static QString DefaultPath();

  explicit TTypedLinks(QString path = DefaultPath()) : path_(std::move(path)) {}

  // The links in the file; none when it is missing or unreadable.
  QStringList Load() const;
  // Adds a link not yet known (compared without regard to case), keeping the newest
  // kMaxLinks, and writes the file atomically; false when the link was known or empty.
  // Throws EStreamError when the file cannot be written.
  bool Add(const QString& link) const;

  // A link as it may be kept: on one line, trimmed, bounded in length.
  static QString Clean(const QString& link);

 private:
  QString path_;
};
