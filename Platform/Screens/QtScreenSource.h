#pragma once

#include "Platform/Screens/ScreenSource.h"

#include <QMargins>
#include <QMutex>

namespace Platform {

// Qt's screens, the primary moved to the front, following QGuiApplication's added, removed and
// primary-changed signals and each screen's geometry and refresh rate. The list is read again only after a
// change: a screen's id costs X requests.
class QtScreenSource final : public ScreenSource {
    Q_OBJECT

public:
    // Made without a QGuiApplication it stays empty.
    QtScreenSource();

    QList<ScreenDescription> screens() const override;
    // A compositor whose panels the X work area does not tell (weston's, under XWayland): each
    // screen whose available geometry Qt gives as its whole geometry loses these margins.
    void reserveUntoldPanels(QMargins panels);

private:
    void follow(QScreen *screen);
    // Reads Qt's list again, leaving out a screen that is going away.
    void refresh(const QScreen *leaving = nullptr);

    mutable QMutex m_mutex;
    QList<ScreenDescription> m_screens;
    QMargins m_untoldPanels;
};

}  // namespace Platform
