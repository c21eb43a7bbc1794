#pragma once

#include <QString>
#include <QWidget>

namespace Orthova {

// A headline over a description, centred: what a tool card shows when it has no result.
// Both texts are shown as given (localized by the caller).
class ToolBoxErrorView : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 4;
    static constexpr QMargins padding{16, 16, 16, 16};

    ToolBoxErrorView(QString title, QString description, QWidget *parent = nullptr);

    const QString &title() const { return m_title; }
    const QString &description() const { return m_description; }

private:
    QString m_title;
    QString m_description;
};

}  // namespace Orthova
