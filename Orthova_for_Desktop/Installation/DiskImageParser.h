#pragma once

#include <QString>
#include <QVariantMap>

#include <chrono>
#include <exception>
#include <optional>
#include <string>

namespace Orthova {

// Why no install identifier came from the installer image.
class DiskImageParserError : public std::exception {
public:
    enum class Kind {
        noIdentifierFound,
        invalidIdentifier,
        noTimestampFound,
        infoPlistParsingFailed,
        noDiskImageFound,
        identifierExpired
    };

    explicit DiskImageParserError(Kind kind, QString fileName = {});

    Kind kind() const { return m_kind; }
    // The image's file name without its extension, for the three file-name kinds.
    const QString &fileName() const { return m_fileName; }
    QString description() const;
    const char *what() const noexcept override { return m_text.c_str(); }

    friend bool operator==(const DiskImageParserError &a, const DiskImageParserError &b) {
        return a.m_kind == b.m_kind && a.m_fileName == b.m_fileName;
    }

private:
    Kind m_kind;
    QString m_fileName;
    std::string m_text;
};

// Where the mounted images are listed; tests give fixture files.
struct DiskImageSources {
    QString mountInfoPath = QStringLiteral("/proc/self/mountinfo");
    QString sysBlockFolder = QStringLiteral("/sys/block");
};

// Reads the install identifier out of the file name of the mounted installer image.
namespace DiskImageParser {

// {"images": [{"image-path": backing file, "system-entities": [{"mount-point": …}]}]} for each
// loop device that is mounted; nothing when the mount table cannot be read.
std::optional<QVariantMap> diskImagesPropertyList(const DiskImageSources &sources = {});
// The mount table's text as that dictionary, loop devices' backing files read under sysBlockFolder.
QVariantMap diskImagesFromMountInfo(const QByteArray &mountInfo, const QString &sysBlockFolder);
// The image file of the first image mounted under the installer volume (any letter case).
std::optional<QString> installerImagePath(const QVariantMap &list, const QString &volumePath);
// The identifier of "<prefix>.<identifier>.<unix time>[…].ext", accepted within an hour of
// that time; throws DiskImageParserError.
QString extractIdentifierFromDMGPath(const QString &imagePath, std::chrono::system_clock::time_point now);
// All of the above on the running machine; throws DiskImageParserError.
QString getIdentifierFromDiskImage(const QString &volumePath, const DiskImageSources &sources = {});

// "/media/<user>/Orthova for Desktop Installer", where udisks mounts the installer, unless
// configured as installer_volume_path.
QString installerVolumePath();

}  // namespace DiskImageParser

}  // namespace Orthova
