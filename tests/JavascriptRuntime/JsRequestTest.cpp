#include "JavascriptRuntime/impl/FormData.h"
#include "JavascriptRuntime/impl/Request.h"
#include "JsTestSupport.h"

using namespace JavascriptRuntime;
using namespace Platform;

class JsRequest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Scripts cannot make a form themselves.
        onActor([this] {
            runtime->context().setObject(std::make_shared<FormData>()->toJSValue(runtime->context()),
                                         QStringLiteral("form"));
        });
    }

    // The URL request that the Request constructor makes from input and the script init.
    URLRequest requestFor(const QString &input, const QString &init) {
        return onActor([&] {
            const JSValue value = runtime->context().evaluateScript(QStringLiteral("(%1)").arg(init));
            return Request(input, value).request;
        });
    }
};

TEST_F(JsRequest, ScriptsSeeTheTableOfCases) {
    struct Case {
        const char *script;
        const char *expected;
    };
    const Case cases[] = {
        // Headers
        {"const h = new Headers({a: '1'}); JSON.stringify(h.getAll())", "{}"},
        {"const h = Headers(); h.set('Accept', 'x'); h.set('Accept', 'y'); h.set('n', 1); "
         "[h.get('Accept'), String(h.get('accept')), JSON.stringify(h.getAll())].join('|')",
         "y|undefined|{\"Accept\":\"y\",\"n\":\"1\"}"},
        {"const h = new Headers(); h.set('a', '1'); h.delete('A'); h.delete('a'); JSON.stringify(h.getAll())", "{}"},
        {"JSON.stringify(new Request('https://h/', {headers: {A: '1', b: 'x'}}).headers.getAll())",
         "{\"A\":\"1\",\"b\":\"x\"}"},
        {"JSON.stringify(new Request('https://h/', {headers: {A: '1', B: 2}}).headers.getAll())", "{}"},
        {"const h = new Headers(); h.set('X-A', '1'); "
         "JSON.stringify(new Request('https://h/', {headers: h}).headers.getAll())",
         "{\"X-A\":\"1\"}"},
        {"const r = new Request('https://h/', {headers: {a: '1'}}); r.headers.set('a', '2'); r.headers.get('a')", "1"},
        // Method
        {"new Request('https://h/', {body: 'x'}).method", "GET"},
        {"[new Request('https://h/', {method: 'post'}).method, Request('https://h/', null).method].join()", "post,GET"},
        // Bodies
        {"const p = new URLSearchParams(); p.append('q', 'a b/c'); new Request('https://h/', {body: p}).text()",
         "q=a b/c"},
        {"const r = new Request('https://h/', {body: form}); [String(r.text()), r.bodyUsed].join()", "undefined,true"},
        {"const r = new Request('https://h/'); [String(r.text()), String(r.blob()), String(r.formData()), "
         "r.bodyUsed].join()",
         "undefined,undefined,undefined,true"},
        {"const r = new Request('https://h/', {body: 'abc'}); const f = r.bodyUsed; [f, r.text(), r.text(), "
         "r.bodyUsed].join()",
         "false,abc,abc,true"},
        {"new Request('https://h/', {body: 'x'}).blob() instanceof Promise", "true"},
        {"typeof new Request('https://h/', {body: ''}).text()", "string"},
        // URL, clone and signal
        {"const r = new Request('https://h/p?q=1'); const before = r.url; r.url = 'not a url'; "
         "[before, r.url, r.clone().url].join('|')",
         "https://h/p?q=1||"},
        {"const r = new Request('https://h/', {method: 'PUT', body: 'abc', headers: {a: '1'}}); const c = r.clone(); "
         "[c.url, c.method, c.headers.get('a'), String(c.text()), r.bodyUsed].join()",
         "https://h/,PUT,1,undefined,false"},
        {"const s = new AbortSignal(); const r = new Request('https://h/', {signal: s}); s.aborted = true; "
         "const seen = r.signal.aborted; r.signal = 5; [seen, String(r.signal)].join()",
         "true,undefined"},
    };
    for (const Case &row : cases)
        EXPECT_EQ(evaluate(QStringLiteral("{ %1 }").arg(QString::fromUtf8(row.script))),
                  QString::fromUtf8(row.expected))
            << row.script;
}

TEST_F(JsRequest, BlobGivesTheBodyAsText) {
    evaluate("var read; new Request('https://h/', {body: 'é'}).blob().then(b => b.text()).then(t => read = t)");
    EXPECT_EQ(evaluate("read"), "é");
}

TEST_F(JsRequest, BodiesAreSentAsTheirKindAsks) {
    const URLRequest parameters =
        requestFor("https://h/",
                   "(() => { const p = new URLSearchParams('flag'); p.append('q', 'a b/é-'); return {body: p}; })()");
    EXPECT_EQ(parameters.httpBody, QByteArray("q=a+b%2Fé%2D"));
    EXPECT_EQ(requestFor("https://h/", "{body: 'é'}").httpBody, QByteArray("é"));
    EXPECT_EQ(requestFor("https://h/", "{body: form}").httpBody, std::nullopt);
    // An object without a text form is sent as JSON.
    EXPECT_EQ(requestFor("https://h/", "{body: Object.assign(Object.create(null), {a: 1, b: [true]})}").httpBody,
              QByteArray(R"({"a":1,"b":[true]})"));
    EXPECT_EQ(requestFor("https://h/", "{body: Symbol('s')}").httpBody, std::nullopt);
}

TEST_F(JsRequest, TheRequestAddsNothingOfItsOwn) {
    const URLRequest request = requestFor("https://h/", "{method: 'POST', body: 'x', headers: {'x-a': '1'}}");
    EXPECT_EQ(request.url, QUrl("https://h/"));
    EXPECT_EQ(request.httpMethod, "POST");
    EXPECT_EQ(request.allHTTPHeaderFields, (HTTPHeaderFields{{"x-a", "1"}}));
    EXPECT_EQ(request.timeoutInterval, std::chrono::seconds(60));
    EXPECT_TRUE(requestFor("no url", "undefined").url.isEmpty());
}
