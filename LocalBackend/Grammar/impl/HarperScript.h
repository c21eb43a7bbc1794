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
    // Evaluates the script file, compiles the WebAssembly binary file and makes one linter
    // per dialect. Throws GrammarError when a file is missing or the script fails.
    static QCoro::Task<std::unique_ptr<HarperScript>> load(QString scriptFile, QString binaryFile,
                                                           std::vector<HarperDialect> dialects);

    // The lints Harper finds in text, which may hold unpaired surrogates. Throws GrammarError
    // when the script raises or answers something unreadable.
    std::vector<GrammarLint> lint(const QString &text, HarperDialect dialect);

private:
    explicit HarperScript(JavascriptRuntime::JSContext context) : m_context(std::move(context)) {}

    JavascriptRuntime::JSContext m_context;
};

}  // namespace LocalBackend
