#pragma once

#include "Orthova_for_Desktop/Languages/PreferredUserLanguage.h"
#include "Orthova_for_Desktop/Languages/SupportedLanguageVariant.h"
#include "Orthova_for_Desktop/UIKit/Binding.h"

#include <QToolButton>

#include <map>

namespace Orthova {

// The compact language menu: the flag of the checking language (with its name and, while it was
// detected, a note) on a full-width row that opens the list of variants.
class LanguagePickerView : public QToolButton {
    Q_OBJECT
public:
    LanguagePickerView(Binding<SupportedLanguageVariant> selectedLanguage, Binding<bool> isLanguageForced,
                       bool showLabels, QWidget *parent = nullptr);
    ~LanguagePickerView() override;

    // The first section: each preferred language's stored variant, or the variant its code
    // names; languages with neither are left out (the catalogue logs them).
    static QList<SupportedLanguageVariant> preferredVariants(
        const QList<PreferredUserLanguage> &languages, const std::map<QString, SupportedLanguageVariant> &variants);
    // Makes variant the checking language, chosen by the user.
    void select(SupportedLanguageVariant variant);
    // Refills the menu from the stored preferences: the preferred variants, then each group
    // after a separator.
    void rebuildMenu();
    // The same with the given first section.
    void rebuildMenu(const QList<SupportedLanguageVariant> &preferred);

    static constexpr int flagSide = 20;
    static constexpr int spacing = 8;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QAction *addEntry(SupportedLanguageVariant variant);
    QString noteText() const;

    Binding<SupportedLanguageVariant> m_selectedLanguage;
    Binding<bool> m_isLanguageForced;
    bool m_showLabels;
};

}  // namespace Orthova
