#include "TNServices/impl/ServiceCoding.h"

#include "Platform/Json/Json.h"

#include <charconv>
#include <climits>
#include <cstdlib>

using namespace Platform;

namespace TNServices {

void read(const JsonReader &reader, QString &value) { value = reader.string(); }

void read(const JsonReader &reader, bool &value) { value = reader.boolean(); }

void read(const JsonReader &reader, int &value) { value = int(reader.integer(INT_MIN, INT_MAX)); }

void put(nlohmann::json &object, const char *key, const std::optional<QString> &text) {
    if (text)
        put(object, key, *text);
}

void put(nlohmann::json &object, const char *key, const std::optional<int> &number) {
    if (number)
        object[key] = *number;
}

void put(nlohmann::json &object, const char *key, const QString &text) { object[key] = text.toStdString(); }

void put(nlohmann::json &object, const char *key, const QStringList &texts) {
    nlohmann::json array = nlohmann::json::array();
    for (const QString &text : texts)
        array.push_back(text.toStdString());
    object[key] = std::move(array);
}

double shortestDecimal(float value) {
    char digits[32];
    const auto written = std::to_chars(digits, digits + sizeof digits - 1, value);
    *written.ptr = '\0';
    return std::strtod(digits, nullptr);
}

}  // namespace TNServices
