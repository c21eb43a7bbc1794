#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <stop_token>

namespace Platform {

// What an await throws when it ends because its task was cancelled.
struct CancellationError : std::exception {
    QString description() const;
    const char *what() const noexcept override;
};

// Keeps a cancellation callback registered. Destroying it unregisters the callback; if the
// callback is running on another thread at that moment, the destructor waits for it.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(CancellationRegistration &&) noexcept = default;
    CancellationRegistration &operator=(CancellationRegistration &&) noexcept = default;

private:
    friend class CancellationToken;
    using Callback = std::stop_callback<std::function<void()>>;
    explicit CancellationRegistration(std::unique_ptr<Callback> callback);

    std::unique_ptr<Callback> callback_;
};

// The cancellation side a task sees. Copies share one state; a default-constructed token
// is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    // True once the source of this token was cancelled.
    bool isCancelled() const noexcept;
    // Throws CancellationError if the token is cancelled.
    void throwIfCancelled() const;
    // Runs callback once when the token is cancelled, at once if it already is. The callback
    // runs on the cancelling thread and must not throw.
    [[nodiscard]] CancellationRegistration onCancel(std::function<void()> callback) const;

private:
    friend class CancellationSource;
    explicit CancellationToken(std::stop_token token);

    std::stop_token token_;
};

// The side that cancels. Copies share one state.
class CancellationSource {
public:
    CancellationToken token() const;
    // Cancels every token of this source. Thread-safe; only the first call runs the callbacks,
    // on the calling thread and outside the internal lock.
    void cancel();
    bool isCancelled() const noexcept;

private:
    std::stop_source source_;
};

}  // namespace Platform
