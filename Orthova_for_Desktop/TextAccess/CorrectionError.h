#pragma once

#include <QString>

#include <exception>
#include <string>

namespace Orthova {

// Why a proposal text was not written over a parsed range.
class CorrectionError : public std::exception {
public:
    enum class Case {
        textReplacementFailed,
        invalidFocus,
        alreadyInProgress
    };

    // The writer failed; reason says why.
    static CorrectionError textReplacementFailed(const QString &reason) {
        return {Case::textReplacementFailed, reason};
    }
    static CorrectionError invalidFocus() { return {Case::invalidFocus, {}}; }
    static CorrectionError alreadyInProgress() { return {Case::alreadyInProgress, {}}; }

    Case value() const { return m_case; }
    // For textReplacementFailed.
    const QString &reason() const { return m_reason; }
    // "Text replacement failed: <reason>", "No valid focus element or active app", "Applying
    // is already in progress".
    QString description() const;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    CorrectionError(Case value, QString reason);

    Case m_case;
    QString m_reason;
    std::string m_what;
};

}  // namespace Orthova
