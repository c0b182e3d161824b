// Where a gateway's link leads, and how a link to a file is written. A relative link resolves
// against the folder of the model that holds it, and a link made to a file inside that
// folder's tree is written relative to it, so that a folder of linked models can be moved or
// shared and still works. Absolute links stay as they are.
#pragma once

#include <QString>

class TModelDocument;

class TLinkPaths {
 public:
  // A link to a model: its extension is ".mdl" in any case.
  static bool IsModelLink(const QString& link);
  // An address with a scheme of its own ("https:", "mailto:"); "file:" and drive letters
  // ("C:\") are not addresses.
  static bool IsAddress(const QString& link);
  // A link to a file written relative to the linking model's folder.
  static bool IsRelative(const QString& link);
  // The folder a model's relative links resolve against: its file's folder, or for a model
  // that has no file yet the fallback (the model folder).
  static QString BaseFolder(const TModelDocument& document, const QString& fallback);
  // The local file a link names, made absolute and clean; empty for an address.
  static QString Resolve(const QString& link, const QString& baseFolder);
  // How a model in baseFolder writes a link to a file: relative when the file lies in the
  // folder's tree, else the absolute path.
  static QString Stored(const QString& path, const QString& baseFolder);
  // A model moves from one folder to another: its relative link written so that it still
  // leads to the same file. Other links come back unchanged.
  static QString Moved(const QString& link, const QString& oldBase, const QString& newBase);
  // Two paths that name the same file (also through "." or a symbolic link).
  static bool SameFile(const QString& a, const QString& b);
};
