#include "Platform/Application/UserFullName.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace Platform {

QString userFullName() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    const QString comment = QString::fromLocal8Bit(found->pw_gecos ? found->pw_gecos : "");
    const QString name = comment.section(u',', 0, 0).trimmed();
    return name.isEmpty() ? QString::fromLocal8Bit(found->pw_name) : name;
}

}  // namespace Platform
