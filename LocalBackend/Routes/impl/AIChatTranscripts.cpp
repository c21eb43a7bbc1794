#include "LocalBackend/Routes/impl/AIChatTranscripts.h"

namespace LocalBackend {

void AIChatTranscripts::add(const std::string &session, std::string exchange) {
    const std::lock_guard lock(m_mutex);
    if (!m_transcripts.contains(session)) {
        m_sessions.push_back(session);
        if (m_sessions.size() > sessionLimit) {
            m_transcripts.erase(m_sessions.front());
            m_sessions.pop_front();
        }
    }
    Transcript &transcript = m_transcripts[session];
    transcript.bytes += exchange.size();
    transcript.exchanges.push_back(std::move(exchange));
    while (transcript.exchanges.size() > 1 &&
           (transcript.exchanges.size() > exchangeLimit || transcript.bytes > byteLimit)) {
        transcript.bytes -= transcript.exchanges.front().size();
        transcript.exchanges.pop_front();
    }
}

std::string AIChatTranscripts::of(const std::string &session) const {
    const std::lock_guard lock(m_mutex);
    const auto found = m_transcripts.find(session);
    if (found == m_transcripts.end())
        return {};
    std::string text;
    text.reserve(found->second.bytes);
    for (const std::string &exchange : found->second.exchanges)
        text += exchange;
    return text;
}

}  // namespace LocalBackend
