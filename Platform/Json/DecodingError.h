#pragma once

#include <QString>
#include <QStringList>

#include <exception>
#include <string>

namespace Platform {

// Why a value could not be read from a document, and where in it.
struct DecodingError : std::exception {
    enum class Kind {
        DataCorrupted,
        KeyNotFound,
        TypeMismatch,
        ValueNotFound
    };

    DecodingError(Kind kind, QStringList codingPath, QString debugDescription);

    // One line for logs, e.g. "Data corrupted at \"items.0\": Can't parse version string: x".
    QString description() const;
    const char *what() const noexcept override;

    const Kind kind;
    // Keys and array indices from the document's root to the failing value; empty at the root.
    const QStringList codingPath;
    const QString debugDescription;

private:
    std::string m_what;
};

}  // namespace Platform
