#pragma once

#include "OVCore/TextFieldError.h"

#include <QString>

namespace Orthova {

// What the popover's error card says about a failed check, by the error's category.
QString checkerErrorText(const OVCore::TextFieldError &error);

}  // namespace Orthova
