#include "TNNetworking/NetworkingError.h"

#include "Platform/Errors/ErrorDescription.h"
#include "Platform/Errors/PlatformErrorBridge.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Network/URLError.h"
#include "TNNetworking/JSONEncodingError.h"

using namespace Platform;

namespace TNNetworking {

[[maybe_unused]] const bool networkingErrorBridged = registerPlatformErrorBridge<NetworkingError>(
    "TNNetworking.NetworkingError", [](const NetworkingError &error) { return std::int64_t(error.category()); });

QString description(NetworkingErrorCategory category) {
    switch (category) {
    case NetworkingErrorCategory::emptyResponse:
        return QStringLiteral("🍎🌋 Core Service returned empty");
    case NetworkingErrorCategory::encodingFailed:
        return QStringLiteral("🍎🌋 Core Service encoding failed");
    case NetworkingErrorCategory::decodingFailed:
        return QStringLiteral("🍎🌋 Core Service decoding failed");
    case NetworkingErrorCategory::invalidInput:
        return QStringLiteral("🍎🌋 Core Service failed with error due to invalid parameters");
    case NetworkingErrorCategory::invalidResponse:
        return QStringLiteral("🍎🌋 Core Service invalid response");
    case NetworkingErrorCategory::invalidStatusCode:
        return QStringLiteral("🍎🌋 Core Service invalid status code received");
    case NetworkingErrorCategory::requestFailed:
        return QStringLiteral("🍎🌋 Core Service request failed ");
    case NetworkingErrorCategory::unknownError:
        break;
    }
    return QStringLiteral("🍎🌋 Core Service failed with unknown error");
}

NetworkingError::NetworkingError(Category category, std::exception_ptr underlyingError,
                                 std::optional<std::int64_t> code, std::optional<QString> message,
                                 std::shared_ptr<const URLResponse> response, std::optional<QByteArray> receivedData)
    : m_category(category),
      m_underlyingError(std::move(underlyingError)),
      m_code(code),
      m_message(std::move(message)),
      m_receivedData(std::move(receivedData)),
      m_response(std::move(response)),
      m_what(description().toStdString()) {}

void NetworkingError::setReceivedData(std::optional<QByteArray> data) { m_receivedData = std::move(data); }

void NetworkingError::setResponse(std::shared_ptr<const URLResponse> response) {
    m_response = std::move(response);
    m_what = description().toStdString();
}

QString NetworkingError::description() const {
    QString text = TNNetworking::description(m_category);
    if (m_code)
        text += QStringLiteral("\n\tCode: ") + QString::number(*m_code);
    if (m_message)
        text += QStringLiteral("\n\tMessage: ") + *m_message;
    if (m_response)
        text += QStringLiteral("\n\tResponse: ") + m_response->debugDescription();
    if (m_underlyingError)
        text += QStringLiteral("\n\t") + describeError(m_underlyingError);
    return text;
}

NetworkingError networkingError(const std::exception_ptr &error) {
    try {
        std::rethrow_exception(error);
    } catch (const DecodingError &) {
        return NetworkingError(NetworkingError::Category::decodingFailed, error);
    } catch (const JSONEncodingError &) {
        return NetworkingError(NetworkingError::Category::encodingFailed, error);
    } catch (const URLError &) {
        return NetworkingError(NetworkingError::Category::requestFailed, error);
    } catch (const NetworkingError &networking) {
        return networking;
    } catch (...) {
        return NetworkingError(NetworkingError::Category::unknownError, error);
    }
}

}  // namespace TNNetworking
