#include "Orthova_for_Desktop/AICursor/impl/AICursorCore.h"

#include "moc_AICursorCore.cpp"
