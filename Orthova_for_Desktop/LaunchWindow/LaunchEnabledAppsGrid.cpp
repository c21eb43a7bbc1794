#include "Orthova_for_Desktop/LaunchWindow/LaunchEnabledAppsGrid.h"

#include "Orthova_for_Desktop/LaunchWindow/impl/LaunchShadow.h"

#include "Orthova_for_Desktop/AppGroup/AppEntries.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Orthova_for_Desktop/LaunchWindow/LaunchViewModel.h"
#include "Orthova_for_Desktop/Seams/Tracker.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace Orthova {

namespace {

constexpr int gridIconSize = 56;
constexpr int gridDotSize = 20;
constexpr int gridGreenDotSize = 12;
constexpr int gridDotOffset = 3;
constexpr int gridSpacing = 8;
// The platform's green for an enabled application.
const QColor gridSystemGreen(52, 199, 89);

// The image in grey, its alpha kept.
QImage gridGrayscale(QImage image) {
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int gray = qGray(line[x]);
            line[x] = qRgba(gray, gray, gray, qAlpha(line[x]));
        }
    }
    return image;
}

QColor gridGrayscale(const QColor &color) {
    const int gray = qGray(color.rgb());
    return QColor(gray, gray, gray, color.alpha());
}

// An application's icon with its enabled dot; a click opens the applications' settings.
class GridAppCell : public QWidget {
public:
    explicit GridAppCell(const LaunchEnabledAppsGrid::AppEnabledIcon &app) : m_app(app) {
        setFixedSize(gridIconSize + gridDotOffset, gridIconSize + gridDotOffset);
        setCursor(Qt::PointingHandCursor);
        addLaunchShadow(this, 0.2, 2);
    }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRect iconFrame(0, 0, gridIconSize, gridIconSize);
        const qreal ratio = devicePixelRatioF();
        QImage icon = m_app.icon->pixmap(iconFrame.size(), ratio).toImage();
        if (!m_app.isEnabled)
            icon = gridGrayscale(std::move(icon));
        {
            QPainterPath clip;
            clip.addRoundedRect(QRectF(iconFrame), 12, 12);
            painter.save();
            painter.setClipPath(clip);
            painter.drawImage(iconFrame, icon);
            painter.restore();
        }
        const QPoint dotOrigin(gridIconSize - gridDotSize + gridDotOffset, gridIconSize - gridDotSize + gridDotOffset);
        const QRectF dot(dotOrigin, QSizeF(gridDotSize, gridDotSize));
        painter.setPen(Qt::NoPen);
        painter.setBrush(Assets::color(QStringLiteral("color-bgnd-sunken")));
        painter.drawEllipse(dot);
        const qreal inset = (gridDotSize - gridGreenDotSize) / 2.0;
        painter.setBrush(m_app.isEnabled ? gridSystemGreen : gridGrayscale(gridSystemGreen));
        painter.drawEllipse(dot.adjusted(inset, inset, -inset, -inset));
    }

    void mouseReleaseEvent(QMouseEvent *event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            LaunchEnabledAppsGrid::openEnabledAppsSettings();
    }

private:
    LaunchEnabledAppsGrid::AppEnabledIcon m_app;
};

// A place without an application; not clickable.
class GridEmptyCell : public QWidget {
public:
    GridEmptyCell() { setFixedSize(gridIconSize + gridDotOffset, gridIconSize + gridDotOffset); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(2, 2, gridIconSize - 4, gridIconSize - 4), 12, 12);
        painter.fillPath(shape, Assets::color(QStringLiteral("color-bgnd-sunken")));
    }
};

}  // namespace

bool LaunchEnabledAppsGrid::AppEnabledIcon::looksLike(const AppEnabledIcon &other) const {
    return id == other.id && isEnabled == other.isEnabled && icon.has_value() == other.icon.has_value();
}

bool LaunchEnabledAppsGrid::drawAlike(const Rows &a, const Rows &b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype row = 0; row < a.size(); ++row)
        if (!std::equal(a[row].cbegin(), a[row].cend(), b[row].cbegin(), b[row].cend(),
                        [](const AppEnabledIcon &x, const AppEnabledIcon &y) { return x.looksLike(y); }))
            return false;
    return true;
}

LaunchEnabledAppsGrid::Rows LaunchEnabledAppsGrid::rows() {
    QList<AppInfo> apps = AppInfo::defaultEnabled();
    apps.removeIf([](const AppInfo &app) { return !AppInfo::isInstalled(app.bundleID); });
    sortAppEntries(apps);
    const QStringList enabled = AppGroupDefaults::shared()->enabledApps().value_or(QStringList());
    // One cell per installed program: an application stands for all of its programs at once.
    QList<AppEnabledIcon> cells;
    for (const AppInfo &app : std::as_const(apps))
        for (const AppInfo::InstalledProgram &program : app.installedPrograms())
            cells.append({QString(), program.icon.isNull() ? std::nullopt : std::optional(program.icon),
                          enabled.contains(app.bundleID)});
    cells = cells.mid(0, rowCount * columnCount);
    // As many rows as the programs fill: no row of empty places.
    Rows grid;
    for (int position = 0; position < cells.size(); ++position) {
        const int column = position % columnCount;
        if (column == 0)
            grid.append(QList<AppEnabledIcon>());
        cells[position].id = QStringLiteral("%1-%2").arg(position).arg(column);
        grid.back().append(cells[position]);
    }
    return grid;
}

void LaunchEnabledAppsGrid::openEnabledAppsSettings() {
    Tracker::shared()->trackAmplitudeEvent(TrackerEvent::opened_settings, TrackerContext::launch_window);
    LaunchViewModel::showSettingsLater(SettingsTab::apps);
}

LaunchEnabledAppsGrid::LaunchEnabledAppsGrid(Rows rows, QWidget *parent) : QWidget(parent), m_rows(std::move(rows)) {
    auto *stack = new QVBoxLayout(this);
    stack->setSpacing(gridSpacing);
    for (const QList<AppEnabledIcon> &cells : m_rows) {
        auto *row = new QHBoxLayout;
        row->setSpacing(gridSpacing);
        row->addStretch();
        for (const AppEnabledIcon &app : cells) {
            // An icon that cannot be drawn keeps its place as an empty cell.
            QWidget *cell =
                app.icon && !app.icon->isNull() ? static_cast<QWidget *>(new GridAppCell(app)) : new GridEmptyCell;
            cell->setObjectName(app.id);
            row->addWidget(cell);
        }
        row->addStretch();
        stack->addLayout(row);
    }
}

QWidget *LaunchEnabledAppsGrid::cell(const QString &id) const {
    return findChild<QWidget *>(id, Qt::FindDirectChildrenOnly);
}

}  // namespace Orthova
