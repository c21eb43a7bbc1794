// The strict JSON reader over any document, and the configuration file read through it.
#include "Platform/Configuration/Configuration.h"
#include "Platform/Json/Json.h"
#include "Platform/Json/JsonReader.h"
#include "fuzz/FuzzSupport.h"

#include <QProcessEnvironment>

using namespace Platform;

namespace {

// Reads every value with every reader; only DecodingError may come out of a read, and it
// names a place inside the document.
void readAll(const JsonReader &reader, int depth) {
    const auto attempt = [&](auto read) {
        try {
            read();
        } catch (const DecodingError &error) {
            Fuzz::check(error.codingPath.size() >= reader.path().size(), "a failure names its place",
                        error.description().toUtf8());
        }
    };
    attempt([&] { (void)reader.string(); });
    attempt([&] { (void)reader.nonEmptyString(); });
    attempt([&] { (void)reader.boolean(); });
    attempt([&] { (void)reader.integer(); });
    attempt([&] { (void)reader.integer(-10, 10); });
    attempt([&] { (void)reader.number(); });
    attempt([&] { (void)reader.numbers(2); });
    attempt([&] { (void)reader.object({QStringLiteral("a"), QStringLiteral("b")}); });
    attempt([&] { (void)reader.required(QStringLiteral("a")); });
    attempt([&] { (void)reader.optional(QStringLiteral("a")); });
    attempt([&] { (void)reader[QStringLiteral("")]; });
    if (depth > 64)
        return;
    attempt([&] {
        for (const JsonReader &element : reader.array())
            readAll(element, depth + 1);
    });
    attempt([&] {
        for (const auto &[key, member] : reader.entries()) {
            Fuzz::check(reader.has(key), "an entry's key is a member");
            readAll(member, depth + 1);
        }
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    Fuzz::setUpProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const Result<nlohmann::json> document = parseJson(Fuzz::bytes(data, size));
    if (!document) {
        Fuzz::check(!document.error().description().isEmpty(), "a rejected document says why");
        return 0;
    }
    readAll(JsonReader(*document), 0);

    // The configuration keeps the file's texts, and the environment wins over them.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("ORTHOVA_API_URL"), QStringLiteral("http://environment"));
    const Configuration configuration = Configuration::fromSources(*document, environment);
    Fuzz::check(configuration.value(QStringLiteral("api_url")) == QStringLiteral("http://environment"),
                "the environment overrides the file");
    if (document->is_object()) {
        for (const auto &[key, value] : document->items()) {
            if (value.is_string())
                Fuzz::check(configuration.value(QString::fromStdString(key)).has_value(), "a text member is kept",
                            QByteArray::fromStdString(key));
        }
    }
    return 0;
}
