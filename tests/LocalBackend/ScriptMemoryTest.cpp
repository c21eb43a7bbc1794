#include "JavascriptRuntime/JsTestSupport.h"
#include "LocalBackend/Grammar/ScriptMemory.h"

using namespace JavascriptRuntime;
using LocalBackend::installScriptMemory;

namespace {

// Pages inside a range read as zeros, the bytes around them and a range past the end keep
// theirs, and the memory still grows as before: its old buffer detached, as the glue expects.
TEST(ScriptMemory, DiscardsOnlyWholePagesInsideTheRangesAndTheMemoryStillGrows) {
    const QString result = onActor([] {
        JSContext context;
        installScriptMemory(context);
        return context
            .evaluateScript(QStringLiteral(R"(
                const memory = new WebAssembly.Memory({ initial: 4 });
                const before = new Uint8Array(memory.buffer);
                before.fill(7);
                const released = grammarMemory.discardPages(new Uint8Array(memory.buffer),
                    Uint32Array.of(100, 3 * 65536, 200000, 1 << 20));
                const bytes = new Uint8Array(memory.buffer);
                const kept = [0, 99, 196608, 196707, 200000, 262143].map((i) => bytes[i]).join();
                const zeroed = [65536, 131072, 196607].map((i) => bytes[i]).join();
                memory.grow(1);
                [released >= 2 * 65536 && released < 3 * 65536, kept, zeroed, before.byteLength,
                 new Uint8Array(memory.buffer)[196608], memory.buffer.byteLength].join(" ");
            )"))
            .toString();
    });
    EXPECT_EQ(result, "true 7,7,7,7,7,7 0,0,0 0 7 327680");
}

TEST(ScriptMemory, RaisesForArgumentsOfAnotherKind) {
    const QString raised = onActor([] {
        JSContext context;
        installScriptMemory(context);
        QString seen;
        context.setExceptionHandler([&seen](JSContext, JSValue exception) { seen = exception.toString(); });
        context.evaluateScript(QStringLiteral("grammarMemory.discardPages(new ArrayBuffer(8), [0, 8])"));
        return seen;
    });
    EXPECT_EQ(raised, "Error: discardPages takes a Uint8Array and a Uint32Array");
}

}  // namespace
