#pragma once

#include "JavascriptRuntime/JSValue.h"

#include <QString>

namespace JavascriptRuntime {

// The scripts' console, writing to the runtime's log channel (category "Console") with the
// message private. Scripts see log, info, warn and error; each logs its first argument.
class Console {
public:
    // At notice, the unified log's default level.
    static void log(const QString &message);
    static void info(const QString &message);
    // At error, as error is.
    static void warn(const QString &message);
    static void error(const QString &message);

    // The global "console": the class's operations.
    static JSValue classObject(const JSContext &context);
};

}  // namespace JavascriptRuntime
