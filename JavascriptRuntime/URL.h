#pragma once

#include "JavascriptRuntime/impl/URLSearchParams.h"

#include <QString>

#include <memory>
#include <optional>

namespace JavascriptRuntime {

namespace detail {
struct URIReference;
}

// A URL for scripts, parsed strictly to RFC 3986, with rules of its own: nothing is thrown,
// host never holds a port, protocol has no colon, there is a fragment but no hash, and
// searchParams is a list of its own that only toString joins to the URL. A URL that was not
// accepted, or that an assignment broke, is invalid for good: its getters and toString give
// the empty text and assignments do nothing.
//
// Scripts see protocol, hostname, host, pathname, port, origin, search and fragment
// (readable and assignable), searchParams (read-only, always the same list) and toString().
class URL : public std::enable_shared_from_this<URL> {
public:
    // input on its own, or resolved against base when base is itself a URL.
    URL(const QString &input, const std::optional<QString> &base);
    ~URL();

    bool isValid() const { return m_reference != nullptr; }

    // The scheme, without a colon.
    QString protocol() const;
    QString host() const;
    // The path, percent-decoded, without a trailing "/" (the root stays "/").
    QString pathname() const;
    // The explicit port in decimal.
    QString port() const;
    // scheme "://" host, then ":" and the port when there is one; empty without scheme or host.
    QString origin() const;
    // "?" and the query as written, whenever there is a query (then "?" alone when it is empty).
    QString search() const;
    // "#" and the fragment as written, whenever there is one.
    QString fragment() const;

    // Each assignment rebuilds the URL from its own text (a URL made against a base keeps
    // only its relative part) with one component replaced, encoded as that component needs.
    // Refused: a protocol that is no scheme, a negative port.
    void setProtocol(const QString &scheme);
    void setHost(const QString &host);
    void setPathname(const QString &path);
    // A text that is no integer, or the empty text, removes the port.
    void setPort(const QString &port);
    // The text becomes the query as it is; a leading "?" stays.
    void setSearch(const QString &query);
    void setFragment(const QString &fragment);

    const std::shared_ptr<URLSearchParams> &searchParams() const { return m_searchParams; }

    // The absolute text, then "?" and the form-encoded parameters when there are any (even
    // after a query or fragment).
    QString toString() const;

    // This URL as scripts see it.
    JSValue toJSValue(const JSContext &context);
    // The global "URL": its input resolved against its base, when that is neither undefined
    // nor null.
    static JSValue makeConstructor(const JSContext &context);

private:
    const detail::URIReference *absolute() const;
    template <typename Change>
    void change(Change change);

    // The URL as made (relative when it had a base); null when invalid.
    std::unique_ptr<detail::URIReference> m_reference;
    // What m_reference resolves to against its base; null without a base.
    std::unique_ptr<detail::URIReference> m_resolved;
    std::shared_ptr<URLSearchParams> m_searchParams = std::make_shared<URLSearchParams>();
};

}  // namespace JavascriptRuntime
