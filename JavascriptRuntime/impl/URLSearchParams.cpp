#include "JavascriptRuntime/impl/URLSearchParams.h"

#include "JavascriptRuntime/impl/ExportedClass.h"
#include "JavascriptRuntime/impl/URIReference.h"
#include "JavascriptRuntime/impl/Utf8.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace JavascriptRuntime {

URLSearchParams::URLSearchParams(const QString &query) {
    if (query.isEmpty())
        return;
    for (const QString &piece : query.split(u'&')) {
        const qsizetype equals = piece.indexOf(u'=');
        if (equals < 0)
            m_queryItems.emplace_back(piece, std::nullopt);
        else
            m_queryItems.emplace_back(piece.left(equals), piece.mid(equals + 1));
    }
}

void URLSearchParams::append(QString name, QString value) {
    m_queryItems.emplace_back(std::move(name), std::move(value));
}

QStringList URLSearchParams::getAll(const QString &name) const {
    QStringList values;
    for (const auto &[itemName, value] : m_queryItems)
        if (itemName == name && value)
            values << *value;
    return values;
}

std::optional<QString> URLSearchParams::get(const QString &name) const {
    const auto found = std::find_if(m_queryItems.begin(), m_queryItems.end(),
                                    [&](const QueryItem &item) { return item.first == name; });
    return found == m_queryItems.end() ? std::nullopt : found->second;
}

void URLSearchParams::set(const QString &name, QString value) {
    remove(name);
    append(name, std::move(value));
}

void URLSearchParams::remove(const QString &name) {
    std::erase_if(m_queryItems, [&](const QueryItem &item) { return item.first == name; });
}

QString URLSearchParams::serialize(const ValueEncoder &encoder) const {
    QStringList pieces;
    for (const auto &[name, value] : m_queryItems) {
        if (!value)
            continue;
        const std::optional<QString> encoded = encoder ? encoder(*value) : std::nullopt;
        pieces << name + u'=' + encoded.value_or(*value);
    }
    return pieces.join(u'&');
}

std::optional<QString> formEncodeValue(const QString &value) {
    QString encoded;
    for (qsizetype index = 0; index < value.size();) {
        const bool isPair =
            value.at(index).isHighSurrogate() && index + 1 < value.size() && value.at(index + 1).isLowSurrogate();
        const char32_t codePoint =
            isPair ? QChar::surrogateToUcs4(value.at(index), value.at(index + 1)) : value.at(index).unicode();
        const qsizetype length = codePoint > 0xFFFF ? 2 : 1;
        const QString character = value.mid(index, length);
        index += length;
        if (U_GET_GC_MASK(UChar32(codePoint)) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) {
            encoded += character;
            continue;
        }
        const std::optional<QByteArray> bytes = detail::encodeUtf8(character);
        if (!bytes)
            return std::nullopt;
        for (const char byte : *bytes)
            detail::appendPercentEncoding(encoded, byte);
    }
    return encoded.replace(QStringLiteral("%20"), QStringLiteral("+"));
}

namespace {
std::optional<JSValue> append(URLSearchParams &self, const JSNativeCall &call) {
    self.append(detail::scriptText(call.argument(0)), detail::scriptText(call.argument(1)));
    return std::nullopt;
}

std::optional<JSValue> getAll(URLSearchParams &self, const JSNativeCall &call) {
    JSArgument::List values;
    for (const QString &value : self.getAll(detail::scriptText(call.argument(0))))
        values.emplace_back(value);
    return JSValue::make(values, call.context);
}

std::optional<JSValue> get(URLSearchParams &self, const JSNativeCall &call) {
    const std::optional<QString> value = self.get(detail::scriptText(call.argument(0)));
    if (!value)
        return std::nullopt;
    return JSValue::make(*value, call.context);
}

std::optional<JSValue> set(URLSearchParams &self, const JSNativeCall &call) {
    self.set(detail::scriptText(call.argument(0)), detail::scriptText(call.argument(1)));
    return std::nullopt;
}

std::optional<JSValue> remove(URLSearchParams &self, const JSNativeCall &call) {
    self.remove(detail::scriptText(call.argument(0)));
    return std::nullopt;
}

std::optional<JSValue> toString(URLSearchParams &self, const JSNativeCall &call) {
    return JSValue::make(self.serialize(), call.context);
}

JSClassRef searchParamsClass() {
    static const JSClassRef jsClass = detail::ExportedClassBuilder<URLSearchParams>("URLSearchParams")
                                          .method<&append>("append")
                                          .method<&getAll>("getAll")
                                          .method<&get>("get")
                                          .method<&set>("set")
                                          .method<&remove>("delete")
                                          .method<&toString>("toString")
                                          .create();
    return jsClass;
}
}  // namespace

JSValue URLSearchParams::toJSValue(const JSContext &context) {
    return detail::wrapExported(searchParamsClass(), shared_from_this(), context);
}

std::shared_ptr<URLSearchParams> URLSearchParams::fromJSValue(const JSValue &value) {
    return detail::exportedObject<URLSearchParams>(value);
}

JSValue URLSearchParams::makeConstructor(const JSContext &context) {
    return detail::makeConstructor(context, [](const JSNativeCall &call) -> std::optional<JSValue> {
        const JSValue query = call.argument(0);
        const auto made = query.isUndefinedOrNull() ? std::make_shared<URLSearchParams>()
                                                    : std::make_shared<URLSearchParams>(detail::scriptText(query));
        return made->toJSValue(call.context);
    });
}

}  // namespace JavascriptRuntime
