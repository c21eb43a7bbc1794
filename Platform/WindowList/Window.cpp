#include "Platform/WindowList/Window.h"

#include "Platform/WindowList/WindowInfoKey.h"

#include <cmath>

namespace Platform {

int layerNumber(WindowLayer layer) {
    switch (layer) {
    case WindowLayer::dock:
        return 20;
    case WindowLayer::apps:
        return 0;
    case WindowLayer::menuBarExtra:
        return 25;
    case WindowLayer::windowServer:
        return 24;
    }
    return 0;
}

namespace {

// The value when it is a number (texts and Booleans are not).
std::optional<double> numeric(const QVariant &value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

// The value when it is a whole number; 3.0 is one, 3.5 is not.
std::optional<qint64> wholeNumber(const QVariant &value) {
    const auto read = numeric(value);
    if (!read || std::trunc(*read) != *read)
        return std::nullopt;
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::ULongLong)
        return value.toLongLong();  // without a detour through double's 53 bits
    return qint64(*read);
}

}  // namespace

Window::Window(const QVariantMap &windowInfo) {
    const auto bounds = windowInfo.constFind(WindowInfoKey::bounds);
    if (bounds == windowInfo.cend())
        return;
    // A fractional component is kept rather than read as 0: a source that scales its
    // coordinates gives them, and 0 would move the window.
    const QVariantMap box = bounds->toMap();
    const auto component = [&box](const QString &key) { return numeric(box.value(key)).value_or(0); };
    frame = QRectF(component(WindowInfoKey::x), component(WindowInfoKey::y), component(WindowInfoKey::width),
                   component(WindowInfoKey::height));

    number = wholeNumber(windowInfo.value(WindowInfoKey::number));
    if (const QVariant name = windowInfo.value(WindowInfoKey::ownerName); name.typeId() == QMetaType::QString)
        ownerName = name.toString();
    ownerPid = wholeNumber(windowInfo.value(WindowInfoKey::ownerPID));
    layer = wholeNumber(windowInfo.value(WindowInfoKey::layer));
    if (const QVariant onscreen = windowInfo.value(WindowInfoKey::isOnscreen); onscreen.typeId() == QMetaType::Bool)
        isOnscreen = onscreen.toBool();
    alpha = numeric(windowInfo.value(WindowInfoKey::alpha));
    storeType = wholeNumber(windowInfo.value(WindowInfoKey::storeType));
    sharingState = wholeNumber(windowInfo.value(WindowInfoKey::sharingState));
    memoryUsage = wholeNumber(windowInfo.value(WindowInfoKey::memoryUsage));
}

}  // namespace Platform
