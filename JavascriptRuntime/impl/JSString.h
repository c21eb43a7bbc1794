#pragma once

#include <JavaScriptCore/JavaScript.h>

#include <QString>
#include <QStringView>

namespace JavascriptRuntime::detail {

// Owns one JavaScriptCore string; converts to and from QString without re-encoding (both
// are UTF-16).
class JSString {
public:
    explicit JSString(const QString &text)
        : m_ref(JSStringCreateWithCharacters(reinterpret_cast<const JSChar *>(text.utf16()), size_t(text.size()))) {}
    // Takes over a string the caller owns; null stays null.
    static JSString adopt(JSStringRef ref) { return JSString(ref); }
    JSString(const JSString &) = delete;
    JSString &operator=(const JSString &) = delete;
    JSString(JSString &&other) noexcept : m_ref(other.m_ref) { other.m_ref = nullptr; }
    ~JSString() {
        if (m_ref)
            JSStringRelease(m_ref);
    }

    JSStringRef get() const { return m_ref; }
    bool isNull() const { return !m_ref; }

    // The characters of ref, valid while ref lives.
    static QStringView view(JSStringRef ref) {
        if (!ref)
            return {};
        return QStringView(reinterpret_cast<const char16_t *>(JSStringGetCharactersPtr(ref)),
                           qsizetype(JSStringGetLength(ref)));
    }
    static QString toQString(JSStringRef ref) { return view(ref).toString(); }
    QString toQString() const { return toQString(m_ref); }

private:
    explicit JSString(JSStringRef ref) : m_ref(ref) {}
    JSStringRef m_ref;
};

}  // namespace JavascriptRuntime::detail
