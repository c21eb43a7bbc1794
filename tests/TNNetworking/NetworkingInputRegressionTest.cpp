// Server answers that fuzzing found to break a reader (fuzz/); see also the Platform table.
#include "TNNetworking/APICacheEntry.h"
#include "TNNetworking/impl/ExchangeLog.h"

#include <gmock/gmock.h>

using namespace TNNetworking;

namespace {
QByteArray nested(int depth) { return QByteArray("[").repeated(depth) + QByteArray("]").repeated(depth); }
}  // namespace

// A number beyond a double ended the program from inside the JSON library.
TEST(NetworkingInputRegression, ACacheEntryWithAnOverflowingNumberIsNoEntry) {
    EXPECT_EQ(decodeAPICacheEntry(R"({"insertedAt":-1e848,"payload":"","headers":{}})"), std::nullopt);
}

// The exchange log pretty-printed any JSON answer recursively, however deep.
TEST(NetworkingInputRegression, TheExchangeLogShowsADeepOrOverflowingAnswerAsText) {
    for (const QByteArray &answer : {nested(300'000), QByteArray("[1e400]")})
        EXPECT_EQ(exchangeBodyDescription(answer), QString::fromLatin1(answer));
    EXPECT_EQ(exchangeBodyDescription("[1]"), "[\n  1\n]");
}
