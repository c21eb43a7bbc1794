#include "Orthova_for_Desktop/WebWindows/EditorState.h"

namespace Orthova {

EditorState::EditorState(QObject *parent) : QObject(parent) {}

}  // namespace Orthova

#include "moc_EditorState.cpp"
