#include "JavascriptRuntime/impl/URIReference.h"

#include <QStringList>

namespace JavascriptRuntime::detail {

namespace {
bool isAlpha(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isHexDigit(QChar c) { return isDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
bool isUnreserved(QChar c) { return isAlpha(c) || isDigit(c) || QStringView(u"-._~").contains(c); }
bool isSubDelimiter(QChar c) { return QStringView(u"!$&'()*+,;=").contains(c); }

// Whether every character of text is allowed, or a valid percent-encoding.
bool consistsOf(QStringView text, bool (*allowed)(QChar)) {
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text[index] == u'%') {
            if (index + 2 >= text.size() || !isHexDigit(text[index + 1]) || !isHexDigit(text[index + 2]))
                return false;
            index += 2;
        } else if (!allowed(text[index])) {
            return false;
        }
    }
    return true;
}

bool isRegNameCharacter(QChar c) { return isUnreserved(c) || isSubDelimiter(c); }
bool isUserInfoCharacter(QChar c) { return isRegNameCharacter(c) || c == u':'; }
bool isPathCharacter(QChar c) { return isUserInfoCharacter(c) || c == u'@' || c == u'/'; }
bool isQueryCharacter(QChar c) { return isPathCharacter(c) || c == u'?'; }
bool isIPLiteralCharacter(QChar c) { return isUserInfoCharacter(c); }

bool isHost(QStringView host) {
    if (host.startsWith(u'['))
        return host.endsWith(u']') && host.size() > 2 && consistsOf(host.mid(1, host.size() - 2), isIPLiteralCharacter);
    return consistsOf(host, isRegNameCharacter);
}

// Splits authority into its parts; false when it does not follow the grammar.
bool parseAuthority(QStringView authority, URIReference &reference) {
    const qsizetype at = authority.indexOf(u'@');
    if (at >= 0) {
        reference.userInfo = authority.left(at).toString();
        if (!consistsOf(*reference.userInfo, isUserInfoCharacter))
            return false;
        authority = authority.mid(at + 1);
    }
    const qsizetype closing = authority.startsWith(u'[') ? authority.indexOf(u']') : -1;
    const qsizetype colon = authority.indexOf(u':', closing < 0 ? 0 : closing);
    const QStringView host = colon < 0 ? authority : authority.left(colon);
    if (!isHost(host))
        return false;
    reference.host = host.toString();
    if (colon >= 0) {
        reference.port = authority.mid(colon + 1).toString();
        for (const QChar c : *reference.port)
            if (!isDigit(c))
                return false;
    }
    return true;
}

// RFC 3986 5.2.4.
QString removeDotSegments(QStringView path) {
    QStringList output;
    QStringView input = path;
    while (!input.isEmpty()) {
        if (input.startsWith(u"../"))
            input = input.mid(3);
        else if (input.startsWith(u"./"))
            input = input.mid(2);
        else if (input.startsWith(u"/./"))
            input = input.mid(2);
        else if (input == u"/.")
            input = u"/";
        else if (input.startsWith(u"/../") || input == u"/..") {
            input = input.size() == 3 ? QStringView(u"/") : input.mid(3);
            if (!output.isEmpty())
                output.removeLast();
        } else if (input == u"." || input == u"..")
            input = {};
        else {
            const qsizetype next = input.indexOf(u'/', input.startsWith(u'/') ? 1 : 0);
            output << (next < 0 ? input : input.left(next)).toString();
            input = next < 0 ? QStringView() : input.mid(next);
        }
    }
    return output.join(QString());
}

// RFC 3986 5.2.3.
QString merge(const URIReference &base, const QString &path) {
    if (base.hasAuthority() && base.path.isEmpty())
        return u'/' + path;
    const qsizetype slash = base.path.lastIndexOf(u'/');
    return base.path.left(slash + 1) + path;
}
}  // namespace

bool URIReference::isScheme(QStringView text) {
    if (text.isEmpty() || !isAlpha(text[0]))
        return false;
    for (const QChar c : text)
        if (!isAlpha(c) && !isDigit(c) && c != u'+' && c != u'-' && c != u'.')
            return false;
    return true;
}

std::optional<URIReference> URIReference::parse(QStringView text) {
    if (text.isEmpty())
        return std::nullopt;
    URIReference reference;
    QStringView rest = text;
    if (const qsizetype hash = rest.indexOf(u'#'); hash >= 0) {
        reference.fragment = rest.mid(hash + 1).toString();
        rest = rest.left(hash);
    }
    if (const qsizetype question = rest.indexOf(u'?'); question >= 0) {
        reference.query = rest.mid(question + 1).toString();
        rest = rest.left(question);
    }
    if (const qsizetype colon = rest.indexOf(u':'); colon >= 0 && isScheme(rest.left(colon))) {
        reference.scheme = rest.left(colon).toString();
        rest = rest.mid(colon + 1);
    }
    if (rest.startsWith(u"//")) {
        rest = rest.mid(2);
        const qsizetype slash = rest.indexOf(u'/');
        if (!parseAuthority(slash < 0 ? rest : rest.left(slash), reference))
            return std::nullopt;
        rest = slash < 0 ? QStringView() : rest.mid(slash);
    }
    reference.path = rest.toString();
    // Without a scheme, a colon in the first segment would read as one.
    const bool colonInFirstSegment =
        !reference.scheme && !reference.hasAuthority() && reference.path.section(u'/', 0, 0).contains(u':');
    if (colonInFirstSegment || !consistsOf(reference.path, isPathCharacter) ||
        (reference.query && !consistsOf(*reference.query, isQueryCharacter)) ||
        (reference.fragment && !consistsOf(*reference.fragment, isQueryCharacter)))
        return std::nullopt;
    return reference;
}

QString URIReference::toString() const {
    QString text;
    if (scheme)
        text += *scheme + u':';
    if (hasAuthority()) {
        text += QStringLiteral("//");
        if (userInfo)
            text += *userInfo + u'@';
        text += *host;
        if (port)
            text += u':' + *port;
    }
    text += path;
    if (query)
        text += u'?' + *query;
    if (fragment)
        text += u'#' + *fragment;
    return text;
}

URIReference URIReference::resolved(const URIReference &base) const {
    if (scheme) {
        URIReference target = *this;
        target.path = removeDotSegments(path);
        return target;
    }
    URIReference target;
    target.scheme = base.scheme;
    target.fragment = fragment;
    if (hasAuthority()) {
        target.userInfo = userInfo;
        target.host = host;
        target.port = port;
        target.path = removeDotSegments(path);
        target.query = query;
        return target;
    }
    target.userInfo = base.userInfo;
    target.host = base.host;
    target.port = base.port;
    if (path.isEmpty()) {
        target.path = base.path;
        target.query = query ? query : base.query;
    } else {
        target.path = removeDotSegments(path.startsWith(u'/') ? path : merge(base, path));
        target.query = query;
    }
    return target;
}

bool URIReference::isWellFormed() const {
    const std::optional<URIReference> reread = parse(toString());
    return reread && *reread == *this;
}

std::optional<qint64> URIReference::portNumber() const {
    bool isNumber = false;
    const qint64 number = port ? port->toLongLong(&isNumber) : 0;
    if (!isNumber)
        return std::nullopt;
    return number;
}

QString percentEncoded(const QString &text, URIComponent component) {
    bool (*const allowed)(QChar) = component == URIComponent::host   ? isRegNameCharacter
                                   : component == URIComponent::path ? isPathCharacter
                                                                     : isQueryCharacter;
    QString encoded;
    for (const char byte : text.toUtf8()) {
        const QChar c = QChar::fromLatin1(byte);
        if (byte != '%' && static_cast<unsigned char>(byte) < 0x80 && allowed(c))
            encoded += c;
        else
            appendPercentEncoding(encoded, byte);
    }
    return encoded;
}

void appendPercentEncoding(QString &text, char byte) {
    static const char hexDigits[] = "0123456789ABCDEF";
    const auto value = static_cast<unsigned char>(byte);
    text += u'%';
    text += QChar::fromLatin1(hexDigits[value >> 4]);
    text += QChar::fromLatin1(hexDigits[value & 0xF]);
}

}  // namespace JavascriptRuntime::detail
