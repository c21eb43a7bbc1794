#pragma once

#include "Orthova_for_Desktop/Languages/PreferredUserLanguage.h"

#include <QList>
#include <QPushButton>

#include <functional>

class QMenu;

namespace Orthova {

// A drop-down of languages to choose several from: the button names the choice, the menu checks
// the chosen languages among the popular ones and all of them. A pick changes nothing here: it
// goes to select, and the creator hands the new choice back through setSelection. A push button
// with a menu, whose style draws the arrow at the trailing edge, vertically centred.
class LanguageMultiPickerView : public QPushButton {
public:
    LanguageMultiPickerView(QList<PreferredUserLanguage> items, std::function<void(PreferredUserLanguage)> select,
                            QWidget *parent = nullptr);

    static const QList<PreferredUserLanguage> &popularLanguages();
    // The native names joined by ", ", or the placeholder when nothing is chosen.
    static QString buttonText(const QList<PreferredUserLanguage> &selection);

    void setSelection(QList<PreferredUserLanguage> selection);
    const QList<PreferredUserLanguage> &selection() const { return m_selection; }
    const QList<PreferredUserLanguage> &items() const { return m_items; }

    // The text and the menu's arrow side by side, at the button's font.
    QSize sizeHint() const override;

private:
    void fillMenu();
    bool isSelected(const QString &code) const;

    QList<PreferredUserLanguage> m_selection;
    QList<PreferredUserLanguage> m_items;
    std::function<void(PreferredUserLanguage)> m_select;
    QMenu *m_menu;
};

}  // namespace Orthova
