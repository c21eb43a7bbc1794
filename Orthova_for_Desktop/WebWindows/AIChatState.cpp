#include "Orthova_for_Desktop/WebWindows/AIChatState.h"

namespace Orthova {

AIChatState::AIChatState(QObject *parent) : QObject(parent) {}

}  // namespace Orthova

#include "moc_AIChatState.cpp"
