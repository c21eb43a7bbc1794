#pragma once

#include "Platform/Errors/Result.h"

#include <QByteArray>
#include <QString>

namespace Platform {

// The programs the desktop starts at login: XDG autostart entries in
// $XDG_CONFIG_HOME/autostart, each starting this program with --autostart.
class LoginItems {
public:
    // program: the absolute path of the program the entries start; name: their display name.
    LoginItems(QString program, QString name);

    // Writes <identifier>.desktop (atomically, and only when its content differs) or removes it.
    // Fails for an identifier that is not a plain file name, or when the folder or file
    // cannot be written.
    Result<void> setEnabled(const QString &identifier, bool enabled) const;

    // Where the entry of the identifier lives.
    static QString entryPath(const QString &identifier);
    // The entry's whole content.
    QByteArray entry() const;

private:
    QString m_program;
    QString m_name;
};

// One argument of an Exec= value, quoted by the Desktop Entry rules and escaped as a string
// value, so that blanks, quotes, "$" and "%" neither split nor expand.
QString execArgument(const QString &argument);

}  // namespace Platform
