#pragma once

#include "Orthova_for_Desktop/Seams/ParaphrasingController.h"

#include <QStringList>

// A paraphrasing controller that records what the card asks of it and loads nothing itself:
// a test publishes the proposals.
class FakeParaphrasingController final : public Orthova::ParaphrasingController {
public:
    void toggleParaphrasingCard(Platform::TextRange range) override {
        calls << QStringLiteral("toggle %1+%2").arg(range.location).arg(range.length);
    }
    bool showParaphrasingCard(Platform::TextRange) override { return false; }
    void selectSentence(std::optional<int>) override {}
    std::shared_ptr<Orthova::SentenceRange> sentenceRange(std::optional<int>) override { return nullptr; }
    void navigateTo(std::optional<int>) override {}
    void navigateToNextSentence() override { calls << QStringLiteral("next"); }
    void navigateToPreviousSentence() override { calls << QStringLiteral("previous"); }
    void navigateToNextSentenceAfterApplying(std::shared_ptr<Orthova::SentenceRange>) override {}
    void updateAvailableModes() override { calls << QStringLiteral("updateAvailableModes"); }
    QCoro::Task<void> loadProposals(std::shared_ptr<Orthova::SentenceRange> sentence,
                                    std::optional<Orthova::LanguageDetector::DetectionResult> language) override {
        calls << QStringLiteral("load %1 in %2")
                     .arg(sentence->description(), language ? language->description() : QStringLiteral("none"));
        co_return;
    }
    void moveModeIntoVisibleRange(const Orthova::ParaphrasingMode &mode) override {
        calls << QStringLiteral("moveModeIntoVisibleRange %1").arg(mode.id);
    }
    QCoro::Task<void> apply(Orthova::ParaphrasingProposal proposal,
                            std::shared_ptr<Orthova::SentenceRange> sentence) override {
        calls << QStringLiteral("apply %1 at %2").arg(proposal.proposal, sentence->description());
        co_return;
    }

    QStringList calls;
};
