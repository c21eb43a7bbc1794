#include "JavascriptRuntime/impl/URLSearchParams.h"
#include "JsTestSupport.h"

using namespace JavascriptRuntime;

namespace {
struct Case {
    const char *script;
    const char *expected;
};

// Each script's completion value, as text.
const Case cases[] = {
    // Reading the parts
    {"const u = new URL('https://h:8080/b/c/?q=1#top'); [u.protocol, u.host, u.hostname, u.port, u.origin, "
     "u.pathname, u.search, u.fragment].join(' ')",
     "https h h 8080 https://h:8080 /b/c ?q=1 #top"},
    {"new URL('https://h:8080/b/c/?q=1#top').toString()", "https://h:8080/b/c/?q=1#top"},
    {"const u = new URL('https://h'); [u.pathname, u.port, u.search, u.fragment].join('|')", "|||"},
    {"const u = new URL('https://h/?#'); [new URL('https://h/').pathname, u.search, u.fragment].join('|')", "/|?|#"},
    {"new URL('https://h/a%20b%C3%A9/').pathname", "/a bé"},
    {"URL('https://h/').host", "h"},
    // The parameter list stays apart from the query until toString
    {"String(new URL('https://h/p?x=1').searchParams.get('x'))", "undefined"},
    {"const u = new URL('https://h/p'); u.searchParams.append('q', 'a b&c'); "
     "[u.toString(), u.search, u.searchParams.toString()].join('|')",
     "https://h/p?q=a+b%26c||q=a b&c"},
    {"const u = new URL('https://h/p?x=1'); u.searchParams.append('y', 2); u.toString()", "https://h/p?x=1?y=2"},
    {"const u = new URL('https://h/p#f'); u.searchParams.append('y', 2); u.toString()", "https://h/p#f?y=2"},
    {"const u = new URL('https://h/'); u.searchParams.append('v', 'x-y.z_~*'); u.toString()",
     "https://h/?v=x%2Dy%2Ez%5F%7E%2A"},
    {"const u = new URL('https://h/'); u.searchParams.append('v', 'é 名 ٣'); u.toString()", "https://h/?v=é+名+٣"},
    {"const u = new URL('https://h/'); u.searchParams.append('v', '😀'); u.toString()", "https://h/?v=%F0%9F%98%80"},
    {"const u = new URL('https://h/'); u.searchParams.set('a', '1'); u.searchParams.set('a', '2'); "
     "u.searchParams === u.searchParams && u.toString()",
     "https://h/?a=2"},
    // Bases
    {"const u = new URL('/p?a=1', 'https://h/'); const before = u.toString(); u.search = 'b=2'; "
     "[before, u.toString(), u.origin, u.protocol].join('|')",
     "https://h/p?a=1|/p?b=2||"},
    {"new URL('../c?d', 'https://h/a/b/e').toString()", "https://h/a/c?d"},
    {"[new URL('https://h/p', 'no base here'), new URL('/p', 'no base here'), new URL('/p', undefined), "
     "new URL('/p', null)].join('|')",
     "https://h/p|/p|/p|/p"},
    // Inputs that are no URL, and URLs broken by an assignment, stay invalid
    {"const u = new URL('http://exa mple.com/'); u.pathname = '/ok'; u.searchParams.append('a', '1'); "
     "[u.toString(), u.protocol, u.host, u.pathname, u.origin, u.search].join('|')",
     "|||||"},
    {"[new URL(''), new URL('https://h/%zz'), new URL('1a:b'), new URL('https://h:8o/')].join('|')", "|||"},
    {"const u = new URL('https://h/p'); u.pathname = 'x'; const broken = u.toString(); u.pathname = '/y'; "
     "[broken, u.toString()].join('|')",
     "|"},
    // Assignments
    {"const u = new URL('https://h:80/p'); u.port = 'abc'; const a = u.toString(); u.port = '+81'; "
     "const b = u.toString(); u.port = ''; [a, b, u.toString()].join(' ')",
     "https://h/p https://h:81/p https://h/p"},
    {"const u = new URL('https://h:80/p'); u.port = '-1'; u.protocol = 'https:'; u.toString()", "https://h:80/p"},
    {"const u = new URL('https://h:8/p?q#f'); u.origin = 'other'; u.toString()", "https://other:8/p?q#f"},
    {"const u = new URL('https://h/p'); u.hostname = 'a b'; u.protocol = 'ftp'; u.toString()", "ftp://a%20b/p"},
    {"const u = new URL('https://h/p'); u.search = '?a=1'; u.search", "??a=1"},
    {"const u = new URL('https://h/p'); u.search = 'a b#c'; u.fragment = '#x'; u.toString()",
     "https://h/p?a%20b%23c#%23x"},
    {"const u = new URL('https://h/p'); u.pathname = '/a b/é'; [u.toString(), u.pathname].join(' ')",
     "https://h/a%20b/%C3%A9 /a b/é"},
    // The parameter list
    {"const l = new URLSearchParams('a=1&&b&=2&a=3'); [l.get('a'), l.getAll('a'), String(l.get('b')), "
     "String(l.get('')), l.getAll(''), l.toString()].join('|')",
     "1|1,3|undefined|undefined|2|a=1&=2&a=3"},
    {"const l = new URLSearchParams('a=1&b=2&a=3'); l.set('a', 9); l.toString()", "b=2&a=9"},
    {"const l = new URLSearchParams('a=1&b=2&a=3'); l.delete('a'); [l.toString(), l.getAll('a').length].join('|')",
     "b=2|0"},
    {"[new URLSearchParams(), new URLSearchParams(undefined), new URLSearchParams(null), "
     "URLSearchParams(Symbol('s'))].join('|')",
     "|||"},
    {"const l = new URLSearchParams('?x=1&y=%20+'); [l.get('?x'), l.get('y')].join('|')", "1|%20+"},
    {"new URLSearchParams('A=1').get('a') === undefined", "true"},
};
}  // namespace

class JsUrl : public RuntimeTest {};

TEST_F(JsUrl, EveryCaseOfTheTable) {
    for (const Case &row : cases)
        EXPECT_EQ(evaluate(QStringLiteral("{ %1 }").arg(QString::fromUtf8(row.script))),
                  QString::fromUtf8(row.expected))
            << row.script;
}

TEST(JsUrlFormEncoding, EncodesAllButLettersMarksAndDigits) {
    EXPECT_EQ(formEncodeValue(QStringLiteral("x-y.z")), QStringLiteral("x%2Dy%2Ez"));
    EXPECT_EQ(formEncodeValue(QStringLiteral("a b+c")), QStringLiteral("a+b%2Bc"));
    // e and a combining acute accent: a mark stays.
    EXPECT_EQ(formEncodeValue(QString::fromUtf16(u"e\u0301")), QString::fromUtf16(u"e\u0301"));
    EXPECT_EQ(formEncodeValue(QString(QChar(0xD800))), std::nullopt);
}
