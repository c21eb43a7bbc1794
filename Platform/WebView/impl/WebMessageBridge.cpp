#include "Platform/WebView/impl/WebMessageBridge.h"

#include "moc_WebMessageBridge.cpp"
