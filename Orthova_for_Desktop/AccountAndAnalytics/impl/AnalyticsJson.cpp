#include "Orthova_for_Desktop/AccountAndAnalytics/impl/AnalyticsJson.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

namespace Orthova {

nlohmann::ordered_json analyticsJson(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        return nullptr;
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
        return value.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return value.toULongLong();
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QDateTime:
        return value.toDateTime().toString(Qt::ISODateWithMs).toStdString();
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const QVariant &element : value.toList())
            list.push_back(analyticsJson(element));
        return list;
    }
    case QMetaType::QVariantMap: {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        const QVariantMap map = value.toMap();
        for (auto entry = map.cbegin(); entry != map.cend(); ++entry)
            object[entry.key().toStdString()] = analyticsJson(entry.value());
        return object;
    }
    default:
        return value.toString().toStdString();
    }
}

}  // namespace Orthova
