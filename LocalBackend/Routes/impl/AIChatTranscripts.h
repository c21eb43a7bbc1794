#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>

namespace LocalBackend {

// The chat's exchange of each session, for its transcript: kept in memory, within bounds, the
// oldest going first, so that a long chat (or many) cannot take the machine's memory. Thread-safe.
class AIChatTranscripts {
public:
    // The most exchanges (a message with its answer) and bytes one session keeps; the newest
    // exchange stays whatever its size.
    static constexpr std::size_t exchangeLimit = 200;
    static constexpr std::size_t byteLimit = 2 * 1024 * 1024;
    // The most sessions whose transcripts are kept; the one started longest ago goes first.
    static constexpr std::size_t sessionLimit = 32;

    // Adds one exchange, its lines ending in line feeds.
    void add(const std::string &session, std::string exchange);
    std::string of(const std::string &session) const;

private:
    struct Transcript {
        std::deque<std::string> exchanges;
        std::size_t bytes = 0;
    };
    mutable std::mutex m_mutex;
    std::map<std::string, Transcript> m_transcripts;
    std::deque<std::string> m_sessions;
};

}  // namespace LocalBackend
