#pragma once

#include <QWidget>

class QPainter;
class QVBoxLayout;

namespace Orthova {

// The card of the settings pages over rect: sunken ground, fine border, rounded corners.
void paintSettingsCard(QPainter &painter, const QRect &rect);

// The framed group of the settings pages: its children stacked at the leading edge with the
// given spacing, inside a rounded, sunken card with a fine border.
class SettingsGroupContainer : public QWidget {
public:
    static constexpr int cornerRadius = 8;
    static constexpr int inset = 12;

    explicit SettingsGroupContainer(int spacing, QWidget *parent = nullptr);

    QVBoxLayout *contentLayout() const { return m_layout; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_layout;
};

}  // namespace Orthova
