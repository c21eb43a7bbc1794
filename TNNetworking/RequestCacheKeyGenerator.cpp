#include "TNNetworking/RequestCacheKeyGenerator.h"

#include "Platform/Json/Json.h"
#include "Platform/ValueCoding/Sha256.h"
#include "TNNetworking/impl/NetworkingLog.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <algorithm>
#include <charconv>
#include <memory>

using namespace Platform;

namespace TNNetworking {

namespace {

constexpr char unitSeparator = '\x1f';

void appendNumber(std::string &out, double value) {
    char buffer[32];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    out.append(buffer, result.ptr);
}

// The escape of one of the five escaped characters.
const char *escapeFor(char character) {
    switch (character) {
    case '\\':
        return "\\\\";
    case '"':
        return "\\\"";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    default:
        return "\\t";
    }
}

// This thread's character break iterator; none when ICU cannot make one.
icu::BreakIterator *characterBreakIterator() {
    thread_local const std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> created(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status)) {
            networkingLogger(u"Cache").error("❌ ICU character break iterator unavailable: %{public}s",
                                             u_errorName(status));
            created.reset();
        }
        return created;
    }();
    return iterator.get();
}

// The user-perceived character boundaries of one UTF-8 text. Without ICU every byte offset
// counts as one, so each escapable character is escaped as plain JSON would: keys stay
// deterministic, they only differ for such a character inside a cluster.
class CharacterBoundaries {
public:
    explicit CharacterBoundaries(std::string_view text)
        : m_text(utext_openUTF8(nullptr, text.data(), std::int64_t(text.size()), &m_status), &utext_close),
          m_iterator(characterBreakIterator()) {
        if (!m_iterator)
            return;
        m_iterator->setText(m_text.get(), m_status);
        if (U_FAILURE(m_status)) {
            networkingLogger(u"Cache").error("❌ ICU break iterator could not take the text: %{public}s",
                                             u_errorName(m_status));
            m_iterator = nullptr;
        }
    }

    bool isBoundary(std::size_t offset) { return !m_iterator || m_iterator->isBoundary(int32_t(offset)); }

private:
    UErrorCode m_status = U_ZERO_ERROR;
    std::unique_ptr<UText, decltype(&utext_close)> m_text;
    icu::BreakIterator *m_iterator;
};

// Whether the character at position is a user-perceived character of its own. Between
// ASCII neighbours only a CR LF pair joins (no ASCII character extends or prepends to
// another), so the break iterator is consulted only next to other text.
bool standsAlone(std::string_view text, std::size_t position, std::optional<CharacterBoundaries> &boundaries) {
    const auto isASCII = [](char character) { return static_cast<unsigned char>(character) < 0x80; };
    const bool asciiBefore = position == 0 || isASCII(text[position - 1]);
    const bool asciiAfter = position + 1 == text.size() || isASCII(text[position + 1]);
    if (asciiBefore && asciiAfter) {
        const bool crBeforeLF = text[position] == '\r' && position + 1 < text.size() && text[position + 1] == '\n';
        const bool lfAfterCR = text[position] == '\n' && position > 0 && text[position - 1] == '\r';
        return !crBeforeLF && !lfAfterCR;
    }
    if (!boundaries)
        boundaries.emplace(text);
    return boundaries->isBoundary(position) && boundaries->isBoundary(position + 1);
}

bool appendCanonical(std::string &out, const nlohmann::json &value) {
    switch (value.type()) {
    case nlohmann::json::value_t::object: {
        // The parser keeps members in a std::map: byte order of UTF-8 is code-point order.
        out += '{';
        bool first = true;
        for (const auto &[name, member] : value.items()) {
            std::string text;
            if (!appendCanonical(text, member))
                continue;
            if (!first)
                out += ',';
            first = false;
            out += '"';
            out += RequestCacheKeyGenerator::escapedJSONString(name);
            out += "\":";
            out += text;
        }
        out += '}';
        return true;
    }
    case nlohmann::json::value_t::array: {
        out += '[';
        bool first = true;
        for (const auto &element : value) {
            std::string text;
            if (!appendCanonical(text, element))
                continue;
            if (!first)
                out += ',';
            first = false;
            out += text;
        }
        out += ']';
        return true;
    }
    case nlohmann::json::value_t::string:
        out += '"';
        out += RequestCacheKeyGenerator::escapedJSONString(value.get_ref<const std::string &>());
        out += '"';
        return true;
    case nlohmann::json::value_t::boolean:
        out += value.get<bool>() ? "true" : "false";
        return true;
    case nlohmann::json::value_t::number_integer:
        out += std::to_string(value.get<std::int64_t>());
        return true;
    case nlohmann::json::value_t::number_unsigned:
        out += std::to_string(value.get<std::uint64_t>());
        return true;
    case nlohmann::json::value_t::number_float:
        appendNumber(out, value.get<double>());
        return true;
    case nlohmann::json::value_t::null:
        out += "null";
        return true;
    case nlohmann::json::value_t::binary:
    case nlohmann::json::value_t::discarded:
        break;
    }
    return false;
}

}  // namespace

const std::set<QString> RequestCacheKeyGenerator::cacheKeyHeaderNames{
    QStringLiteral("Content-Type"), QStringLiteral("Accept"), QStringLiteral("premium")};

QString RequestCacheKeyGenerator::key(const URLRequest &request) {
    std::string text = request.httpMethod.isEmpty() ? std::string("GET") : request.httpMethod.toStdString();
    text += unitSeparator;
    text += request.url.toEncoded().toStdString();

    std::vector<std::pair<std::string, std::string>> headers;
    for (const auto &[name, value] : request.allHTTPHeaderFields) {
        if (cacheKeyHeaderNames.contains(name))
            headers.emplace_back(name.toStdString(), value.toStdString());
    }
    std::sort(headers.begin(), headers.end());
    for (const auto &[name, value] : headers) {
        (text += unitSeparator) += name;
        (text += unitSeparator) += value;
    }

    if (request.httpBody && !request.httpBody->isEmpty()) {
        const QByteArray &body = *request.httpBody;
        const Result<nlohmann::json> parsed = parseJson(body);
        std::optional<std::string> canonical;
        if (parsed)
            canonical = canonicalJSONString(*parsed);
        text += unitSeparator;
        text += canonical ? *canonical : hexString(body).toStdString();
    }

    return sha256HexDigest(QByteArrayView(text.data(), qsizetype(text.size())));
}

std::optional<std::string> RequestCacheKeyGenerator::canonicalJSONString(const nlohmann::json &value) {
    std::string out;
    if (!appendCanonical(out, value))
        return std::nullopt;
    return out;
}

std::string RequestCacheKeyGenerator::escapedJSONString(std::string_view text) {
    constexpr std::string_view escapable = "\\\"\n\r\t";
    std::size_t position = text.find_first_of(escapable);
    if (position == std::string_view::npos)
        return std::string(text);

    std::optional<CharacterBoundaries> boundaries;
    std::string out;
    out.reserve(text.size() + 8);
    std::size_t copied = 0;
    for (; position != std::string_view::npos; position = text.find_first_of(escapable, position + 1)) {
        if (!standsAlone(text, position, boundaries))
            continue;
        out.append(text.substr(copied, position - copied));
        out += escapeFor(text[position]);
        copied = position + 1;
    }
    out.append(text.substr(copied));
    return out;
}

QString RequestCacheKeyGenerator::hexString(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex()); }

}  // namespace TNNetworking
