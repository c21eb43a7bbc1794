#pragma once

// What every fuzz target shares: the input as Qt bytes, a check that stops the run with the
// property that failed, and a process set up like the program's (application object, and
// every XDG folder in a private temporary place, so nothing touches the user's files).

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace Fuzz {

QByteArray bytes(const std::uint8_t *data, std::size_t size);
// Text of the input as UTF-8, invalid sequences replaced.
QString text(const std::uint8_t *data, std::size_t size);

// Creates the application object and points the XDG folders at a temporary folder. Call
// once, from LLVMFuzzerInitialize.
void setUpProcess();
// A folder that lives as long as the process.
QString scratchFolder();

// Aborts (so libFuzzer keeps the input) when a property does not hold.
[[noreturn]] void fail(const char *property, const QByteArray &detail = {});
inline void check(bool holds, const char *property, const QByteArray &detail = {}) {
    if (!holds)
        fail(property, detail);
}

}  // namespace Fuzz
