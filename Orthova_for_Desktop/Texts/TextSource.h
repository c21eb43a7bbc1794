#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QString>

namespace Orthova {

// Where localized texts are looked up: the string table of the user's language once
// installServices() has installed it; tests install their own with ScopedService.
class TextSource : public Platform::SharedService<TextSource> {
public:
    virtual ~TextSource() = default;

    // The text under key; the key itself when the table has no entry for it. Thread-safe.
    virtual QString localizedString(const QString &key) const = 0;

    // Knows no texts: every key reads as itself.
    static std::shared_ptr<TextSource> makeStandIn();
};

// A fixed label (such as "Beta") in the user's language; the label itself when the table has
// no entry for it. Looked up on every call.
QString localizedLabel(const QString &label);

}  // namespace Orthova
