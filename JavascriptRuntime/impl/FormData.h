#pragma once

#include "JavascriptRuntime/JSValue.h"

#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace JavascriptRuntime {

// Name/value pairs that a request takes as a body kind; names may repeat. Scripts see
// append(name, value) and get(name). No global makes one.
class FormData : public std::enable_shared_from_this<FormData> {
public:
    using QueryItem = std::pair<QString, QString>;

    const std::vector<QueryItem> &queryItems() const { return m_queryItems; }
    void append(QString name, QString value) { m_queryItems.emplace_back(std::move(name), std::move(value)); }
    // The value of the first pair named name.
    std::optional<QString> get(const QString &name) const;

    // This form as scripts see it.
    JSValue toJSValue(const JSContext &context);
    // The form that value holds; null for other values.
    static std::shared_ptr<FormData> fromJSValue(const JSValue &value);

private:
    std::vector<QueryItem> m_queryItems;
};

}  // namespace JavascriptRuntime
