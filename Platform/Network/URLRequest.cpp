#include "Platform/Network/URLRequest.h"

namespace Platform {

namespace {
HTTPHeaderFields::iterator findField(HTTPHeaderFields &fields, const QString &name) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it->first.compare(name, Qt::CaseInsensitive) == 0)
            return it;
    }
    return fields.end();
}
}  // namespace

std::optional<QString> URLRequest::value(const QString &field) const { return headerValue(allHTTPHeaderFields, field); }

void URLRequest::setValue(const QString &value, const QString &field) {
    if (auto existing = findField(allHTTPHeaderFields, field); existing != allHTTPHeaderFields.end())
        allHTTPHeaderFields.erase(existing);
    allHTTPHeaderFields[field] = value;
}

void URLRequest::addValue(const QString &value, const QString &field) {
    if (auto existing = findField(allHTTPHeaderFields, field); existing != allHTTPHeaderFields.end())
        existing->second += QStringLiteral(", ") + value;
    else
        allHTTPHeaderFields[field] = value;
}

}  // namespace Platform
