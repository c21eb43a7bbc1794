#include "Orthova_for_Desktop/UIKit/WindowFrame.h"

#include "Platform/UserDefaults/UserDefaults.h"

#include <QByteArray>
#include <QString>
#include <QWidget>

namespace Orthova {

void saveWindowFrame(const QWidget *window, const QString &key, Platform::UserDefaults &defaults) {
    defaults.setObject(key, QString::fromLatin1(window->saveGeometry().toBase64()));
}

bool restoreWindowFrame(QWidget *window, const QString &key, Platform::UserDefaults &defaults) {
    const std::optional<QString> stored = defaults.stringForKey(key);
    if (!stored || stored->isEmpty())
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(stored->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded && window->restoreGeometry(*decoded);
}

}  // namespace Orthova
