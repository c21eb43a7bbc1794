#pragma once

#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"

class QString;
class QWidget;

namespace Platform {
class UserDefaults;
}

namespace Orthova {

// One saved-frame format for every window that remembers where it was: Qt's saved geometry,
// Base64 text under the key, in the application's own settings suite by default.
void saveWindowFrame(const QWidget *window, const QString &key,
                     Platform::UserDefaults &defaults = standardUserDefaults());

// Applies the frame stored under the key. Returns false, leaving the window as it is, when
// nothing is stored or the value cannot be read. Qt moves a frame that lies off every screen
// back onto one.
bool restoreWindowFrame(QWidget *window, const QString &key, Platform::UserDefaults &defaults = standardUserDefaults());

}  // namespace Orthova
