#pragma once

#include <QString>

#include <exception>
#include <string>

namespace TNNetworking {

// Why a value could not be written as JSON.
class JSONEncodingError : public std::exception {
public:
    explicit JSONEncodingError(QString reason);

    QString description() const;
    const char *what() const noexcept override;

private:
    QString m_reason;
    std::string m_what;
};

}  // namespace TNNetworking
