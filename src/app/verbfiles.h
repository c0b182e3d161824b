// The files of a command-line verb: the model it reads (a path, or "-" for standard input)
// and what it writes (a path, or "-" for standard output). Each failure is said on stderr,
// naming the file, before false is returned.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class TModelDocument;

namespace console {
class TConsoleObserver;
}

class TVerbFiles {
 public:
  // Opens a model into an empty document; the observer then says the document's messages as
  // notices about the model. The messages of a failed open make one line with its reason.
  // Gives the model's version (below 2 for the earlier text version), or none.
  static std::optional<double> OpenModel(TModelDocument& document,
                                         console::TConsoleObserver& observer, const QString& path);
  // Writes bytes to a file (through a temporary file that replaces it only when complete) or
  // to standard output.
  static bool Write(const QString& path, const QByteArray& bytes);
  // Whether a path is an ordinary file or a link to one; a missing path is said as "File not
  // found.", anything else as "not a regular file", when say is set.
  static bool IsModelFile(const QString& path, bool say);
};
