// A response cache entry file as found on disk.
#include "TNNetworking/APICacheEntry.h"
#include "fuzz/FuzzSupport.h"

#include <cmath>

using namespace TNNetworking;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::optional<APICacheEntry> entry = decodeAPICacheEntry(Fuzz::bytes(data, size));
    if (!entry)
        return 0;
    Fuzz::check(std::isfinite(entry->insertedAt), "a stored date is a number");
    // What the cache wrote for an entry reads back as that entry.
    const QByteArray encoded = encodeAPICacheEntry(*entry);
    const std::optional<APICacheEntry> again = decodeAPICacheEntry(encoded);
    Fuzz::check(again && *again == *entry, "an entry file reads back the same", encoded);
    return 0;
}
