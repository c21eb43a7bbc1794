#pragma once

#include <QString>

#include <exception>
#include <string>

namespace LocalBackend {

// Why Harper could not be loaded or could not lint: a missing asset, a script that raised,
// an answer that did not read.
struct GrammarError : std::exception {
    explicit GrammarError(QString message) : message(std::move(message)), utf8(this->message.toStdString()) {}
    const char *what() const noexcept override { return utf8.c_str(); }
    QString description() const { return message; }

    QString message;

private:
    std::string utf8;
};

}  // namespace LocalBackend
