#include "Orthova_for_Desktop/Languages/FlagImage.h"

#include "Orthova_for_Desktop/Utilities/impl/ThirdPartyAssets.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

#include <mutex>

// Resources of a static library are registered by hand, from outside any namespace.
static void loadFlags() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        Orthova::loadThirdPartyAssets();
        Q_INIT_RESOURCE(Languages);
    });
}

namespace Orthova {

namespace {
QImage render(const QString &path, const QSize &size) {
    if (size.isEmpty() || !QFile::exists(path))
        return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}
}  // namespace

QImage flagImageNamed(const QString &name, const QSize &size, const QString &folder) {
    loadFlags();
    const QImage flag = render(folder + u'/' + name + QStringLiteral(".svg"), size);
    return flag.isNull() ? render(folder + QStringLiteral("/not_found.svg"), size) : flag;
}

}  // namespace Orthova
