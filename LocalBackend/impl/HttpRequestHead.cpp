#include "LocalBackend/impl/HttpRequestHead.h"

#include <strings.h>

#include <algorithm>
#include <charconv>

namespace LocalBackend {

namespace {

bool isTokenCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool isToken(std::string_view text) { return !text.empty() && std::all_of(text.begin(), text.end(), isTokenCharacter); }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool sameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Whether a comma-separated field value lists word.
bool lists(std::string_view value, std::string_view word) {
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        if (sameWord(trimmed(value.substr(0, comma)), word))
            return true;
        value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
    }
    return false;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// %XX decoded; a '%' without two hex digits stays as it is.
std::string percentDecoded(std::string_view text, bool plusIsSpace) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 && hexDigit(text[i + 2]) >= 0) {
            decoded += char(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            decoded += plusIsSpace && text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

std::vector<std::pair<std::string, std::string>> queryItems(std::string_view query) {
    std::vector<std::pair<std::string, std::string>> items;
    while (!query.empty()) {
        const std::size_t ampersand = query.find('&');
        const std::string_view item = query.substr(0, ampersand);
        if (!item.empty()) {
            const std::size_t equals = item.find('=');
            items.emplace_back(
                percentDecoded(item.substr(0, equals), true),
                equals == std::string_view::npos ? std::string() : percentDecoded(item.substr(equals + 1), true));
        }
        query = ampersand == std::string_view::npos ? std::string_view() : query.substr(ampersand + 1);
    }
    return items;
}

}  // namespace

HttpHeadReader::Progress HttpHeadReader::add(std::string_view bytes, std::size_t &used) {
    used = 0;
    // Empty lines before a request (after a body, some clients send one) are passed over.
    while (m_head.empty() && used < bytes.size() && (bytes[used] == '\r' || bytes[used] == '\n'))
        ++used;
    while (used < bytes.size()) {
        const std::string_view rest = bytes.substr(used);
        const std::size_t newline = rest.find('\n');
        const std::size_t taken = newline == std::string_view::npos ? rest.size() : newline + 1;
        m_head.append(rest.substr(0, taken));
        used += taken;
        const std::size_t lineEnd = newline == std::string_view::npos ? m_head.size() : m_head.size() - 1;
        if (lineEnd - m_lineStart > m_limits.lineBytes)
            return refuse(m_lineStart == 0 ? 414 : 431);
        if (m_head.size() > m_limits.headBytes)
            return refuse(431);
        if (newline == std::string_view::npos)
            break;
        const std::size_t lineLength = lineEnd - m_lineStart;
        const bool empty = lineLength == 0 || (lineLength == 1 && m_head[m_lineStart] == '\r');
        m_lineStart = m_head.size();
        if (empty)
            return finish();
    }
    return Progress::incomplete;
}

void HttpHeadReader::reset() {
    m_head.clear();
    m_lineStart = 0;
    m_parsed = {};
    m_refusal = 0;
}

HttpHeadReader::Progress HttpHeadReader::refuse(int status) {
    m_refusal = status;
    return Progress::refused;
}

HttpHeadReader::Progress HttpHeadReader::finish() {
    std::vector<std::string_view> lines;
    for (std::string_view rest = m_head; !rest.empty();) {
        const std::size_t newline = rest.find('\n');
        std::string_view line = rest.substr(0, newline);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            lines.push_back(line);
        rest.remove_prefix(newline + 1);
    }

    // METHOD SP target SP HTTP/1.x
    const std::string_view requestLine = lines.front();
    const std::size_t firstSpace = requestLine.find(' ');
    const std::size_t lastSpace = requestLine.rfind(' ');
    if (firstSpace == std::string_view::npos || firstSpace == lastSpace)
        return refuse(400);
    const std::string_view method = requestLine.substr(0, firstSpace);
    const std::string_view target = requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1);
    const std::string_view version = requestLine.substr(lastSpace + 1);
    if (!isToken(method))
        return refuse(400);
    RouteRequest &request = m_parsed.request;
    request.method = method;
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return refuse(400);
    if (target.empty() || (target.front() != '/' && target != "*") ||
        std::any_of(target.begin(), target.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; }))
        return refuse(400);
    const std::size_t question = target.find('?');
    request.path = percentDecoded(target.substr(0, question), false);
    if (question != std::string_view::npos)
        request.query = queryItems(target.substr(question + 1));

    bool closes = version == "HTTP/1.0";
    std::optional<std::size_t> length;
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::string_view line = lines[index];
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || !isToken(line.substr(0, colon)))
            return refuse(400);
        const std::string_view name = line.substr(0, colon);
        const std::string_view value = trimmed(line.substr(colon + 1));
        if (std::any_of(value.begin(), value.end(),
                        [](unsigned char c) { return (c < ' ' && c != '\t') || c == 0x7f; }))
            return refuse(400);
        if (sameWord(name, "Content-Length")) {
            std::size_t number = 0;
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
            if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
                (length && *length != number))
                return refuse(400);
            length = number;
        } else if (sameWord(name, "Transfer-Encoding")) {
            return refuse(lists(value, "chunked") ? 411 : 501);
        } else if (sameWord(name, "Connection")) {
            if (lists(value, "close"))
                closes = true;
            else if (lists(value, "keep-alive"))
                closes = false;
        } else if (sameWord(name, "Expect")) {
            m_parsed.expectsContinue = sameWord(value, "100-continue");
        }
        request.headers.emplace_back(name, value);
    }
    m_parsed.contentLength = length.value_or(0);
    m_parsed.keepAlive = !closes;
    return Progress::complete;
}

}  // namespace LocalBackend
