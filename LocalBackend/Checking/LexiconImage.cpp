#include "LocalBackend/Checking/LexiconImage.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace LocalBackend::LexiconImage {

namespace {

constexpr std::array<char, 8> magic{'O', 'V', 'L', 'E', 'X', 'I', 'C', '1'};

// What an image starts with; the parts follow in this order: the word starts, the counts, the
// deletions' bucket starts and filings, the sounds', then the spellings.
struct Header {
    std::array<char, 8> magic;
    std::uint64_t sourceHash;
    std::uint64_t contentsHash;  // of everything after the header
    std::uint64_t spellingBytes;
    std::uint64_t wordCount;
    std::uint64_t deletionBucketBits;
    std::uint64_t deletionFilings;
    std::uint64_t soundBucketBits;
    std::uint64_t soundFilings;
};

// Not for secrecy: it tells one file's contents from another's.
std::uint64_t hashed(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325) {
    constexpr std::uint64_t factor = 0x9e3779b97f4a7c15;
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, 8);
        hash = (hash ^ word) * factor;
        hash ^= hash >> 32;
    }
    for (; at < bytes.size(); ++at)
        hash = (hash ^ std::uint8_t(bytes[at])) * factor;
    return hash ^ bytes.size();
}

std::optional<std::string> contents(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

template <typename T>
std::string_view bytesOf(std::span<const T> values) {
    return {reinterpret_cast<const char *>(values.data()), values.size_bytes()};
}

std::size_t bucketStartCount(std::uint64_t bits) { return bits < 40 ? (std::size_t(1) << bits) + 1 : 0; }

// The parts of the image after header, in place; nothing when its sizes are not those of the file.
std::optional<SuggestionLexicon::Parts> partsIn(const Header &header, const char *after, std::size_t available) {
    const std::size_t deletionStarts = bucketStartCount(header.deletionBucketBits);
    const std::size_t soundStarts = bucketStartCount(header.soundBucketBits);
    if (!deletionStarts || !soundStarts)
        return std::nullopt;
    const std::size_t units = std::size_t(header.wordCount) * 2 + 1 + deletionStarts +
                              std::size_t(header.deletionFilings) + soundStarts + std::size_t(header.soundFilings);
    if (units * 4 + header.spellingBytes != available)
        return std::nullopt;
    const auto *next = reinterpret_cast<const std::uint32_t *>(after);
    const auto take = [&next](std::size_t count) {
        const std::span<const std::uint32_t> part(next, count);
        next += count;
        return part;
    };
    SuggestionLexicon::Parts parts;
    parts.starts = take(std::size_t(header.wordCount) + 1);
    parts.counts = take(std::size_t(header.wordCount));
    parts.deletions.bucketBits = int(header.deletionBucketBits);
    parts.deletions.bucketStarts = take(deletionStarts);
    parts.deletions.filings = take(std::size_t(header.deletionFilings));
    parts.sounds.bucketBits = int(header.soundBucketBits);
    parts.sounds.bucketStarts = take(soundStarts);
    parts.sounds.filings = take(std::size_t(header.soundFilings));
    parts.spellings = std::string_view(reinterpret_cast<const char *>(next), std::size_t(header.spellingBytes));
    return parts;
}

}  // namespace

std::optional<std::uint64_t> sourceHash(const std::string &dictionaryFile, const std::string &frequenciesFile) {
    const std::optional<std::string> dictionary = contents(dictionaryFile);
    const std::optional<std::string> frequencies = contents(frequenciesFile);
    if (!dictionary || !frequencies)
        return std::nullopt;
    return hashed(*frequencies, hashed(*dictionary));
}

bool write(const SuggestionLexicon &lexicon, std::uint64_t sourceHash, const std::string &path) {
    const SuggestionLexicon::Parts parts = lexicon.parts();
    std::string body;
    for (const std::span<const std::uint32_t> part :
         {parts.starts, parts.counts, parts.deletions.bucketStarts, parts.deletions.filings, parts.sounds.bucketStarts,
          parts.sounds.filings})
        body += bytesOf(part);
    body += parts.spellings;
    const Header header{magic,
                        sourceHash,
                        hashed(body),
                        parts.spellings.size(),
                        parts.counts.size(),
                        std::uint64_t(parts.deletions.bucketBits),
                        parts.deletions.filings.size(),
                        std::uint64_t(parts.sounds.bucketBits),
                        parts.sounds.filings.size()};
    const std::string written = path + ".part";
    {
        std::ofstream file(written, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char *>(&header), sizeof header);
        file.write(body.data(), std::streamsize(body.size()));
        if (!file.flush())
            return false;
    }
    return std::rename(written.c_str(), path.c_str()) == 0;
}

std::unique_ptr<SuggestionLexicon> mapped(const std::string &path, std::uint64_t sourceHash) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    const std::shared_ptr<const int> closing(&descriptor, [](const int *open) { ::close(*open); });
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || std::size_t(status.st_size) < sizeof(Header))
        return nullptr;
    const std::size_t size = std::size_t(status.st_size);
    void *address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (address == MAP_FAILED)
        return nullptr;
    const std::shared_ptr<const void> image(
        address, [size](const void *mapping) { ::munmap(const_cast<void *>(mapping), size); });
    Header header;
    std::memcpy(&header, address, sizeof header);
    const char *after = static_cast<const char *>(address) + sizeof header;
    const std::size_t available = size - sizeof header;
    if (header.magic != magic || header.sourceHash != sourceHash ||
        hashed(std::string_view(after, available)) != header.contentsHash)
        return nullptr;
    // The check read every page; a lookup reads again the few it needs, and only those. The
    // file's cached pages, written or read whole, lie in large blocks that a fault would map
    // whole, so they are dropped from the cache too and come back one by one.
    ::madvise(address, size, MADV_DONTNEED);
    ::madvise(address, size, MADV_RANDOM);
    ::posix_fadvise(descriptor, 0, 0, POSIX_FADV_DONTNEED);
    const std::optional<SuggestionLexicon::Parts> parts = partsIn(header, after, available);
    return parts ? SuggestionLexicon::inPlace(*parts, image) : nullptr;
}

}  // namespace LocalBackend::LexiconImage
