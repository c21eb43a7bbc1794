// A simulated-desktop fixture file, as tests and demos load them.
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/Accessibility/Simulated/SimulatedFixture.h"
#include "fuzz/FuzzSupport.h"

#include <QFile>

using namespace Platform;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    Fuzz::setUpProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static const QString path = Fuzz::scratchFolder() + QStringLiteral("/fixture.json");
    {
        QFile file(path);
        const QByteArray contents = Fuzz::bytes(data, size);
        Fuzz::check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size(),
                    "the scratch file is written");
    }
    // A fixture loads or is refused with a message that names the file; nothing else.
    const std::shared_ptr<SimulatedDesktop> desktop = SimulatedDesktop::create();
    try {
        loadSimulatedFixture(path, *desktop);
    } catch (const SimulatedFixtureError &error) {
        Fuzz::check(error.description().startsWith(path), "a refusal names the file", error.description().toUtf8());
    }
    return 0;
}
