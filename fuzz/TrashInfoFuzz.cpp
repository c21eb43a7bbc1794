// A trash information file, written by whichever file manager moved the item.
#include "Platform/Trash/TrashEntries.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    (void)Platform::trashInfoOriginalPath(Fuzz::bytes(data, size));
    return 0;
}
