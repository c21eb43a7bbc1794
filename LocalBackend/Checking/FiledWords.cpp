#include "LocalBackend/Checking/FiledWords.h"

namespace LocalBackend {

namespace {

// About this many filings to a bucket: a bucket's start costs as much as half a filing.
constexpr std::size_t filingsPerBucket = 8;
constexpr int maximumBucketBits = FiledWords::hashBits - 8;

}  // namespace

FiledWords::FiledWords(std::vector<std::uint64_t> filings) {
    std::sort(filings.begin(), filings.end());
    filings.erase(std::unique(filings.begin(), filings.end()), filings.end());
    while (m_bucketBits < maximumBucketBits && (std::size_t(1) << m_bucketBits) * filingsPerBucket < filings.size())
        ++m_bucketBits;
    const int droppedBits = hashBits - m_bucketBits - tagBits;
    m_ownStarts.assign((std::size_t(1) << m_bucketBits) + 1, 0);
    m_ownFilings.reserve(filings.size());
    for (const std::uint64_t filing : filings) {
        const std::uint64_t hash = filing >> wordBits;
        ++m_ownStarts[std::size_t(hash >> (hashBits - m_bucketBits)) + 1];
        m_ownFilings.push_back(std::uint32_t((hash >> droppedBits) & tagMask) << wordBits |
                               std::uint32_t(filing & wordMask));
    }
    for (std::size_t bucket = 1; bucket < m_ownStarts.size(); ++bucket)
        m_ownStarts[bucket] += m_ownStarts[bucket - 1];
    m_bucketStarts = m_ownStarts;
    m_filings = m_ownFilings;
}

std::optional<FiledWords> FiledWords::inPlace(const Parts &parts) {
    if (parts.bucketBits < 0 || parts.bucketBits > maximumBucketBits ||
        parts.bucketStarts.size() != (std::size_t(1) << parts.bucketBits) + 1)
        return std::nullopt;
    FiledWords words;
    words.m_bucketBits = parts.bucketBits;
    words.m_bucketStarts = parts.bucketStarts;
    words.m_filings = parts.filings;
    return words;
}

std::size_t FiledWords::memoryBytes() const {
    return (m_ownStarts.capacity() + m_ownFilings.capacity()) * sizeof(std::uint32_t);
}

}  // namespace LocalBackend
