#include "Platform/Accessibility/AXAttributeValue.h"

#include "Platform/ValueCoding/Overloaded.h"

namespace Platform {

AXAttributeValue::AXAttributeValue(const QStringList &texts) {
    List list;
    list.reserve(std::size_t(texts.size()));
    for (const QString &text : texts)
        list.emplace_back(text);
    m_value = std::move(list);
}

QString AXAttributeValue::description() const {
    return std::visit(
        Overloaded{
            [](std::monostate) { return QStringLiteral("(null)"); },
            [](const QString &text) { return text; },
            [](bool flag) { return flag ? QStringLiteral("true") : QStringLiteral("false"); },
            [](int64_t number) { return QString::number(number); },
            [](double number) { return QString::number(number); },
            [](const QUrl &url) { return url.toString(); },
            [](const List &list) {
                QStringList items;
                for (const AXAttributeValue &item : list)
                    items.append(item.description());
                return QStringLiteral("(") + items.join(QStringLiteral(", ")) + QStringLiteral(")");
            },
            [](const AXUIElement &element) { return element.description(); },
            [](const AXValue &wrapped) { return wrapped.description(); },
            [](const AXTextMarker &marker) {
                return QStringLiteral("<AXTextMarker %1>").arg(QString::fromLatin1(marker.bytes().toHex()));
            },
            [](const AXTextMarkerRange &range) {
                return QStringLiteral("<AXTextMarkerRange %1>").arg(QString::fromLatin1(range.bytes().toHex()));
            },
            [](const AXAttributedString &text) { return text.string; },
            [](const QByteArray &bytes) { return QStringLiteral("<%1 bytes>").arg(bytes.size()); },
            [](AXErrorEntry entry) { return QStringLiteral("<AXError %1>").arg(int32_t(entry.error)); },
        },
        m_value);
}

}  // namespace Platform
