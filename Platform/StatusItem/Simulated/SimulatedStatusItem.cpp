#include "Platform/StatusItem/Simulated/SimulatedStatusItem.h"

#include "moc_SimulatedStatusItem.cpp"
