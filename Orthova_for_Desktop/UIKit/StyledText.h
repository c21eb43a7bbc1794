#pragma once

#include <QList>
#include <QString>
#include <QTextCharFormat>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>
#include <variant>

class QTextDocument;

namespace Orthova {

// A style kept as an attribute of a run: it turns the run's text and format into styled ones.
struct TextStyle {
    using Styled = std::pair<QString, QTextCharFormat>;

    QString key;
    std::function<Styled(const QString &text, const QTextCharFormat &format)> apply;
};

// One attribute of a run: a style, or any other value, which styling passes over.
struct TextAttribute {
    QString key;
    std::variant<TextStyle, QVariant> value;
};

// A run of an attributed string: its text and its attributes in insertion order.
struct AttributedRun {
    QString text;
    QList<TextAttribute> attributes;
};

using AttributedString = QList<AttributedRun>;

// An attributed string shown with its styles applied, run by run.
class StyledText {
public:
    explicit StyledText(AttributedString attributedString) : m_attributedString(std::move(attributedString)) {}

    // Each run's text with its styles applied in insertion order (later styles see what the
    // earlier ones made), the runs joined in order into one document.
    std::unique_ptr<QTextDocument> document() const;

private:
    AttributedString m_attributedString;
};

}  // namespace Orthova
