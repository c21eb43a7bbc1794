#include "Orthova_for_Desktop/Settings/LanguageMultiPickerView.h"

#include "Orthova_for_Desktop/Texts/LocalizedText.h"

#include <QMenu>
#include <QStyle>

#include <algorithm>

namespace Orthova {

namespace {
QAction *multiPickerTitle(QMenu *menu, const QString &text) {
    QAction *title = menu->addAction(text);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setEnabled(false);
    return title;
}
}  // namespace

const QList<PreferredUserLanguage> &LanguageMultiPickerView::popularLanguages() {
    static const QList<PreferredUserLanguage> languages{
        PreferredUserLanguage::en, PreferredUserLanguage::es, PreferredUserLanguage::fr, PreferredUserLanguage::de,
        PreferredUserLanguage::hi, PreferredUserLanguage::it, PreferredUserLanguage::nl, PreferredUserLanguage::pl,
        PreferredUserLanguage::pt, PreferredUserLanguage::ru, PreferredUserLanguage::uk, PreferredUserLanguage::zh,
    };
    return languages;
}

QString LanguageMultiPickerView::buttonText(const QList<PreferredUserLanguage> &selection) {
    if (selection.isEmpty())
        return LocalizedText::SettingsTabLanguagesSelectPlaceholderPreferredLanguages();
    QStringList names;
    for (const PreferredUserLanguage &language : selection)
        names.append(language.nativeName());
    return names.join(QStringLiteral(", "));
}

LanguageMultiPickerView::LanguageMultiPickerView(QList<PreferredUserLanguage> items,
                                                 std::function<void(PreferredUserLanguage)> select, QWidget *parent)
    : QPushButton(parent), m_items(std::move(items)), m_select(std::move(select)), m_menu(new QMenu(this)) {
    setObjectName(QStringLiteral("PreferredLanguagesDropdown"));
    setMenu(m_menu);
    // As wide as its text and arrow, as the page's combo boxes are, not the row's width.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    fillMenu();
    setSelection({});
}

QSize LanguageMultiPickerView::sizeHint() const {
    // The style draws the arrow over the label's trailing room, which the label's size leaves out:
    // the centred text keeps an arrow's room on both sides.
    QSize hint = QPushButton::sizeHint();
    const int arrow = style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, this) +
                      style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this);
    hint.setWidth(std::max(hint.width(), fontMetrics().horizontalAdvance(text()) + 2 * arrow));
    return hint;
}

bool LanguageMultiPickerView::isSelected(const QString &code) const {
    return std::any_of(m_selection.begin(), m_selection.end(),
                       [&](const PreferredUserLanguage &chosen) { return chosen.rawValue() == code; });
}

void LanguageMultiPickerView::setSelection(QList<PreferredUserLanguage> selection) {
    m_selection = std::move(selection);
    setText(buttonText(m_selection));
    for (QAction *item : m_menu->actions())
        if (item->isCheckable())
            item->setChecked(isSelected(item->data().toString()));
}

void LanguageMultiPickerView::fillMenu() {
    const auto addItems = [this](const QList<PreferredUserLanguage> &languages) {
        for (const PreferredUserLanguage &language : languages) {
            QAction *item = m_menu->addAction(language.nativeName());
            item->setData(language.rawValue());
            item->setCheckable(true);
            // The creator decides: the check mark follows the selection it hands back.
            QObject::connect(item, &QAction::triggered, this, [this, item, language] {
                item->setChecked(isSelected(language.rawValue()));
                m_select(language);
            });
        }
    };
    multiPickerTitle(m_menu, LocalizedText::SettingsTabLanguagesSelectLabelPopularLanguages());
    addItems(popularLanguages());
    m_menu->addSeparator();
    multiPickerTitle(m_menu, LocalizedText::SettingsTabLanguagesSelectLabelAllLanguages());
    addItems(PreferredUserLanguage::allCases());
}

}  // namespace Orthova
