#include "JavascriptRuntime/JsTestSupport.h"
#include "LocalBackend/Grammar/ScriptTextCoding.h"

using namespace JavascriptRuntime;
using LocalBackend::installScriptTextCoding;

namespace {

// What the grammar script's TextEncoder and TextDecoder stand on, and what a call it does not
// expect raises.
TEST(ScriptTextCoding, CodesUtf8AndRaisesForAnArgumentThatIsNoUint8Array) {
    const QStringList results = onActor([] {
        JSContext context;
        installScriptTextCoding(context);
        QStringList seen;
        context.setExceptionHandler([&seen](JSContext, JSValue exception) { seen << exception.toString(); });
        for (const char *script : {
                 "Array.from(grammarHost.encodeUTF8('a\\uD800\\u00E9')).join()",
                 "grammarHost.decodeUTF8(new Uint8Array([0xEF, 0xBB, 0xBF, 0x68, 0x69]), true, false)",
                 "String(grammarHost.decodeUTF8(new Uint8Array([0xC3]), true, false))",
                 "grammarHost.decodeUTF8(new Uint8Array([0xC3]), false, false)",
                 "grammarHost.decodeUTF8([104], true, false)",
             })
            seen << context.evaluateScript(QString::fromUtf8(script)).toString();
        return seen;
    });
    EXPECT_EQ(results, QStringList({"97,239,191,189,195,169", "hi", "null", QStringLiteral(u"\uFFFD"),
                                    "Error: decodeUTF8 takes a Uint8Array of its own buffer", "undefined"}));
}

}  // namespace
