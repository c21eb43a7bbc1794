#include "Orthova_for_Desktop/AICursor/AICursorCore.h"

#include "moc_AICursorCore.cpp"
