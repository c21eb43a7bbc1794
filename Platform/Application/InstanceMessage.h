#pragma once

#include "Platform/Errors/Result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Platform {

// What a later start of the program asks of the instance that already runs. Sent over the
// single-instance socket as a 4-byte big-endian length followed by a JSON object whose
// "kind" names the request; other kinds (forwarded URLs, files) add their own fields.
struct InstanceMessage {
    enum class Kind {
        // A click on the program's icon.
        reopen,
        // Addresses and files to open ("urls": absolute addresses).
        open,
        // The "open selection in editor" action.
        service,
        // An installing copy asks the running one to quit.
        terminate
    };

    Kind kind = Kind::reopen;
    // The addresses of an "open" message.
    QStringList urls = {};

    // Larger frames are refused unread.
    static constexpr quint32 maximumBodySize = 64 * 1024;

    // The whole frame: length prefix and body.
    QByteArray encoded() const;
    // Reads a body (without its length prefix). Fails for a body that is not a JSON object or
    // names a kind this program does not know.
    static Result<InstanceMessage> decode(const QByteArray &body);

    // "reopen", "open", "service" or "terminate": the wire name of the kind.
    static QString kindName(Kind kind);

    friend bool operator==(const InstanceMessage &, const InstanceMessage &) = default;
};

}  // namespace Platform
