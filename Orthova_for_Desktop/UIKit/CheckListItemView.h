#pragma once

#include <QWidget>

class QLabel;

namespace Orthova {

// One row of a check list: the check-circle icon, then the text, which wraps onto as many
// lines as it needs while the icon stays at the top of the first.
class CheckListItemView : public QWidget {
    Q_OBJECT
public:
    explicit CheckListItemView(const QString &text, QWidget *parent = nullptr);

    QString text() const;

    static constexpr int iconSide = 20;
    static constexpr int spacing = 8;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_label;
};

}  // namespace Orthova
