// The help topics a gateway can name ("CGPHELP" and a number): each number is one page of our
// help. Numbers no page has show the contents.
#pragma once

#include <QString>

class THelpTopics {
 public:
  // The page of a topic number, as "links.html".
  static QString Page(int topic);
  // The number of a page, or 0 for a page without one.
  static int Topic(const QString& page);
};
