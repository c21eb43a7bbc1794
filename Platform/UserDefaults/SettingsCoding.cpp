#include "Platform/UserDefaults/SettingsCoding.h"

#include "Platform/Json/Json.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

namespace {

using Json = nlohmann::json;

constexpr auto dateTag = "$date";
constexpr auto dataTag = "$data";

std::string utf8(const QString &text) { return text.toStdString(); }

QString fromUtf8(const std::string &text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

std::optional<QVariant> normalizedList(const QVariantList &list) {
    QVariantList result;
    result.reserve(list.size());
    for (const QVariant &element : list) {
        auto normalized = normalizedSettingsValue(element);
        if (!normalized) {
            return std::nullopt;
        }
        result.append(std::move(*normalized));
    }
    return result;
}

template <typename Map>
std::optional<QVariant> normalizedMap(const Map &map) {
    QVariantMap result;
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        auto normalized = normalizedSettingsValue(entry.value());
        if (!normalized) {
            return std::nullopt;
        }
        result.insert(entry.key(), std::move(*normalized));
    }
    return result;
}

Json encodeValue(const QVariant &value) {
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::LongLong:
        return value.toLongLong();
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return utf8(value.toString());
    case QMetaType::QDateTime:
        return Json::object({{dateTag, utf8(value.toDateTime().toString(Qt::ISODateWithMs))}});
    case QMetaType::QByteArray:
        return Json::object({{dataTag, value.toByteArray().toBase64().toStdString()}});
    case QMetaType::QVariantList: {
        Json array = Json::array();
        for (const QVariant &element : value.toList()) {
            array.push_back(encodeValue(element));
        }
        return array;
    }
    case QMetaType::QVariantMap: {
        Json object = Json::object();
        const QVariantMap map = value.toMap();
        for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
            object[utf8(entry.key())] = encodeValue(entry.value());
        }
        return object;
    }
    default:
        return nullptr;
    }
}

// A one-member object tagged "$date" or "$data" whose text decodes; otherwise nothing.
std::optional<QVariant> decodeTagged(const Json &object) {
    if (object.size() != 1 || !object.begin().value().is_string()) {
        return std::nullopt;
    }
    const std::string &key = object.begin().key();
    const std::string &text = object.begin().value().get_ref<const std::string &>();
    if (key == dateTag) {
        const QDateTime date = QDateTime::fromString(fromUtf8(text), Qt::ISODateWithMs);
        return date.isValid() ? std::optional<QVariant>(date.toUTC()) : std::nullopt;
    }
    if (key == dataTag) {
        auto decoded =
            QByteArray::fromBase64Encoding(QByteArray::fromStdString(text), QByteArray::AbortOnBase64DecodingErrors);
        return decoded ? std::optional<QVariant>(*decoded) : std::nullopt;
    }
    return std::nullopt;
}

QVariant decodeValue(const Json &json) {
    switch (json.type()) {
    case Json::value_t::boolean:
        return json.get<bool>();
    case Json::value_t::number_integer:
        return qlonglong(json.get<std::int64_t>());
    case Json::value_t::number_unsigned: {
        const auto number = json.get<std::uint64_t>();
        if (number <= std::uint64_t(std::numeric_limits<qlonglong>::max())) {
            return qlonglong(number);
        }
        return double(number);
    }
    case Json::value_t::number_float:
        return json.get<double>();
    case Json::value_t::string:
        return fromUtf8(json.get_ref<const std::string &>());
    case Json::value_t::array: {
        QVariantList list;
        list.reserve(qsizetype(json.size()));
        for (const Json &element : json) {
            list.append(decodeValue(element));
        }
        return list;
    }
    case Json::value_t::object: {
        if (auto tagged = decodeTagged(json)) {
            return *tagged;
        }
        QVariantMap map;
        for (const auto &[key, element] : json.items()) {
            map.insert(fromUtf8(key), decodeValue(element));
        }
        return map;
    }
    default:
        return {};
    }
}

}  // namespace

std::optional<QVariant> normalizedSettingsValue(const QVariant &value) {
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return value;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return QVariant(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        // Beyond qint64 an unsigned number has no integer form in the file.
        const qulonglong number = value.toULongLong();
        if (number > qulonglong(std::numeric_limits<qlonglong>::max())) {
            return std::nullopt;
        }
        return QVariant(qlonglong(number));
    }
    case QMetaType::Float:
    case QMetaType::Double: {
        const double number = value.toDouble();
        return std::isfinite(number) ? std::optional<QVariant>(number) : std::nullopt;
    }
    case QMetaType::QDateTime: {
        const QDateTime date = value.toDateTime();
        return date.isValid() ? std::optional<QVariant>(date.toUTC()) : std::nullopt;
    }
    case QMetaType::QStringList: {
        QVariantList list;
        for (const QString &text : value.toStringList()) {
            list.append(text);
        }
        return list;
    }
    case QMetaType::QVariantList:
        return normalizedList(value.toList());
    case QMetaType::QVariantMap:
        return normalizedMap(value.toMap());
    case QMetaType::QVariantHash:
        return normalizedMap(value.toHash());
    default:
        return std::nullopt;
    }
}

bool sameSettingsValue(const QVariant &left, const QVariant &right) {
    if (left.metaType() != right.metaType()) {
        return false;
    }
    if (left.metaType().id() == QMetaType::QVariantList) {
        const QVariantList leftList = left.toList();
        const QVariantList rightList = right.toList();
        return std::equal(leftList.cbegin(), leftList.cend(), rightList.cbegin(), rightList.cend(), sameSettingsValue);
    }
    if (left.metaType().id() == QMetaType::QVariantMap) {
        const QVariantMap leftMap = left.toMap();
        const QVariantMap rightMap = right.toMap();
        if (leftMap.size() != rightMap.size()) {
            return false;
        }
        for (auto entry = leftMap.cbegin(); entry != leftMap.cend(); ++entry) {
            const auto other = rightMap.constFind(entry.key());
            if (other == rightMap.cend() || !sameSettingsValue(entry.value(), other.value())) {
                return false;
            }
        }
        return true;
    }
    return left == right;
}

QByteArray encodeSettingsFile(const QVariantMap &values) {
    const std::string text = encodeValue(values).dump(2, ' ', false, Json::error_handler_t::replace);
    return QByteArray::fromStdString(text) + '\n';
}

std::optional<QVariantMap> decodeSettingsFile(const QByteArray &text) {
    const Result<Json> json = parseJson(text);
    if (!json || !json->is_object()) {
        return std::nullopt;
    }
    QVariantMap values;
    for (const auto &[key, element] : json->items()) {
        QVariant value = decodeValue(element);
        // A null member holds nothing; the key reads as absent.
        if (value.isValid()) {
            values.insert(fromUtf8(key), std::move(value));
        }
    }
    return values;
}

}  // namespace Platform
