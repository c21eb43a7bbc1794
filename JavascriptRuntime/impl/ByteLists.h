#pragma once

#include "JavascriptRuntime/JSValue.h"

#include <JavaScriptCore/JSObjectRef.h>
#include <QByteArray>

#include <cstddef>
#include <optional>

// Byte data crosses into scripts as plain arrays of numbers, and comes back from any array
// or array-like object (typed arrays included).
namespace JavascriptRuntime::detail {

// The first byte a typed array views. JavaScriptCore's own bytes pointer is its buffer's
// start, which for a view into a larger buffer (a WebAssembly memory) is not the view's.
void *typedArrayBytes(JSContextRef context, JSObjectRef object);
// The element count of an array or array-like object; nothing for other values.
std::optional<std::size_t> listLength(const JSValue &value);
// The bytes that value lists; nothing unless every element is a whole number from 0 to 255.
std::optional<QByteArray> byteList(const JSValue &value);
// A plain script array of the bytes' values.
JSValue numberArray(const QByteArray &bytes, const JSContext &context);

}  // namespace JavascriptRuntime::detail
