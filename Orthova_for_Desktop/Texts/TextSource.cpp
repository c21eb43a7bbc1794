#include "Orthova_for_Desktop/Texts/TextSource.h"

#include "Orthova_for_Desktop/Texts/StringTable.h"

#include <atomic>

namespace {
std::atomic<const TextSource *> installedSource{nullptr};
}  // namespace

const TextSource &TextSource::current() {
    if (const TextSource *source = installedSource.load(std::memory_order_acquire))
        return *source;
    return StringTable::main();
}

ScopedTextSource::ScopedTextSource(const TextSource &source)
    : m_previous(installedSource.exchange(&source, std::memory_order_acq_rel)) {}

ScopedTextSource::~ScopedTextSource() { installedSource.store(m_previous, std::memory_order_release); }

QString localizedLabel(const QString &label) { return TextSource::current().localizedString(label); }
