#pragma once

#include <QString>

// Where localized texts are looked up: the string table of the user's language unless a test
// installs another source with ScopedTextSource.
class TextSource {
public:
    virtual ~TextSource() = default;

    // The text under key; the key itself when the table has no entry for it. Thread-safe.
    virtual QString localizedString(const QString &key) const = 0;

    // The source in use (StringTable::main() by default). Thread-safe.
    static const TextSource &current();
};

// Installs a source as TextSource::current() for its lifetime, then restores the previous one.
class ScopedTextSource {
public:
    explicit ScopedTextSource(const TextSource &source);
    ~ScopedTextSource();
    ScopedTextSource(const ScopedTextSource &) = delete;
    ScopedTextSource &operator=(const ScopedTextSource &) = delete;

private:
    const TextSource *m_previous;
};

// A fixed label (such as "Beta") in the user's language; the label itself when the table has
// no entry for it. Looked up on every call.
QString localizedLabel(const QString &label);
