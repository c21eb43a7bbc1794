#pragma once

#include <QString>

namespace Platform {

// The full name of the user running this process: the first field of the account's comment
// (GECOS) field, else the login name; empty when the account cannot be read. Any thread.
QString userFullName();

}  // namespace Platform
