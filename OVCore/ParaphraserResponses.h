#pragma once

#include "OVCore/impl/WireCoding.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace OVCore {

// The engine's answer to a multi-sentence rephrasing; decoded, never encoded.
struct MultiSentenceParaphraserResponse {
    struct Suggestion {
        struct Text {
            QString text;

            friend bool operator==(const Text &, const Text &) = default;
        };

        QString id;
        QList<Text> texts;

        friend bool operator==(const Suggestion &, const Suggestion &) = default;
    };

    QList<Suggestion> suggestions;
    std::optional<QString> errorMessage;
    std::int64_t statusCode = 0;

    friend bool operator==(const MultiSentenceParaphraserResponse &,
                           const MultiSentenceParaphraserResponse &) = default;
};

// The engine's answer to a write-ahead request; its suggestions have the paraphraser's shape.
struct WriteAheadResponse {
    using Suggestion = MultiSentenceParaphraserResponse::Suggestion;

    QList<Suggestion> suggestions;
    std::optional<QString> errorMessage;
    std::int64_t statusCode = 0;
    std::optional<std::int64_t> usageLeft;

    friend bool operator==(const WriteAheadResponse &, const WriteAheadResponse &) = default;
};

// "suggestions" and "statusCode" are required; "errorMessage" and "usageLeft" read as absent
// when missing or null.
void decode(const Platform::JsonReader &reader, MultiSentenceParaphraserResponse &response);
void decode(const Platform::JsonReader &reader, MultiSentenceParaphraserResponse::Suggestion &suggestion);
void decode(const Platform::JsonReader &reader, MultiSentenceParaphraserResponse::Suggestion::Text &text);
void decode(const Platform::JsonReader &reader, WriteAheadResponse &response);

}  // namespace OVCore
