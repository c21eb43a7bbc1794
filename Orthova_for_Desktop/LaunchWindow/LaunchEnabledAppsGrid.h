#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

namespace Orthova {

class LaunchViewModel;

// The installed programs of the default applications in rows of 6 icons, at most 3 rows, each
// with a green dot while its application is enabled; a click on an icon opens the settings on
// the applications. Rebuilt with its window. Main thread.
class LaunchEnabledAppsGrid : public QWidget {
public:
    // One cell: its place ("<position>-<column>"), the application's icon (none for an empty
    // cell or an icon that cannot be loaded) and whether the application is enabled.
    struct AppEnabledIcon {
        QString id;
        std::optional<QIcon> icon;
        bool isEnabled = false;

        // Same place, same enabled state, and an icon in both or neither.
        bool looksLike(const AppEnabledIcon &other) const;
    };
    using Rows = QList<QList<AppEnabledIcon>>;

    static constexpr int rowCount = 3;
    static constexpr int columnCount = 6;

    explicit LaunchEnabledAppsGrid(Rows rows = LaunchEnabledAppsGrid::rows(), QWidget *parent = nullptr);

    // The installed default applications' programs in list order, as many rows as they fill,
    // beyond the eighteenth left out.
    static Rows rows();
    // Whether two grids draw alike.
    static bool drawAlike(const Rows &a, const Rows &b);

    // Records "opened_settings", then opens the settings on the applications; the welcome
    // window stays open.
    static void openEnabledAppsSettings();

    const Rows &shownRows() const { return m_rows; }
    // The cell widget of an id; null for an unknown one.
    QWidget *cell(const QString &id) const;

private:
    Rows m_rows;
};

}  // namespace Orthova
