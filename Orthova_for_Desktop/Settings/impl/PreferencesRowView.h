#pragma once

#include <QString>
#include <QWidget>

namespace Orthova {

// A labelled row of a settings page: the label right-aligned in a 140-wide column (kept when
// the label is empty, so consecutive rows line up), then the content, pushed to the left.
class PreferencesRowView : public QWidget {
public:
    static constexpr int labelWidth = 140;
    static constexpr int spacing = 16;

    PreferencesRowView(const QString &label, QWidget *content, QWidget *parent = nullptr);

    QWidget *label() const { return m_label; }

private:
    QWidget *m_label;
};

}  // namespace Orthova
