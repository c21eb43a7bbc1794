#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Platform/Logging/Logger.h"
#include "Platform/Workspace/ApplicationAliases.h"
#include "Platform/Workspace/DesktopEntries.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Platform;
using namespace Orthova;

namespace {

// Desktop files of some known applications, the rest made up; 500 in all.
const QStringList knownFiles{"slack",           "firefox-esr",          "libreoffice-startcenter", "libreoffice-writer",
                             "obsidian",        "org.telegram.desktop", "signal-desktop",          "code",
                             "jetbrains-clion", "jetbrains-pycharm-ce", "org.mozilla.firefox",     "bitwarden"};

void writeEntry(const QString &path, const QString &name) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nName[de]=" + name.toUtf8() +
                   "\nExec=" + name.toUtf8() + " %U\nIcon=" + name.toUtf8() + "\nCategories=Office;\n");
}

// A user folder of 500 desktop files (some in a subfolder) and an empty system folder.
class Applications {
public:
    Applications() {
        const QString user = folder.filePath("user/applications");
        QDir().mkpath(user + "/wine");
        QDir().mkpath(folder.filePath("system/applications"));
        int written = 0;
        for (const QString &id : knownFiles)
            writeEntry(user + "/" + id + ".desktop", id), ++written;
        for (int index = 0; written < 500; ++index, ++written)
            writeEntry(index % 10 ? QStringLiteral("%1/org.example.App%2.desktop").arg(user).arg(index)
                                  : QStringLiteral("%1/wine/program%2.desktop").arg(user).arg(index),
                       QStringLiteral("App %1").arg(index));
        qputenv("XDG_DATA_HOME", folder.filePath("user").toUtf8());
        qputenv("XDG_DATA_DIRS", folder.filePath("system").toUtf8());
    }

private:
    QTemporaryDir folder;
};

Applications &applications() {
    static Applications instance;
    return instance;
}

void allInstalledKnownUncached(benchmark::State &state) {
    applications();
    qsizetype found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new locator makes AppInfo forget its last scan; the old one goes while paused.
        ApplicationLocator::slot().exchange(std::make_shared<DesktopEntries>(*ApplicationAliases::shared()));
        state.ResumeTiming();
        found = AppInfo::allInstalledKnown().size();
    }
    state.counters["installed"] = double(found);
}
BENCHMARK(allInstalledKnownUncached)->Unit(benchmark::kMillisecond);

void normalizedNameOfATableIdentifier(benchmark::State &state) {
    applications();
    const AppInfo word{"com.microsoft.Word"};
    for (auto _ : state)
        benchmark::DoNotOptimize(word.normalizedName());
}
BENCHMARK(normalizedNameOfATableIdentifier);

// Named by its installed desktop file.
void normalizedNameOutsideTheTable(benchmark::State &state) {
    applications();
    const AppInfo app{"org.example.App7"};
    for (auto _ : state)
        benchmark::DoNotOptimize(app.normalizedName());
}
BENCHMARK(normalizedNameOutsideTheTable)->Unit(benchmark::kMicrosecond);

// Installed nowhere: the answer is the identifier, with an error line.
void normalizedNameOfAnUnknownIdentifier(benchmark::State &state) {
    applications();
    const AppInfo app{"org.example.Nowhere"};
    for (auto _ : state)
        benchmark::DoNotOptimize(app.normalizedName());
}
BENCHMARK(normalizedNameOfAnUnknownIdentifier)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    // The unknown identifier's error line would flood the output.
    Logging::setStandardErrorLevel(LogLevel::Fault);
    return runBenchmarks(argc, argv);
}
