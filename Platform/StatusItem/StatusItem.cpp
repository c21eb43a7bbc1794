#include "Platform/StatusItem/StatusItem.h"

#include "moc_StatusItem.cpp"
