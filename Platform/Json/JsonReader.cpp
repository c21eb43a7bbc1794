#include "Platform/Json/JsonReader.h"

#include "Platform/Json/Json.h"

namespace Platform {

JsonReader::JsonReader(const nlohmann::json &value, QStringList path) : m_value(value), m_path(std::move(path)) {}

void JsonReader::fail(Kind kind, const QString &why) const { throw DecodingError(kind, m_path, why); }

const JsonReader &JsonReader::object() const {
    if (!m_value.is_object())
        fail(Kind::TypeMismatch, QStringLiteral("expected an object"));
    return *this;
}

const JsonReader &JsonReader::object(const QStringList &known) const {
    for (const auto &[key, value] : entries()) {
        if (!known.contains(key))
            value.fail(Kind::DataCorrupted, QStringLiteral("unknown key"));
    }
    return *this;
}

std::vector<std::pair<QString, JsonReader>> JsonReader::entries() const {
    object();
    std::vector<std::pair<QString, JsonReader>> result;
    result.reserve(m_value.size());
    for (const auto &entry : m_value.items()) {
        const QString key = QString::fromStdString(entry.key());
        result.emplace_back(key, JsonReader(entry.value(), childPath(key)));
    }
    return result;
}

bool JsonReader::has(const QString &key) const { return find(key) != nullptr; }

const nlohmann::json *JsonReader::find(const QString &key) const {
    if (!m_value.is_object())
        return nullptr;
    const auto found = m_value.find(key.toStdString());
    return found == m_value.end() ? nullptr : &*found;
}

QStringList JsonReader::childPath(const QString &key) const {
    QStringList path;
    path.reserve(m_path.size() + 1);
    path << m_path << key;
    return path;
}

JsonReader JsonReader::operator[](const QString &key) const {
    const nlohmann::json *value = find(key);
    if (!value)
        fail(Kind::KeyNotFound, QStringLiteral("missing key \"%1\"").arg(key));
    return JsonReader(*value, childPath(key));
}

std::optional<JsonReader> JsonReader::optional(const QString &key) const {
    const nlohmann::json *value = find(key);
    if (!value || value->is_null())
        return std::nullopt;
    return JsonReader(*value, childPath(key));
}

JsonReader JsonReader::required(const QString &key) const {
    const nlohmann::json *value = find(key);
    if (!value)
        throw DecodingError(Kind::KeyNotFound, childPath(key), QStringLiteral("missing key \"%1\"").arg(key));
    if (value->is_null())
        throw DecodingError(Kind::ValueNotFound, childPath(key), QStringLiteral("expected a value but found null"));
    return JsonReader(*value, childPath(key));
}

void JsonReader::rethrowHere(const DecodingError &error) const {
    throw DecodingError(error.kind, m_path + error.codingPath, error.debugDescription);
}

std::vector<JsonReader> JsonReader::array() const {
    if (!m_value.is_array())
        fail(Kind::TypeMismatch, QStringLiteral("expected an array"));
    std::vector<JsonReader> items;
    items.reserve(m_value.size());
    for (std::size_t index = 0; index < m_value.size(); ++index)
        items.emplace_back(m_value[index], childPath(QString::number(index)));
    return items;
}

QString JsonReader::string() const {
    if (!m_value.is_string())
        fail(Kind::TypeMismatch, QStringLiteral("expected a string"));
    return QString::fromStdString(m_value.get_ref<const std::string &>());
}

QString JsonReader::nonEmptyString() const {
    if (!m_value.is_string() || m_value.get_ref<const std::string &>().empty())
        fail(Kind::TypeMismatch, QStringLiteral("expected a non-empty string"));
    return string();
}

bool JsonReader::boolean() const {
    if (!m_value.is_boolean())
        fail(Kind::TypeMismatch, QStringLiteral("expected true or false"));
    return m_value.get<bool>();
}

std::int64_t JsonReader::integer(std::int64_t lowest, std::int64_t highest) const {
    if (!m_value.is_number_integer() ||
        (m_value.is_number_unsigned() && m_value.get<std::uint64_t>() > std::uint64_t(highest)))
        fail(Kind::TypeMismatch, QStringLiteral("expected an integer"));
    const std::int64_t number = m_value.get<std::int64_t>();
    if (number < lowest || number > highest)
        fail(Kind::DataCorrupted, QStringLiteral("expected an integer from %1 to %2").arg(lowest).arg(highest));
    return number;
}

double JsonReader::number() const {
    if (!m_value.is_number())
        fail(Kind::TypeMismatch, QStringLiteral("expected a number"));
    return m_value.get<double>();
}

std::vector<double> JsonReader::numbers(std::size_t count) const {
    const std::vector<JsonReader> items = array();
    if (items.size() != count)
        fail(Kind::DataCorrupted, QStringLiteral("expected %1 numbers").arg(count));
    std::vector<double> result;
    result.reserve(count);
    for (const JsonReader &item : items)
        result.push_back(item.number());
    return result;
}

}  // namespace Platform
