#include "Orthova_for_Desktop/Languages/SupportedLanguageVariant.h"

#include "Orthova_for_Desktop/Languages/FlagImage.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/ValueCoding/RawValueCoding.h"

#include <array>

namespace Orthova {

using namespace Platform;

namespace {

struct VariantEntry {
    QStringView code;
    const QString &(*localizedName)();
};

constexpr std::array<VariantEntry, SupportedLanguageVariant::caseCount> variantEntries{{
    {u"ar", &LocalizedText::lang_ar},       {u"ast-ES", &LocalizedText::lang_ast_es},
    {u"be-BY", &LocalizedText::lang_be_by}, {u"br-FR", &LocalizedText::lang_br_fr},
    {u"ca-ES", &LocalizedText::lang_ca_es}, {u"ca-ES-valencia", &LocalizedText::lang_ca_es_valencia},
    {u"da-DK", &LocalizedText::lang_da_dk}, {u"de-DE", &LocalizedText::lang_de_de},
    {u"de-AT", &LocalizedText::lang_de_at}, {u"de-CH", &LocalizedText::lang_de_ch},
    {u"el-GR", &LocalizedText::lang_el_gr}, {u"en-US", &LocalizedText::lang_en_us},
    {u"en-AU", &LocalizedText::lang_en_au}, {u"en-CA", &LocalizedText::lang_en_ca},
    {u"en-GB", &LocalizedText::lang_en_gb}, {u"en-NZ", &LocalizedText::lang_en_nz},
    {u"en-ZA", &LocalizedText::lang_en_za}, {u"eo", &LocalizedText::lang_eo},
    {u"es", &LocalizedText::lang_es},       {u"fa", &LocalizedText::lang_fa},
    {u"fr", &LocalizedText::lang_fr},       {u"ga-IE", &LocalizedText::lang_ga_ie},
    {u"gl-ES", &LocalizedText::lang_gl_es}, {u"it", &LocalizedText::lang_it},
    {u"ja-JP", &LocalizedText::lang_ja_jp}, {u"km-KH", &LocalizedText::lang_km_kh},
    {u"nl", &LocalizedText::lang_nl},       {u"no", &LocalizedText::lang_no},
    {u"pl-PL", &LocalizedText::lang_pl_pl}, {u"pt-BR", &LocalizedText::lang_pt_br},
    {u"pt-PT", &LocalizedText::lang_pt_pt}, {u"pt-AO", &LocalizedText::lang_pt_ao},
    {u"ro-RO", &LocalizedText::lang_ro_ro}, {u"ru-RU", &LocalizedText::lang_ru_ru},
    {u"sk-SK", &LocalizedText::lang_sk_sk}, {u"sl-SI", &LocalizedText::lang_sl_si},
    {u"sv", &LocalizedText::lang_sv},       {u"ta-IN", &LocalizedText::lang_ta_in},
    {u"tl-PH", &LocalizedText::lang_tl_ph}, {u"uk-UA", &LocalizedText::lang_uk_ua},
    {u"zh-CN", &LocalizedText::lang_zh_cn},
}};

void logUnsupported(const char *function, const QString &code) {
    appLogger(u"SupportedLanguageVariant").info("%s > language code is not supported or invalid: %s", function, code);
}

// Lower case, "-" for "_", and the region (the second part) in upper case.
QString normalizedVariantCode(const QString &code) {
    QStringList parts = code.toLower().replace(u'_', u'-').split(u'-');
    if (parts.size() >= 2)
        parts[1] = parts[1].toUpper();
    return parts.join(u'-');
}

}  // namespace

QStringView SupportedLanguageVariant::rawValueOf(Case value) { return variantEntries[value].code; }

QString SupportedLanguageVariant::localizedName() const { return variantEntries[m_case].localizedName(); }

QString SupportedLanguageVariant::languageName() const {
    const QString name = localizedName();
    return name.left(name.indexOf(QStringLiteral(" (")));
}

QString SupportedLanguageVariant::languageCode() const { return rawValue().split(u'-', Qt::SkipEmptyParts).value(0); }

QString SupportedLanguageVariant::regionCode() const {
    return rawValue().split(u'-', Qt::SkipEmptyParts).value(1).toUpper();
}

std::optional<TranslationLanguage> SupportedLanguageVariant::translationLanguage() const {
    const QString code = languageCode();
    for (const TranslationLanguage language : TranslationLanguage::allCases()) {
        if (language.code() == code)
            return language;
    }
    return std::nullopt;
}

QImage SupportedLanguageVariant::flagImage(const QSize &size) const {
    return flagImageNamed(rawValue().toLower(), size);
}

std::optional<SupportedLanguageVariant> SupportedLanguageVariant::fromVariantCode(const QString &variantCode) {
    if (const auto variant = fromRawValue(variantCode))
        return variant;
    const QString normalized = normalizedVariantCode(variantCode);
    if (const auto variant = fromRawValue(normalized))
        return variant;
    logUnsupported("init(variantCode:)", normalized);
    return std::nullopt;
}

std::optional<SupportedLanguageVariant> SupportedLanguageVariant::closestTo(const QString &code) {
    const QString prefix = code.toLower();
    for (std::size_t index = 0; index < caseCount; ++index) {
        if (variantEntries[index].code.toString().toLower().startsWith(prefix))
            return SupportedLanguageVariant(Case(index));
    }
    logUnsupported("init(closestTo:)", code);
    return std::nullopt;
}

const QList<QList<SupportedLanguageVariant>> &SupportedLanguageVariant::menuGroups() {
    static const QList<QList<SupportedLanguageVariant>> groups{
        {ar, ast_es, be_by, br_fr},
        {ca_es, ca_es_valencia},
        {zh_cn, da_dk, nl},
        {en_au, en_ca, en_gb, en_nz, en_us, en_za},
        {eo, fr, gl_es},
        {de_de, de_ch, de_at},
        {el_gr, ga_ie, it, ja_jp, km_kh, no, fa, pl_pl},
        {pt_ao, pt_br, pt_pt},
        {ro_ro, ru_ru, sk_sk, sl_si, es, sv, tl_ph, ta_in, uk_ua},
    };
    return groups;
}

}  // namespace Orthova

template struct Platform::RawValueJsonCoding<Orthova::SupportedLanguageVariant>;
