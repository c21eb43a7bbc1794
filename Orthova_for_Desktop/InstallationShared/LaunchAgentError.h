#pragma once

#include <QString>

#include <exception>
#include <string>

namespace Orthova {

// A failure while installing or removing a helper's service units.
class LaunchAgentError : public std::exception {
public:
    explicit LaunchAgentError(QString message) : m_message(std::move(message)), m_text(m_message.toStdString()) {}
    QString description() const { return m_message; }
    const char *what() const noexcept override { return m_text.c_str(); }

private:
    QString m_message;
    std::string m_text;
};

}  // namespace Orthova
