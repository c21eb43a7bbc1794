// A trash information file, written by whichever file manager moved the item.
#include "Platform/Trash/TrashEntries.h"
#include "fuzz/FuzzSupport.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::optional<QString> path = Platform::trashInfoOriginalPath(Fuzz::bytes(data, size));
    if (path) {
        Fuzz::check(path->startsWith(u'/') && QDir::cleanPath(*path) == *path && !path->contains(QChar(0)),
                    "a recorded path is absolute, clean and without NUL", path->toUtf8());
    }
    return 0;
}
