#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <optional>

class QLocalSocket;

namespace Platform {

// JSON objects, one a line, between this program and one child process of its own, over a
// connected socket pair: the parent makes the pair and the child inherits its end at start, so no
// name in the file system or the network leads to it. What arrives is only ever data; each side
// checks every message before it acts on it. Main thread.
class ChildLineChannel final : public QObject {
    Q_OBJECT
public:
    // The descriptor a child finds its end under.
    static constexpr int childDescriptor = 3;
    // A longer line means a broken peer: the channel closes.
    static constexpr qsizetype maximumLineBytes = qsizetype(32) * 1024 * 1024;

    using MessageHandler = std::function<void(const nlohmann::json &message)>;
    using ClosedHandler = std::function<void()>;

    // Both ends close on exec; the child's end is moved to childDescriptor in the child only.
    struct SocketPair {
        int ownEnd = -1;
        int childEnd = -1;
    };
    static std::optional<SocketPair> makeSocketPair();
    // For QProcess::setChildProcessModifier: puts childEnd at childDescriptor, open across exec.
    // Only async-signal-safe calls, as it runs between fork and exec.
    static void placeChildEnd(int childEnd);

    // The parent's end of a pair it made; takes the descriptor over.
    static std::unique_ptr<ChildLineChannel> parentEnd(int ownEnd);
    // The child's inherited end, when it is a socket whose peer is the parent process and the
    // same user; nothing otherwise (logged).
    static std::unique_ptr<ChildLineChannel> inheritedChildEnd(int descriptor = childDescriptor);

    ~ChildLineChannel() override;

    // Lines that came before there was a handler wait for it.
    void setMessageHandler(MessageHandler handler);
    void setClosedHandler(ClosedHandler handler) { m_onClosed = std::move(handler); }
    // Writes the object as one line; false when the channel is closed.
    bool send(const nlohmann::json &message);
    bool isOpen() const;
    void close();

private:
    explicit ChildLineChannel(int descriptor);
    void readLines();
    void peerEnded();

    QPointer<QLocalSocket> m_socket;
    QByteArray m_pending;
    MessageHandler m_onMessage;
    ClosedHandler m_onClosed;
    bool m_closedReported = false;
};

}  // namespace Platform
