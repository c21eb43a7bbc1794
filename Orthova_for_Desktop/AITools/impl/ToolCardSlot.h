#pragma once

#include <QVBoxLayout>
#include <QWidget>

namespace Orthova {

// A place in a card whose one view is replaced as the card's state changes.
class ToolCardSlot : public QWidget {
public:
    explicit ToolCardSlot(QWidget *parent = nullptr) : QWidget(parent), m_layout(new QVBoxLayout(this)) {
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(0);
        // The card's whole width.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    // Puts view in place of the one before, which is deleted later; null leaves the slot empty.
    void replace(QWidget *view) {
        if (m_view) {
            m_layout->removeWidget(m_view);
            m_view->hide();
            m_view->deleteLater();
        }
        m_view = view;
        if (!m_view)
            return;
        m_layout->addWidget(m_view);
        // At once rather than on the next turn of the event loop, as the layout would.
        if (isVisible())
            m_view->show();
    }

private:
    QVBoxLayout *m_layout;
    QWidget *m_view = nullptr;
};

}  // namespace Orthova
