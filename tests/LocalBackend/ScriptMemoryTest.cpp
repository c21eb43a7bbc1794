#include "JavascriptRuntime/JsTestSupport.h"
#include "LocalBackend/Grammar/ScriptMemory.h"

#include <QFile>
#include <QTemporaryDir>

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

// The memory's pages that hold what the image holds are mapped to it; a page that differs, one of
// zeros in the image and the bytes past the image's last whole page stay as they were. The
// mapped pages read as before, take writes of their own without reaching the file, and the
// memory still grows.
TEST(ScriptMemory, MapsThePagesThatHoldWhatTheImageHolds) {
    const QTemporaryDir folder;
    const QString imageFile = folder.filePath(QStringLiteral("data.image"));
    QByteArray image(5 * 4096 + 100, '\0');
    image.replace(4096, 2 * 4096, QByteArray(2 * 4096, 7));  // pages 1 and 2
    image.replace(3 * 4096, 4096, QByteArray(4096, 9));      // page 3, which the memory changed
    image.replace(5 * 4096, 100, QByteArray(100, 5));        // part of page 5
    QFile file(imageFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(image);
    file.close();

    // The process's maps are read while the memory lives: the engine may unmap it as soon as
    // the context is gone.
    const auto mapsShowImage = [&imageFile] {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(imageFile.toUtf8());
    };
    const auto [result, mappedToImage] = onActor([&] {
        JSContext context;
        installScriptMemory(context, imageFile);
        const QString mapped = context
                                   .evaluateScript(QStringLiteral(R"(
                const memory = new WebAssembly.Memory({ initial: 2 });
                const bytes = new Uint8Array(memory.buffer);
                bytes.fill(7, 4096, 3 * 4096);
                bytes.fill(8, 3 * 4096, 4 * 4096);
                bytes.fill(5, 5 * 4096, 5 * 4096 + 100);
                String(grammarMemory.mapUnchangedPages(bytes));
            )"))
                                   .toString();
        const bool shown = mapsShowImage();
        const QString after = context
                                  .evaluateScript(QStringLiteral(R"(
                const read = [4096, 3 * 4096 - 1, 3 * 4096, 5 * 4096].map((i) => bytes[i]).join();
                bytes[4096] = 1;
                memory.grow(1);
                const grown = new Uint8Array(memory.buffer);
                [read, grown[4096], grown[4097], grown.byteLength,
                 grammarMemory.mapUnchangedPages(grown.subarray(4096))].join(" ");
            )"))
                                  .toString();
        return std::pair(mapped + u' ' + after, shown);
    });
    EXPECT_EQ(result, "8192 7,7,8,5 1 7 196608 0");
    EXPECT_TRUE(mappedToImage);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), image);
}

// Without an image nothing is mapped.
TEST(ScriptMemory, MapsNothingWithoutAnImage) {
    const QString result = onActor([] {
        JSContext context;
        installScriptMemory(context, QStringLiteral("/nonexistent/data.image"));
        return context
            .evaluateScript(QStringLiteral("String(grammarMemory.mapUnchangedPages(new Uint8Array(new "
                                           "WebAssembly.Memory({ initial: 1 }).buffer)))"))
            .toString();
    });
    EXPECT_EQ(result, "0");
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
