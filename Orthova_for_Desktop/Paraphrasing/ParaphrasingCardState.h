#pragma once

#include "Orthova_for_Desktop/Seams/ParaphrasingController.h"
#include "Orthova_for_Desktop/Seams/SentenceRange.h"
#include "Platform/Published/Published.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace Orthova {

// What the paraphrasing card shows for one sentence.
class ParaphrasingCardStatus {
public:
    enum class Case {
        unsupportedLanguage,
        proposals,
        empty,
        emptyForCurrentFilter,
        loading,
    };

    // The name of the language that cannot be paraphrased.
    static ParaphrasingCardStatus unsupportedLanguage(QString languageName);
    // Never with an empty list.
    static ParaphrasingCardStatus proposals(QList<ParaphrasingProposal> proposals);
    static ParaphrasingCardStatus empty() { return ParaphrasingCardStatus(Case::empty); }
    static ParaphrasingCardStatus emptyForCurrentFilter() {
        return ParaphrasingCardStatus(Case::emptyForCurrentFilter);
    }
    static ParaphrasingCardStatus loading() { return ParaphrasingCardStatus(Case::loading); }

    Case value() const { return m_case; }
    // The proposals shown: empty in the other cases.
    const QList<ParaphrasingProposal> &shownProposals() const { return m_proposals; }
    const QString &languageName() const { return m_languageName; }
    // "Proposals: 3)", "Empty", "Loading"...: counts, never texts.
    QString debugDescription() const;

    friend bool operator==(const ParaphrasingCardStatus &, const ParaphrasingCardStatus &) = default;

private:
    explicit ParaphrasingCardStatus(Case value) : m_case(value) {}

    Case m_case;
    QList<ParaphrasingProposal> m_proposals;
    QString m_languageName;
};

// The state behind one paraphrasing card: starts the load of its sentence's proposals and
// derives what the card shows from the shared controller, the account and the detected
// language. Its subscriptions end with it; the load it starts does not. Main actor.
class ParaphrasingCardState : public QObject {
    Q_OBJECT

public:
    using Status = ParaphrasingCardStatus;

    explicit ParaphrasingCardState(std::shared_ptr<SentenceRange> sentence, QObject *parent = nullptr);
    ~ParaphrasingCardState() override;

    const std::shared_ptr<SentenceRange> &sentenceRange() const { return m_sentenceRange; }

    // Every assignment publishes: a loaded list is announced again even when it is the same.
    Platform::Published<Status> status{Status::empty(), Platform::Publication::everyAssignment};
    // The selected mode needs premium for the detected language, and the user has none.
    Platform::Published<bool> shouldShowPremiumTeaser{false};
    // The user has no premium.
    Platform::Published<bool> shouldShowPremiumFooter{false};

    // The status for the filter and the controller's proposals; the premium flags only when
    // they are loaded (the teaser one a turn later).
    void updateStatus(const ParaphrasingMode &filter, const ParaphrasingController::Proposals &proposals);
    // Whether a user with or without premium sees the teaser for the mode in the language the
    // detector found.
    static bool premiumTeaserApplies(bool isPremium, const ParaphrasingMode &mode,
                                     const LanguageDetector::DetectionResult &sourceLanguage);

private:
    void setStatus(Status value);
    void statusInputsChanged();

    std::shared_ptr<SentenceRange> m_sentenceRange;
};

}  // namespace Orthova
