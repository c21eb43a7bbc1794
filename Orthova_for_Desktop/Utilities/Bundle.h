#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace Orthova {

// The folders where an installed copy of the program lives.
struct ApplicationsFolders {
    QString user;   // the user's own, "$HOME/Applications"
    QString local;  // machine-wide, "/opt"

    static ApplicationsFolders standard();
};

// What a copy of the program says about itself, read from its information file
// (identifier, name, version, build number) and where it is installed.
class Bundle {
public:
    // The running program: the folder of its binary, and the information file built into it.
    static const Bundle &main();
    // The copy installed in `folderPath`, described by "<folderPath>/Info.json". When that file is
    // missing or unreadable, every value falls back.
    static Bundle at(const QString &folderPath);

    const QString &bundlePath() const { return m_path; }
    // Nothing when the information file names no identifier.
    std::optional<QString> bundleIdentifier() const;
    // The short version, or "UNKNOWN".
    QString versionString() const;
    // The program's name, or "Unknown".
    QString bundleName() const;
    // 0 when the build text is missing, empty or not a number.
    qint64 buildNumber() const;
    // The key that signs this program's updates; nothing when the build was given none.
    std::optional<QString> updatePublicKey() const;
    // Whether the path lies in the user's Applications folder or the local one, or in a
    // subfolder of either, compared by whole path components.
    bool isInApplicationsFolder(const ApplicationsFolders &folders = ApplicationsFolders::standard()) const;
    // Whether this is a bundle folder of this program, the only kind of folder installing copies
    // or removes: the program's name, an information file with its identifier, and the executable.
    bool isBundleFolder() const;
    // Whether the package manager installed this copy: its folder lies under /usr and holds the
    // marker file the package brings (scripts/make-deb). Such a copy never replaces its own files.
    bool isPackageManaged() const;
    // Whether this copy is at least as new as `other`: by version, then by build number.
    // False when this copy's version is unreadable; true when only the other's is.
    bool isSameOrNewerVersion(const Bundle &other) const;

private:
    Bundle(QString path, QHash<QString, QString> texts);
    std::optional<QString> text(const QString &key) const;

    QString m_path;
    // The information file's text values; members of other kinds read as missing.
    QHash<QString, QString> m_texts;
};

}  // namespace Orthova
