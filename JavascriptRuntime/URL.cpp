#include "JavascriptRuntime/URL.h"

#include "JavascriptRuntime/impl/ExportedClass.h"
#include "JavascriptRuntime/impl/URIReference.h"
#include "JavascriptRuntime/impl/Utf8.h"

#include <QRegularExpression>

using JavascriptRuntime::detail::URIComponent;
using JavascriptRuntime::detail::URIReference;

namespace JavascriptRuntime {

URL::URL(const QString &input, const std::optional<QString> &base) {
    std::optional<URIReference> reference = URIReference::parse(input);
    if (!reference)
        return;
    m_reference = std::make_unique<URIReference>(std::move(*reference));
    // A base that is no URL counts as none.
    if (const std::optional<URIReference> baseReference = base ? URIReference::parse(*base) : std::nullopt)
        m_resolved = std::make_unique<URIReference>(m_reference->resolved(*baseReference));
}

URL::~URL() = default;

const URIReference *URL::absolute() const { return m_resolved ? m_resolved.get() : m_reference.get(); }

QString URL::protocol() const { return isValid() ? absolute()->scheme.value_or(QString()) : QString(); }

QString URL::host() const { return isValid() ? absolute()->host.value_or(QString()) : QString(); }

QString URL::pathname() const {
    if (!isValid())
        return {};
    const QString &path = absolute()->path;
    const QString decoded = detail::decodeUtf8(QByteArray::fromPercentEncoding(path.toUtf8())).value_or(path);
    return decoded.size() > 1 && decoded.endsWith(u'/') ? decoded.chopped(1) : decoded;
}

QString URL::port() const {
    const std::optional<qint64> number = isValid() ? absolute()->portNumber() : std::nullopt;
    return number ? QString::number(*number) : QString();
}

QString URL::origin() const {
    if (!isValid() || !absolute()->scheme || absolute()->host.value_or(QString()).isEmpty())
        return {};
    const QString port = this->port();
    return *absolute()->scheme + QStringLiteral("://") + *absolute()->host + (port.isEmpty() ? QString() : u':' + port);
}

QString URL::search() const {
    if (!isValid() || !absolute()->query)
        return {};
    return u'?' + *absolute()->query;
}

QString URL::fragment() const {
    if (!isValid() || !absolute()->fragment)
        return {};
    return u'#' + *absolute()->fragment;
}

// The components of the URL's own text, without its base, with one change; the URL turns
// invalid when they no longer form one.
template <typename Change>
void URL::change(Change change) {
    if (!isValid())
        return;
    URIReference components = *m_reference;
    if (!change(components))
        return;
    m_resolved.reset();
    if (components.isWellFormed())
        *m_reference = std::move(components);
    else
        m_reference.reset();
}

namespace {
// A change that sets one component to value.
template <typename Component>
auto assigning(Component URIReference::*component, QString value) {
    return [component, value = std::move(value)](URIReference &components) {
        components.*component = value;
        return true;
    };
}
}  // namespace

void URL::setProtocol(const QString &scheme) {
    if (URIReference::isScheme(scheme))
        change(assigning(&URIReference::scheme, scheme));
}

void URL::setHost(const QString &host) {
    change(assigning(&URIReference::host, detail::percentEncoded(host, URIComponent::host)));
}

void URL::setPathname(const QString &path) {
    change(assigning(&URIReference::path, detail::percentEncoded(path, URIComponent::path)));
}

void URL::setPort(const QString &port) {
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+$"));
    bool fits = false;
    const qint64 number = integer.match(port).hasMatch() ? port.toLongLong(&fits) : 0;
    change([&](URIReference &components) {
        if (!fits) {
            components.port.reset();
            return true;
        }
        if (number < 0)
            return false;
        // A port needs an authority to stand in.
        if (!components.hasAuthority())
            components.host = QString();
        components.port = QString::number(number);
        return true;
    });
}

void URL::setSearch(const QString &query) {
    change(assigning(&URIReference::query, detail::percentEncoded(query, URIComponent::query)));
}

void URL::setFragment(const QString &fragment) {
    change(assigning(&URIReference::fragment, detail::percentEncoded(fragment, URIComponent::fragment)));
}

QString URL::toString() const {
    if (!isValid())
        return {};
    const QString parameters = m_searchParams->serialize(formEncodeValue);
    const QString text = absolute()->toString();
    return parameters.isEmpty() ? text : text + u'?' + parameters;
}

namespace {
template <QString (URL::*Read)() const>
JSValue read(URL &self, const JSValue &owner) {
    return JSValue::make((self.*Read)(), owner.context());
}

template <void (URL::*Write)(const QString &)>
void write(URL &self, const JSValue &, const JSValue &value) {
    (self.*Write)(detail::scriptText(value));
}

JSValue searchParams(URL &self, const JSValue &owner) {
    return detail::cachedMember(owner, QStringLiteral("searchParams"),
                                [&] { return self.searchParams()->toJSValue(owner.context()); });
}

std::optional<JSValue> toString(URL &self, const JSNativeCall &call) {
    return JSValue::make(self.toString(), call.context);
}

JSClassRef urlClass() {
    static const JSClassRef jsClass = detail::ExportedClassBuilder<URL>("URL")
                                          .readWrite<&read<&URL::protocol>, &write<&URL::setProtocol>>("protocol")
                                          .readWrite<&read<&URL::host>, &write<&URL::setHost>>("hostname")
                                          .readWrite<&read<&URL::host>, &write<&URL::setHost>>("host")
                                          .readWrite<&read<&URL::pathname>, &write<&URL::setPathname>>("pathname")
                                          .readWrite<&read<&URL::port>, &write<&URL::setPort>>("port")
                                          .readWrite<&read<&URL::origin>, &write<&URL::setHost>>("origin")
                                          .readWrite<&read<&URL::search>, &write<&URL::setSearch>>("search")
                                          .readWrite<&read<&URL::fragment>, &write<&URL::setFragment>>("fragment")
                                          .readOnly<&searchParams>("searchParams")
                                          .method<&toString>("toString")
                                          .create();
    return jsClass;
}
}  // namespace

JSValue URL::toJSValue(const JSContext &context) {
    return detail::wrapExported(urlClass(), shared_from_this(), context);
}

JSValue URL::makeConstructor(const JSContext &context) {
    return detail::makeConstructor(context, [](const JSNativeCall &call) -> std::optional<JSValue> {
        const JSValue base = call.argument(1);
        std::optional<QString> baseText;
        // A base without a text counts as none.
        if (!base.isUndefinedOrNull() && !base.isSymbol())
            if (const QString text = base.toString(); !text.isNull())
                baseText = text;
        return std::make_shared<URL>(detail::scriptText(call.argument(0)), baseText)->toJSValue(call.context);
    });
}

}  // namespace JavascriptRuntime
