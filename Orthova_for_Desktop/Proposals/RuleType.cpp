#include "Orthova_for_Desktop/Proposals/RuleType.h"

#include "OVCore/TextError.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/AppGroup/PreferenceKey.h"
#include "Orthova_for_Desktop/Assets/Assets.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "Platform/ValueCoding/RawValueCoding.h"

#include <QStringList>

namespace Orthova {

namespace {

// The word sets of the classifier, made once.
struct ClassifierWords {
    QStringList spellingRuleMarks{QStringLiteral("SPELLER_RULE"), QStringLiteral("MORFOLOGIK_RULE"),
                                  QStringLiteral("HUNSPELL"), QStringLiteral("SPELLING_RULE"),
                                  QStringLiteral("ORTHOGRAPHY")};
    QStringList styleIssueTypes{QStringLiteral("style"), QStringLiteral("locale-violation"),
                                QStringLiteral("register")};
    QStringList recommendationIssueTypes{QStringLiteral("RECOMMENDATION"), QStringLiteral("PHRASAL_RECOMMENDATION")};
};

const ClassifierWords &classifierWords() {
    static const ClassifierWords words;
    return words;
}

RuleType::Case classify(const OVCore::TextError &coreProposal) {
    const ClassifierWords &words = classifierWords();
    const OVCore::CheckerRule &rule = coreProposal.rule;
    for (const QString &mark : words.spellingRuleMarks) {
        if (rule.id.contains(mark))
            return RuleType::spelling;
    }
    if (words.styleIssueTypes.contains(rule.issueType))
        return RuleType::style;
    if (words.recommendationIssueTypes.contains(rule.issueType))
        return RuleType::recommendation;
    if (!rule.category)
        return RuleType::grammar;
    const QString &category = rule.category->id;
    if (rule.issueType == QLatin1String("typographical") && category != QLatin1String("CASING"))
        return RuleType::punctuation;
    if (category == QLatin1String("PUNCTUATION") || category == QLatin1String("TYPOGRAPHY") ||
        category.contains(QLatin1String("KOMMA")))
        return RuleType::punctuation;
    return RuleType::grammar;
}

}  // namespace

RuleType::RuleType(const OVCore::TextError &coreProposal) : m_case(classify(coreProposal)) {}

QStringView RuleType::rawValueOf(Case value) {
    switch (value) {
    case spelling:
        return u"spelling";
    case style:
        return u"style";
    case punctuation:
        return u"punctuation";
    case grammar:
        return u"grammar";
    case picky:
        return u"picky";
    case paraphrase:
        return u"paraphrase";
    case recommendation:
        return u"recommendation";
    }
    return {};
}

QString RuleType::colorName() const {
    switch (m_case) {
    case spelling:
        return QStringLiteral("color-accent1-default");
    case style:
    case picky:
        return QStringLiteral("color-accent3-default");
    case punctuation:
    case grammar:
    case recommendation:
        return QStringLiteral("color-accent2-default");
    case paraphrase:
        return QStringLiteral("color-accent4-default");
    }
    return {};
}

QColor RuleType::color() const { return Assets::color(colorName()); }

bool canAddToDictionary(const OVCore::TextError &coreProposal) {
    if (RuleType(coreProposal) != RuleType::spelling || coreProposal.isPicky)
        return false;
    const std::optional<QString> serverType =
        AppGroupDefaults::shared()->defaults().stringForKey(PreferenceKey::serverType);
    return !serverType || (*serverType != QLatin1String("local") && *serverType != QLatin1String("other"));
}

}  // namespace Orthova

template struct Platform::RawValueJsonCoding<Orthova::RuleType>;
