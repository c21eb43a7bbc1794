#include "Orthova_for_Desktop/InstallationShared/DesktopBrowserExtensionDetector.h"
#include "Platform/Logging/Logger.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <QCoro/QCoroTask>

using namespace Orthova;

namespace {

void writeBenchFile(const QString &path, const QByteArray &contents) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
}

// Eleven Chrome profiles of 60 other extensions each, ours in none; five Firefox profiles of
// 40 other add-ons, ours inactive in the last: every question reads everything.
class BrowserProfiles {
public:
    BrowserProfiles() {
        QStringList profiles{"Default"};
        for (int number = 1; number <= 10; ++number)
            profiles.append(QStringLiteral("Profile %1").arg(number));
        for (const QString &profile : profiles)
            for (int extension = 0; extension < 60; ++extension)
                writeBenchFile(
                    home.filePath(QStringLiteral(".config/google-chrome/%1/Extensions/ext%2/1.0.%2/manifest.json")
                                      .arg(profile)
                                      .arg(extension)),
                    QStringLiteral(
                        R"({"name": "Other %1", "short_name": "Other %1", "homepage_url": "https://example.com",
                                   "action": {"default_title": "Other"}, "permissions": ["tabs", "storage"]})")
                        .arg(extension)
                        .toUtf8());
        for (int profile = 0; profile < 5; ++profile) {
            QByteArray addons = "{\"schemaVersion\": 36, \"addons\": [";
            for (int addon = 0; addon < 40; ++addon)
                addons += QStringLiteral(R"({"id": "addon%1@example.com", "active": true, "version": "1.0"},)")
                              .arg(addon)
                              .toUtf8();
            addons += profile == 4 ? R"({"id": "browser-extension@orthova.com", "active": false}]})"
                                   : R"({"id": "x@y", "active": true}]})";
            writeBenchFile(home.filePath(QStringLiteral(".mozilla/firefox/p%1.default/extensions.json").arg(profile)),
                           addons);
        }
    }

    BrowserProfileRoots roots() const { return {home.filePath(".config"), home.path()}; }

private:
    QTemporaryDir home;
};

const BrowserProfiles &browserProfiles() {
    static const BrowserProfiles profiles;
    return profiles;
}

QCoro::Task<std::optional<QString>> noDefaultHandler() { co_return std::nullopt; }

DesktopBrowserExtensionDetector benchDetector() {
    return DesktopBrowserExtensionDetector(browserProfiles().roots(), &noDefaultHandler);
}

// The awaited question, as the onboarding's poll asks it: the reads on a pool thread.
void chromeExtensionInstalled(benchmark::State &state) {
    DesktopBrowserExtensionDetector detector = benchDetector();
    for (auto _ : state)
        benchmark::DoNotOptimize(QCoro::waitFor(detector.isExtensionInstalled(QStringLiteral("com.google.Chrome"))));
}
BENCHMARK(chromeExtensionInstalled)->Unit(benchmark::kMillisecond);

void firefoxExtensionInstalled(benchmark::State &state) {
    DesktopBrowserExtensionDetector detector = benchDetector();
    for (auto _ : state)
        benchmark::DoNotOptimize(QCoro::waitFor(detector.isExtensionInstalled(QStringLiteral("org.mozilla.firefox"))));
}
BENCHMARK(firefoxExtensionInstalled)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    // The figure is the reading, not the log.
    Platform::Logging::setStandardErrorLevel(Platform::LogLevel::Fault);
    return runBenchmarks(argc, argv);
}
