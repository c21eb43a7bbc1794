#include "LocalBackend/Grammar/impl/HarperScript.h"

#include "JavascriptRuntime/Console.h"
#include "JavascriptRuntime/Crypto.h"
#include "LocalBackend/Grammar/ScriptMemory.h"
#include "LocalBackend/Grammar/ScriptTextCoding.h"
#include "LocalBackend/Grammar/impl/GrammarError.h"
#include "Platform/Errors/ErrorDescription.h"
#include "Platform/Json/DecodingError.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"

#include <JavaScriptCore/JSTypedArray.h>

#include <QFile>

#include <sys/mman.h>

#include <memory>

using namespace JavascriptRuntime;
using namespace Platform;

namespace LocalBackend {

namespace {

const QString scriptObject = QStringLiteral("harperGrammar");
const QString setupMethod = QStringLiteral("setup");

QByteArray contents(const QString &file) {
    QFile asset(file);
    if (!asset.open(QIODevice::ReadOnly))
        throw GrammarError(QStringLiteral("Cannot read %1: %2").arg(file, asset.errorString()));
    return asset.readAll();
}

// Harper's binary, mapped copy-on-write: the set-up only reads it.
struct MappedBinary {
    // Holds the mapping until the array made over it takes the file.
    std::unique_ptr<QFile> file;
    uchar *bytes = nullptr;
    qint64 length = 0;
};

MappedBinary mappedBinary(const QString &path) {
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        throw GrammarError(QStringLiteral("Cannot read %1: %2").arg(path, file->errorString()));
    const qint64 length = file->size();
    if (length == 0)  // nothing to map; the set-up will say what is wrong with it
        return {};
    uchar *bytes = file->map(0, length, QFileDevice::MapPrivateOption);
    if (!bytes)
        throw GrammarError(QStringLiteral("Cannot read %1: %2").arg(path, file->errorString()));
    return {std::move(file), bytes, length};
}

// A Uint8Array over the mapping, which it takes: unmapped when the engine collects the array.
// Its pages hold the binary's 16 MB, which set-up reads once: load() hands them back after it.
JSValue byteArray(MappedBinary &binary, const JSContext &context) {
    const JSObjectRef array =
        !binary.bytes
            ? JSObjectMakeTypedArray(context.jsGlobalContextRef(), kJSTypedArrayTypeUint8Array, 0, nullptr)
            : JSObjectMakeTypedArrayWithBytesNoCopy(
                  context.jsGlobalContextRef(), kJSTypedArrayTypeUint8Array, binary.bytes, std::size_t(binary.length),
                  [](void *, void *file) { delete static_cast<QFile *>(file); }, binary.file.get(), nullptr);
    if (!array)
        throw GrammarError(QStringLiteral("No room for the WebAssembly binary"));
    binary.file.release();
    return JSValue(array, context);
}

// Throws the exception the last call raised, if any, and clears it.
void throwRaised(JSContext &context, const char *during) {
    const std::optional<JSValue> raised = context.exception();
    if (!raised)
        return;
    context.setException(std::nullopt);
    throw GrammarError(QStringLiteral("%1 raised: %2").arg(QLatin1String(during), raised->toString()));
}

std::vector<std::string> strings(const JsonReader &list) {
    std::vector<std::string> values;
    for (const JsonReader &value : list.array())
        values.push_back(value.string().toStdString());
    return values;
}

std::vector<GrammarLint> lintsFrom(const QString &json) {
    const Result<nlohmann::json> document = parseJson(json.toUtf8());
    if (!document)
        throw GrammarError(QStringLiteral("The lints are not valid JSON: %1").arg(document.error().description()));
    std::vector<GrammarLint> lints;
    try {
        for (const JsonReader &entry : JsonReader(*document).array()) {
            GrammarLint lint;
            lint.rule = entry[QStringLiteral("rule")].string().toStdString();
            lint.kind = entry[QStringLiteral("kind")].string().toStdString();
            lint.message = entry[QStringLiteral("message")].string().toStdString();
            lint.start = entry[QStringLiteral("start")].integer();
            lint.end = entry[QStringLiteral("end")].integer();
            lint.replacements = strings(entry[QStringLiteral("replacements")]);
            lints.push_back(std::move(lint));
        }
    } catch (const DecodingError &error) {
        throw GrammarError(QStringLiteral("The lints do not read: %1").arg(error.description()));
    }
    return lints;
}

// A fresh context with the host's globals and the evaluated script. g++ 12 miscompiles
// QStringLiteral in coroutines, so the load's steps that need texts live here.
JSContext scriptContext(const QString &scriptFile, const QString &dataImageFile) {
    const QByteArray script = contents(scriptFile);
    JSContext context;
    installScriptTextCoding(context);
    installScriptMemory(context, dataImageFile);
    context.setObject(std::make_shared<Crypto>()->toJSValue(context), QStringLiteral("crypto"));
    context.setObject(Console::classObject(context), QStringLiteral("console"));
    context.evaluateScript(QString::fromUtf8(script), scriptFile);
    throwRaised(context, "The grammar script");
    return context;
}

// setup's arguments: the binary's bytes and the dialects' numbers.
JSArgumentList setupArguments(MappedBinary &binary, const std::vector<HarperDialect> &dialects,
                              const JSContext &context) {
    JSArgument::List dialectNumbers;
    for (const HarperDialect dialect : dialects)
        dialectNumbers.emplace_back(int(dialect));
    return {byteArray(binary, context), std::move(dialectNumbers)};
}

QString setupFailure(const std::exception_ptr &error) {
    return QStringLiteral("Harper's set-up failed: %1").arg(describeError(error));
}

}  // namespace

QCoro::Task<std::unique_ptr<HarperScript>> HarperScript::load(QString scriptFile, QString binaryFile,
                                                              QString dataImageFile,
                                                              std::vector<HarperDialect> dialects) {
    JSContext context = scriptContext(scriptFile, dataImageFile);
    MappedBinary binary = mappedBinary(binaryFile);
    const JSArgumentList arguments = setupArguments(binary, dialects, context);
    double releasedBytes = 0;
    try {
        releasedBytes = (co_await context.invokeAsyncMethod(scriptObject, setupMethod, arguments)).toDouble();
    } catch (...) {
        throw GrammarError(setupFailure(std::current_exception()));
    }
    // Compiled, Harper never reads its binary again; the array, held by arguments until here,
    // may live on until the engine collects it, its pages no longer resident.
    if (binary.bytes)
        ::madvise(binary.bytes, std::size_t(binary.length), MADV_DONTNEED);
    co_return std::unique_ptr<HarperScript>(new HarperScript(std::move(context), releasedBytes));
}

std::vector<GrammarLint> HarperScript::lint(const QString &text, HarperDialect dialect) {
    const std::optional<JSValue> answer =
        m_context.objectForKeyedSubscript(scriptObject).invokeMethod(QStringLiteral("lint"), {text, int(dialect)});
    throwRaised(m_context, "Harper's lint");
    if (!answer || !answer->isString())
        throw GrammarError(QStringLiteral("Harper's lint answered no text"));
    return lintsFrom(answer->toString());
}

double HarperScript::renew() {
    const std::optional<JSValue> released =
        m_context.objectForKeyedSubscript(scriptObject).invokeMethod(QStringLiteral("renew"), {});
    throwRaised(m_context, "Harper's renewal");
    // The lints' objects of the texts linted since the last renewal.
    m_context.collectGarbage();
    return released ? released->toDouble() : 0;
}

}  // namespace LocalBackend
