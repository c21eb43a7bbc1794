#pragma once

#include <QString>

#include <exception>
#include <string>

namespace TNToolBox {

// A failure an AI tool detects itself.
class ToolBoxError final : public std::exception {
public:
    static ToolBoxError llmFailure(QString message) { return ToolBoxError(std::move(message)); }

    const QString &message() const { return m_message; }
    QString description() const { return QStringLiteral("llmFailure: ") + m_message; }
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    explicit ToolBoxError(QString message) : m_message(std::move(message)), m_what(description().toStdString()) {}

    QString m_message;
    std::string m_what;
};

}  // namespace TNToolBox
