#pragma once

#include "Orthova_for_Desktop/API/API.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"

#include <QLocale>
#include <QUrl>

namespace Orthova {

// Main thread, once per start: presets the mother tongue and the preferred languages while
// they are unset. The mother tongue is the locale's language when that is German, French or
// English (now); the preferred languages are English, the locale's language and the web
// host's geo-IP languages, each once, with the system's language variants (in a task queued
// on the main thread, never awaited). store must outlive that task.
void setupLanguageDefaults(const QLocale &locale, AppGroupDefaults &store = *AppGroupDefaults::shared(),
                           QUrl webHost = webHostURL());

}  // namespace Orthova
