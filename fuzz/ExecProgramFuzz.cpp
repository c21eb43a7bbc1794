// The Exec= value of a desktop entry, as any program may have written it: the uninstall helper
// removes the entry when the program it names lies inside the trashed copy.
#include "Orthova_Uninstall_Helper/impl/TrashedCopyEntries.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString exec = Fuzz::text(data, size);
    const std::optional<QString> program = UninstallHelper::execProgram(exec);
    if (!program)
        return 0;
    Fuzz::check(program->size() <= exec.size(), "the program is no longer than the value", exec.toUtf8());
    if (!exec.trimmed().startsWith(u'"')) {
        Fuzz::check(
            !program->isEmpty() && !program->contains(u' ') && !program->contains(u'\t') && exec.contains(*program),
            "an unquoted program is the value's first word", exec.toUtf8());
    }
    return 0;
}
