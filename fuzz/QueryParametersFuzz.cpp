// Query items of a URL that arrives from outside (deep links, server redirects).
#include "Orthova_for_Desktop/Utilities/URLExtensions.h"
#include "fuzz/FuzzSupport.h"

#include <QUrl>

using namespace Orthova;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QUrl url(Fuzz::text(data, size));
    const std::optional<QMap<QString, QString>> parameters = queryParameters(url);
    if (!url.isValid() || !url.hasQuery()) {
        Fuzz::check(!parameters, "no query gives nothing");
        return 0;
    }
    Fuzz::check(parameters.has_value(), "a valid URL with a query gives its items");
    // The items written back into a query read as the same items.
    QStringList items;
    for (auto entry = parameters->cbegin(); entry != parameters->cend(); ++entry)
        items.append(
            QString::fromLatin1(QUrl::toPercentEncoding(entry.key()) + '=' + QUrl::toPercentEncoding(entry.value())));
    const QUrl rewritten(QStringLiteral("orthova://open?") + items.join(u'&'));
    Fuzz::check(queryParameters(rewritten) == parameters, "items written back read the same", rewritten.toEncoded());
    (void)containsAnyPathComponent(url, {QStringLiteral("a"), QStringLiteral("/")});
    return 0;
}
