#pragma once

#include <QString>

#include <source_location>

namespace JavascriptRuntime {

// Where a conversion was asked for, named in its errors. Defaults to the caller's own
// location; callers that speak for another operation pass its names.
struct JSCallSite {
    JSCallSite(const std::source_location &location)
        : function(QString::fromUtf8(location.function_name())),
          file(QString::fromUtf8(location.file_name())),
          line(int(location.line())) {}
    JSCallSite(QString function, QString file, int line)
        : function(std::move(function)), file(std::move(file)), line(line) {}

    QString function;
    QString file;
    int line;
};

}  // namespace JavascriptRuntime
