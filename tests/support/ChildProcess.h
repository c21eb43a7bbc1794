#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace TestSupport {

using ChildMode = std::function<int(const QStringList &arguments)>;

// Registers what "<this test> --child <name> ..." runs; use from a static initialiser:
//   static const bool registered = TestSupport::registerChildMode("write", [](auto &args) { ... });
bool registerChildMode(const QString &name, ChildMode mode);
int runChildMode(const QString &name, const QStringList &arguments);

// Runs this test program again in the given child mode and waits for it; returns its exit code
// (-1 when it could not start or timed out). Standard error of the child is forwarded.
int runChild(const QString &name, const QStringList &arguments = {}, int timeoutMs = 30000);

}  // namespace TestSupport
