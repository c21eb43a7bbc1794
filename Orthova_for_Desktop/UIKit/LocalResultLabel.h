#pragma once

#include <QWidget>

namespace Orthova {

// Marks an answer that LocalBackend made on this computer, without a language model: one
// subtle line, wrapped when narrow. Every card that shows a local result carries it; the
// label itself never reaches the user's document. Takes no clicks.
class LocalResultLabel : public QWidget {
    Q_OBJECT

public:
    explicit LocalResultLabel(QWidget *parent = nullptr);

    static const QString &text();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

}  // namespace Orthova
