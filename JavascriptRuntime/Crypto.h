#pragma once

#include "JavascriptRuntime/impl/SubtleCrypto.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace JavascriptRuntime {

// Random numbers and identifiers for scripts, one object per runtime. Scripts see
// getRandomValues(list), randomUUID() and subtle.
class Crypto : public std::enable_shared_from_this<Crypto> {
public:
    // count random 64-bit numbers; nothing when the random source fails.
    static std::optional<std::vector<std::uint64_t>> randomValues(std::size_t count);
    // A new random identifier: 36 characters, upper-case hexadecimal digits and hyphens.
    static QString randomUUID();
    // Made on first use, the same object afterwards.
    std::shared_ptr<SubtleCrypto> subtle();

    // This object as scripts see it.
    JSValue toJSValue(const JSContext &context);

private:
    std::shared_ptr<SubtleCrypto> m_subtle;
};

}  // namespace JavascriptRuntime
