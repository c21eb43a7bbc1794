#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Orthova {

// What the application identities file (a resource of the program) says beside its aliases:
// the identifiers of the product family's other applications, and the Linux programs that
// are never enabled (terminals, browsers, password managers, the product's own programs),
// by desktop-file id, and the launchers: programs that stand for their row when they are in
// front but open other programs instead of taking text (an office suite's start center), by
// desktop-file id, never offered as a place to write; nor are the row's programs made for other
// work than writing (formulas, drawings, databases), by desktop-file id.
struct ApplicationIdentities {
    QString editor;           // the editor's browser-extension application
    QString editorLauncher;   // the editor's launcher
    QString editorMenuBar;    // the editor's menu-bar application
    QString desktopLauncher;  // this program's launcher
    QString uninstallHelper;  // this program's uninstall helper
    QString siblingDesktop;   // the sibling brand's desktop application
    QString siblingLauncher;  // the sibling brand's launcher
    QStringList neverEnabled;
    QStringList launchers;
    QStringList notForWriting;

    // The file built into the program, read once; empty values (logged) when it is damaged.
    static const ApplicationIdentities &bundled();
    // The raw file, as shipped.
    static QByteArray resourceContents();
    // Throws DecodingError when a value is missing or of the wrong kind.
    static ApplicationIdentities fromJson(const QByteArray &json);
};

}  // namespace Orthova
