#pragma once

#include "Platform/Errors/Result.h"

#include <QByteArray>
#include <QString>

namespace Orthova {

// The text of a plain-text file: by its byte order mark, else as UTF-8 when it is valid UTF-8,
// else in the character set ICU's detector names. Fails when none of them decodes it.
Platform::Result<QString> decodedTextFile(const QByteArray &bytes);

}  // namespace Orthova
