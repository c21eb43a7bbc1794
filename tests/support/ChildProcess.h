#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QProcess;

namespace TestSupport {

using ChildMode = std::function<int(const QStringList &arguments)>;

// The application object a child mode runs under: a QCoreApplication, or a QApplication for
// modes that show widgets (on the platform of QT_QPA_PLATFORM, offscreen when unset).
enum class ChildApplication {
    core,
    widgets
};

// Registers what "<this test> --child <name> ..." runs; use from a static initialiser:
//   static const bool registered = TestSupport::registerChildMode("write", [](auto &args) { ... });
bool registerChildMode(const QString &name, ChildMode mode, ChildApplication application = ChildApplication::core);
ChildApplication childApplication(const QString &name);
int runChildMode(const QString &name, const QStringList &arguments);

// Runs this test program again in the given child mode and waits for it; returns its exit code
// (-1 when it could not start or timed out). Standard error of the child is forwarded.
int runChild(const QString &name, const QStringList &arguments = {}, int timeoutMs = 30000);

// Reads the child's standard output until it has printed that whole line, at most timeout.
bool waitForOutputLine(QProcess &child, const QByteArray &line, int timeoutMs = 10000);

// Asks a running process to end and waits for it; kills it when it has not ended within 3 s.
void stopProcess(QProcess &process);

// For a child mode: no file this process writes grows past bytes, as if the disk were full there;
// a write past it fails (EFBIG) instead of ending the process.
void limitFileSize(qint64 bytes);

}  // namespace TestSupport
