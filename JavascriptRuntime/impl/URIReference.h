#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace JavascriptRuntime::detail {

// A URI reference split into its RFC 3986 components, each kept as written (still
// percent-encoded). The authority's parts are present exactly when it is.
struct URIReference {
    std::optional<QString> scheme;
    std::optional<QString> userInfo;
    std::optional<QString> host;
    // The text after the authority's ":", possibly empty.
    std::optional<QString> port;
    QString path;
    std::optional<QString> query;
    std::optional<QString> fragment;

    bool hasAuthority() const { return host.has_value(); }

    // The reference that text is, absolute or relative; nothing unless it follows the grammar
    // strictly (no spaces or other characters that need encoding, "%" only before two hex
    // digits). The empty text is refused.
    static std::optional<URIReference> parse(QStringView text);
    // Whether text is a scheme: a letter, then letters, digits, "+", "-" and ".".
    static bool isScheme(QStringView text);

    // The components joined again; for a parsed reference, the text it was parsed from.
    QString toString() const;
    // This reference resolved against base.
    URIReference resolved(const URIReference &base) const;
    // Whether the components form a reference that reads back as the same components (a path
    // that does not start with "/" beside an authority does not, for instance).
    bool isWellFormed() const;

    // The explicit port; nothing when there is none or it is no number.
    std::optional<qint64> portNumber() const;

    bool operator==(const URIReference &) const = default;
};

// The characters a component setter leaves as they are; every other byte of the text's UTF-8
// is percent-encoded, "%" included.
enum class URIComponent {
    host,
    path,
    query,
    fragment
};
QString percentEncoded(const QString &text, URIComponent component);
// Appends "%" and the byte in two upper-case hexadecimal digits.
void appendPercentEncoding(QString &text, char byte);

}  // namespace JavascriptRuntime::detail
