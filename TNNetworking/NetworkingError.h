#pragma once

#include "Platform/Errors/StructuredError.h"
#include "Platform/Network/URLResponse.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace TNNetworking {

enum class NetworkingErrorCategory {
    emptyResponse,
    encodingFailed,
    decodingFailed,
    invalidInput,
    invalidResponse,
    invalidStatusCode,
    requestFailed,
    unknownError,
};

// The description text of a category.
QString description(NetworkingErrorCategory category);

// The one error that back-end calls fail with.
class NetworkingError final : public Platform::StructuredError<NetworkingErrorCategory> {
public:
    explicit NetworkingError(Category category, std::exception_ptr underlyingError = {},
                             std::optional<std::int64_t> code = {}, std::optional<QString> message = {},
                             std::shared_ptr<const Platform::URLResponse> response = {},
                             std::optional<QByteArray> receivedData = {});

    Category category() const override { return m_category; }
    std::exception_ptr underlyingError() const override { return m_underlyingError; }
    std::optional<std::int64_t> code() const override { return m_code; }
    std::optional<QString> message() const override { return m_message; }
    // Never set by this system's code.
    std::optional<QString> traceID() const override { return m_traceID; }
    // The response body, when one was received.
    const std::optional<QByteArray> &receivedData() const { return m_receivedData; }
    // The response, when one was received.
    const std::shared_ptr<const Platform::URLResponse> &response() const { return m_response; }

    void setReceivedData(std::optional<QByteArray> data);
    void setResponse(std::shared_ptr<const Platform::URLResponse> response);

    // The category's text, then code, message, response and underlying error, each on a
    // line of its own after "\n\t" when present.
    QString description() const override;
    const char *what() const noexcept override { return m_what.c_str(); }

private:
    Category m_category;
    std::exception_ptr m_underlyingError;
    std::optional<std::int64_t> m_code;
    std::optional<QString> m_traceID;
    std::optional<QString> m_message;
    std::optional<QByteArray> m_receivedData;
    std::shared_ptr<const Platform::URLResponse> m_response;
    std::string m_what;
};

// Any failure of a back-end call as a NetworkingError: a decoding error becomes
// decodingFailed, an encoding error encodingFailed, a URLError requestFailed, a
// NetworkingError stays as it is, anything else is unknownError.
NetworkingError networkingError(const std::exception_ptr &error);

}  // namespace TNNetworking
