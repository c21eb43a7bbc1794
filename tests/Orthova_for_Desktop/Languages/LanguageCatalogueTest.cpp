#include "Orthova_for_Desktop/Languages/FlagImage.h"
#include "Orthova_for_Desktop/Languages/PreferredUserLanguage.h"
#include "Orthova_for_Desktop/Languages/SupportedLanguage.h"
#include "Orthova_for_Desktop/Languages/SupportedLanguageVariant.h"
#include "Orthova_for_Desktop/Languages/TranslationLanguage.h"
#include "Orthova_for_Desktop/Utilities/Font.h"
#include "Orthova_for_Desktop/Utilities/ImageExtensions.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Logging/Logger.h"
#include "support/QStringPrinting.h"
#include "support/ViewRender.h"

#include <QFontInfo>
#include <QLocale>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <mutex>
#include <optional>

using namespace Platform;
using namespace Orthova;

void PrintTo(const SupportedLanguageVariant &variant, std::ostream *out) { *out << variant.rawValue().toStdString(); }

namespace {

using Variant = SupportedLanguageVariant;

class CollectingSink : public LogSink {
public:
    void write(const LogRecord &record) override {
        std::lock_guard lock(m_mutex);
        if (record.category == QStringLiteral("SupportedLanguageVariant"))
            m_lines.append(Logging::levelName(record.level) + u' ' + record.revealedMessage);
    }
    QStringList takeLines() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_lines, {});
    }

private:
    std::mutex m_mutex;
    QStringList m_lines;
};

class VariantParsing : public testing::Test {
protected:
    void SetUp() override { Logging::addSink(sink); }
    void TearDown() override { Logging::removeSink(sink); }

    std::shared_ptr<CollectingSink> sink = std::make_shared<CollectingSink>();
};

QString unsupported(const char *function, const QString &code) {
    return QStringLiteral("info %1 > language code is not supported or invalid: %2")
        .arg(QString::fromUtf8(function), code);
}

// Parsing ------------------------------------------------------------------------------------

TEST_F(VariantParsing, VariantCodeIsNormalisedAndTheNormalisedCodeLogged) {
    const struct {
        const char *code;
        std::optional<Variant> variant;
        const char *logged;  // null: no line
    } cases[] = {
        {"en-US", Variant::en_us, nullptr},
        {"en_us", Variant::en_us, nullptr},
        {"EN-us", Variant::en_us, nullptr},
        {"en-us", Variant::en_us, nullptr},
        {"CA_es_VALENCIA", Variant::ca_es_valencia, nullptr},
        {"PT_br", Variant::pt_br, nullptr},
        {"eo", Variant::eo, nullptr},
        {"de", std::nullopt, "de"},  // German only exists with a region
        {"en_GB_x", std::nullopt, "en-GB-x"},
        {"", std::nullopt, ""},
        {"en__us", std::nullopt, "en--us"},
    };
    for (const auto &[code, variant, logged] : cases) {
        EXPECT_EQ(Variant::fromVariantCode(QString::fromUtf8(code)), variant) << code;
        const QStringList expected =
            logged ? QStringList{unsupported("init(variantCode:)", QString::fromUtf8(logged))} : QStringList{};
        EXPECT_EQ(sink->takeLines(), expected) << code;
    }
}

TEST_F(VariantParsing, ClosestIsTheFirstVariantBeginningWithTheCode) {
    const struct {
        const char *code;
        std::optional<Variant> variant;
    } cases[] = {
        {"", Variant::ar},      {"e", Variant::el_gr},     {"EN", Variant::en_us},    {"en", Variant::en_us},
        {"de", Variant::de_de}, {"pt", Variant::pt_br},    {"pt-pt", Variant::pt_pt}, {"ca", Variant::ca_es},
        {"zh", Variant::zh_cn}, {"ja", Variant::ja_jp},    {"es", Variant::es},       {"no", Variant::no},
        {"nb", std::nullopt},   {"en-US-x", std::nullopt}, {"NB", std::nullopt},
    };
    for (const auto &[code, variant] : cases) {
        EXPECT_EQ(Variant::closestTo(QString::fromUtf8(code)), variant) << code;
        // The code is logged as given, not lower-cased.
        const QStringList expected =
            variant ? QStringList{} : QStringList{unsupported("init(closestTo:)", QString::fromUtf8(code))};
        EXPECT_EQ(sink->takeLines(), expected) << code;
    }
}

TEST_F(VariantParsing, RawValuesMatchExactlyAndSilently) {
    EXPECT_EQ(Variant::fromRawValue(u"en-us"), std::nullopt);
    EXPECT_EQ(Variant::fromRawValue(u"ca-ES-valencia"), Variant::ca_es_valencia);
    EXPECT_EQ(Variant::fromRawValue(u" en-US"), std::nullopt);
    EXPECT_TRUE(sink->takeLines().isEmpty());
    for (const Variant variant : Variant::allCases())
        EXPECT_EQ(Variant::fromRawValue(variant.rawValue()), variant);
}

// Names and codes ----------------------------------------------------------------------------

TEST(VariantNames, CodesAndNamesAreCutFromTheRawValueAndTheLocalizedText) {
    EXPECT_EQ(Variant(Variant::eo).regionCode(), QString());
    EXPECT_EQ(Variant(Variant::eo).languageCode(), QStringLiteral("eo"));
    EXPECT_EQ(Variant(Variant::ca_es_valencia).languageCode(), QStringLiteral("ca"));
    EXPECT_EQ(Variant(Variant::ca_es_valencia).regionCode(), QStringLiteral("ES"));
    EXPECT_EQ(Variant(Variant::de_at).localizedName(), QStringLiteral("German (Austria)"));
    EXPECT_EQ(Variant(Variant::de_at).languageName(), QStringLiteral("German"));
    EXPECT_EQ(Variant(Variant::eo).languageName(), QStringLiteral("Esperanto"));  // no " (": the whole name
    EXPECT_EQ(Variant(Variant::en_gb).description(), Variant(Variant::en_gb).localizedName());
    for (const Variant variant : Variant::allCases())
        EXPECT_FALSE(variant.languageName().isEmpty()) << variant.rawValue().toStdString();
}

TEST(VariantTranslation, TenVariantsHaveNoTranslationLanguage) {
    const QStringList without{"ast-ES", "be-BY", "br-FR", "ca-ES", "ca-ES-valencia",
                              "eo",     "ga-IE", "gl-ES", "km-KH", "sk-SK"};
    for (const Variant variant : Variant::allCases())
        EXPECT_EQ(variant.translationLanguage().has_value(), !without.contains(variant.rawValue()))
            << variant.rawValue().toStdString();
    EXPECT_EQ(Variant(Variant::no).translationLanguage(), TranslationLanguage::no);
    EXPECT_EQ(Variant(Variant::en_za).translationLanguage(), TranslationLanguage::en);
    EXPECT_EQ(Variant(Variant::de_ch).translationLanguage(), TranslationLanguage::de);
    EXPECT_EQ(Variant(Variant::pt_ao).translationLanguage(), TranslationLanguage::pt);
    EXPECT_EQ(Variant(Variant::ja_jp).translationLanguage(), TranslationLanguage::ja);
}

TEST(VariantMenuGroups, NineGroupsHoldEveryVariantOnce) {
    const auto &groups = Variant::menuGroups();
    ASSERT_EQ(groups.size(), 9);
    QList<qsizetype> sizes;
    QSet<Variant> seen;
    for (const auto &group : groups) {
        sizes.append(group.size());
        for (const Variant variant : group)
            EXPECT_FALSE(seen.contains(variant)) << variant.rawValue().toStdString() << " repeats";
        seen.unite(QSet<Variant>(group.cbegin(), group.cend()));
    }
    EXPECT_EQ(sizes, (QList<qsizetype>{4, 2, 3, 6, 3, 3, 8, 3, 9}));
    EXPECT_EQ(seen.size(), 41);
    EXPECT_EQ(groups[3].first(), Variant::en_au);
    EXPECT_EQ(groups[8].last(), Variant::uk_ua);
}

TEST(VariantCoding, CodesAsTheRawValue) {
    EXPECT_EQ(nlohmann::json(Variant(Variant::ca_es_valencia)), "ca-ES-valencia");
    EXPECT_EQ(nlohmann::json("de-AT").get<Variant>(), Variant::de_at);
    try {
        (void)nlohmann::json("en-us").get<Variant>();
        FAIL() << "decoded a code that is not a raw value";
    } catch (const DecodingError &error) {
        EXPECT_EQ(error.kind, DecodingError::Kind::DataCorrupted);
    }
    EXPECT_THROW((void)nlohmann::json(3).get<Variant>(), DecodingError);
}

TEST(PreferredUserLanguages, KeepTheirOrderAndNativeNames) {
    const auto &all = PreferredUserLanguage::allCases();
    ASSERT_EQ(all.size(), 104);
    EXPECT_EQ(all.first(), PreferredUserLanguage::ak);
    EXPECT_EQ(all[91], PreferredUserLanguage::tl);
    EXPECT_EQ(all[92], PreferredUserLanguage::fil);  // between tl and tr
    EXPECT_EQ(all[93], PreferredUserLanguage::tr);
    EXPECT_NE(PreferredUserLanguage(PreferredUserLanguage::tl), PreferredUserLanguage::fil);
    EXPECT_EQ(PreferredUserLanguage(PreferredUserLanguage::ha).nativeName().back(), QChar(0x200E));
    EXPECT_EQ(PreferredUserLanguage(PreferredUserLanguage::or_).rawValue(), QStringLiteral("or"));
    EXPECT_EQ(PreferredUserLanguage(PreferredUserLanguage::de).nativeName(), QStringLiteral("Deutsch"));
    EXPECT_EQ(PreferredUserLanguage::fromRawValue(u"fil"), PreferredUserLanguage::fil);
    EXPECT_EQ(PreferredUserLanguage::fromRawValue(u"FIL"), std::nullopt);
    QSet<QString> codes;
    for (const PreferredUserLanguage language : all)
        codes.insert(language.rawValue());
    EXPECT_EQ(codes.size(), 104);
}

TEST(SupportedLanguages, JapaneseIsJpAndNoneHasNoName) {
    ASSERT_EQ(SupportedLanguage::allCases().size(), 18);
    EXPECT_EQ(SupportedLanguage::fromRawValue(u"ja"), std::nullopt);
    EXPECT_EQ(SupportedLanguage::fromRawValue(u"jp"), SupportedLanguage::jp);
    EXPECT_EQ(SupportedLanguage(SupportedLanguage::none).englishName(), QString());
    EXPECT_EQ(SupportedLanguage(SupportedLanguage::gl).description(), QStringLiteral("Galician"));
    EXPECT_EQ(nlohmann::json(SupportedLanguage(SupportedLanguage::uk)), "uk");
    EXPECT_EQ(nlohmann::json("none").get<SupportedLanguage>(), SupportedLanguage::none);
    EXPECT_THROW((void)nlohmann::json("ja").get<SupportedLanguage>(), DecodingError);
}

TEST(SupportedLanguages, LocalizedNameComesFromTheCurrentLocale) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(SupportedLanguage(SupportedLanguage::de).localizedName(), QStringLiteral("German"));
    EXPECT_EQ(SupportedLanguage(SupportedLanguage::jp).localizedName(),
              QStringLiteral("Japanese"));  // ICU knows no "jp"
    EXPECT_EQ(SupportedLanguage(SupportedLanguage::none).localizedName(), QString());
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    EXPECT_EQ(SupportedLanguage(SupportedLanguage::de).localizedName(), QStringLiteral("Deutsch"));
    EXPECT_EQ(SupportedLanguage(SupportedLanguage::es).localizedName(), QStringLiteral("Spanisch"));
    EXPECT_EQ(SupportedLanguage(SupportedLanguage::jp).localizedName(), QStringLiteral("Japanese"));
    QLocale::setDefault(previous);
}

TEST(TranslationLanguages, CodesInTheirOrder) {
    QStringList codes;
    QStringList names;
    for (const TranslationLanguage language : TranslationLanguage::allCases()) {
        codes.append(language.code());
        names.append(language.rawValue());
        EXPECT_EQ(language.identifier(), language.rawValue());
        EXPECT_EQ(TranslationLanguage::fromRawValue(language.rawValue()), language);
    }
    EXPECT_EQ(codes, QStringList({"de", "fr", "es", "en", "pt", "nl", "af", "ar", "as", "bn", "bs", "ceb", "cs",
                                  "da", "el", "fa", "fi", "gu", "he", "hi", "hr", "hu", "id", "it", "ja",  "kn",
                                  "ko", "ml", "mr", "ms", "ne", "no", "or", "pa", "pl", "ro", "ru", "sa",  "sl",
                                  "sr", "sv", "ta", "te", "th", "tl", "tr", "uk", "ur", "vi", "zh"}));
    EXPECT_EQ(QSet<QString>(names.cbegin(), names.cend()).size(), 50);
    EXPECT_EQ(TranslationLanguage(TranslationLanguage::af).rawValue(), QStringLiteral("Afrikaans"));
    EXPECT_EQ(TranslationLanguage::fromRawValue(u"Africaans"), std::nullopt);
    EXPECT_EQ(TranslationLanguage::fromRawValue(u""), std::nullopt);
    EXPECT_EQ(TranslationLanguage::fromRawValue(u"german"), std::nullopt);
}

// Typefaces and flags ------------------------------------------------------------------------

TEST(BundledFonts, ResolveToTheBundledFamilyAtWeights400And600) {
    EXPECT_EQ(Font::family(), QStringLiteral("Source Sans Pro"));
    const QFontInfo regular(Font::regular14());
    EXPECT_EQ(regular.family(), Font::family());
    EXPECT_EQ(regular.weight(), 400);
    EXPECT_EQ(regular.pixelSize(), 14);
    const QFontInfo semiBold(Font::semiBold26());
    EXPECT_EQ(semiBold.family(), Font::family());
    EXPECT_EQ(semiBold.weight(), 600);
    EXPECT_EQ(semiBold.styleName(), QStringLiteral("Semibold"));
    EXPECT_EQ(semiBold.pixelSize(), 26);
    EXPECT_EQ(Font::semiBold12Alt(), Font::semiBold12());
}

TEST(Flags, EachVariantHasItsFlagAndEsperantoTheFallback) {
    const QSize size(32, 32);
    const QImage notFound = flagImageNamed(QStringLiteral("not_found"), size);
    ASSERT_FALSE(notFound.isNull());
    EXPECT_EQ(Variant(Variant::eo).flagImage(size), notFound);
    EXPECT_EQ(flagImageNamed(QStringLiteral("xx-yy"), size), notFound);
    for (const Variant variant : Variant::allCases()) {
        const QImage flag = variant.flagImage(size);
        EXPECT_EQ(flag.size(), size) << variant.rawValue().toStdString();
        if (variant != Variant::eo) {
            EXPECT_NE(flag, notFound) << variant.rawValue().toStdString();
        }
    }
    // Regions without a flag of their own show their country's; Catalonia and Galicia have theirs.
    EXPECT_EQ(Variant(Variant::ast_es).flagImage(size), Variant(Variant::es).flagImage(size));
    EXPECT_EQ(Variant(Variant::br_fr).flagImage(size), Variant(Variant::fr).flagImage(size));
    EXPECT_NE(Variant(Variant::ca_es).flagImage(size), Variant(Variant::es).flagImage(size));
    EXPECT_NE(Variant(Variant::gl_es).flagImage(size), Variant(Variant::es).flagImage(size));
}

TEST(Flags, WithoutAnyImageTheFlagIsEmpty) {
    QTemporaryDir empty;
    EXPECT_TRUE(flagImageNamed(QStringLiteral("de-de"), QSize(32, 32), empty.path()).isNull());
}

// Draws every variant's circular flag with its name, for a look.
TEST(Flags, DrawsTheCatalogueIntoFlagsPng) {
    constexpr int columns = 6, cellWidth = 150, cellHeight = 96, flagSide = 48;
    const auto &variants = Variant::allCases();
    const int rows = int((variants.size() + columns - 1) / columns);
    QImage sheet(columns * cellWidth, rows * cellHeight, QImage::Format_ARGB32);
    sheet.fill(QColor(0xEE, 0xF0, 0xF3));  // light grey, so that white flag parts show
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(Font::regular12());
    for (qsizetype index = 0; index < variants.size(); ++index) {
        const QPoint cell(int(index % columns) * cellWidth, int(index / columns) * cellHeight);
        painter.drawImage(cell + QPoint((cellWidth - flagSide) / 2, 10),
                          circular(variants[index].flagImage(QSize(flagSide, flagSide))));
        painter.drawText(QRect(cell + QPoint(0, 14 + flagSide), QSize(cellWidth, cellHeight - flagSide - 14)),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, variants[index].localizedName());
    }
    painter.end();
    EXPECT_FALSE(TestSupport::saveRender(sheet, QStringLiteral("flags.png")).isEmpty());
}

}  // namespace
