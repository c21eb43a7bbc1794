// A 1 MB text for the web editor (clipboard and file texts have no bound): encoding the request
// into its script, and evaluating that script until the editor page has the text. Needs an X
// display for the web engine:
//   scripts/with-desktop build/bench/EditorMessagesBench
#include "Orthova_for_Desktop/WebWindows/EditorMessages.h"
#include "Platform/Json/Json.h"
#include "Platform/WebView/WebPage.h"
#include "Platform/WebView/WebProfile.h"
#include "bench/support/RunBenchmarks.h"

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEngineScript>

#include <unistd.h>

#include <cstdio>

using namespace Orthova;
using namespace Platform;

namespace {

// About a megabyte of HTML with the characters that JSON escapes.
QString megabyteOfHtml() {
    const QString paragraph =
        QStringLiteral("<p>She said \"hello\" \\ and left.\nThe caf\u00e9 was closed\u2028until noon. \U0001F600</p>");
    QString text;
    while (text.size() < 1024 * 1024)
        text += paragraph;
    return text;
}

QString editorScriptFor(const QString &text) {
    const EditorScriptDefaultRequest request{EditorScriptRequestCommand::CHECK_TEXT, text, true};
    return editorScript(QString::fromStdString(nlohmann::ordered_json(request).dump()));
}

void BM_EncodeOneMegabyteCheckText(benchmark::State &state) {
    const QString text = megabyteOfHtml();
    for (auto _ : state)
        benchmark::DoNotOptimize(editorScriptFor(text));
    state.SetBytesProcessed(state.iterations() * text.size() * qsizetype(sizeof(QChar)));
}
BENCHMARK(BM_EncodeOneMegabyteCheckText)->Unit(benchmark::kMillisecond);

// The page that counts the requests it was handed and keeps the last text's length.
struct EditorPage {
    EditorPage() : profile(QStringLiteral("Bench"), QStringLiteral("OrthovaBench/1.0")), page(&profile) {
        QEventLoop loop;
        QObject::connect(&page, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
        page.load(QUrl::fromLocalFile(QStringLiteral(ORTHOVA_WEB_FIXTURES "/editor.html")));
        loop.exec();
    }
    // What the page evaluates script to, waited for.
    QVariant evaluated(const QString &script) {
        QVariant result;
        QEventLoop loop;
        page.runJavaScript(script, QWebEngineScript::MainWorld, [&](const QVariant &value) {
            result = value;
            loop.quit();
        });
        loop.exec();
        return result;
    }

    WebProfile profile;
    WebPage page;
};

void BM_DeliverOneMegabyteCheckText(benchmark::State &state) {
    EditorPage editor;
    const QString text = megabyteOfHtml();
    const QString script = editorScriptFor(text);
    qsizetype delivered = 0;
    for (auto _ : state) {
        editor.page.evaluate(script);
        // Scripts run in order: this answers once the request has arrived.
        delivered = editor.evaluated(QStringLiteral("window.received.length")).toLongLong();
    }
    if (delivered != state.iterations() ||
        editor.evaluated(QStringLiteral("window.received[0].text.length")).toLongLong() != text.size())
        state.SkipWithError("the page did not receive every request whole");
}
BENCHMARK(BM_DeliverOneMegabyteCheckText)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("EditorMessagesBench: no X display; run it under scripts/with-desktop\n", stderr);
        return 1;
    }
    // The profile's storage stays out of the user's data; the engine's sandbox refuses root.
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
