#pragma once

#include "TNNetworking/Networking.h"

#include <deque>
#include <exception>
#include <vector>

// A back-end client that answers from a script, decoding each body as the real client does.
// Header-only: for tests that link TNNetworking.
class ScriptedNetworking final : public TNNetworking::Networking {
public:
    struct Answer {
        QByteArray body = {};
        Platform::HTTPHeaderFields headers = {};
        // Thrown in place of an answer.
        std::exception_ptr error = {};
    };

    // One answer per request in turn; the last repeats.
    void script(std::deque<Answer> answers) { m_answers = std::move(answers); }
    const std::vector<Platform::URLRequest> &requests() const { return m_requests; }

    Platform::URLRequest makeRequest(const QString &path, TNNetworking::HTTPMethod,
                                     const std::optional<Platform::HTTPHeaderFields> &headers,
                                     const std::optional<nlohmann::json> &) override {
        Platform::URLRequest request(QUrl(QStringLiteral("https://experiments.test/") + path));
        for (const auto &[name, value] : headers.value_or(Platform::HTTPHeaderFields()))
            request.setValue(value, name);
        return request;
    }

    QCoro::Task<Platform::HTTPHeaderFields> send(TNNetworking::EndpointCall call, bool,
                                                 Platform::CancellationToken) override {
        m_requests.push_back(co_await call.makeURLRequest(*this));
        const Answer answer = m_answers.empty() ? Answer() : m_answers.front();
        if (m_answers.size() > 1)
            m_answers.pop_front();
        if (answer.error)
            std::rethrow_exception(answer.error);
        try {
            call.decodeResponse(answer.body);
        } catch (...) {
            throw TNNetworking::networkingError(std::current_exception());
        }
        co_return answer.headers;
    }

private:
    std::deque<Answer> m_answers;
    std::vector<Platform::URLRequest> m_requests;
};
