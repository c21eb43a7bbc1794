#include "LocalBackend/Routes/impl/WordRoutes.h"

#include "LocalBackend/Routes/impl/PersonalDictionaries.h"
#include "Platform/Json/JsonReader.h"

#include <algorithm>

using namespace Platform;

namespace LocalBackend {

namespace {
constexpr qsizetype longestWord = 100;

std::string wordOf(const RouteRequest &request) {
    const nlohmann::json body = jsonObjectBody(request);
    const JsonReader object(body);
    object.object({QStringLiteral("word")});
    const QString word = object[QStringLiteral("word")].string();
    const bool blank = std::any_of(word.cbegin(), word.cend(), [](QChar c) {
        return c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    });
    if (word.isEmpty() || word.size() > longestWord || blank)
        throw RouteError(400, "A word is 1 to 100 characters without spaces", "InvalidWord");
    return word.toStdString();
}
}  // namespace

RouteReply listWords(const PersonalDictionaries &dictionaries, const std::string &account) {
    return {200, {{"words", dictionaries.words(account)}}};
}

RouteReply addWord(const RouteRequest &request, PersonalDictionaries &dictionaries, const std::string &account) {
    const std::string word = wordOf(request);
    return {200, {{"added", dictionaries.add(account, word)}}};
}

RouteReply deleteWord(const RouteRequest &request, PersonalDictionaries &dictionaries, const std::string &account) {
    const std::string word = wordOf(request);
    return {200, {{"deleted", dictionaries.remove(account, word)}}};
}

}  // namespace LocalBackend
