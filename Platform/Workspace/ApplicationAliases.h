#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace Platform {

// What every desktop-file name ends in; ids are the names without it.
inline constexpr QLatin1String desktopSuffix{".desktop"};

// Which Linux programs are the same application as a known identifier: their desktop-file
// ids (without ".desktop"), window classes (WM_CLASS, either part) and executable names.
// Read from the "aliases" list of the application identities file; other keys of that
// file are left to their readers.
class ApplicationAliases : public SharedService<ApplicationAliases> {
public:
    // The table shipped with the program as ":/applications/ApplicationIdentities.json", read
    // once when first asked for. A program that lacks the file, or a damaged file, knows no
    // aliases (logged).
    static std::shared_ptr<ApplicationAliases> makeStandIn();
    // Throws DecodingError when the text is not such a file, or when one name is given to two
    // identifiers.
    static ApplicationAliases fromJson(const QByteArray &json);

    ApplicationAliases() = default;

    // The identifier a program is known by: the identifier mapped from its desktop-file id,
    // window class or executable (in that order), else its desktop-file id, else its
    // executable; nothing when all are missing or empty.
    std::optional<QString> identity(const std::optional<QString> &desktopFileId,
                                    const std::optional<QString> &windowClass,
                                    const std::optional<QString> &executable) const;
    // The desktop-file ids of the identifier's programs, most typical first; empty when the
    // identifier has no aliases.
    QStringList desktopFileIds(const QString &identifier) const;
    // Every identifier that has aliases, in file order.
    const QStringList &identifiers() const { return m_identifiers; }

private:
    QStringList m_identifiers;
    QHash<QString, QStringList> m_desktopFileIdsByIdentifier;
    QHash<QString, QString> m_byDesktopFileId;
    QHash<QString, QString> m_byWindowClass;  // keys lower-cased
    QHash<QString, QString> m_byExecutable;
};

}  // namespace Platform
