#pragma once

// The program as a user starts it: build/bin/orthova as a process of its own, configured only
// through its configuration file and settings, beside a build/bin/local-backend on a free port,
// with fresh XDG folders of its own. And what the screen shows of it.
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Proposals/RuleType.h"
#include "Orthova_for_Desktop/Underlines/UnderlineGeometry.h"
#include "Platform/Json/Json.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "Platform/X11/XcbConnection.h"
#include "support/ChildProcess.h"
#include "support/TemporaryXdgHome.h"
#include "support/WaitFor.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace ShippedTest {

inline QString builtProgram(const char *name) { return QStringLiteral(ORTHOVA_BIN_DIR "/") + QLatin1String(name); }

inline bool writeFile(const QString &path, const nlohmann::json &document) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray::fromStdString(document.dump())) > 0;
}

class ShippedProgram {
public:
    ~ShippedProgram() {
        TestSupport::stopProcess(program);
        TestSupport::stopProcess(backend);
    }

    // local-backend on any free port, checking spelling only.
    void startBackend() {
        const QString configuration = work.filePath(QStringLiteral("backend.json"));
        ASSERT_TRUE(writeFile(configuration, {{"grammar", {{"enabled", false}}}}));
        backend.setProcessChannelMode(QProcess::MergedChannels);
        backend.start(builtProgram("local-backend"),
                      {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data-dir"),
                       work.filePath(QStringLiteral("backend-data")), QStringLiteral("--config"), configuration});
        const QRegularExpression listening(QStringLiteral("listening on (\\S+)"));
        ASSERT_TRUE(TestSupport::waitFor(
            [&] {
                const QRegularExpressionMatch match = listening.match(QString::fromUtf8(backendOutput()));
                if (match.hasMatch())
                    backendAddress = match.captured(1);
                return !backendAddress.isEmpty() || backend.state() == QProcess::NotRunning;
            },
            30000));
        ASSERT_FALSE(backendAddress.isEmpty()) << "local-backend did not start: " << backendOutput().toStdString();
    }

    // What a user's files would hold: the back end's address (and the desktop, when given), the
    // host among the enabled applications (a first run would store the default list instead),
    // and no welcome window, which would take the focus from the host.
    void configure(const QString &enabledApplication, const QString &desktopBackend) {
        nlohmann::json configuration{{"local_backend_url", backendAddress.toStdString()}};
        if (!desktopBackend.isEmpty())
            configuration["desktop_backend"] = desktopBackend.toStdString();
        ASSERT_TRUE(writeFile(config.filePath(QStringLiteral("Orthova/config.json")), configuration));
        Orthova::AppGroupDefaults::shared()->setEnabledApps(QStringList{enabledApplication});
        Orthova::AppGroupDefaults::shared()->setDontShowLaunchWindow(true);
    }

    void start() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The single-instance lock lives here: another program of ours on the machine must not
        // take this start for a second one.
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        // Its whole log, private arguments included, for a failure's message.
        environment.insert(QStringLiteral("ORTHOVA_DEBUG_LOG"), QStringLiteral("1"));
        environment.insert(QStringLiteral("ORTHOVA_LOG_LEVEL"), QStringLiteral("debug"));
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(builtProgram("orthova"));
        ASSERT_TRUE(program.waitForStarted(10000)) << program.errorString().toStdString();
    }

    // What local-backend wrote so far: its address, then a line per request.
    QByteArray backendOutput() {
        m_backendOutput += backend.readAll();
        return m_backendOutput;
    }
    qsizetype checkRequests() { return backendOutput().count("POST /v2/check"); }

    QByteArray output() {
        m_output += program.readAll();
        return m_output;
    }

    // The program's windows on the screen now: managed ones and override-redirect ones.
    std::set<uint32_t> windows(Platform::XcbConnection &x11) {
        std::set<uint32_t> shown;
        std::vector<uint32_t> candidates =
            x11.numbers(x11.root(), "_NET_CLIENT_LIST_STACKING", XCB_ATOM_WINDOW).value_or(std::vector<uint32_t>());
        xcb_connection_t *connection = x11.connection();
        if (auto *tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, x11.root()), nullptr)) {
            const xcb_window_t *children = xcb_query_tree_children(tree);
            candidates.insert(candidates.end(), children, children + xcb_query_tree_children_length(tree));
            std::free(tree);
        }
        for (const uint32_t window : candidates)
            if (x11.processOf(window) == pid_t(program.processId()) && x11.isViewable(window))
                shown.insert(window);
        return shown;
    }

    // A window of the program's that shows now and was not among `before`, waited for.
    std::optional<uint32_t> newWindow(Platform::XcbConnection &x11, const std::set<uint32_t> &before) {
        std::optional<uint32_t> found;
        TestSupport::waitFor(
            [&] {
                for (const uint32_t window : windows(x11))
                    if (!before.contains(window))
                        found = window;
                return found.has_value();
            },
            20000);
        return found;
    }

    // The program's own 28 × 28 button, which opens the popover where no tray runs, waited for.
    std::optional<QRectF> popoverButton(Platform::XcbConnection &x11) {
        std::optional<QRectF> button;
        TestSupport::waitFor([&] {
            for (const uint32_t window : windows(x11))
                if (const std::optional<QRectF> frame = x11.frameOf(window); frame && frame->size() == QSizeF(28, 28))
                    button = frame;
            return button.has_value();
        });
        return button;
    }

    TemporaryXdgHome config{"XDG_CONFIG_HOME"};
    TemporaryXdgHome data{"XDG_DATA_HOME"};
    TemporaryXdgHome cache{"XDG_CACHE_HOME"};
    TemporaryXdgHome state{"XDG_STATE_HOME"};
    QTemporaryDir runtime;
    QTemporaryDir work;
    QProcess backend;
    QString backendAddress;
    QProcess program;

private:
    QByteArray m_output;
    QByteArray m_backendOutput;
};

// The strip a spelling issue's underline takes under the word (accessibility space), in the
// screen's pixels, a pixel of slack above and below.
inline QRect underlineStrip(const QRectF &word) {
    const Orthova::Underline underline{QString(), Orthova::RuleType::spelling, word};
    return Platform::qtRectFromAccessibility(underline.strip()).toAlignedRect().adjusted(0, -1, 0, 1);
}

inline QRgb spellingColour() { return Orthova::RuleType(Orthova::RuleType::spelling).color().rgb(); }

// How many pixels of the underline's strip under the word have a spelling issue's colour.
inline int underlinePixels(const QImage &screen, const QRectF &word) {
    const QRect strip = underlineStrip(word);
    const QRgb colour = spellingColour();
    int count = 0;
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x)
            if (screen.rect().contains(x, y) && screen.pixel(x, y) == colour)
                ++count;
    return count;
}

// What the screen shows darker than the page: text.
inline bool isInk(QRgb pixel) { return qGray(pixel) < 140; }

// The columns of the area that hold ink, as the span from the first to the last.
inline std::optional<std::pair<int, int>> inkColumns(const QImage &screen, const QRect &area) {
    std::optional<std::pair<int, int>> span;
    const QRect inside = area.intersected(screen.rect());
    for (int x = inside.left(); x <= inside.right(); ++x)
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            if (isInk(screen.pixel(x, y))) {
                span = span ? std::pair(span->first, x) : std::pair(x, x);
                break;
            }
    return span;
}

// Where the colour lies in the area: its bounding box, empty when nowhere.
inline QRect pixelsOf(const QImage &screen, const QRect &area, QRgb colour) {
    QRect found;
    const QRect inside = area.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (screen.pixel(x, y) == colour)
                found |= QRect(x, y, 1, 1);
    return found;
}

inline std::string describeRects(const QList<QRectF> &rects) {
    QString text;
    QDebug(&text) << rects;
    return text.toStdString();
}

// The word's underline on the screen against its glyphs: as wide as their ink within 2 pixels,
// right below them.
inline void expectUnderlineFitsTheGlyphs(const QImage &screen, const QRectF &word) {
    const QRect strip = pixelsOf(screen, underlineStrip(word).adjusted(-4, -2, 4, 2), spellingColour());
    const std::optional<std::pair<int, int>> ink =
        inkColumns(screen, word.toAlignedRect().adjusted(0, 0, 0, -strip.height()));
    ASSERT_TRUE(ink) << "no glyphs in " << describeRects({word});
    EXPECT_LE(std::abs(strip.left() - ink->first), 2)
        << "underline from " << strip.left() << ", ink from " << ink->first;
    EXPECT_LE(std::abs(strip.right() - ink->second), 2)
        << "underline to " << strip.right() << ", ink to " << ink->second;
    EXPECT_GE(strip.top(), int(word.center().y())) << "the underline is not below the glyphs' middle";
    EXPECT_LE(strip.bottom(), int(word.bottom()) + 2) << "the underline lies below the line";
}

inline bool isOneColour(const QImage &image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return false;
    return true;
}

// The colour of a replacement's added text, light and dark.
inline QList<QRgb> replacementColours() {
    QList<QRgb> colours;
    for (const auto appearance : {Orthova::Appearance::light, Orthova::Appearance::dark}) {
        const Orthova::ScopedAppearance forced(appearance);
        colours.append(Orthova::Assets::color(QStringLiteral("color-text-selected")).rgb());
    }
    return colours;
}

// The topmost, then leftmost, pixel of the area in one of the colours.
inline std::optional<QPoint> firstPixelOf(const QImage &screen, const QRect &area, const QList<QRgb> &colours) {
    const QRect inside = area.intersected(screen.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (colours.contains(screen.pixel(x, y)))
                return QPoint(x, y);
    return std::nullopt;
}

}  // namespace ShippedTest
