#pragma once

#include "JavascriptRuntime/JSValue.h"

#include <QString>

#include <memory>

namespace JavascriptRuntime {

// A text payload that scripts read as text or as an array buffer. Scripts see text() and
// arrayBuffer(), both answering promises that are already settled.
class Blob : public std::enable_shared_from_this<Blob> {
public:
    explicit Blob(QString content) : m_content(std::move(content)) {}

    // The whole payload, set once.
    const QString &content() const { return m_content; }

    // This blob as scripts see it.
    JSValue toJSValue(const JSContext &context);
    // The global "Blob": a blob of its argument's text, with or without new.
    static JSValue makeConstructor(const JSContext &context);

private:
    QString m_content;
};

}  // namespace JavascriptRuntime
