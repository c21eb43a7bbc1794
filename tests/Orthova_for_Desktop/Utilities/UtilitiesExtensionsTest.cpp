#include "Orthova_for_Desktop/Seams/KeyInputManager.h"
#include "Orthova_for_Desktop/Utilities/CalendarExtensions.h"
#include "Orthova_for_Desktop/Utilities/Emoji.h"
#include "Orthova_for_Desktop/Utilities/GeoIpResponse.h"
#include "Orthova_for_Desktop/Utilities/GeometryDescriptions.h"
#include "Orthova_for_Desktop/Utilities/ImageExtensions.h"
#include "Orthova_for_Desktop/Utilities/RotationEffect.h"
#include "Orthova_for_Desktop/Utilities/StringExtensions.h"
#include "Orthova_for_Desktop/Utilities/URLExtensions.h"
#include "Orthova_for_Desktop/Utilities/VariationSelector.h"
#include "Orthova_for_Desktop/Utilities/WidgetAnimator.h"
#include "Orthova_for_Desktop/Utilities/WidgetExtensions.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Network/URLError.h"
#include "Platform/Network/URLErrorMapping.h"
#include "Platform/Pasteboard/Pasteboard.h"
#include "Platform/Screens/ScreenExtensions.h"
#include "support/QStringPrinting.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QMimeData>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTemporaryFile>
#include <QUrl>
#include <QWidget>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <optional>

using namespace Platform;
using namespace Orthova;

namespace {

// Text: emoji, digits, Base64 --------------------------------------------------------------

struct EmojiCase {
    const char *name;
    const char16_t *text;
    qsizetype count;
};

void PrintTo(const EmojiCase &example, std::ostream *out) { *out << example.name; }

class EmojiRule : public testing::TestWithParam<EmojiCase> {};

TEST_P(EmojiRule, CountsCharactersWhoseFirstScalarIsPresentedAsEmoji) {
    const QString text = QString::fromUtf16(GetParam().text);
    EXPECT_EQ(emojiCount(text), GetParam().count);
    EXPECT_EQ(containsEmoji(text), GetParam().count > 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, EmojiRule,
                         testing::Values(
                             // Smiling face, heart with U+FE0F, plain heart, the digit 1: the first two count.
                             EmojiCase{"Mixed", u"\U0001F600 \u2764\uFE0F \u2764 1", 2},
                             EmojiCase{"Keycap", u"1\uFE0F\u20E3", 1},  // digit, U+FE0F, combining keycap
                             EmojiCase{"Digit", u"1", 0}, EmojiCase{"HashAndStar", u"#*", 0},
                             EmojiCase{"Empty", u"", 0}, EmojiCase{"Copyright", u"\u00A9", 0},
                             EmojiCase{"CopyrightAsEmoji", u"\u00A9\uFE0F", 1},
                             EmojiCase{"SkinTone", u"\U0001F44D\U0001F3FD", 1},
                             EmojiCase{"Flag", u"\U0001F1E9\U0001F1EA", 1},  // two regional indicators
                             EmojiCase{"Family", u"\U0001F468\u200D\U0001F469\u200D\U0001F467 ok", 1},  // joined by ZWJ
                             EmojiCase{"SelectorAfterLetter", u"e\u0301\uFE0F", 0}),
                         [](const testing::TestParamInfo<EmojiCase> &info) { return std::string(info.param.name); });

TEST(VariationSelector16, IsAnyU_FE0FScalar) {
    EXPECT_FALSE(containsVariationSelector16(u""));
    EXPECT_FALSE(containsVariationSelector16(u"\u2764"));
    EXPECT_TRUE(containsVariationSelector16(u"a\u2764\uFE0F"));
    EXPECT_FALSE(containsVariationSelector16(u"\uFE0E"));
}

TEST(DigitsAsInt, ReadsTheAsciiDigitsAmongOtherCharacters) {
    const struct {
        const char16_t *text;
        std::optional<qint64> value;
    } cases[] = {
        {u"a1 b-2!", 12},
        {u"007", 7},
        {u"no digits", std::nullopt},
        {u"", std::nullopt},
        {u"12345678901234567890", std::nullopt},  // twenty digits overflow
        {u"9223372036854775807", std::numeric_limits<qint64>::max()},
        {u"9223372036854775808", std::nullopt},
        {u"\u0661\u0662", std::nullopt},  // Arabic-Indic one, two
        {u"1\u0662", std::nullopt},
        {u"\uFF11\uFF12", std::nullopt},  // full-width digits
        {u"\U0001D7CE", std::nullopt},    // a mathematical digit beyond the BMP
        {u"\u00B2\u2460 3", 3},           // superscript two and circled one are not Nd
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(digitsAsInt(QString::fromUtf16(text)), value) << QString::fromUtf16(text).toStdString();
}

TEST(Base64Encoded, EncodesUtf8WithPadding) {
    EXPECT_EQ(base64Encoded(QStringLiteral("ä")), QStringLiteral("w6Q="));
    EXPECT_EQ(base64Encoded(QString()), QString());
}

TEST(DrawText, DrawsIntoTheRectangleAndAnswersTrue) {
    QImage image(80, 30, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_TRUE(draw(QStringLiteral("Hello"), painter, QRectF(0, 0, 80, 30)));
    painter.end();
    QImage blank(image.size(), image.format());
    blank.fill(Qt::white);
    EXPECT_NE(image, blank);
}

// Geometry for logs --------------------------------------------------------------------------

TEST(GeometryDescriptions, UseOneDecimalAndTheArrowInTextPresentation) {
    EXPECT_EQ(logDescription(QRectF(10, 20, 100, 50)),
              QStringLiteral(u"(X: 10.0 \u2194\uFE0E 110.0 Y: 20.0 \u2194\uFE0E 70.0 S: 100.0\u00D750.0)"));
    EXPECT_EQ(logDescription(QRectF()),
              QStringLiteral(u"(X: 0.0 \u2194\uFE0E 0.0 Y: 0.0 \u2194\uFE0E 0.0 S: 0.0\u00D70.0)"));
    EXPECT_EQ(description(QPointF(1.25, -3)), QStringLiteral("(1.2, -3.0)"));
    EXPECT_EQ(description(QSizeF(100, 50.06)), QStringLiteral("(100.0, 50.1)"));
}

// URLs, dates, network errors ----------------------------------------------------------------

TEST(QueryParameters, ReadsItemsInOrder) {
    using Map = QMap<QString, QString>;
    const struct {
        const char *url;
        std::optional<Map> parameters;
    } cases[] = {
        {"orthova://login?a=1&b=2&a=3", Map{{"a", "3"}, {"b", "2"}}},
        {"orthova://login?a=1&a", Map{}},  // a bare name removes the entry
        {"orthova://login?a=", Map{{"a", ""}}},
        {"orthova://login?", Map{}},
        {"orthova://login", std::nullopt},
        {"orthova://login?token=a%26b%3Dc&plus=x+y&eq=1=2", Map{{"token", "a&b=c"}, {"plus", "x+y"}, {"eq", "1=2"}}},
        {"orthova://login?name=J%C3%BCrgen%20K", Map{{"name", "Jürgen K"}}},
    };
    for (const auto &[url, parameters] : cases)
        EXPECT_EQ(queryParameters(QUrl(QString::fromUtf8(url))), parameters) << url;
    EXPECT_EQ(queryParameters(QUrl(QStringLiteral("http://[::1"))), std::nullopt);
}

TEST(ContainsAnyPathComponent, ComparesWholeDecodedComponents) {
    const QUrl login(QStringLiteral("https://example.com/app/login/"));
    EXPECT_TRUE(containsAnyPathComponent(login, {QStringLiteral("login")}));
    EXPECT_FALSE(containsAnyPathComponent(QUrl(QStringLiteral("https://example.com/app/login-desktop")),
                                          {QStringLiteral("login")}));
    EXPECT_FALSE(containsAnyPathComponent(login, {}));
    EXPECT_TRUE(containsAnyPathComponent(login, {QStringLiteral("/")}));
    EXPECT_FALSE(containsAnyPathComponent(QUrl(QStringLiteral("https://example.com")), {QStringLiteral("/")}));
    EXPECT_TRUE(containsAnyPathComponent(QUrl(QStringLiteral("https://example.com/a%2Fb/log%20in")),
                                         {QStringLiteral("log in"), QStringLiteral("x")}));
    EXPECT_TRUE(containsAnyPathComponent(QUrl(QStringLiteral("https://example.com/a%2Fb")), {QStringLiteral("a/b")}));
    EXPECT_FALSE(containsAnyPathComponent(QUrl(QStringLiteral("https://example.com/a%2Fb")), {QStringLiteral("a")}));
}

TEST(IsMidnight, NeedsHourMinuteAndSecondAtZero) {
    const QTimeZone utc = QTimeZone::utc();
    const QDate day(2026, 3, 1);
    EXPECT_TRUE(isMidnight(QDateTime(day, QTime(0, 0, 0), utc), utc));
    EXPECT_FALSE(isMidnight(QDateTime(day, QTime(0, 0, 1), utc), utc));
    EXPECT_FALSE(isMidnight(QDateTime(day, QTime(12, 0, 0), utc), utc));
    // The calendar's zone decides: midnight in Berlin is 23:00 UTC in winter.
    EXPECT_TRUE(isMidnight(QDateTime(day.addDays(-1), QTime(23, 0, 0), utc), QTimeZone("Europe/Berlin")));
}

// The geo-IP answer --------------------------------------------------------------------------

TEST(GeoIpResponseCoding, RoundTripsAndTreatsNullAsAbsent) {
    const GeoIpResponse full{QStringList{QStringLiteral("de"), QStringLiteral("en")}, QStringLiteral("AT")};
    const nlohmann::json encoded = full;
    EXPECT_EQ(encoded, nlohmann::json::parse(R"({"geoIpLanguages":["de","en"],"geoIpCountry":"AT"})"));
    EXPECT_EQ(encoded.get<GeoIpResponse>(), full);

    EXPECT_EQ(nlohmann::json(GeoIpResponse{}), nlohmann::json::object());
    const auto nulls =
        nlohmann::json::parse(R"({"geoIpLanguages":null,"geoIpCountry":null,"other":1})").get<GeoIpResponse>();
    EXPECT_EQ(nulls, GeoIpResponse{});
    EXPECT_EQ(nlohmann::json::parse(R"({"geoIpCountry":"FR"})").get<GeoIpResponse>(),
              (GeoIpResponse{std::nullopt, QStringLiteral("FR")}));
}

TEST(GeoIpResponseCoding, RejectsValuesOfTheWrongKind) {
    try {
        (void)nlohmann::json::parse(R"({"geoIpLanguages":["de",5]})").get<GeoIpResponse>();
        FAIL() << "decoded a number as a language";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind, DecodingError::Kind::TypeMismatch);
        EXPECT_EQ(error.codingPath, (QStringList{QStringLiteral("geoIpLanguages"), QStringLiteral("1")}));
    }
    EXPECT_THROW((void)nlohmann::json::parse(R"({"geoIpCountry":7})").get<GeoIpResponse>(), DecodingError);
    EXPECT_THROW((void)nlohmann::json::parse(R"([])").get<GeoIpResponse>(), DecodingError);
}

// Images, screens and windows ----------------------------------------------------------------

TEST(CircularImage, ClipsToTheCircleOfTheSmallerSide) {
    QImage source(40, 20, QImage::Format_ARGB32);
    source.fill(Qt::red);
    const QImage round = circular(source);
    EXPECT_EQ(round.size(), QSize(20, 20));
    EXPECT_EQ(qAlpha(round.pixel(0, 0)), 0);
    EXPECT_EQ(round.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(circular(QImage()).size(), QSize(1, 1));
}

TEST(CenterOnCurrentScreen, PutsTheWindowInTheMiddleOfItsScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget window;
    window.resize(400, 300);
    window.move(screen.topLeft() + QPoint(10, 10));
    window.show();
    centerOnCurrentScreen(&window);
    const QRect frame = window.frameGeometry();
    EXPECT_EQ(frame.center(), screen.center());
    EXPECT_EQ(window.size(), QSize(400, 300));
}

TEST(CenterOnCurrentScreen, LeavesAWindowThatStartsOffItsScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QWidget window;
    window.resize(400, 300);
    window.move(screen.topLeft() - QPoint(50, 50));
    window.show();
    const QPoint before = window.frameGeometry().topLeft();
    centerOnCurrentScreen(&window);
    EXPECT_EQ(window.frameGeometry().topLeft(), before);
}

// Ends a finite animation at once, as if its time had run out.
void finish(QVariantAnimation *animation) {
    animation->setCurrentTime(animation->totalDuration());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(RotationAnimation, SecondCallWhileSpinningLeavesOneSpin) {
    QWidget button;
    startRotationAnimation(&button);
    WidgetAnimator &animator = WidgetAnimator::of(&button);
    QVariantAnimation *turn = animator.animation(QStringLiteral("rotation"));
    QVariantAnimation *fadeIn = animator.animation(QStringLiteral("fadeIn"));
    ASSERT_NE(turn, nullptr);
    ASSERT_NE(fadeIn, nullptr);
    EXPECT_EQ(turn->endValue().toReal(), 360.0);  // clockwise on screen
    EXPECT_EQ(turn->loopCount(), 1);

    startRotationAnimation(&button);
    EXPECT_EQ(animator.animation(QStringLiteral("rotation")), turn);
    EXPECT_EQ(animator.findChildren<QVariantAnimation *>().size(), 2);

    // Once the turn and the fade have ended, an endless spin runs under the same key.
    finish(fadeIn);
    EXPECT_EQ(animator.animation(QStringLiteral("rotation")), turn);
    finish(turn);
    QVariantAnimation *spin = animator.animation(QStringLiteral("rotation"));
    ASSERT_NE(spin, nullptr);
    EXPECT_NE(spin, turn);
    EXPECT_EQ(spin->loopCount(), -1);
    EXPECT_EQ(spin->easingCurve().type(), QEasingCurve::Linear);
    EXPECT_EQ(animator.animation(QStringLiteral("fadeIn")), nullptr);

    startRotationAnimation(&button);
    EXPECT_EQ(animator.animation(QStringLiteral("rotation")), spin);
    EXPECT_EQ(animator.findChildren<QVariantAnimation *>().size(), 1);
}

TEST(RotationAnimation, RemovingTheKeyEndsTheSpinAndStraightensTheWidget) {
    QWidget button;
    startRotationAnimation(&button);
    WidgetAnimator &animator = WidgetAnimator::of(&button);
    animator.animation(QStringLiteral("rotation"))->setCurrentTime(400);
    EXPECT_GT(RotationEffect::of(&button).angle(), 0);

    animator.remove(QStringLiteral("rotation"));
    animator.remove(QStringLiteral("fadeIn"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The removed turn ends the first phase, which starts the spin; removing that ends it.
    animator.remove(QStringLiteral("rotation"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(animator.animation(QStringLiteral("rotation")), nullptr);
    EXPECT_EQ(RotationEffect::of(&button).angle(), 0);
    EXPECT_EQ(RotationEffect::of(&button).opacity(), 1);
}
}  // namespace
