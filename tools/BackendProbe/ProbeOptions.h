#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

// What backend-probe was asked to do.
struct ProbeOptions {
    QString
        command;    // detect, translate, ai, ai-tool, mail-analyze, quota, geoip, experiments, tracker, account, update
    QString text;   // the remaining arguments, joined by blanks (tracker, account, update: the subcommand)
    QString from;   // translate: the source language, as the back end names it
    QString to;     // translate: the target language
    QString model;  // ai: the model's name
    float temperature = 1;           // ai
    std::optional<QString> idToken;  // quota, account set: the signed-in user's identity token
    QString user;                    // account set: the user name
    std::optional<qint64> userId;    // account set: the user id
    QString variant;                 // paraphrase: the language variant's code ("en-GB")
    QString mode;                    // paraphrase: the paraphrasing mode's id
    bool premium = false;            // paraphrase: as a premium account
    QString installFolder;           // update: the folder an update would replace
    QString tool;                    // ai-tool: the tool ("fix-grammar"), the first word before the text
    QString language;                // ai-tool: the answer's language, in English ("German")
};

// The usage text, asked for with --help.
struct ProbeHelp {
    QString text;
};

// The options, the help, or the text that explains why the arguments do not make a request.
std::variant<ProbeOptions, ProbeHelp, QString> parseProbeOptions(const QStringList &arguments);
