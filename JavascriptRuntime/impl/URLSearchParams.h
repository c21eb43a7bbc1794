#pragma once

#include "JavascriptRuntime/JSValue.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace JavascriptRuntime {

// An ordered list of query parameters: names may repeat, a value may be missing. Texts are
// kept exactly as given, never decoded. Scripts see append, getAll, get, set, delete and
// toString.
class URLSearchParams : public std::enable_shared_from_this<URLSearchParams> {
public:
    using QueryItem = std::pair<QString, std::optional<QString>>;
    // A value's encoding in a serialization; nothing keeps the value as it is.
    using ValueEncoder = std::function<std::optional<QString>(const QString &value)>;

    URLSearchParams() = default;
    // The pairs of query, cut at every "&" and each at its first "="; a piece without "="
    // has no value. A leading "?" stays part of the first name.
    explicit URLSearchParams(const QString &query);

    const std::vector<QueryItem> &queryItems() const { return m_queryItems; }
    void append(QString name, QString value);
    // The values of the pairs named name that have one, in order.
    QStringList getAll(const QString &name) const;
    // The value of the first pair named name; nothing when it has none.
    std::optional<QString> get(const QString &name) const;
    // Removes the pairs named name and appends the new one at the end.
    void set(const QString &name, QString value);
    void remove(const QString &name);

    // "name=value" for each pair with a value, joined with "&", values through encoder when
    // one is given; names are never encoded.
    QString serialize(const ValueEncoder &encoder = {}) const;

    // This list as scripts see it.
    JSValue toJSValue(const JSContext &context);
    // The list that value holds; null for other values.
    static std::shared_ptr<URLSearchParams> fromJSValue(const JSValue &value);
    // The global "URLSearchParams": the pairs of its argument's text; empty for none,
    // undefined, null or a value without a text.
    static JSValue makeConstructor(const JSContext &context);

private:
    std::vector<QueryItem> m_queryItems;
};

// A form value: every character but letters, marks and digits of any script percent-encoded
// as UTF-8 (upper-case hexadecimal), then "%20" as "+". Nothing when value holds a lone
// surrogate, which has no UTF-8.
std::optional<QString> formEncodeValue(const QString &value);

}  // namespace JavascriptRuntime
