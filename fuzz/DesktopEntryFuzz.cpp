// A desktop entry file from any applications folder.
#include "Platform/Workspace/DesktopEntryFile.h"
#include "fuzz/FuzzSupport.h"

#include <QFile>

using namespace Platform;

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    Fuzz::setUpProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray contents = Fuzz::bytes(data, size);
    const std::optional<DesktopEntryFile> parsed = DesktopEntryFile::parse(contents);
    if (!contents.contains("[Desktop Entry]"))
        Fuzz::check(!parsed, "a file without the main group is no entry");

    // Reading the file gives what parsing its bytes gives.
    static const QString path = Fuzz::scratchFolder() + QStringLiteral("/entry.desktop");
    {
        QFile file(path);
        Fuzz::check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size(),
                    "the scratch file is written");
    }
    const Result<DesktopEntryFile> read = DesktopEntryFile::read(path);
    Fuzz::check(bool(read) == parsed.has_value(), "reading and parsing agree");
    if (parsed) {
        Fuzz::check(read->name == parsed->name && read->icon == parsed->icon && read->exec == parsed->exec &&
                        read->hidden == parsed->hidden,
                    "reading and parsing give the same keys");
    }
    return 0;
}
