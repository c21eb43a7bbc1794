#include "Orthova_for_Desktop/Utilities/Bundle.h"
#include "Platform/Logging/Logger.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", qPrintable(Bundle::main().bundleName()), qPrintable(Bundle::main().versionString()));
        return 0;
    }
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    Logging::enableFileOutput(Logging::defaultLogFolder(), QStringLiteral("orthova"));
    const Logger log(appBundleIdentifier(), QStringLiteral("AppDelegate"));
    log.notice("🚀 %{public}s %{public}s launching", "Orthova", Bundle::main().versionString());
    return QApplication::exec();
}
