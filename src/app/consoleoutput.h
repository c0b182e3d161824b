// What the command-line verbs write to the terminal: lines on stdout, and on stderr messages
// that start with "mindorra: " and name the file they are about; notices that --quiet leaves
// out; usage errors (exit status 2); and an observer that sends a document's messages there
// instead of to a window.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>

#include "document/documentobserver.h"

namespace console {

void Print(FILE* stream, const QString& text);
void PrintError(const QString& message);
// "mindorra: FILE: message"; the file is left out when the message names it already. FILE
// is as the user gave it, or Shown("-").
void FileError(const QString& file, const QString& message);
// What was bounded or left out, said as FileError says it, unless notices are silenced.
void Notice(const QString& file, const QString& message);
void SetQuiet(bool quiet);
bool Quiet();
// The verb that usage messages point to for help; empty for the program's own.
void SetVerb(const QString& verb);
// Reports a mistake in the arguments; returns the usage exit status.
int Usage(const QString& message);
// Bytes for standard output; false when they could not all be written.
bool WriteOut(const QByteArray& bytes);
// How a path is named in messages: "-" is standard input or output.
QString Shown(const QString& path, bool output);

// A document's messages during a verb's work, said as notices about its file; while Collect
// is on they are kept instead, for a message that says them at once.
class TConsoleObserver : public IDocumentObserver {
 public:
  explicit TConsoleObserver(QString file = QString()) : file_(std::move(file)) {}
  void SetFile(const QString& file) { file_ = file; }
  void Collect(bool collect) { collecting_ = collect; }
  QStringList TakeCollected();

  void Repaint() override {}
  void UpdateControls() override {}
  void SyncTextToolbar() override {}
  void Beep() override {}
  void ReportError(const QString& message) override;

 private:
  QString file_;
  bool collecting_ = false;
  QStringList collected_;
};

}  // namespace console
