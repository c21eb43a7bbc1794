#pragma once

#include <QString>
#include <QUuid>

namespace TNServices {

// One question of a mail thread with its two options, as the feature shows it. Equal only
// when the texts and the id are equal.
struct MailSmartReplyAnswerOptions {
    QString question;
    QString optionA;
    QString optionB;
    QUuid id;

    // The option as the feature keeps an analysis answer: every "|" removed from each text,
    // then white space and line breaks trimmed from both ends; id kept as given.
    static MailSmartReplyAnswerOptions cleaned(QUuid id, const QString &question, const QString &optionA,
                                               const QString &optionB);

    friend bool operator==(const MailSmartReplyAnswerOptions &, const MailSmartReplyAnswerOptions &) = default;
};

// A question with the option the user chose.
struct MailSmartReplySelectedAnswer {
    QString question;
    QString answer;

    // "Q: <question>\nA: <answer>"
    QString description() const;
};

}  // namespace TNServices
