// Update feeds as a server sends them.
#include "Platform/Json/DecodingError.h"
#include "Platform/Updates/UpdateItem.h"
#include "fuzz/FuzzSupport.h"

using namespace Platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    std::vector<UpdateItem> items;
    try {
        items = decodeUpdateFeed(Fuzz::bytes(data, size), QUrl(QStringLiteral("https://updates.example/feed.json")));
    } catch (const DecodingError &) {
        return 0;
    }
    for (const UpdateItem &item : items) {
        Fuzz::check(item.size > 0 && item.size <= qint64(1) << 30, "a package size is within bounds");
        Fuzz::check(item.sha256.size() == 64 && item.signature.size() == 64, "digest and signature have their sizes");
        Fuzz::check(item.url.isValid(), "an item address is valid");
    }
    // An offer is strictly newer than the running copy and on an allowed channel.
    if (const std::optional<UpdateItem> offer =
            newestOffer(items, QStringLiteral("1.0"), QStringLiteral("1"), {QStringLiteral("beta")})) {
        Fuzz::check(compareUpdateVersions(*offer, QStringLiteral("1.0"), QStringLiteral("1")) > 0, "an offer is newer");
        Fuzz::check(!offer->channel || *offer->channel == u"beta", "an offer is on an allowed channel");
    }
    return 0;
}
