// Typing 140 characters through the XTEST key poster, without the key input manager's 4 ms
// pauses: characters of the keyboard map, and characters it lacks (Cyrillic and Greek on a US
// map), which go through scratch keys that are mapped, pressed and given back. Needs an X display; it takes
// the input focus away first, so the keys go nowhere:
//   scripts/with-desktop build/bench/X11KeyEventPosterBench
#include "Platform/KeyEvents/X11/X11KeyEventPoster.h"
#include "bench/support/RunBenchmarks.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>

using namespace Platform;

namespace {

// Repeats a sentence to 140 characters.
QString text140(const QString &sentence) {
    QString text;
    while (text.size() < 140)
        text += sentence;
    return text.left(140);
}

// Lower-case Cyrillic, then Greek letters: none of them on a US map.
QString lettersOffTheMap(int count) {
    QString letters;
    for (char16_t letter = u'а'; letter <= u'я' && letters.size() < count; ++letter)
        letters += QChar(letter);
    for (char16_t letter = u'α'; letter <= u'ω' && letters.size() < count; ++letter)
        if (letter != u'ς')  // the final sigma is a case form of σ
            letters += QChar(letter);
    return letters;
}

void typeText(benchmark::State &state, const QString &text, bool freshPoster) {
    std::shared_ptr<X11KeyEventPoster> poster = X11KeyEventPoster::create();
    KeyEvent event = *poster->createKeyboardEvent(KeyCode::space, KeyEventType::keyDown, true);
    event.unicodeString = text;
    for (auto _ : state) {
        if (freshPoster) {
            // A scratch key is reused only 50 ms after its last press: each run starts with
            // keys never pressed, as the first burst of typing does.
            state.PauseTiming();
            poster.reset();
            poster = X11KeyEventPoster::create();
            state.ResumeTiming();
        }
        poster->post(event);
        // The keys go back after typing; that belongs to the cost.
        poster->restoreScratchKeys();
    }
    state.counters["per character"] = benchmark::Counter(
        double(text.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Type140CharactersFromTheKeymap(benchmark::State &state) {
    typeText(state, text140(QStringLiteral("The quick brown fox jumps over the lazy dog. ")), false);
}
BENCHMARK(BM_Type140CharactersFromTheKeymap)->Unit(benchmark::kMillisecond)->UseRealTime();

// As many distinct letters as the argument: the display has a fixed number of unused keycodes
// (19 on Xvfb's map), and more letters than those reuse keys, each only 50 ms after its last press.
void BM_Type140CharactersThroughScratchKeys(benchmark::State &state) {
    typeText(state, text140(lettersOffTheMap(int(state.range(0)))), true);
}
BENCHMARK(BM_Type140CharactersThroughScratchKeys)
    ->ArgName("distinct")
    ->Arg(10)
    ->Arg(40)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("X11KeyEventPosterBench: no X display; run it under scripts/with-desktop\n", stderr);
        return 1;
    }
    QGuiApplication application(argc, argv);
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (!X11KeyEventPoster::create()) {
        std::fputs("X11KeyEventPosterBench: the X server lacks XTEST or XKB\n", stderr);
        return 1;
    }
    const int result = runBenchmarks(argc, argv);
    xcb_disconnect(connection);
    return result;
}
