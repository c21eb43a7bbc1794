// A request body as the response cache keys it: any bytes, canonical JSON when they parse.
#include "Platform/Json/Json.h"
#include "TNNetworking/RequestCacheKeyGenerator.h"
#include "fuzz/FuzzSupport.h"

#include <QUrl>

using namespace TNNetworking;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    Fuzz::setUpProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray body = Fuzz::bytes(data, size);
    Platform::URLRequest request(QUrl(QStringLiteral("https://example.invalid/v2/check")));
    request.httpMethod = QStringLiteral("POST");
    request.httpBody = body;
    const QString key = RequestCacheKeyGenerator::key(request);
    Fuzz::check(key.size() == 64, "a key is 64 hexadecimal digits", key.toUtf8());

    const Platform::Result<nlohmann::json> document = Platform::parseJson(body);
    if (!document)
        return 0;
    // Canonical text does not depend on how the document was written.
    const std::optional<std::string> canonical = RequestCacheKeyGenerator::canonicalJSONString(*document);
    Fuzz::check(canonical.has_value(), "a parsed document has a canonical form");
    const QByteArray relaid = QByteArray::fromStdString(document->dump(2));
    const Platform::Result<nlohmann::json> reread = Platform::parseJson(relaid);
    Fuzz::check(reread && RequestCacheKeyGenerator::canonicalJSONString(*reread) == canonical,
                "layout does not change the canonical text", QByteArray::fromStdString(*canonical));
    request.httpBody = relaid;
    Fuzz::check(RequestCacheKeyGenerator::key(request) == key, "layout does not change the key");
    return 0;
}
