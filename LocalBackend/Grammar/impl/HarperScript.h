#pragma once

#include "JavascriptRuntime/JSContext.h"
#include "LocalBackend/Grammar/GrammarLint.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>
#include <vector>

namespace LocalBackend {

// Harper's bundled script in a JavaScript context of its own, with only what its glue
// needs: the text coders, crypto and console. Made, used and dropped on the JSActor thread.
class HarperScript {
public:
    // Evaluates the script file, compiles the WebAssembly binary file and makes the first
    // dialect's linter; the other dialects' are made on their first lint. The pages of the
    // binary's data that the set-up left as the data image file holds them are mapped to it.
    // Throws GrammarError when a file is missing or the script fails.
    static QCoro::Task<std::unique_ptr<HarperScript>> load(QString scriptFile, QString binaryFile,
                                                           QString dataImageFile, std::vector<HarperDialect> dialects);

    // The lints Harper finds in text, which may hold unpaired surrogates. Throws GrammarError
    // when the script raises or answers something unreadable.
    std::vector<GrammarLint> lint(const QString &text, HarperDialect dialect);
    // Remakes the linters that linted since they were made, which drops what Harper keeps of
    // the texts it saw, collects the script's garbage and hands the freed memory back; gives
    // how many bytes of Harper's. Throws GrammarError when the script raises.
    double renew();

    // The bytes of the WebAssembly memory that the set-up no longer used and handed back, or
    // left to the data image.
    double releasedBytes() const { return m_releasedBytes; }

private:
    HarperScript(JavascriptRuntime::JSContext context, double releasedBytes)
        : m_context(std::move(context)), m_releasedBytes(releasedBytes) {}

    JavascriptRuntime::JSContext m_context;
    double m_releasedBytes = 0;
};

}  // namespace LocalBackend
