#pragma once

#include "Orthova_for_Desktop/Texts/TextSource.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace Orthova {

// The texts of one language, read from a JSON table "<language>.json" (an object of key to
// text) in the application's resources.
class StringTable final : public TextSource {
public:
    // The tables shipped with the program.
    static inline const QString resourceFolder = QStringLiteral(":/texts");

    // The table of the first language in uiLanguages of the system locale that has one, else
    // English; read once.
    static const StringTable &main();
    // The table of the first of languages (BCP 47 tags such as "de-AT"; a tag without a table
    // tries its language alone, "de") that has one in folder, else English. A table that does
    // not parse is logged once and English is used; an unreadable English table is empty.
    static StringTable forLanguages(const QStringList &languages, const QString &folder = resourceFolder);

    // The language whose table was read ("en", "de-AT").
    const QString &language() const { return m_language; }
    const QHash<QString, QString> &texts() const { return m_texts; }

    QString localizedString(const QString &key) const override;

private:
    StringTable(QString language, QHash<QString, QString> texts);

    QString m_language;
    QHash<QString, QString> m_texts;
};

}  // namespace Orthova
