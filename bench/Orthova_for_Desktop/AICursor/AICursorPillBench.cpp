// The AI cursor pill on screen: one frame of its morph (a 200 × 28 pill with both shadows,
// painted mid-growth), one layout of the per-screen cursor view with a moving anchor, and how
// often the shown view repaints once the pill is still (aim: never).
#include "Orthova_for_Desktop/AICursor/AICursorContentViews.h"
#include "Orthova_for_Desktop/AICursor/AICursorPillContainer.h"
#include "Orthova_for_Desktop/AICursor/DesktopAICursor.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorAnchor.h"
#include "Orthova_for_Desktop/AICursor/impl/AICursorView.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/OverlayToolbox.h"
#include "Orthova_for_Desktop/Seams/ScreenOverlaySetup.h"
#include "Orthova_for_Desktop/Seams/UserEventHandler.h"
#include "bench/support/RunBenchmarks.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QSequentialAnimationGroup>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace Orthova;

namespace {

void BM_MorphFrameOfA200By28Pill(benchmark::State &state) {
    QImage image(240, 60, QImage::Format_ARGB32_Premultiplied);
    const MorphPillStyle style = MorphPillStyle::aiCursor();
    double progress = 0.3;
    for (auto _ : state) {
        QPainter painter(&image);
        AICursorPillContainer::paintMorph(painter, progress, QSizeF(200, 28), style);
        progress = progress >= 0.95 ? 0.3 : progress + 0.01;
    }
}
BENCHMARK(BM_MorphFrameOfA200By28Pill)->Unit(benchmark::kMicrosecond);

// An anchor the benchmark moves.
class BenchMovingAnchor : public AICursorAnchor {
public:
    using AICursorAnchor::AICursorAnchor;
    std::optional<CSM::CSMRect> computePosition() override { return position(); }
};

class BenchVisibleProvider : public AICursorContentProvider {
public:
    explicit BenchVisibleProvider(AICursorAnchor &anchor) : m_anchor(anchor) {}
    AICursorProviderKind id() const override { return AICursorProviderKind::useAI; }
    bool isVisible() const override { return true; }
    AICursorAnchor &anchor() const override { return m_anchor; }
    std::optional<Platform::TextRange> sessionRange() const override { return Platform::TextRange{0, 10}; }
    void activate() override {}
    void deactivate() override {}
    bool onTap() override { return false; }
    bool open() override { return false; }

private:
    AICursorAnchor &m_anchor;
};

// A cursor whose one provider is always visible, at an anchor the benchmark moves.
struct BenchVisibleCursor {
    BenchVisibleCursor()
        : cursor({.monitor = AXMonitor::shared(),
                  .checker = Checker::shared(),
                  .userEvents = UserEventHandler::shared(),
                  .toolbox = OverlayToolbox::shared(),
                  .overlay = ScreenOverlaySetup::shared()},
                 [this](DesktopAICursor &) {
                     DesktopAICursor::Providers made;
                     made.push_back(std::make_shared<BenchVisibleProvider>(*anchor));
                     return made;
                 }) {
        anchor = std::make_unique<BenchMovingAnchor>(cursor);
        cursor.content().selectProvider();
    }
    std::unique_ptr<BenchMovingAnchor> anchor;
    DesktopAICursor cursor{{.monitor = AXMonitor::shared(),
                            .checker = Checker::shared(),
                            .userEvents = UserEventHandler::shared(),
                            .toolbox = OverlayToolbox::shared(),
                            .overlay = ScreenOverlaySetup::shared()}};
};

void BM_CursorViewUpdateWithAMovingAnchor(benchmark::State &state) {
    BenchVisibleCursor visible;
    auto &[anchor, cursor] = visible;
    const auto screen = ScreenOverlay::ScreenInfo::withFrame(QRectF(0, 0, 1920, 1080), true, 1);
    Platform::Published<bool> active{true};
    AICursorView view(cursor, screen, active);
    qreal x = 100;
    for (auto _ : state) {
        anchor->setPosition(CSM::CSMRect{QRectF(x, 300, 1, 16), screen.coordinateSystemTopDown});
        view.refresh();
        x = x >= 1500 ? 100 : x + 3;
    }
}
BENCHMARK(BM_CursorViewUpdateWithAMovingAnchor)->Unit(benchmark::kMicrosecond);

// Counts the paints of a widget and everything in it.
class BenchPaintCounter : public QObject {
public:
    explicit BenchPaintCounter(QWidget &root) : m_root(root) { QCoreApplication::instance()->installEventFilter(this); }
    ~BenchPaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && (widget == &m_root || m_root.isAncestorOf(widget)))
                ++paints;
        }
        return false;
    }

private:
    QWidget &m_root;
};

// Runs the event loop for a while of real time.
void benchEventLoopFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Each iteration is a tenth of a second of the shown view's event loop after the morph ended.
void BM_RepaintsWhileThePillIsStill(benchmark::State &state) {
    BenchVisibleCursor visible;
    auto &[anchor, cursor] = visible;
    const auto screen = ScreenOverlay::ScreenInfo::withFrame(QRectF(0, 0, 800, 600), true, 1);
    Platform::Published<bool> active{true};
    anchor->setPosition(CSM::CSMRect{QRectF(300, 200, 1, 16), screen.coordinateSystemTopDown});
    AICursorView view(cursor, screen, active);
    BenchPaintCounter counter(view);
    view.content()->setExpanded(true);
    view.show();
    while (view.content()->morph().state() != QAbstractAnimation::Stopped)
        benchEventLoopFor(50);
    benchEventLoopFor(100);
    // The morph's own paints show that the count sees the view's.
    state.counters["paints_of_the_morph"] = counter.paints;
    counter.paints = 0;
    for (auto _ : state)
        benchEventLoopFor(100);
    state.counters["repaints_per_s"] = benchmark::Counter(counter.paints, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RepaintsWhileThePillIsStill)->Iterations(10)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
