#pragma once

#include <QWidget>

class QAbstractButton;

namespace Orthova {

// One line inviting an upgrade: a sentence, then a link that opens the premium page. Records
// "shown_premium_teaser" each time the link comes on screen. Main actor.
class UpgradeToPremiumFooter : public QWidget {
    Q_OBJECT

public:
    static constexpr int spacing = 2;

    explicit UpgradeToPremiumFooter(QWidget *parent = nullptr);

    QAbstractButton &link() const { return *m_link; }

private:
    QAbstractButton *m_link;
};

}  // namespace Orthova
