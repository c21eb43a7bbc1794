#pragma once

#include "Orthova_for_Desktop/AppGroup/AppSetting.h"
#include "Orthova_for_Desktop/Languages/PreferredUserLanguage.h"
#include "Orthova_for_Desktop/Languages/SupportedLanguageVariant.h"

#include <QList>
#include <QString>
#include "Orthova_for_Desktop/Settings/SettingsPage.h"

#include <map>

class QCheckBox;
class QComboBox;

namespace Orthova {

class LanguageMultiPickerView;

// The languages page: mother tongue, preferred languages and forcing them, and the variants of
// English, German, Portuguese and Catalan with Oxford spelling for British English. Live
// engine text fields follow the preferred languages and forcing; Oxford spelling makes them
// again.
class LanguagesSettingsView : public SettingsPage {
public:
    explicit LanguagesSettingsView(QWidget *parent = nullptr);

    // The variants offered for "en", "de", "pt" and "ca", in menu order.
    static const std::map<QString, QList<SupportedLanguageVariant>> &variantOptions();

    void reloadFromSettings();
    void setMotherTongue(const QString &code);
    void togglePreferredLanguage(PreferredUserLanguage language);
    void setForcePreferredLanguage(bool force);
    void setUseOxfordSpelling(bool use);
    void setLanguageVariant(SupportedLanguageVariant variant);

    const QString &motherTongue() const { return m_motherTongue; }
    const QList<PreferredUserLanguage> &preferredLanguages() const { return m_preferredLanguages; }
    SupportedLanguageVariant variant(const QString &language) const { return m_variants.at(language); }
    LanguageMultiPickerView *picker() const { return m_picker; }
    QCheckBox *oxfordToggle() const { return m_oxfordToggle; }
    QComboBox *variantPicker(const QString &language) const { return m_variantPickers.at(language); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void storePreferredLanguages();
    void showState();

    AppSetting<bool> m_forcePreferredLanguage;
    AppSetting<bool> m_useOxfordSpelling;
    QString m_motherTongue;
    QList<PreferredUserLanguage> m_preferredLanguages;
    std::map<QString, SupportedLanguageVariant> m_variants;

    QComboBox *m_motherTonguePicker;
    LanguageMultiPickerView *m_picker;
    QCheckBox *m_forceToggle;
    QCheckBox *m_oxfordToggle;
    std::map<QString, QComboBox *> m_variantPickers;
};

}  // namespace Orthova
