#include "JavascriptRuntime/impl/SubtleCrypto.h"

#include "JavascriptRuntime/impl/ByteLists.h"
#include "JavascriptRuntime/impl/ExportedClass.h"

#include <openssl/evp.h>

#include <climits>

namespace JavascriptRuntime {

namespace {
constexpr int keyLength = 16;
constexpr int tagLength = 16;

const unsigned char *bytesOf(const QByteArray &bytes) {
    return reinterpret_cast<const unsigned char *>(bytes.constData());
}
unsigned char *bytesOf(QByteArray &bytes) { return reinterpret_cast<unsigned char *>(bytes.data()); }

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// A context set up for AES-128-GCM with key and iv; null when the arguments are refused.
CipherContext gcmContext(bool encrypting, const QString &algorithm, const QByteArray &key, const QByteArray &iv) {
    if (algorithm != QStringLiteral("AES-GCM") || key.size() != keyLength || iv.isEmpty() || iv.size() > INT_MAX)
        return nullptr;
    CipherContext context(EVP_CIPHER_CTX_new());
    const bool ready =
        context && EVP_CipherInit_ex(context.get(), EVP_aes_128_gcm(), nullptr, nullptr, nullptr, encrypting) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, int(iv.size()), nullptr) == 1 &&
        EVP_CipherInit_ex(context.get(), nullptr, nullptr, bytesOf(key), bytesOf(iv), encrypting) == 1;
    return ready ? std::move(context) : nullptr;
}

// Runs data through the cipher; nothing when it fails.
std::optional<QByteArray> update(EVP_CIPHER_CTX *context, const QByteArray &data) {
    QByteArray output(data.size(), Qt::Uninitialized);
    int written = 0;
    if (!data.isEmpty() && EVP_CipherUpdate(context, bytesOf(output), &written, bytesOf(data), int(data.size())) != 1)
        return std::nullopt;
    output.truncate(written);
    return output;
}
}  // namespace

std::optional<QByteArray> SubtleCrypto::digest(const QString &algorithm, const QByteArray &data) {
    if (algorithm != QStringLiteral("SHA-256"))
        return std::nullopt;
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_Digest(data.constData(), size_t(data.size()), bytesOf(digest), &length, EVP_sha256(), nullptr) != 1)
        return std::nullopt;
    digest.truncate(int(length));
    return digest;
}

std::optional<QByteArray> SubtleCrypto::encrypt(const QString &algorithm, const QByteArray &key, const QByteArray &iv,
                                                const QByteArray &data) {
    const CipherContext context = gcmContext(true, algorithm, key, iv);
    if (!context || data.size() > INT_MAX - tagLength)
        return std::nullopt;
    std::optional<QByteArray> output = update(context.get(), data);
    int finalLength = 0;
    QByteArray tag(tagLength, Qt::Uninitialized);
    if (!output || EVP_CipherFinal_ex(context.get(), nullptr, &finalLength) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, tagLength, tag.data()) != 1)
        return std::nullopt;
    return *output + tag;
}

std::optional<QByteArray> SubtleCrypto::decrypt(const QString &algorithm, const QByteArray &key, const QByteArray &iv,
                                                const QByteArray &data) {
    const CipherContext context = gcmContext(false, algorithm, key, iv);
    if (!context || data.size() < tagLength)
        return std::nullopt;
    QByteArray tag = data.right(tagLength);
    std::optional<QByteArray> output = update(context.get(), data.left(data.size() - tagLength));
    int finalLength = 0;
    // The tag is checked by the final step.
    if (!output || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, tagLength, tag.data()) != 1 ||
        EVP_CipherFinal_ex(context.get(), nullptr, &finalLength) != 1)
        return std::nullopt;
    return output;
}

namespace {
JSValue answer(const std::optional<QByteArray> &bytes, const JSContext &context) {
    return bytes ? detail::numberArray(*bytes, context) : JSValue::undefined(context);
}

std::optional<JSValue> digest(SubtleCrypto &, const JSNativeCall &call) {
    const std::optional<QByteArray> data = detail::byteList(call.argument(1));
    if (!data)
        return std::nullopt;
    return answer(SubtleCrypto::digest(detail::scriptText(call.argument(0)), *data), call.context);
}

template <auto Operation>
std::optional<JSValue> cipher(SubtleCrypto &, const JSNativeCall &call) {
    const auto key = detail::byteList(call.argument(1));
    const auto iv = detail::byteList(call.argument(2));
    const auto data = detail::byteList(call.argument(3));
    if (!key || !iv || !data)
        return std::nullopt;
    return answer(Operation(detail::scriptText(call.argument(0)), *key, *iv, *data), call.context);
}

JSClassRef subtleCryptoClass() {
    static const JSClassRef jsClass = detail::ExportedClassBuilder<SubtleCrypto>("SubtleCrypto")
                                          .method<&digest>("digest")
                                          .method<&cipher<&SubtleCrypto::encrypt>>("encrypt")
                                          .method<&cipher<&SubtleCrypto::decrypt>>("decrypt")
                                          .create();
    return jsClass;
}
}  // namespace

JSValue SubtleCrypto::toJSValue(const JSContext &context) {
    return detail::wrapExported(subtleCryptoClass(), shared_from_this(), context);
}

}  // namespace JavascriptRuntime
