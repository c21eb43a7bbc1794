#include "Orthova_for_Desktop/RatingPrompt/Rating.h"

#include "Orthova_for_Desktop/Texts/LocalizedText.h"

namespace Orthova {

const std::array<Rating, 5> &allRatings() {
    static const std::array<Rating, 5> ratings = {Rating::bad, Rating::soso, Rating::ok, Rating::good,
                                                  Rating::excellent};
    return ratings;
}

std::optional<Rating> ratingFromValue(int value) {
    if (value < int(Rating::bad) || value > int(Rating::excellent))
        return std::nullopt;
    return Rating(value);
}

QString ratingEmoji(Rating rating) {
    switch (rating) {
    case Rating::bad:
        return QStringLiteral("😖");
    case Rating::soso:
        return QStringLiteral("🙁");
    case Rating::ok:
        return QStringLiteral("😐");
    case Rating::good:
        return QStringLiteral("😊");
    case Rating::excellent:
        return QStringLiteral("🤩");
    }
    return {};
}

QString ratingLabel(Rating rating) {
    switch (rating) {
    case Rating::bad:
        return LocalizedText::FeedbackRating1Bad();
    case Rating::soso:
        return LocalizedText::FeedbackRating2Soso();
    case Rating::ok:
        return LocalizedText::FeedbackRating3OK();
    case Rating::good:
        return LocalizedText::FeedbackRating4Good();
    case Rating::excellent:
        return LocalizedText::FeedbackRating5Excellent();
    }
    return {};
}

FeedbackState feedbackStateAfter(Rating rating) {
    return rating == Rating::excellent ? FeedbackState::sent : FeedbackState::askForDetails;
}

}  // namespace Orthova
