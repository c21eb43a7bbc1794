#include "Orthova_for_Desktop/Assets/Appearance.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace Orthova {

namespace {

constexpr int noOverride = -1;
int forced = noOverride;

Appearance fromPalette() {
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? Appearance::dark : Appearance::light;
}

// Keeps the palette's reading and refreshes it when the application palette changes.
class PaletteWatcher : public QObject {
public:
    explicit PaletteWatcher(QObject *application) : QObject(application), appearance(fromPalette()) {
        application->installEventFilter(this);
    }
    Appearance appearance;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::ApplicationPaletteChange && watched == parent())
            appearance = fromPalette();
        return false;
    }
};

Appearance fromApplication() {
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return Appearance::light;
    static PaletteWatcher *watcher = new PaletteWatcher(application);
    return watcher->appearance;
}

}  // namespace

Appearance currentAppearance() { return forced == noOverride ? fromApplication() : Appearance(forced); }

ScopedAppearance::ScopedAppearance(Appearance appearance) : m_previous(forced) { forced = int(appearance); }

ScopedAppearance::~ScopedAppearance() { forced = m_previous; }

}  // namespace Orthova
