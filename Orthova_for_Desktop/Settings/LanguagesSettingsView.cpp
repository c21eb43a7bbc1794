#include "Orthova_for_Desktop/Settings/LanguagesSettingsView.h"

#include "OVCore/TextField.h"
#include "Orthova_for_Desktop/Languages/SupportedLanguage.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"
#include "Orthova_for_Desktop/Settings/LanguageMultiPickerView.h"
#include "Orthova_for_Desktop/Settings/impl/EngineTextFieldUpdates.h"
#include "Orthova_for_Desktop/Settings/impl/PreferencesRowView.h"
#include "Orthova_for_Desktop/Settings/impl/SettingsPageLayout.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"
#include "Platform/Tasks/MainActor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

namespace Orthova {

namespace {
using Variant = SupportedLanguageVariant;

const QStringList &languagesVariantOrder() {
    static const QStringList order{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("pt"),
                                   QStringLiteral("ca")};
    return order;
}

QWidget *languagesColumn(int spacing) {
    auto *column = new QWidget();
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    if (spacing >= 0)
        layout->setSpacing(spacing);
    return column;
}
}  // namespace

const std::map<QString, QList<SupportedLanguageVariant>> &LanguagesSettingsView::variantOptions() {
    static const std::map<QString, QList<Variant>> options{
        {QStringLiteral("en"),
         {Variant::en_au, Variant::en_ca, Variant::en_gb, Variant::en_nz, Variant::en_us, Variant::en_za}},
        {QStringLiteral("de"), {Variant::de_de, Variant::de_ch, Variant::de_at}},
        {QStringLiteral("pt"), {Variant::pt_ao, Variant::pt_br, Variant::pt_pt}},
        {QStringLiteral("ca"), {Variant::ca_es, Variant::ca_es_valencia}},
    };
    return options;
}

LanguagesSettingsView::LanguagesSettingsView(QWidget *parent)
    : SettingsPage(parent),
      m_forcePreferredLanguage(&AppGroupDefaults::forcePreferredLanguages,
                               &AppGroupDefaults::setForcePreferredLanguages),
      m_useOxfordSpelling(&AppGroupDefaults::useOxfordSpelling, &AppGroupDefaults::setUseOxfordSpelling),
      m_motherTonguePicker(new QComboBox()),
      m_picker(
          new LanguageMultiPickerView(PreferredUserLanguage::allCases(),
                                      [this](PreferredUserLanguage language) { togglePreferredLanguage(language); })),
      m_forceToggle(new QCheckBox(LocalizedText::SettingsTabLanguagesForcePreferredLanguages())),
      m_oxfordToggle(new QCheckBox(LocalizedText::SettingsTabLanguagesToggleOxfordSpelling())) {
    QVBoxLayout *layout = makeSettingsPageLayout(this);

    for (const SupportedLanguage &language : SupportedLanguage::allCases()) {
        const QString name = language.localizedName();
        m_motherTonguePicker->addItem(name.isEmpty() ? QStringLiteral("-") : name, language.rawValue());
    }
    QObject::connect(m_motherTonguePicker, &QComboBox::activated, this,
                     [this](int index) { setMotherTongue(m_motherTonguePicker->itemData(index).toString()); });
    layout->addWidget(
        new PreferencesRowView(LocalizedText::SettingsTabLanguagesSelectLabelMotherTongue(), m_motherTonguePicker));

    QWidget *preferred = languagesColumn(8);
    m_picker->setAccessibleName(QStringLiteral("LanguageSettingsViewPreferredLanguages"));
    preferred->layout()->addWidget(m_picker);
    m_forceToggle->setChecked(m_forcePreferredLanguage.value());
    QObject::connect(m_forceToggle, &QCheckBox::clicked, this, [this](bool on) { setForcePreferredLanguage(on); });
    preferred->layout()->addWidget(m_forceToggle);
    layout->addWidget(
        new PreferencesRowView(LocalizedText::SettingsTabLanguagesSelectLabelPreferredLanguages(), preferred));

    QWidget *variants = languagesColumn(-1);
    for (const QString &language : languagesVariantOrder()) {
        auto *picker = new QComboBox();
        for (const Variant &variant : variantOptions().at(language))
            picker->addItem(variant.localizedName(), variant.rawValue());
        QObject::connect(picker, &QComboBox::activated, this, [this, picker](int index) {
            if (const std::optional<Variant> variant = Variant::fromRawValue(picker->itemData(index).toString()))
                setLanguageVariant(*variant);
        });
        m_variantPickers.emplace(language, picker);
        variants->layout()->addWidget(picker);
        if (language == QLatin1String("en")) {
            m_oxfordToggle->setChecked(m_useOxfordSpelling.value());
            m_oxfordToggle->setContentsMargins(8, 0, 0, 0);
            QObject::connect(m_oxfordToggle, &QCheckBox::clicked, this, [this](bool on) { setUseOxfordSpelling(on); });
            variants->layout()->addWidget(m_oxfordToggle);
        }
    }
    layout->addWidget(
        new PreferencesRowView(LocalizedText::SettingsTabLanguagesSelectLabelLanguageVariants(), variants));
    reloadFromSettings();
}

void LanguagesSettingsView::reloadFromSettings() {
    const std::shared_ptr<AppGroupDefaults> store = AppGroupDefaults::shared();
    m_motherTongue = store->motherTongue().value_or(QStringLiteral("en"));
    // Unparsable stored codes fall back to each language's default; nothing is written.
    m_variants = store->languageVariants();
    m_preferredLanguages = store->preferredLanguages();
    showState();
}

void LanguagesSettingsView::showEvent(QShowEvent *event) {
    reloadFromSettings();
    QWidget::showEvent(event);
}

void LanguagesSettingsView::showState() {
    m_motherTonguePicker->setCurrentIndex(m_motherTonguePicker->findData(m_motherTongue));
    m_picker->setSelection(m_preferredLanguages);
    for (const auto &[language, picker] : m_variantPickers)
        picker->setCurrentIndex(picker->findData(m_variants.at(language).rawValue()));
    m_oxfordToggle->setVisible(m_variants.at(QStringLiteral("en")) == Variant(Variant::en_gb));
}

void LanguagesSettingsView::setMotherTongue(const QString &code) {
    m_motherTongue = code;
    AppGroupDefaults::shared()->setMotherTongue(code);
    Tracker::shared()->updateUserProperties();
}

void LanguagesSettingsView::togglePreferredLanguage(PreferredUserLanguage language) {
    const auto found =
        std::find_if(m_preferredLanguages.begin(), m_preferredLanguages.end(),
                     [&](const PreferredUserLanguage &chosen) { return chosen.rawValue() == language.rawValue(); });
    const bool added = found == m_preferredLanguages.end();
    if (added)
        m_preferredLanguages.append(language);
    else
        m_preferredLanguages.erase(found);
    m_picker->setSelection(m_preferredLanguages);
    storePreferredLanguages();
    if (added)
        Tracker::shared()->updateUserProperties();
}

void LanguagesSettingsView::storePreferredLanguages() {
    AppGroupDefaults::shared()->setPreferredLanguages(m_preferredLanguages);
    // Plain functions returning the task, not coroutines: GCC 12 mishandles the captures of a
    // lambda made inside a co_await.
    Platform::startOnMainActor([] {
        // The list as stored when the task runs: a later change has queued its own task behind.
        QStringList codes;
        for (const PreferredUserLanguage &language : AppGroupDefaults::shared()->preferredLanguages())
            codes.append(language.rawValue());
        return updateEngineTextFields([codes](OVCore::TextField &field) { field.setPreferredLanguages(codes); });
    });
}

void LanguagesSettingsView::setForcePreferredLanguage(bool force) {
    m_forcePreferredLanguage.set(force);
    m_forceToggle->setChecked(force);
    Platform::startOnMainActor([force] {
        return updateEngineTextFields([force](OVCore::TextField &field) { field.setForcePreferredLanguages(force); });
    });
    Tracker::shared()->updateUserProperties();
}

void LanguagesSettingsView::setUseOxfordSpelling(bool use) {
    m_useOxfordSpelling.set(use);
    m_oxfordToggle->setChecked(use);
    Platform::startOnMainActor([] { return resetEngineTextFields(); });
}

void LanguagesSettingsView::setLanguageVariant(SupportedLanguageVariant variant) {
    const QString language = variant.languageCode();
    if (!m_variants.contains(language))
        return;
    m_variants.insert_or_assign(language, variant);
    AppGroupDefaults::shared()->setPreferredLanguageVariants({variant.rawValue()});
    showState();
    Tracker::shared()->updateUserProperties();
}

}  // namespace Orthova
