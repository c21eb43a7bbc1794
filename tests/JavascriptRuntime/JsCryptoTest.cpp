#include "JsTestSupport.h"
#include "support/LogCapture.h"

#include <QRegularExpression>

using namespace JavascriptRuntime;
using namespace Platform;

class JsCrypto : public RuntimeTest {};

TEST_F(JsCrypto, DigestIsSha256AndNothingElse) {
    EXPECT_EQ(evaluate("crypto.subtle.digest('SHA-256', []).map(b => b.toString(16).padStart(2, '0')).join('')"),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(evaluate("crypto.subtle.digest('SHA-256', new TextEncoder().encode('abc')).length"), "32");
    EXPECT_EQ(evaluate("crypto.subtle.digest('SHA-256', new Uint8Array([97, 98, 99]))[0]"), "186");
    EXPECT_EQ(evaluate("[crypto.subtle.digest('sha-256', []), crypto.subtle.digest('SHA-1', []), "
                       "crypto.subtle.digest('SHA-256', [1.5]), crypto.subtle.digest('SHA-256', [256]), "
                       "crypto.subtle.digest('SHA-256', ['1']), crypto.subtle.digest('SHA-256')].map(String).join()"),
              "undefined,undefined,undefined,undefined,undefined,undefined");
    EXPECT_EQ(evaluate("crypto.subtle === crypto.subtle"), "true");
}

TEST_F(JsCrypto, AesGcmRoundTripsAndRefusesTampering) {
    evaluate(
        "var key = [...Array(16).keys()]; var iv = Array(12).fill(7); var data = [1, 2, 3, 4, 5];"
        "var sealed = crypto.subtle.encrypt('AES-GCM', key, iv, data);");
    EXPECT_EQ(evaluate("sealed.length"), "21");
    EXPECT_EQ(evaluate("crypto.subtle.decrypt('AES-GCM', key, iv, sealed).join()"), "1,2,3,4,5");
    EXPECT_EQ(evaluate("crypto.subtle.decrypt('AES-GCM', key, iv, crypto.subtle.encrypt('AES-GCM', key, iv, []))"
                       ".length"),
              "0");
    const QString refused = evaluate(
        "const tampered = [...sealed]; tampered[0] ^= 1; const badTag = [...sealed]; badTag[20] ^= 1;"
        "[crypto.subtle.decrypt('AES-GCM', key, iv, tampered), crypto.subtle.decrypt('AES-GCM', key, iv, badTag),"
        " crypto.subtle.decrypt('AES-GCM', key, Array(12).fill(8), sealed),"
        " crypto.subtle.decrypt('AES-GCM', key, iv, sealed.slice(0, 15)),"
        " crypto.subtle.encrypt('AES-GCM', Array(32).fill(0), iv, data),"
        " crypto.subtle.encrypt('AES-GCM', key, [], data),"
        " crypto.subtle.encrypt('AES-CBC', key, iv, data),"
        " crypto.subtle.encrypt('AES-GCM', key, iv, [-1])].map(String).join()");
    EXPECT_EQ(refused, "undefined,undefined,undefined,undefined,undefined,undefined,undefined,undefined");
}

TEST_F(JsCrypto, RandomValuesFillIntegerArraysAndComeBackAsNumbers) {
    EXPECT_EQ(evaluate("var bytes = new Uint8Array(16); var values = crypto.getRandomValues(bytes);"
                       "[Array.isArray(values), values.length, values.some(v => v > 255), bytes.some(b => b != 0)]"
                       ".join()"),
              "true,16,true,true");
    EXPECT_EQ(evaluate("const words = new Uint32Array(4); crypto.getRandomValues(words); words.some(w => w != 0)"),
              "true");
    EXPECT_EQ(evaluate("const floats = new Float64Array(2); crypto.getRandomValues(floats); floats.join()"), "0,0");
    EXPECT_EQ(evaluate("[crypto.getRandomValues([]).length, crypto.getRandomValues().length].join()"), "0,0");
}

// A view into a larger buffer, as WebAssembly glue passes a slice of its memory: the view's own
// bytes are filled or read, never the start of the buffer.
TEST_F(JsCrypto, ViewsIntoALargerBufferAreFilledAndReadInPlace) {
    EXPECT_EQ(evaluate("const memory = new Uint8Array(4096); crypto.getRandomValues(memory.subarray(1000, 1032));"
                       "[memory.subarray(0, 1000).some(b => b != 0), memory.subarray(1000, 1032).some(b => b != 0),"
                       " memory.subarray(1032).some(b => b != 0)].join()"),
              "false,true,false");
    EXPECT_EQ(evaluate("const text = new Uint8Array([0, 0, 97, 98, 99, 0]);"
                       "crypto.subtle.digest('SHA-256', text.subarray(2, 5))[0]"),
              "186");
}

TEST_F(JsCrypto, RandomUUIDsAreUpperCaseVersionFour) {
    const QString first = evaluate("crypto.randomUUID()");
    const QRegularExpression form(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$"));
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, evaluate("crypto.randomUUID()"));
}

TEST_F(JsCrypto, ConsoleLogsTheFirstArgumentPrivatelyAtItsLevel) {
    const LogCapture capture({QStringLiteral("JSRuntime"), QStringLiteral("Console")});
    evaluate("console.log('a', 1); console.log(); console.info(['x', 'y']); console.warn('w'); console.error('e')");
    const QList<LogRecord> records = capture.records();
    ASSERT_EQ(records.size(), 5);
    const std::pair<LogLevel, QString> expected[] = {{LogLevel::Notice, "🚇 a"},
                                                     {LogLevel::Notice, "🚇 undefined"},
                                                     {LogLevel::Info, "🚇 x,y"},
                                                     {LogLevel::Error, "🚇 w"},
                                                     {LogLevel::Error, "🚇 e"}};
    for (int index = 0; index < records.size(); ++index) {
        EXPECT_EQ(records[index].level, expected[index].first) << index;
        EXPECT_EQ(records[index].revealedMessage, expected[index].second) << index;
        EXPECT_EQ(records[index].message, "🚇 <private>");
    }
}
