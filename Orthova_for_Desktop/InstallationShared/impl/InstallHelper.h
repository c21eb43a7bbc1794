#pragma once

#include <QString>

namespace Orthova {

// The product's folder in the user's application data folder, which holds the helpers' copies.
struct InstallHelper {
    // "<dataHome>/Orthova for Desktop/", created with its parents when missing; a failure is
    // reported and the path is used all the same.
    static QString appSupportFolder(const QString &dataHome);
};

}  // namespace Orthova
