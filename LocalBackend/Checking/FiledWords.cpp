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
    m_bucketStarts.assign((std::size_t(1) << m_bucketBits) + 1, 0);
    m_filings.reserve(filings.size());
    for (const std::uint64_t filing : filings) {
        const std::uint64_t hash = filing >> wordBits;
        ++m_bucketStarts[std::size_t(hash >> (hashBits - m_bucketBits)) + 1];
        m_filings.push_back(std::uint32_t((hash >> droppedBits) & tagMask) << wordBits |
                            std::uint32_t(filing & wordMask));
    }
    for (std::size_t bucket = 1; bucket < m_bucketStarts.size(); ++bucket)
        m_bucketStarts[bucket] += m_bucketStarts[bucket - 1];
}

std::size_t FiledWords::memoryBytes() const {
    return (m_bucketStarts.capacity() + m_filings.capacity()) * sizeof(std::uint32_t);
}

}  // namespace LocalBackend
