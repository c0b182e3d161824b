#include "app/shell/helptopics.h"

#include <iterator>

namespace {

// Numbered in the order of the contents page; written into models, so never renumbered: a
// page added later takes the next number.
constexpr const char* kPages[] = {
    "index", "cogis",  "text",       "clusters", "arrows",      "colour",    "changing", "viewing",
    "undo",  "saving", "publishing", "links",    "commandline", "usinghelp", "ideas",    "find"};

}  // namespace

QString THelpTopics::Page(int topic)
{
  if (topic < 1 || topic > static_cast<int>(std::size(kPages))) return QStringLiteral("index.html");
  return QString::fromLatin1(kPages[topic - 1]) + QStringLiteral(".html");
}

int THelpTopics::Topic(const QString& page)
{
  for (int i = 0; i < static_cast<int>(std::size(kPages)); ++i)
    if (page == QString::fromLatin1(kPages[i]) + QStringLiteral(".html")) return i + 1;
  return 0;
}
