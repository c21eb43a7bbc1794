#include "Orthova_for_Desktop/MenuBar/MenuBarIcons.h"

#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"

#include <array>
#include <utility>

namespace Orthova {

QString MenuBarIcons::countName(int total) { return QStringLiteral("errorCount-%1").arg(total); }

MenuBarIcons MenuBarIcons::load(const QString &bundle) {
    const std::array<std::pair<QString, const char *>, 7> images{{
        {logoName, "Logo icon not found"},
        {logoFilledName, "Logo filled icon not found"},
        {pauseName, "Pause icon not found"},
        {checkName, "Check icon not found"},
        {errorName, "Error icon not found"},
        {backgroundName, "Background icon not found"},
        {loadingName, "Loading icon not found"},
    }};
    MenuBarIcons icons;
    icons.m_bundle = bundle;
    for (const auto &[name, missingLine] : images) {
        if (Assets::contains({name, bundle}))
            continue;
        appLogger(u"MenuBarExtra.Icons").error(missingLine);
        icons.m_missing.insert(name);
    }
    return icons;
}

QImage MenuBarIcons::image(const QString &name, QSize size, qreal devicePixelRatio, const QColor &tint) const {
    if (name.isEmpty())
        return {};
    if (m_missing.contains(name)) {
        QImage empty(QSize(missingImageSide, missingImageSide) * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
        empty.fill(Qt::transparent);
        empty.setDevicePixelRatio(devicePixelRatio);
        return empty;
    }
    // A larger item has drawings of its own where the small one's fine lines would blur.
    const ImageResource large{name + largeSuffix, m_bundle};
    const ImageResource resource =
        size.height() >= largeSide && Assets::contains(large) ? large : ImageResource{name, m_bundle};
    if (!Assets::contains(resource))
        return {};
    return Assets::templatePixmap(resource, size, devicePixelRatio, tint).toImage();
}

}  // namespace Orthova
