#include "Platform/Json/Json.h"

#include <charconv>
#include <optional>

namespace Platform {

namespace {

// Readers and the library's own dump and compare walk documents recursively, so a deeper
// document could exhaust the stack; no document of ours comes close.
constexpr int maximumDepth = 512;

// The offset of the first bracket that opens level maximumDepth + 1, outside strings.
std::optional<qsizetype> tooDeepAt(const QByteArray &bytes) {
    int depth = 0;
    bool inString = false;
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        const char character = bytes[index];
        if (inString) {
            if (character == '\\')
                ++index;
            else if (character == '"')
                inString = false;
        } else if (character == '"') {
            inString = true;
        } else if (character == '[' || character == '{') {
            if (++depth > maximumDepth)
                return index;
        } else if (character == ']' || character == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

// The library's document builder, except that a number written as an integer is always read as
// one. The library reads integers with strtoull and strtoll and takes any errno after them for
// an overflow, so a signal handler that sets errno in between (one on the JavaScript thread does)
// turned integers into floating-point numbers; from_chars does not look at errno.
class DocumentBuilder : public nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
public:
    using json_sax_dom_parser::json_sax_dom_parser;

    bool number_float(double value, const std::string &text) {
        if (text.find_first_of(".eE") == std::string::npos) {
            if (text.starts_with('-')) {
                if (std::int64_t integer = 0; readsWhole(text, integer))
                    return number_integer(integer);
            } else if (std::uint64_t integer = 0; readsWhole(text, integer)) {
                return number_unsigned(integer);
            }
        }
        return json_sax_dom_parser::number_float(value, text);
    }

private:
    template <typename Integer>
    static bool readsWhole(const std::string &text, Integer &integer) {
        const char *end = text.data() + text.size();
        const auto [stopped, error] = std::from_chars(text.data(), end, integer);
        return error == std::errc() && stopped == end;
    }
};

}  // namespace

Result<nlohmann::json> parseJson(const QByteArray &bytes) {
    if (const std::optional<qsizetype> offset = tooDeepAt(bytes))
        return Failure(QStringLiteral("nested more than %1 levels deep at byte %2").arg(maximumDepth).arg(*offset));
    try {
        nlohmann::json document;
        DocumentBuilder builder(document);
        nlohmann::json::sax_parse(bytes.cbegin(), bytes.cend(), &builder);
        return document;
    } catch (const nlohmann::json::exception &error) {
        // parse_error for bad syntax, out_of_range for a number beyond a double ("1e400").
        // Drop the library's "[json.exception.parse_error.101] " tag.
        const QString text = QString::fromUtf8(error.what());
        const qsizetype tagEnd = text.startsWith(QLatin1Char('[')) ? text.indexOf(QStringLiteral("] ")) : -1;
        return Failure(tagEnd < 0 ? text : text.mid(tagEnd + 2));
    }
}

}  // namespace Platform
