#include "Platform/Network/impl/HTTPAnswerReader.h"

#include <algorithm>

namespace Platform::detail {

namespace {
// A status line or field longer than this is no answer of a well-behaved server.
constexpr qsizetype maximumLineBytes = 64 * 1024;

bool listsToken(const QByteArray &value, const QByteArray &token) {
    for (const QByteArray &part : value.split(','))
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
}  // namespace

std::optional<QByteArray> HTTPAnswerReader::takeLine() {
    const qsizetype end = m_pending.indexOf('\n');
    if (end < 0) {
        if (m_pending.size() > maximumLineBytes)
            m_state = State::malformed;
        return std::nullopt;
    }
    QByteArray line = m_pending.left(end);
    m_pending.remove(0, end + 1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

bool HTTPAnswerReader::readStatusLine(const QByteArray &line) {
    // "HTTP/1.1 200 OK"; the reason may be empty or missing.
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() < 2 || !parts[0].startsWith("HTTP/1.") || parts[1].size() != 3)
        return false;
    bool number = false;
    m_status = parts[1].toInt(&number);
    if (!number || m_status < 100)
        return false;
    m_keepAlive = parts[0] != "HTTP/1.0";
    return true;
}

bool HTTPAnswerReader::readField(const QByteArray &line) {
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0)
        return false;
    const QByteArray rawName = line.left(colon).trimmed();
    const QByteArray value = line.mid(colon + 1).trimmed();
    const QString name = canonicalHeaderName(QString::fromLatin1(rawName));
    if (name == QStringLiteral("Connection")) {
        if (listsToken(value, "close"))
            m_keepAlive = false;
        else if (listsToken(value, "keep-alive"))
            m_keepAlive = true;
    } else if (name == QStringLiteral("Transfer-Encoding") && listsToken(value, "chunked")) {
        m_bodyKind = BodyKind::chunked;
    } else if (name == QStringLiteral("Content-Length") && m_bodyKind != BodyKind::chunked) {
        bool number = false;
        m_remaining = value.toLongLong(&number);
        if (!number || m_remaining < 0)
            return false;
        m_bodyKind = BodyKind::length;
    } else if (name == QStringLiteral("Set-Cookie")) {
        m_cookieLines.append(value);
    }
    const QString text = QString::fromUtf8(value);
    auto [existing, inserted] = m_fields.try_emplace(name, text);
    if (!inserted)
        existing->second += QStringLiteral(", ") + text;
    return true;
}

void HTTPAnswerReader::fieldsEnded() {
    if (m_status < 200) {
        // An interim answer: the real one follows on the same connection.
        QByteArray rest = std::move(m_pending);
        *this = HTTPAnswerReader(m_toHead);
        m_pending = std::move(rest);
        m_started = true;
        return;
    }
    if (m_toHead || m_status == 204 || m_status == 304)
        m_bodyKind = BodyKind::none;
    else if (m_bodyKind == BodyKind::none)
        m_bodyKind = BodyKind::untilEnd;
    switch (m_bodyKind) {
    case BodyKind::none:
        m_state = State::done;
        break;
    case BodyKind::length:
        m_stage = Stage::body;
        if (m_remaining == 0)
            m_state = State::done;
        break;
    case BodyKind::chunked:
        m_stage = Stage::chunkSize;
        break;
    case BodyKind::untilEnd:
        m_stage = Stage::body;
        break;
    }
}

void HTTPAnswerReader::step() {
    while (m_state == State::reading) {
        switch (m_stage) {
        case Stage::statusLine:
        case Stage::fields:
        case Stage::chunkSize:
        case Stage::chunkEnd:
        case Stage::trailer: {
            const std::optional<QByteArray> line = takeLine();
            if (!line)
                return;
            if (m_stage == Stage::statusLine) {
                if (!readStatusLine(*line))
                    m_state = State::malformed;
                m_stage = Stage::fields;
            } else if (m_stage == Stage::fields) {
                if (line->isEmpty())
                    fieldsEnded();
                else if (!readField(*line))
                    m_state = State::malformed;
            } else if (m_stage == Stage::chunkSize) {
                bool number = false;
                // Chunk extensions follow a ";".
                const qsizetype extension = line->indexOf(';');
                m_remaining = (extension < 0 ? *line : line->left(extension)).trimmed().toLongLong(&number, 16);
                if (!number || m_remaining < 0)
                    m_state = State::malformed;
                m_stage = m_remaining == 0 ? Stage::trailer : Stage::chunkData;
            } else if (m_stage == Stage::chunkEnd) {
                if (!line->isEmpty())
                    m_state = State::malformed;
                m_stage = Stage::chunkSize;
            } else if (line->isEmpty()) {
                m_state = State::done;
            }
            break;
        }
        case Stage::body:
        case Stage::chunkData: {
            if (m_pending.isEmpty())
                return;
            if (m_bodyKind == BodyKind::untilEnd) {
                m_body += m_pending;
                m_pending.clear();
                return;
            }
            const qsizetype taken = qsizetype(std::min<qint64>(m_remaining, m_pending.size()));
            m_body += m_pending.left(taken);
            m_pending.remove(0, taken);
            m_remaining -= taken;
            if (m_remaining == 0) {
                if (m_stage == Stage::body)
                    m_state = State::done;
                else
                    m_stage = Stage::chunkEnd;
            }
            break;
        }
        }
    }
}

HTTPAnswerReader::State HTTPAnswerReader::feed(const QByteArray &bytes) {
    if (m_state != State::reading)
        return m_state;
    m_started = m_started || !bytes.isEmpty();
    m_pending += bytes;
    step();
    return m_state;
}

HTTPAnswerReader::State HTTPAnswerReader::ended() {
    if (m_state == State::reading && m_stage == Stage::body && m_bodyKind == BodyKind::untilEnd)
        m_state = State::done;
    return m_state;
}

}  // namespace Platform::detail
