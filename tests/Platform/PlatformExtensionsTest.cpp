#include "Platform/Json/DecodingError.h"
#include "Platform/Network/URLError.h"
#include "Platform/Network/URLErrorMapping.h"
#include "Platform/Pasteboard/Pasteboard.h"
#include "Platform/Screens/ScreenExtensions.h"
#include "support/ChildSuite.h"
#include "support/QStringPrinting.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QUrl>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <optional>

using namespace Platform;

namespace {

TEST(URLErrorConnectionProblem, HoldsForExactlyTheSixCodes) {
    const QSet<URLError::Code> six{URLError::timedOut,
                                   URLError::cannotFindHost,
                                   URLError::cannotConnectToHost,
                                   URLError::notConnectedToInternet,
                                   URLError::networkConnectionLost,
                                   URLError::cancelled};
    for (const URLError::Code code : six)
        EXPECT_TRUE(isConnectionProblem(URLError(code))) << int(code);
    EXPECT_FALSE(isConnectionProblem(URLError(URLError::badServerResponse)));
    EXPECT_FALSE(isConnectionProblem(URLError(URLError::secureConnectionFailed)));
    EXPECT_FALSE(isConnectionProblem(URLError(URLError::unknown)));

    // Every transport failure is judged by the code it maps to.
    const QMetaEnum errors = QMetaEnum::fromType<QNetworkReply::NetworkError>();
    for (int index = 0; index < errors.keyCount(); ++index) {
        const auto error = QNetworkReply::NetworkError(errors.value(index));
        const URLError::Code code = URLError::codeFor(error);
        EXPECT_EQ(isConnectionProblem(URLError(code)), six.contains(code)) << errors.key(index);
    }
    for (const auto error : {QNetworkReply::OperationCanceledError, QNetworkReply::TimeoutError,
                             QNetworkReply::HostNotFoundError, QNetworkReply::ConnectionRefusedError,
                             QNetworkReply::RemoteHostClosedError, QNetworkReply::TemporaryNetworkFailureError})
        EXPECT_TRUE(isConnectionProblem(URLError(URLError::codeFor(error)))) << errors.valueToKey(error);
}

TEST(Screens, PrimaryScreenHasNoOffsetAndNoDisplayIDWithoutX11) {
    QScreen *primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    EXPECT_EQ(offsetFromPrimaryScreen(primary), QPointF(0, 0));
    EXPECT_EQ(offsetFromPrimaryScreen(nullptr), QPointF(0, 0));
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        EXPECT_EQ(displayID(primary), std::nullopt);
    }
}

// Only meaningful in the child of Screens.OffsetIsMeasuredFromThePrimaryScreen, with two offscreen screens.
using TwoScreens = TestSupport::ChildSuite;
TESTSUPPORT_CHILD_CASES("TwoScreens.*");

TEST_F(TwoScreens, SecondScreenIsOffsetByTheFirst) {
    const QList<QScreen *> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    EXPECT_EQ(offsetFromPrimaryScreen(screens[0]), QPointF(0, 0));
    EXPECT_EQ(offsetFromPrimaryScreen(screens[1]), QPointF(-1440, 0));
}

TEST(Screens, OffsetIsMeasuredFromThePrimaryScreen) {
    EXPECT_EQ(TestSupport::runSuiteOnScreens(QStringLiteral("TwoScreens"), R"({"screens": [
        {"name": "left", "x": 0, "y": 0, "width": 1440, "height": 900},
        {"name": "right", "x": 1440, "y": 0, "width": 1440, "height": 900}]})",
                                             {}, 60000),
              0);
}

// The clipboard ------------------------------------------------------------------------------

TEST(PasteboardCopies, KeepEveryTypeAndTheCountRisesOnEachChange) {
    Pasteboard &pasteboard = Pasteboard::general();
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    EXPECT_TRUE(pasteboard.copiedItems().isEmpty());

    const qint64 before = pasteboard.changeCount();
    auto *data = new QMimeData;
    data->setText(QStringLiteral("plain"));
    data->setHtml(QStringLiteral("<b>rich</b>"));
    clipboard->setMimeData(data);  // another writer
    EXPECT_EQ(pasteboard.changeCount(), before + 1);

    const QList<PasteboardItem> copied = pasteboard.copiedItems();
    ASSERT_EQ(copied.size(), 1);
    EXPECT_TRUE(copied[0].dataByType.contains(std::pair(QStringLiteral("text/plain"), QByteArray("plain"))));
    EXPECT_TRUE(copied[0].dataByType.contains(std::pair(QStringLiteral("text/html"), QByteArray("<b>rich</b>"))));

    // Own writes count once each and say which count they made.
    EXPECT_EQ(pasteboard.setString(QStringLiteral("pasted")), before + 2);
    EXPECT_EQ(clipboard->text(), QStringLiteral("pasted"));
    EXPECT_EQ(pasteboard.writeItems(copied), before + 3);
    EXPECT_EQ(pasteboard.changeCount(), before + 3);
    EXPECT_EQ(pasteboard.copiedItems(), copied);
    EXPECT_EQ(clipboard->mimeData()->html(), QStringLiteral("<b>rich</b>"));
}

// Qt hands another program our data from the clipboard's own object; our own copy is no
// hand-over.
TEST(PasteboardCopies, TellWhenAnotherReaderTakesTheDataOfAWrite) {
    Pasteboard &pasteboard = Pasteboard::general();
    QList<qint64> handed;
    QObject receiver;
    QObject::connect(&pasteboard, &Pasteboard::handedOut, &receiver, [&](qint64 count) { handed << count; });

    const qint64 written = pasteboard.setString(QStringLiteral("pasted"));
    pasteboard.copiedItems();
    EXPECT_EQ(pasteboard.text(), QStringLiteral("pasted"));
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain")), QByteArray("pasted"));
    ASSERT_FALSE(handed.isEmpty());
    EXPECT_EQ(handed.back(), written);

    handed.clear();
    const qint64 restored = pasteboard.writeItems({{{{QStringLiteral("text/plain"), QByteArray("mine")}}}});
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("mine"));
    ASSERT_FALSE(handed.isEmpty());
    EXPECT_EQ(handed.back(), restored);
}
}  // namespace
