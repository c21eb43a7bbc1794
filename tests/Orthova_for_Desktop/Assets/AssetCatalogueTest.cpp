#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Assets/ColorSymbols.h"
#include "Orthova_for_Desktop/Assets/ColorTable.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Assets/ResourceBundle.h"
#include "Platform/Json/DecodingError.h"
#include "support/ChildProcess.h"
#include "support/LogCapture.h"
#include "support/ViewRender.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPalette>
#include <QSet>

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>

using namespace Orthova;
using namespace TestSupport;
using Platform::DecodingError;

namespace {

LogCapture::Filter assetsLog() { return {.category = QStringLiteral("Assets")}; }

QByteArray catalogueColors() {
    QFile file(resourceBundle() + QStringLiteral("/colors.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether every opaque pixel has this colour; edge pixels lose precision to premultiplied alpha.
bool onlyOpaquePixelsOf(const QImage &image, QColor color) {
    bool any = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() < 255)
                continue;
            any = true;
            if (pixel.rgb() != color.rgb())
                return false;
        }
    }
    return any;
}

TEST(AssetCatalogue, TheHundredAndSixNamesAreDistinctAndResolve) {
    const LogCapture log(assetsLog());
    const QList<ColorResource> colors = Colors::all();
    const QList<ImageResource> images = Images::all();
    ASSERT_EQ(colors.size(), 49);
    ASSERT_EQ(images.size(), 57);
    QSet<QString> names;
    for (const ColorResource &color : colors)
        names.insert(color.name);
    for (const ImageResource &image : images)
        names.insert(image.name);
    EXPECT_EQ(names.size(), 106);

    const ColorTable table = ColorTable::parse(catalogueColors());
    for (const ColorResource &color : colors) {
        EXPECT_EQ(color.bundle, resourceBundle());
        ASSERT_TRUE(table.entries().contains(color.name)) << color.name.toStdString();
        const ScopedAppearance dark(Appearance::dark);
        EXPECT_EQ(Assets::color(color), table.entries()[color.name].dark) << color.name.toStdString();
    }
    for (const ImageResource &image : images) {
        EXPECT_EQ(image.bundle, resourceBundle());
        const QImage drawn = Assets::pixmap(image, QSize(24, 24), 1).toImage();
        EXPECT_FALSE(drawn.isNull()) << image.name.toStdString();
        EXPECT_NE(drawn.pixelColor(0, 0), Assets::placeholderColor()) << image.name.toStdString();
    }
    EXPECT_EQ(log.lines(), QStringList());
}

TEST(AssetCatalogue, ColorsJsonParsesWithALightAndADarkValueForEveryColour) {
    const ColorTable table = ColorTable::parse(catalogueColors());
    EXPECT_GE(table.entries().size(), 49);
    const ColorTable::Entry brand = table.entries()[Colors::brandBold().name];
    EXPECT_TRUE(brand.light.isValid() && brand.dark.isValid());
    EXPECT_NE(brand.light, brand.dark);
    EXPECT_EQ(ColorTable::parse(R"({"a": {"light": "#11223380", "dark": "#ffffffff"}})").entries()["a"].light,
              QColor(0x11, 0x22, 0x33, 0x80));

    const struct {
        const char *json;
        const char *failure;
    } refused[] = {
        {R"({"a": {"light": "#ffffffff"}})", "Key not found at \"a\": missing key \"dark\""},
        {R"({"a": {"light": "#ffffff", "dark": "#ffffffff"}})", "Data corrupted at \"a.light\""},
        {R"({"a": {"light": "#ffffffzz", "dark": "#ffffffff"}})", "Data corrupted at \"a.light\""},
        {R"({"a": {"light": "#ffffffff", "dark": "#ffffffff", "tint": "#ffffffff"}})",
         "Data corrupted at \"a.tint\": unknown key"},
        {R"({"a": "#ffffffff"})", "Type mismatch at \"a\""},
        {R"([])", "Type mismatch"},
        {R"({"a": )", "not valid JSON"},
    };
    for (const auto &[json, failure] : refused) {
        try {
            ColorTable::parse(json);
            ADD_FAILURE() << json << " was read";
        } catch (const DecodingError &error) {
            EXPECT_TRUE(error.description().contains(QString::fromUtf8(failure)))
                << json << ": " << error.description().toStdString();
        }
    }
}

TEST(AssetCatalogue, ImageResourcesCompareAndHashByNameAndBundle) {
    const ImageResource check{QStringLiteral("icon_check"), QStringLiteral(":/assets")};
    const struct {
        ImageResource other;
        bool equal;
    } cases[] = {
        {{QStringLiteral("icon_check"), QStringLiteral(":/assets")}, true},
        {{QStringLiteral("icon_close"), QStringLiteral(":/assets")}, false},
        {{QStringLiteral("icon_check"), QStringLiteral(":/other")}, false},
        // The name is fed first: swapping name and bundle is another value and another hash.
        {{QStringLiteral(":/assets"), QStringLiteral("icon_check")}, false},
    };
    for (const auto &[other, equal] : cases) {
        EXPECT_EQ(check == other, equal) << other.name.toStdString();
        EXPECT_EQ(qHash(check) == qHash(other), equal) << other.name.toStdString();
        EXPECT_EQ(std::hash<ImageResource>()(check) == std::hash<ImageResource>()(other), equal);
    }
    EXPECT_EQ(Images::iconCheck(), check);
    EXPECT_EQ(&Images::iconCheck(), &Images::iconCheck());  // made once
}

// In a fresh process: the first reads of two symbols race, and nothing is decoded.
const bool firstReadsRegistered = registerChildMode(
    QStringLiteral("first-reads"),
    [](const QStringList &) {
        std::atomic<int> lookups = 0;
        const Platform::ScopedService<ResourceBundleLookup> installed(
            ResourceBundleLookup::slot(), std::make_shared<ResourceBundleLookup>([&] {
                ++lookups;
                std::this_thread::sleep_for(std::chrono::milliseconds(20));  // widen the race
                return QStringLiteral(":/nowhere");
            }));
        const LogCapture log(assetsLog());
        std::barrier start(2);
        const ColorResource *color = nullptr;
        const ImageResource *image = nullptr;
        std::thread first([&] {
            start.arrive_and_wait();
            color = &Colors::brandBold();
        });
        std::thread second([&] {
            start.arrive_and_wait();
            image = &Images::iconCheck();
        });
        first.join();
        second.join();
        int failures = 0;
        const auto expect = [&](bool holds, const char *what) {
            if (!holds) {
                std::fprintf(stderr, "%s\n", what);
                ++failures;
            }
        };
        expect(lookups == 1, "the bundle was looked up more than once");
        expect(color->bundle == QStringLiteral(":/nowhere") && image->bundle == color->bundle, "the bundles differ");
        // Every symbol of a bundle without files: made without a load, so without a complaint.
        Images::all();
        Colors::all();
        expect(log.lines().isEmpty(), "making symbols loaded something");
        Assets::pixmap(Images::iconClose(), QSize(8, 8), 1);
        expect(log.lines().size() == 1, "drawing did not load");
        return failures;
    },
    ChildApplication::widgets);

TEST(AssetCatalogue, FirstReadsFromTwoThreadsLookTheBundleUpOnceAndLoadNothing) {
    EXPECT_EQ(runChild(QStringLiteral("first-reads")), 0);
}

TEST(AssetCatalogue, AMissingNameDrawsThePlaceholderAndLogsOnce) {
    const LogCapture log(assetsLog());
    const ImageResource missing = Images::systemSymbol(QStringLiteral("no.such.symbol"));
    EXPECT_EQ(missing.bundle, resourceBundle());
    EXPECT_TRUE(log.lines().isEmpty());
    for (int draw = 0; draw < 3; ++draw) {
        EXPECT_EQ(Assets::color(QStringLiteral("color-no-such")), Assets::placeholderColor());
        const QImage image = Assets::pixmap(missing, QSize(16, 16), 1 + draw).toImage();
        EXPECT_EQ(image.pixelColor(8 * (1 + draw), 1), Assets::placeholderColor());
    }
    EXPECT_EQ(log.lines(), (QStringList{QStringLiteral("❌ missing colour \"color-no-such\" > drawing a placeholder"),
                                        QStringLiteral("❌ missing image \"no.such.symbol\" > drawing a placeholder")}));
}

TEST(AssetCatalogue, TemplateImagesAreTheirAlphaInTheTint) {
    const QPixmap plain = Assets::pixmap(Images::iconCheckCircle(), QSize(16, 16), 2);
    EXPECT_EQ(plain.size(), QSize(32, 32));
    EXPECT_EQ(plain.devicePixelRatio(), 2);
    const QColor tint(200, 30, 40);
    const QImage tinted = Assets::templatePixmap(Images::iconCheckCircle(), QSize(16, 16), 2, tint).toImage();
    EXPECT_TRUE(onlyOpaquePixelsOf(tinted, tint));
    const QImage alpha = plain.toImage();
    for (const QPoint point : {QPoint(16, 16), QPoint(1, 1), QPoint(16, 2)})
        EXPECT_EQ(tinted.pixelColor(point).alpha(), alpha.pixelColor(point).alpha());
}

TEST(AssetCatalogue, AppearanceFollowsTheApplicationPaletteUnlessForced) {
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    QApplication::setPalette(dark);
    EXPECT_EQ(currentAppearance(), Appearance::dark);
    {
        const ScopedAppearance light(Appearance::light);
        EXPECT_EQ(currentAppearance(), Appearance::light);
        EXPECT_EQ(Assets::color(Colors::bgndDefault()), QColor(Qt::white));
    }
    EXPECT_EQ(currentAppearance(), Appearance::dark);
    QApplication::setPalette(original);
    EXPECT_EQ(currentAppearance(), Appearance::light);
}

TEST(AssetCatalogue, RendersEveryImageAndColour) {
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const ScopedAppearance forced(appearance);
        const QList<ImageResource> images = Images::all();
        const QList<ColorResource> colors = Colors::all();
        const int columns = 8, cell = 56;
        QImage sheet(QSize(columns * cell, (int(images.size() + colors.size()) / columns + 2) * cell),
                     QImage::Format_ARGB32_Premultiplied);
        sheet.fill(Assets::color(Colors::bgndDefault()));
        QPainter painter(&sheet);
        int index = 0;
        for (const ImageResource &image : images) {
            const QPoint at((index % columns) * cell + 8, (index / columns) * cell + 8);
            painter.drawPixmap(at, Assets::pixmap(image, QSize(40, 40), 1));
            ++index;
        }
        index = (index / columns + 1) * columns;
        for (const ColorResource &color : colors) {
            painter.fillRect(QRect((index % columns) * cell + 8, (index / columns) * cell + 8, 40, 40),
                             Assets::color(color));
            ++index;
        }
        painter.end();
        EXPECT_FALSE(saveRender(sheet, appearance == Appearance::dark ? QStringLiteral("assets/catalogue-dark.png")
                                                                      : QStringLiteral("assets/catalogue-light.png"))
                         .isEmpty());
    }
}

}  // namespace
