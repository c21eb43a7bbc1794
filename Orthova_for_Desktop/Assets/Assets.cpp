#include "Orthova_for_Desktop/Assets/Assets.h"

#include "Orthova_for_Desktop/Assets/Appearance.h"
#include "Orthova_for_Desktop/Assets/ColorTable.h"
#include "Orthova_for_Desktop/Assets/ResourceBundle.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Platform/Json/DecodingError.h"

#include <QFile>
#include <QMutex>
#include <QPainter>
#include <QPixmapCache>
#include <QSet>
#include <QSvgRenderer>

#include <mutex>

namespace Orthova::Assets {

using Platform::DecodingError;

namespace {

const Platform::Logger &logger() { return appLogger(u"Assets"); }

// One error line per missing name for the life of the process.
void reportMissing(const QString &kind, const QString &name) {
    static QMutex mutex;
    static QSet<QString> reported;
    const QMutexLocker locker(&mutex);
    if (!reported.contains(kind + u'/' + name)) {
        reported.insert(kind + u'/' + name);
        logger().error("❌ missing %{public}s \"%{public}s\" > drawing a placeholder", kind, name);
    }
}

const ColorTable &colorTable() {
    static std::once_flag loaded;
    static ColorTable table;
    std::call_once(loaded, [] {
        const QString path = resourceBundle() + QStringLiteral("/colors.json");
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            logger().error("❌ cannot read %{public}s", path);
            return;
        }
        try {
            table = ColorTable::parse(file.readAll());
        } catch (const DecodingError &error) {
            logger().error("❌ %{public}s > %{public}s", path, error.description());
        }
    });
    return table;
}

QImage placeholderImage(QSize pixels) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(placeholderColor());
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, std::max(1, pixels.width() / 12)));
    painter.drawLine(0, 0, pixels.width(), pixels.height());
    painter.drawLine(0, pixels.height(), pixels.width(), 0);
    return image;
}

QString imagePath(const ImageResource &resource) {
    return resource.bundle + QStringLiteral("/images/") + resource.name + QStringLiteral(".svg");
}

QImage render(const ImageResource &resource, QSize pixels) {
    const QString path = imagePath(resource);
    QSvgRenderer renderer;
    if (!QFile::exists(path) || !renderer.load(path)) {
        reportMissing(QStringLiteral("image"), resource.name);
        return placeholderImage(pixels);
    }
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter);
    return image;
}

QString cacheKey(const ImageResource &resource, QSize size, qreal ratio, const QColor *tint) {
    return QStringLiteral("orthova-asset:%1/%2@%3x%4*%5#%6")
        .arg(resource.bundle, resource.name)
        .arg(size.width())
        .arg(size.height())
        .arg(ratio)
        .arg(tint ? tint->name(QColor::HexArgb) : QString());
}

QPixmap drawn(const ImageResource &resource, QSize size, qreal ratio, const QColor *tint) {
    if (size.isEmpty())
        return {};
    const QString key = cacheKey(resource, size, ratio, tint);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    QImage image = render(resource, (QSizeF(size) * ratio).toSize());
    if (tint) {
        QPainter painter(&image);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), *tint);
    }
    pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(ratio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

}  // namespace

QColor color(const QString &name) {
    if (const std::optional<QColor> found = colorTable().color(name, currentAppearance()))
        return *found;
    reportMissing(QStringLiteral("colour"), name);
    return placeholderColor();
}

QColor color(const ColorResource &symbol) { return color(symbol.name); }

bool contains(const ImageResource &resource) { return QFile::exists(imagePath(resource)); }

QPixmap pixmap(const ImageResource &resource, QSize size, qreal devicePixelRatio) {
    return drawn(resource, size, devicePixelRatio, nullptr);
}

QPixmap templatePixmap(const ImageResource &resource, QSize size, qreal devicePixelRatio, const QColor &tint) {
    return drawn(resource, size, devicePixelRatio, &tint);
}

QColor placeholderColor() { return QColor(0xff, 0x00, 0xff); }

}  // namespace Orthova::Assets
