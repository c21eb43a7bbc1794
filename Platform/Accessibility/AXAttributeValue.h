#pragma once

#include "Platform/Accessibility/AXError.h"
#include "Platform/Accessibility/AXTextMarker.h"
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/AXValue.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <concepts>
#include <cstdint>
#include <variant>
#include <vector>

namespace Platform {

// Text with formatting, as hosts hand it out for a range; only the characters are kept.
struct AXAttributedString {
    QString string;
    bool operator==(const AXAttributedString &) const = default;
};

// The entry that stands in a multi-attribute answer for a name that failed.
struct AXErrorEntry {
    AXError error = AXError::failure;
    bool operator==(const AXErrorEntry &) const = default;
};

// An attribute value as it arrives, before the caller converts it to the kind it expects.
class AXAttributeValue {
public:
    using List = std::vector<AXAttributeValue>;

    AXAttributeValue() = default;  // null: success without a value
    AXAttributeValue(const QString &text) : m_value(text) {}
    AXAttributeValue(const char *text) : m_value(QString::fromUtf8(text)) {}
    AXAttributeValue(QLatin1StringView text) : m_value(QString(text)) {}
    AXAttributeValue(bool flag) : m_value(flag) {}
    // clang-format off
    template <typename T>
        requires(std::integral<T> && !std::same_as<T, bool>)
    AXAttributeValue(T number) : m_value(int64_t(number)) {}
    // clang-format on
    AXAttributeValue(double number) : m_value(number) {}
    AXAttributeValue(const QUrl &url) : m_value(url) {}
    AXAttributeValue(List list) : m_value(std::move(list)) {}
    AXAttributeValue(const QStringList &texts);
    AXAttributeValue(const AXUIElement &element) : m_value(element) {}
    AXAttributeValue(const AXValue &wrapped) : m_value(wrapped) {}
    AXAttributeValue(const AXTextMarker &marker) : m_value(marker) {}
    AXAttributeValue(const AXTextMarkerRange &range) : m_value(range) {}
    AXAttributeValue(const AXAttributedString &text) : m_value(text) {}
    AXAttributeValue(const QByteArray &bytes) : m_value(bytes) {}
    AXAttributeValue(AXErrorEntry entry) : m_value(entry) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }

    // The value when it holds that alternative (QString, bool, int64_t, double, QUrl, List,
    // AXUIElement, AXValue, AXTextMarker, AXTextMarkerRange, AXAttributedString, QByteArray,
    // AXErrorEntry), null otherwise.
    template <typename T>
    const T *get() const {
        return std::get_if<T>(&m_value);
    }

    bool operator==(const AXAttributeValue &other) const { return m_value == other.m_value; }
    // The value as text: a string stands for itself.
    QString description() const;

private:
    std::variant<std::monostate, QString, bool, int64_t, double, QUrl, List, AXUIElement, AXValue, AXTextMarker,
                 AXTextMarkerRange, AXAttributedString, QByteArray, AXErrorEntry>
        m_value;
};

}  // namespace Platform
