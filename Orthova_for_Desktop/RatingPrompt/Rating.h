#pragma once

#include <QString>

#include <array>
#include <optional>

namespace Orthova {

// The rating prompt's five answers, by their value.
enum class Rating {
    bad = 1,
    soso = 2,
    ok = 3,
    good = 4,
    excellent = 5
};

// What the rating prompt shows: the question with the five answers, thanks with the offer to
// tell more, or thanks alone.
enum class FeedbackState {
    prompt,
    askForDetails,
    sent
};

// Every rating, bad first.
const std::array<Rating, 5> &allRatings();
// The rating of a value from 1 to 5; nothing for any other number.
std::optional<Rating> ratingFromValue(int value);
// "😖", "🙁", "😐", "😊", "🤩".
QString ratingEmoji(Rating rating);
// The rating's localized label ("Bad" … "Excellent").
QString ratingLabel(Rating rating);
// Where a rating leads: sent for excellent, askForDetails for every other.
FeedbackState feedbackStateAfter(Rating rating);

}  // namespace Orthova
