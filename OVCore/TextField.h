#pragma once

#include "JavascriptRuntime/JSValue.h"
#include "OVCore/AdapterConfig.h"
#include "OVCore/AllErrorsInterface.h"
#include "OVCore/CheckLevel.h"
#include "OVCore/LanguageInfo.h"
#include "OVCore/MultiSentenceParaphrasingMode.h"
#include "OVCore/OVCoreEnvironment.h"
#include "OVCore/ParaphraserResponses.h"
#include "OVCore/ParaphrasingLanguage.h"
#include "OVCore/ParaphrasingProposal.h"
#include "OVCore/TextFieldConfig.h"
#include "OVCore/TextOffset.h"
#include "OVCore/TransportConfig.h"
#include "Platform/Tasks/Cancellation.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace OVCore {

// The native handle of one engine text field. The engine object is bound in the
// environment's context under instanceKey() ("textField_" + the configuration's instanceId),
// and every operation looks it up there. Failures throw TextFieldError.
//
// The factories and the asynchronous operations hop to the JSActor themselves; every other
// operation is called on the actor.
class TextField {
public:
    using LanguageInfo = OVCore::LanguageInfo;

    // Without an adapter configuration the engine's global "TextField" is constructed with
    // config (nothing is bound when there is none); with one, setTnConfig then createTextField.
    static QCoro::Task<std::shared_ptr<TextField>> create(TextFieldConfig config,
                                                          std::optional<AdapterConfig> adapterConfig,
                                                          std::shared_ptr<OVCoreEnvironment> environment);
    // As above; with an adapter configuration the field is made for the engine's transport
    // (setTnConfig, initializeTransport awaited, createTextFieldForWebSocket).
    static QCoro::Task<std::shared_ptr<TextField>> create(TextFieldConfig config,
                                                          std::optional<AdapterConfig> adapterConfig,
                                                          std::shared_ptr<OVCoreEnvironment> environment,
                                                          WebSocketConfig webSocketConfig,
                                                          TransportDeviceMeta transportDeviceMeta,
                                                          TransportUserMeta transportUserMeta);

    const QString &id() const { return m_id; }
    const QString &instanceKey() const { return m_instanceKey; }
    const std::shared_ptr<OVCoreEnvironment> &environment() const { return m_environment; }

    // The value bound under instanceKey(); undefined when nothing is.
    JavascriptRuntime::JSValue jsObject() const;
    // The engine's copy of the configuration; nothing when it does not decode.
    std::optional<TextFieldConfig> config() const;
    // Destroys the engine object and unbinds it.
    void destroy();

    // Creation and configuration.
    void setPreferredLanguages(const QStringList &languages);
    void setForcePreferredLanguages(bool force);
    void setForceLangCheck(bool force);
    bool isLanguageForced();
    LanguageInfo getLanguage();
    void setLanguage(const QString &language, const QString &second);
    void setCheckLevel(CheckLevel level);

    // Checking. check() ends with TextFieldError cancelled when token is cancelled first.
    void setText(const QString &text);
    QCoro::Task<AllErrorsInterface> check(Platform::CancellationToken token = {});
    // Four empty lists when the engine has none to give.
    AllErrorsInterface getErrors();
    void resetErrors();
    void ignoreWord(const QString &word);
    // {"id": rule, "language": "*", "phrase": matched text}.
    void ignoreRule(const QMap<QString, QString> &rule);
    void addToDictionary(const QString &word);
    QList<TextOffset> getSentenceRanges();

    // JSON text with the escapes of unpaired UTF-16 surrogates removed (paired ones and
    // escaped backslashes stay); logs how much it removed. Bytes that are not UTF-8 come
    // back unchanged.
    static QByteArray removeUnicodeSurrogates(const QByteArray &json);
    static QString removeUnicodeSurrogates(const QString &json);

    // AI operations.
    // Ends with TextFieldError cancelled when token is cancelled first.
    QCoro::Task<ParaphrasingProposalResult> getRephrasings(QString sentence, bool inhouseOnly,
                                                           Platform::CancellationToken token = {});
    QCoro::Task<std::optional<ParaphrasingProposalObject>> getSplitSentenceSuggestion(QString sentence,
                                                                                      bool inhouseOnly);
    // Checks the plan's modes for the language first (premiumNeeded, languageNotSupported);
    // a variant count outside 32 bits is invalid input.
    QCoro::Task<MultiSentenceParaphraserResponse> getRephrasing(QStringList texts, ParaphrasingLanguage language,
                                                                MultiSentenceParaphrasingMode mode,
                                                                std::int64_t variantCounts,
                                                                std::optional<QString> customCommandInput);
    QCoro::Task<MultiSentenceParaphraserResponse> getRephrasing(QString text, ParaphrasingLanguage language,
                                                                MultiSentenceParaphrasingMode mode,
                                                                std::int64_t variantCounts,
                                                                std::optional<QString> customCommandInput);
    // An attempt count below 1 or outside 32 bits is invalid input.
    QCoro::Task<WriteAheadResponse> getWriteAhead(QString text, ParaphrasingLanguage language,
                                                  std::int64_t attemptCount, QString customCommandInput);
    // The engine knows the paragraphs itself; the texts are not passed on.
    QList<Paragraph> getChangedParagraphs(const QString &oldText, const QString &newText);

private:
    TextField(const TextFieldConfig &config, std::shared_ptr<OVCoreEnvironment> environment);

    static QCoro::Task<std::shared_ptr<TextField>> createOnActor(TextFieldConfig config,
                                                                 std::optional<AdapterConfig> adapterConfig,
                                                                 std::shared_ptr<OVCoreEnvironment> environment,
                                                                 std::optional<TransportConfig> transport);
    JavascriptRuntime::JSContext context() const;
    std::optional<JavascriptRuntime::JSValue> invoke(const QString &method,
                                                     const JavascriptRuntime::JSArgumentList &arguments = {}) const;
    void invokeMethod(const QString &method, const QString &argument);
    AllErrorsInterface decodedMatches(const JavascriptRuntime::JSValue &value, const QString &operation, int line);

    QCoro::Task<AllErrorsInterface> checkOnActor(Platform::CancellationToken token);
    // The JSON of what the engine's method gave for sentence; on the actor.
    QCoro::Task<QByteArray> proposalJson(QString method, QString operation, QString sentence, bool inhouseOnly,
                                         bool nullIsInvalid, Platform::CancellationToken token = {});
    QCoro::Task<ParaphrasingProposalResult> rephrasingsOnActor(QString sentence, bool inhouseOnly,
                                                               Platform::CancellationToken token);
    QCoro::Task<std::optional<ParaphrasingProposalObject>> splitSuggestionOnActor(QString sentence, bool inhouseOnly);
    QCoro::Task<MultiSentenceParaphraserResponse> rephrasingOnActor(QStringList texts, ParaphrasingLanguage language,
                                                                    MultiSentenceParaphrasingMode mode,
                                                                    std::int64_t variantCounts,
                                                                    std::optional<QString> customCommandInput);
    // What grammarCheckerCore.getAICommandSuggestions gave; on the actor.
    QCoro::Task<JavascriptRuntime::JSValue> aiCommandSuggestions(JavascriptRuntime::JSArgument request,
                                                                 ParaphrasingLanguage language);
    QCoro::Task<WriteAheadResponse> writeAheadOnActor(QString text, ParaphrasingLanguage language,
                                                      std::int64_t attemptCount, QString customCommandInput);

    std::shared_ptr<OVCoreEnvironment> m_environment;
    QString m_instanceKey;
    QString m_id;
};

}  // namespace OVCore
