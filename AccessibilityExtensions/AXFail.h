#pragma once

#include <QString>

#include <exception>
#include <string>

namespace AccessibilityExtensions {

// The error of the accessibility layer.
class AXFail : public std::exception {
public:
    enum class Case {
        axError,     // a platform call failed; the text is valueAsString() of its code
        cannotCast,  // a value did not convert; the text names it
    };

    static AXFail axError(QString text) { return AXFail(Case::axError, std::move(text)); }
    static AXFail cannotCast(QString text) { return AXFail(Case::cannotCast, std::move(text)); }

    Case errorCase() const { return m_case; }
    const QString &text() const { return m_text; }
    // As logs show it: axError("NoValue").
    QString description() const;
    const char *what() const noexcept override { return m_what.c_str(); }

    bool operator==(const AXFail &other) const { return m_case == other.m_case && m_text == other.m_text; }

private:
    AXFail(Case errorCase, QString text);

    Case m_case;
    QString m_text;
    std::string m_what;
};

}  // namespace AccessibilityExtensions
