#pragma once

#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace Orthova {

// Why a text writer wrote nothing.
enum class ReplacerError {
    parentNotFound,
    roleNotFound,
    selectedTextNotFound,
    proposalTextPartNotFound,
    selectedTextValidationFailed,
    // Another window came to the front before the text could be pasted: nothing was typed.
    focusMoved,
    // The application took the text neither through accessibility nor by a paste.
    writeFailed,
    // The keys a paste needs are being asked of the user: nothing was written yet.
    keysAsked,
    // The field no longer holds the proposal's text at its range: nothing was written.
    textChanged,
    // No way of selecting the range could be confirmed by reading it back: nothing was written.
    rangeNotPlaced,
    // The field read back otherwise than expected after the write, which was then undone.
    writeUndone,
    // The field read back otherwise than expected after the write, and could not be put back.
    writeNotUndone,
};

// "The parent element was not found", ….
QString description(ReplacerError error);

// A writer failure as a thrown value, for the error reporter; what() is its description.
class ReplacerFailure : public std::exception {
public:
    explicit ReplacerFailure(ReplacerError error);
    ReplacerError error() const { return m_error; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    ReplacerError m_error;
    std::string m_what;
};

// What a writer did: success, or the one reason it failed.
struct ReplacementResult {
    std::optional<ReplacerError> failure;

    bool succeeded() const { return !failure; }
    friend bool operator==(const ReplacementResult &, const ReplacementResult &) = default;
};

}  // namespace Orthova
