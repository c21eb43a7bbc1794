#pragma once

#include <QWidget>

namespace Orthova {

// Announces a new version with the updates subsystem's install button. Main thread.
class MBUpdateCardView : public QWidget {
public:
    explicit MBUpdateCardView(QWidget *parent = nullptr);

    QWidget *installButton() const { return m_installButton; }

private:
    QWidget *m_installButton = nullptr;
};

}  // namespace Orthova
