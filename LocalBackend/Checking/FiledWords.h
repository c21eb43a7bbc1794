#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace LocalBackend {

// Word numbers filed under 40-bit key hashes, in 4 bytes a filing: sorted by hash, the hash's
// top bits choose a bucket (about eight filings each), and its next 8 bits are kept beside the
// word's 24-bit number. Hashes that agree in those bits share their filings, so whoever looks
// a key up checks the words found against it.
class FiledWords {
public:
    static constexpr int hashBits = 40;
    static constexpr int wordBits = 24;
    static constexpr std::uint64_t wordMask = (std::uint64_t(1) << wordBits) - 1;

    // What the filings are made of, as an image holds them.
    struct Parts {
        int bucketBits = 0;
        std::span<const std::uint32_t> bucketStarts;
        std::span<const std::uint32_t> filings;
    };

    FiledWords() = default;
    // filings: hash << wordBits | word, in any order; the same filing twice counts once.
    explicit FiledWords(std::vector<std::uint64_t> filings);
    // Filings read in place from parts, which must outlive them; nothing when the parts do not
    // fit together.
    static std::optional<FiledWords> inPlace(const Parts &parts);
    FiledWords(FiledWords &&) = default;
    FiledWords &operator=(FiledWords &&) = default;

    Parts parts() const { return {m_bucketBits, m_bucketStarts, m_filings}; }

    // Calls found(word) with each word filed under a hash that agrees with hash in the bits
    // kept, those filed under hash itself in the order of their numbers, while it gives true.
    template <typename Found>
    void forEachFiledUnder(std::uint64_t hash, Found found) const {
        if (m_filings.empty())
            return;
        const std::uint32_t bucket = std::uint32_t(hash >> (hashBits - m_bucketBits));
        const std::uint32_t tag = std::uint32_t(hash >> (hashBits - m_bucketBits - tagBits)) & tagMask;
        // Bounded by the filings, whatever an image's bucket starts say.
        const auto end = m_filings.begin() + std::min<std::size_t>(m_bucketStarts[bucket + 1], m_filings.size());
        const auto start = m_filings.begin() + std::min<std::size_t>(m_bucketStarts[bucket], m_filings.size());
        if (start > end)
            return;
        for (auto at = std::lower_bound(start, end, tag << wordBits); at != end && *at >> wordBits == tag; ++at) {
            if (!found(*at & std::uint32_t(wordMask)))
                return;
        }
    }

    std::size_t size() const { return m_filings.size(); }
    std::size_t memoryBytes() const;

private:
    static constexpr int tagBits = 8;
    static constexpr std::uint32_t tagMask = (1u << tagBits) - 1;

    int m_bucketBits = 0;
    // Held here when built, empty when read in place.
    std::vector<std::uint32_t> m_ownStarts;
    std::vector<std::uint32_t> m_ownFilings;
    // Bucket b's filings are m_filings[m_bucketStarts[b], m_bucketStarts[b + 1]).
    std::span<const std::uint32_t> m_bucketStarts;
    // tag << wordBits | word.
    std::span<const std::uint32_t> m_filings;
};

}  // namespace LocalBackend
