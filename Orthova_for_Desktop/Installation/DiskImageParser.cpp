#include "Orthova_for_Desktop/Installation/DiskImageParser.h"

#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Configuration/Configuration.h"
#include "Platform/Tasks/TaskClock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <clocale>
#include <cstdlib>
#include <memory>

#include <locale.h>
#include <pwd.h>
#include <unistd.h>

namespace Orthova {

using namespace Platform;

namespace {
const Logger &parserLog() { return appLogger(u"DiskImageParser"); }

constexpr qsizetype identifierMinimumLength = 16;
constexpr double validitySeconds = 3600.0;

// "\040" and the other octal escapes of the mount table.
QString decodedMountField(const QByteArray &field) {
    QByteArray decoded;
    for (qsizetype index = 0; index < field.size(); ++index) {
        if (field[index] == '\\' && index + 3 < field.size()) {
            const QByteArray digits = field.mid(index + 1, 3);
            bool ok = false;
            const int value = digits.size() == 3 ? digits.toInt(&ok, 8) : 0;
            if (ok && value < 256) {
                decoded.append(char(value));
                index += 3;
                continue;
            }
        }
        decoded.append(field[index]);
    }
    return QFile::decodeName(decoded);
}

// "loop3" of "/dev/loop3" and "/dev/loop3p1"; nothing for other sources.
std::optional<QString> loopDeviceName(const QString &source) {
    static const QRegularExpression loop(QStringLiteral("^/dev/(loop[0-9]+)(p[0-9]+)?$"));
    const QRegularExpressionMatch match = loop.match(source);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

qsizetype perceivedLength(const QString &text) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::BreakIterator> iterator(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !iterator)
        return text.size();
    const icu::UnicodeString unicode(false, reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
    iterator->setText(unicode);
    qsizetype count = 0;
    for (int32_t end = iterator->next(); end != icu::BreakIterator::DONE; end = iterator->next())
        ++count;
    return count;
}

// The C library's reading in the C locale, which must take the whole piece.
std::optional<double> timestampNumber(const QString &piece) {
    if (piece.isEmpty() || piece.front().isSpace())
        return std::nullopt;
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const QByteArray bytes = piece.toUtf8();
    char *end = nullptr;
    const double value = strtod_l(bytes.constData(), &end, cLocale);
    if (end != bytes.constData() + bytes.size())
        return std::nullopt;
    return value;
}
}  // namespace

DiskImageParserError::DiskImageParserError(Kind kind, QString fileName)
    : m_kind(kind), m_fileName(std::move(fileName)), m_text(description().toStdString()) {}

QString DiskImageParserError::description() const {
    switch (m_kind) {
    case Kind::noIdentifierFound:
        return QStringLiteral("No valid identifier found in: ") + m_fileName;
    case Kind::invalidIdentifier:
        return QStringLiteral("Invalid identifier found in: ") + m_fileName;
    case Kind::noTimestampFound:
        return QStringLiteral("No validity timestamp found in: ") + m_fileName;
    case Kind::infoPlistParsingFailed:
        return QStringLiteral("Failed to parse disk image info plist from hdiutil");
    case Kind::noDiskImageFound:
        return QStringLiteral("No installer disk image found in the hdiutil info plist");
    case Kind::identifierExpired:
        return QStringLiteral("Identifier expired");
    }
    return {};
}

namespace DiskImageParser {

QVariantMap diskImagesFromMountInfo(const QByteArray &mountInfo, const QString &sysBlockFolder) {
    QStringList devices;
    QHash<QString, QVariantList> entities;
    for (const QByteArray &line : mountInfo.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf("-");
        if (separator < 5 || separator + 2 >= fields.size())
            continue;
        const std::optional<QString> device = loopDeviceName(decodedMountField(fields[separator + 2]));
        if (!device)
            continue;
        if (!devices.contains(*device))
            devices.append(*device);
        entities[*device].append(QVariantMap{{QStringLiteral("mount-point"), decodedMountField(fields[4])}});
    }
    QVariantList images;
    for (const QString &device : devices) {
        QVariantMap image{{QStringLiteral("system-entities"), entities.value(device)}};
        QFile backing(QDir(sysBlockFolder).filePath(device + QStringLiteral("/loop/backing_file")));
        if (backing.open(QIODevice::ReadOnly)) {
            QByteArray path = backing.readAll();
            if (path.endsWith('\n'))
                path.chop(1);
            image.insert(QStringLiteral("image-path"), QFile::decodeName(path));
        }
        images.append(image);
    }
    return {{QStringLiteral("images"), images}};
}

std::optional<QVariantMap> diskImagesPropertyList(const DiskImageSources &sources) {
    QFile mountInfo(sources.mountInfoPath);
    if (!mountInfo.open(QIODevice::ReadOnly)) {
        parserLog().error("📦💽❌ %s > Error parsing plist: %{public}@", "parsePropertyListFrom(data:)",
                          mountInfo.errorString());
        return std::nullopt;
    }
    return diskImagesFromMountInfo(mountInfo.readAll(), sources.sysBlockFolder);
}

std::optional<QString> installerImagePath(const QVariantMap &list, const QString &volumePath) {
    const QVariant images = list.value(QStringLiteral("images"));
    if (images.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    for (const QVariant &image : images.toList()) {
        const QVariantMap fields = image.toMap();
        const QVariant systemEntities = fields.value(QStringLiteral("system-entities"));
        if (systemEntities.typeId() != QMetaType::QVariantList)
            continue;
        QString mountPoint;
        for (const QVariant &entity : systemEntities.toList()) {
            const QVariant point = entity.toMap().value(QStringLiteral("mount-point"));
            if (point.typeId() == QMetaType::QString)
                mountPoint = point.toString();
        }
        if (mountPoint.toLower().startsWith(volumePath.toLower())) {
            const QVariant path = fields.value(QStringLiteral("image-path"));
            if (path.typeId() != QMetaType::QString)
                return std::nullopt;
            return path.toString();
        }
    }
    return std::nullopt;
}

QString extractIdentifierFromDMGPath(const QString &imagePath, std::chrono::system_clock::time_point now) {
    const QString fileName = QFileInfo(imagePath).completeBaseName();
    static const QRegularExpression separators(QStringLiteral("[.( ]"));
    const QStringList pieces = fileName.split(separators);
    if (pieces.size() < 2 || pieces[1].isEmpty()) {
        parserLog().error("📦💽 %s > No identifier found in file %{public}s", "extractIdentifierFromDMGPath(_:)",
                          imagePath);
        throw DiskImageParserError(DiskImageParserError::Kind::noIdentifierFound, fileName);
    }
    if (perceivedLength(pieces[1]) < identifierMinimumLength) {
        parserLog().error("📦💽 %s > Invalid identifier found in file %{public}s", "extractIdentifierFromDMGPath(_:)",
                          imagePath);
        throw DiskImageParserError(DiskImageParserError::Kind::invalidIdentifier, fileName);
    }
    const std::optional<double> prepared = pieces.size() > 2 ? timestampNumber(pieces[2]) : std::nullopt;
    if (!prepared) {
        parserLog().error("📦💽 %s > No valid timestamp found in file %{public}s", "extractIdentifierFromDMGPath(_:)",
                          imagePath);
        throw DiskImageParserError(DiskImageParserError::Kind::noTimestampFound, fileName);
    }
    const double nowSeconds = std::chrono::duration<double>(now.time_since_epoch()).count();
    if (*prepared > nowSeconds - validitySeconds) {
        parserLog().info("📦💽 %s > Identifier found: %{public}s", "extractIdentifierFromDMGPath(_:)", pieces[1]);
        return pieces[1];
    }
    parserLog().error("📦💽 %s > timestamp is older than 1h > tracking invalid %{public}s",
                      "extractIdentifierFromDMGPath(_:)", imagePath);
    throw DiskImageParserError(DiskImageParserError::Kind::identifierExpired);
}

QString getIdentifierFromDiskImage(const QString &volumePath, const DiskImageSources &sources) {
    const std::optional<QVariantMap> list = diskImagesPropertyList(sources);
    if (!list) {
        parserLog().error("📦💽❌ %s > Could not retrieve disk images property list", "getIdentifierFromDiskImage()");
        throw DiskImageParserError(DiskImageParserError::Kind::infoPlistParsingFailed);
    }
    const std::optional<QString> imagePath = installerImagePath(*list, volumePath);
    if (!imagePath) {
        parserLog().info("📦💽 %s > Installer not listed in property list > No disk image mounted",
                         "getIdentifierFromDiskImage()");
        throw DiskImageParserError(DiskImageParserError::Kind::noDiskImageFound);
    }
    parserLog().info("📦💽 %s > extracting from DMG path: %{public}s", "getIdentifierFromDiskImage()", *imagePath);
    return extractIdentifierFromDMGPath(*imagePath, TaskClock::shared()->wallNow());
}

QString installerVolumePath() {
    const passwd *user = ::getpwuid(::getuid());
    const QString name = user ? QString::fromLocal8Bit(user->pw_name) : QString();
    return Configuration::shared()->value(QStringLiteral("installer_volume_path"),
                                          QStringLiteral("/media/%1/Orthova for Desktop Installer").arg(name));
}

}  // namespace DiskImageParser

}  // namespace Orthova
