#pragma once

#include "Platform/Network/HTTPHeaderFields.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace Platform::detail {

// Reads one HTTP/1.1 answer from the bytes of a connection as they arrive: the status line, the
// header fields and a body of a given length, chunked or up to the connection's end. Interim
// answers (1xx) are skipped. Bytes past the answer stay unread.
class HTTPAnswerReader {
public:
    // A HEAD request's answer, and 204 and 304, have no body whatever their fields say.
    explicit HTTPAnswerReader(bool toHeadRequest) : m_toHead(toHeadRequest) {}

    enum class State {
        reading,
        done,
        malformed
    };

    // Takes the next bytes; the state after them.
    State feed(const QByteArray &bytes);
    // The connection ended: an answer whose body runs to the end is done with it.
    State ended();

    State state() const { return m_state; }
    // Whether any byte of the answer arrived.
    bool started() const { return m_started; }
    int status() const { return m_status; }
    // Canonical names; repeated fields joined with ", ".
    const HTTPHeaderFields &fields() const { return m_fields; }
    // Each "Set-Cookie" line as it came (the joined field cannot be split again).
    const QList<QByteArray> &cookieLines() const { return m_cookieLines; }
    const QByteArray &body() const { return m_body; }
    // Whether the connection may carry another request after this answer.
    bool keepsConnection() const { return m_keepAlive && m_bodyKind != BodyKind::untilEnd; }

private:
    enum class Stage {
        statusLine,
        fields,
        body,
        chunkSize,
        chunkData,
        chunkEnd,
        trailer
    };
    enum class BodyKind {
        none,
        length,
        chunked,
        untilEnd
    };

    std::optional<QByteArray> takeLine();
    bool readStatusLine(const QByteArray &line);
    bool readField(const QByteArray &line);
    void fieldsEnded();
    void step();

    bool m_toHead;
    State m_state = State::reading;
    Stage m_stage = Stage::statusLine;
    BodyKind m_bodyKind = BodyKind::none;
    bool m_started = false;
    bool m_keepAlive = true;
    int m_status = 0;
    qint64 m_remaining = 0;
    HTTPHeaderFields m_fields;
    QList<QByteArray> m_cookieLines;
    QByteArray m_pending;
    QByteArray m_body;
};

}  // namespace Platform::detail
