#include "Orthova_for_Desktop/WebWindows/AIChatRepresentable.h"

#include "Orthova_for_Desktop/WebWindows/AIChatViewController.h"

#include <QVBoxLayout>

namespace Orthova {

AIChatRepresentable::AIChatRepresentable(std::weak_ptr<AIChatDelegate> aiChatDelegate, QWidget *parent)
    : QWidget(parent), m_controller(std::make_unique<AIChatViewController>()) {
    setObjectName(QStringLiteral("AIChatRepresentable"));
    m_controller->setDelegate(std::move(aiChatDelegate));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_controller->view());
}

AIChatRepresentable::~AIChatRepresentable() {
    // The view is this widget's child: it goes with the controller's web views, before their profile.
    delete m_controller->view();
    m_controller.reset();
}

void AIChatRepresentable::update(std::weak_ptr<AIChatDelegate> aiChatDelegate) {
    m_controller->setDelegate(std::move(aiChatDelegate));
}

}  // namespace Orthova

#include "moc_AIChatRepresentable.cpp"
