#pragma once

#include "Platform/Accessibility/AXAttributeValue.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

namespace AccessibilityExtensions {

// The kinds a typed read converts to: how a raw value becomes one, and the kind's name in
// the log line of a failed conversion.
template <typename T>
struct AXAttributeKind;

template <>
struct AXAttributeKind<QString> {
    static constexpr const char *name = "String.Type";
    static std::optional<QString> cast(const Platform::AXAttributeValue &value) {
        const QString *text = value.get<QString>();
        return text ? std::optional(*text) : std::nullopt;
    }
};

template <>
struct AXAttributeKind<QUrl> {
    static constexpr const char *name = "URL.Type";
    static std::optional<QUrl> cast(const Platform::AXAttributeValue &value) {
        const QUrl *url = value.get<QUrl>();
        return url ? std::optional(*url) : std::nullopt;
    }
};

// A number counts when it converts exactly.
template <>
struct AXAttributeKind<bool> {
    static constexpr const char *name = "Bool.Type";
    static std::optional<bool> cast(const Platform::AXAttributeValue &value) {
        if (const bool *flag = value.get<bool>())
            return *flag;
        if (const int64_t *number = value.get<int64_t>(); number && (*number == 0 || *number == 1))
            return *number == 1;
        if (const double *number = value.get<double>(); number && (*number == 0 || *number == 1))
            return *number == 1;
        return std::nullopt;
    }
};

// A number that a signed 64-bit integer holds exactly.
template <>
struct AXAttributeKind<int64_t> {
    static constexpr const char *name = "Int.Type";
    static std::optional<int64_t> cast(const Platform::AXAttributeValue &value) {
        if (const int64_t *number = value.get<int64_t>())
            return *number;
        if (const bool *flag = value.get<bool>())
            return int64_t(*flag);
        if (const double *number = value.get<double>()) {
            constexpr double limit = 9223372036854775808.0;  // 2^63
            if (std::trunc(*number) == *number && *number >= -limit && *number < limit)
                return int64_t(*number);
        }
        return std::nullopt;
    }
};

template <>
struct AXAttributeKind<double> {
    static constexpr const char *name = "Double.Type";
    static std::optional<double> cast(const Platform::AXAttributeValue &value) {
        if (const double *number = value.get<double>())
            return *number;
        if (const int64_t *number = value.get<int64_t>())
            return double(*number);
        return std::nullopt;
    }
};

template <>
struct AXAttributeKind<QStringList> {
    static constexpr const char *name = "Array<String>.Type";
    static std::optional<QStringList> cast(const Platform::AXAttributeValue &value) {
        const Platform::AXAttributeValue::List *list = value.get<Platform::AXAttributeValue::List>();
        if (!list)
            return std::nullopt;
        QStringList texts;
        for (const Platform::AXAttributeValue &item : *list) {
            const QString *text = item.get<QString>();
            if (!text)
                return std::nullopt;
            texts.append(*text);
        }
        return texts;
    }
};

template <>
struct AXAttributeKind<Platform::AXUIElement> {
    static constexpr const char *name = "AXUIElementRef.Type";
    static std::optional<Platform::AXUIElement> cast(const Platform::AXAttributeValue &value) {
        const Platform::AXUIElement *element = value.get<Platform::AXUIElement>();
        return element ? std::optional(*element) : std::nullopt;
    }
};

template <>
struct AXAttributeKind<std::vector<Platform::AXUIElement>> {
    static constexpr const char *name = "Array<AXUIElementRef>.Type";
    static std::optional<std::vector<Platform::AXUIElement>> cast(const Platform::AXAttributeValue &value) {
        const Platform::AXAttributeValue::List *list = value.get<Platform::AXAttributeValue::List>();
        if (!list)
            return std::nullopt;
        std::vector<Platform::AXUIElement> elements;
        elements.reserve(list->size());
        for (const Platform::AXAttributeValue &item : *list) {
            const Platform::AXUIElement *element = item.get<Platform::AXUIElement>();
            if (!element)
                return std::nullopt;
            elements.push_back(*element);
        }
        return elements;
    }
};

// The generic form for the remaining kinds: the value when it holds exactly that kind.
template <typename T, const char *kindName>
struct AXExactKind {
    static constexpr const char *name = kindName;
    static std::optional<T> cast(const Platform::AXAttributeValue &value) {
        const T *held = value.get<T>();
        return held ? std::optional(*held) : std::nullopt;
    }
};

inline constexpr char axValueKindName[] = "AXValue.Type";
inline constexpr char axTextMarkerKindName[] = "AXTextMarker.Type";
inline constexpr char axTextMarkerRangeKindName[] = "AXTextMarkerRange.Type";
inline constexpr char attributedStringKindName[] = "NSAttributedString.Type";
inline constexpr char dataKindName[] = "Data.Type";

template <>
struct AXAttributeKind<Platform::AXValue> : AXExactKind<Platform::AXValue, axValueKindName> {};
template <>
struct AXAttributeKind<Platform::AXTextMarker> : AXExactKind<Platform::AXTextMarker, axTextMarkerKindName> {};
template <>
struct AXAttributeKind<Platform::AXTextMarkerRange>
    : AXExactKind<Platform::AXTextMarkerRange, axTextMarkerRangeKindName> {};
template <>
struct AXAttributeKind<Platform::AXAttributedString>
    : AXExactKind<Platform::AXAttributedString, attributedStringKindName> {};
template <>
struct AXAttributeKind<QByteArray> : AXExactKind<QByteArray, dataKindName> {};

}  // namespace AccessibilityExtensions
