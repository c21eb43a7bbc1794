// Orthova checking engine 10.2.0: text-field objects that have LocalBackend's /v2/ routes check
// their text, and the engine-wide calls of the desktop program. A classic script: everything
// the program calls is a property of the global object. Nothing runs on the network or on a
// timer while the script loads.
(function (global) {
    'use strict';

    var DEFAULT_API_SERVER_URL = 'http://localhost:8081/v2/';
    var CHECK_TIMEOUT_MS = 20000;
    var CONTEXT_RADIUS = 20;
    var LONG_CONTEXT_RADIUS = 60;

    var LANGUAGE_NAMES = {
        'auto': 'Automatic',
        'en': 'English', 'en-US': 'English (US)', 'en-GB': 'English (GB)',
        'de': 'German', 'de-DE': 'German (Germany)', 'de-AT': 'German (Austria)', 'de-CH': 'German (Switzerland)',
        'fr': 'French', 'fr-FR': 'French', 'es': 'Spanish', 'es-ES': 'Spanish', 'it': 'Italian', 'it-IT': 'Italian',
        'nl': 'Dutch', 'nl-NL': 'Dutch', 'pt': 'Portuguese', 'pt-BR': 'Portuguese (Brazil)',
        'pt-PT': 'Portuguese (Portugal)'
    };

    // Calls made without a text field use the server and the token of the latest field whose
    // configuration named a user; before there is one, the server the program set up the engine
    // with, in the global "engineApiServerUrl".
    var userApiServerUrl = null;
    var userToken = null;
    // Words added through grammarCheckerCore, for every field.
    var sharedDictionary = [];
    // Added words the checking service has not taken yet ({base, token, word, sending}); each
    // check sends them again, so a word outlives a service that was away or failed.
    var unsentWords = [];

    function withTrailingSlash(url) {
        var text = String(url);
        return text.charAt(text.length - 1) === '/' ? text : text + '/';
    }

    function languageInfo(code) {
        return { code: code, name: LANGUAGE_NAMES[code] || code };
    }

    function isObject(value) {
        return value !== null && typeof value === 'object';
    }

    function stringList(value) {
        return Array.isArray(value) ? value.map(String) : [];
    }

    // A JSON-safe copy holding the nine keys the program requires.
    function normalizedConfig(config) {
        var copy = {};
        try {
            copy = JSON.parse(JSON.stringify(isObject(config) ? config : {}));
        } catch (error) {
            copy = {};
        }
        copy.instanceId = String(copy.instanceId === undefined ? '' : copy.instanceId);
        copy.isPremium = copy.isPremium === true;
        copy.preferredLanguages = stringList(copy.preferredLanguages);
        copy.motherTongue = typeof copy.motherTongue === 'string' ? copy.motherTongue : '';
        copy.languageVariants = isObject(copy.languageVariants) ? copy.languageVariants : {};
        copy.checkLevel = typeof copy.checkLevel === 'string' ? copy.checkLevel : 'normal';
        copy.disableRecommendations = copy.disableRecommendations === true;
        copy.dictionary = stringList(copy.dictionary);
        copy.disabledRules = stringList(copy.disabledRules);
        return copy;
    }

    function readJson(response) {
        try {
            return response.json();
        } catch (error) {
            return undefined;
        }
    }

    // The rejection for an answer that is no success, or for a success without the expected body.
    function answerRejection(status, body) {
        var traceID = isObject(body) && typeof body.traceID === 'string' ? body.traceID : undefined;
        var reasons = { 401: 'InvalidCredentials', 403: 'AccessDenied', 413: 'TextTooLong',
                        422: 'NoopLanguage', 429: 'TooManyRequests' };
        if (reasons[status])
            return { reason: reasons[status], status: status, traceID: traceID };
        if (status === 502 || status === 503)
            return { reason: 'ConnectionError', status: status };
        var message = isObject(body) && isObject(body.error) && typeof body.error.message === 'string'
            ? body.error.message : 'Unexpected answer from the checking service (' + status + ')';
        return { code: 'UTILS_GRAMMAR_CHECKER_ERROR', message: message, status: status, traceID: traceID };
    }

    // The rejection for a failed fetch.
    function fetchRejection(error) {
        if (isObject(error) && error.name === 'AbortError')
            return { reason: 'AbortError' };
        var message = isObject(error) && typeof error.response === 'string' ? error.response : String(error);
        return { reason: 'ConnectionError', message: message };
    }

    // POSTs body as JSON to path under base; resolves with the parsed success body, or rejects
    // with the engine's rejection objects.
    function post(base, path, body, token, signal) {
        var headers = { 'Content-Type': 'application/json' };
        if (token)
            headers.Authorization = 'Bearer ' + token;
        var url = new URL(path, withTrailingSlash(base)).toString();
        return fetch(url, { method: 'POST', headers: headers, body: JSON.stringify(body), signal: signal })
            .then(function (response) {
                var parsed = readJson(response);
                if (response.status < 200 || response.status > 299 || !isObject(parsed))
                    throw answerRejection(response.status, parsed);
                return parsed;
            }, function (error) {
                throw fetchRejection(error);
            });
    }

    // Whether the service may take the word later: it was away, failed or was busy. A refusal
    // (a word it does not take, credentials it does not know) stays a refusal.
    function isWorthRetrying(rejection) {
        var status = isObject(rejection) ? rejection.status : undefined;
        return status === undefined || status === 429 || status >= 500;
    }

    // Tells the program how a word's sending ended ('stored', 'notStored' or 'refused'), when it
    // listens: it keeps the words not stored past a restart.
    function tellWordSettled(word, outcome) {
        if (typeof global.engineDictionaryWordSettled === 'function')
            global.engineDictionaryWordSettled(word, outcome);
    }

    function sendWord(entry) {
        entry.sending = true;
        return post(entry.base, 'words/add', { word: entry.word }, entry.token).then(function () {
            var index = unsentWords.indexOf(entry);
            if (index !== -1)
                unsentWords.splice(index, 1);
            tellWordSettled(entry.word, 'stored');
        }, function (rejection) {
            entry.sending = false;
            var status = isObject(rejection) && rejection.status ? ' (' + rejection.status + ')' : '';
            if (isWorthRetrying(rejection)) {
                console.error('addToDictionary > the checking service did not take the word' + status +
                              ', it is sent again with the next check');
                tellWordSettled(entry.word, 'notStored');
            } else {
                console.error('addToDictionary > the checking service refused the word' + status);
                var index = unsentWords.indexOf(entry);
                if (index !== -1)
                    unsentWords.splice(index, 1);
                tellWordSettled(entry.word, 'refused');
            }
            throw rejection;
        });
    }

    // Sends word to the personal dictionary of token's account on the service at base; settles
    // once the service answered.
    function addWordToService(base, token, word) {
        var entry = { base: base, token: token, word: word, sending: false };
        unsentWords.push(entry);
        return sendWord(entry);
    }

    function resendUnsentWords() {
        unsentWords.forEach(function (entry) {
            if (!entry.sending)
                sendWord(entry).catch(function () { /* logged; kept or dropped by sendWord */ });
        });
    }

    function defaultApiServerUrl() {
        var configured = global.engineApiServerUrl;
        return userApiServerUrl || (typeof configured === 'string' && configured) || DEFAULT_API_SERVER_URL;
    }

    function emptyErrors() {
        return { errors: [], pickyErrors: [], premiumErrors: [], premiumPickyErrors: [] };
    }

    function uuid() {
        return crypto.randomUUID();
    }

    function contextAround(text, start, end, radius) {
        var from = Math.max(0, start - radius);
        var to = Math.min(text.length, end + radius);
        return text.substring(from, start) + '|' + text.substring(start, end) + '|' + text.substring(end, to);
    }

    // A server match as the program's match record (all 19 keys).
    function textError(match, text, language) {
        var start = Number(match.offset) || 0;
        var length = Number(match.length) || 0;
        var end = start + length;
        var ruleId = String(match.ruleId || 'UNKNOWN_RULE');
        var categoryId = String(match.categoryId || '');
        var issueType = String(match.issueType || '');
        var urls = Array.isArray(match.urls) ? match.urls.map(function (url) {
            return { value: String(isObject(url) ? url.value : url) };
        }) : [];
        // A null, or an object without a value, is a replacement without a value.
        var fixes = Array.isArray(match.replacements) ? match.replacements.map(function (replacement) {
            var value = isObject(replacement) ? replacement.value : replacement;
            return value === null || value === undefined ? {} : { value: String(value) };
        }) : [];
        return {
            id: ruleId + '_' + start + '_' + length,
            isParagraphLevelCheck: false,
            rule: {
                id: ruleId,
                description: String(match.ruleDescription || ''),
                issueType: issueType,
                category: { id: categoryId, name: String(match.categoryName || '') },
                isPremium: match.premium === true,
                urls: urls
            },
            isCustomError: false,
            isSpellingError: ruleId.indexOf('HUNSPELL') !== -1,
            isStyleError: issueType === 'style',
            isPunctuationError: categoryId === 'PUNCTUATION' || categoryId === 'TYPOGRAPHY',
            isPicky: match.picky === true,
            contextForSureMatch: 0,
            language: language,
            description: String(match.message || ''),
            shortDescription: String(match.shortMessage || ''),
            start: start,
            end: end,
            length: length,
            originalPhrase: text.substring(start, end),
            contextPhrase: contextAround(text, start, end, CONTEXT_RADIUS),
            longContextPhrase: contextAround(text, start, end, LONG_CONTEXT_RADIUS),
            fixes: fixes
        };
    }

    function paragraphsOf(text) {
        var paragraphs = [];
        var offset = 0;
        text.split('\n').forEach(function (line) {
            paragraphs.push({ text: line, offset: offset });
            offset += line.length + 1;
        });
        return paragraphs;
    }

    // One text field of the program: its configuration, its text and the latest results.
    function TextField(config) {
        if (!(this instanceof TextField))
            return new TextField(config);
        this.config = normalizedConfig(config);
        if (isObject(this.config.user) && this.config.apiServerUrl) {
            userApiServerUrl = this.config.apiServerUrl;
            userToken = this.config.user.token ? String(this.config.user.token) : null;
        }
        this._text = '';
        this._sequence = 0;
        this._pending = null;
        this._results = null;
        this._forcedLanguage = null;
        this._forceLanguageCheck = false;
        this._ignoredWords = [];
        this._ignoredRules = [];
        this._addedWords = [];
        this._paragraphText = '';
        this._destroyed = false;
    }

    // Ends a pending check once: resolved with value, or rejected with rejection.
    TextField.prototype._settle = function (pending, rejection, value) {
        if (pending.settled)
            return;
        pending.settled = true;
        clearTimeout(pending.timer);
        if (this._pending === pending)
            this._pending = null;
        if (rejection)
            pending.reject(rejection);
        else
            pending.resolve(value);
    };

    // Rejects the pending check and stops its request.
    TextField.prototype._abortPending = function (rejection) {
        var pending = this._pending;
        if (!pending)
            return;
        this._settle(pending, rejection);
        pending.controller.abort();
    };

    TextField.prototype._request = function () {
        var config = this.config;
        return {
            text: this._text,
            language: this._forcedLanguage || 'auto',
            preferredLanguages: config.preferredLanguages,
            forcePreferredLanguages: config.forcePreferredLanguages === true,
            languageVariants: config.languageVariants,
            motherTongue: config.motherTongue,
            dictionary: config.dictionary.concat(this._addedWords, sharedDictionary),
            disabledRules: config.disabledRules
        };
    };

    TextField.prototype._token = function () {
        return isObject(this.config.user) && this.config.user.token ? String(this.config.user.token) : null;
    };

    TextField.prototype.check = function () {
        var field = this;
        if (field._destroyed)
            return Promise.reject({ reason: 'AbortError' });
        field._abortPending({ reason: 'AbortError' });
        var sequence = ++field._sequence;
        var text = field._text;
        if (text.length === 0) {
            field._results = { text: text, language: field.getLanguage(), matches: [], sentences: [] };
            return Promise.resolve(field.getErrors());
        }
        resendUnsentWords();
        var request = field._request();
        var base = field.config.apiServerUrl || DEFAULT_API_SERVER_URL;
        return new Promise(function (resolve, reject) {
            var controller = new AbortController();
            var pending = { sequence: sequence, text: text, controller: controller, resolve: resolve,
                            reject: reject, settled: false, timer: null };
            field._pending = pending;
            pending.timer = setTimeout(function () {
                field._settle(pending, { reason: 'TimeoutError' });
                controller.abort();
            }, CHECK_TIMEOUT_MS);
            post(base, 'check', request, field._token(), controller.signal).then(function (answer) {
                if (!Array.isArray(answer.matches) || !Array.isArray(answer.sentences)) {
                    field._settle(pending, answerRejection(200, answer));
                    return;
                }
                if (pending.settled || sequence !== field._sequence || text !== field._text) {
                    field._settle(pending, { reason: 'AbortError' });
                    return;
                }
                var language = isObject(answer.language) && answer.language.code
                    ? languageInfo(String(answer.language.code)) : field.getLanguage();
                if (isObject(answer.language) && answer.language.name)
                    language.name = String(answer.language.name);
                field._results = {
                    text: text,
                    language: language,
                    matches: answer.matches.map(function (match) { return textError(match, text, language); }),
                    sentences: answer.sentences.map(function (sentence) {
                        var start = Number(sentence.start) || 0;
                        var length = Number(sentence.length) || 0;
                        return { start: start, end: start + length, length: length };
                    })
                };
                field._settle(pending, null, field.getErrors());
            }, function (rejection) {
                field._settle(pending, rejection);
            });
        });
    };

    TextField.prototype._isIgnored = function (match) {
        var phrase = match.originalPhrase;
        if (match.isSpellingError) {
            var words = this._ignoredWords.concat(this._addedWords, this.config.dictionary, sharedDictionary);
            if (words.indexOf(phrase) !== -1)
                return true;
        }
        return this._ignoredRules.some(function (rule) {
            return rule.id === match.rule.id &&
                (rule.language === '*' || !rule.language || rule.language === match.language.code) &&
                (rule.phrase === undefined || rule.phrase === phrase);
        });
    };

    TextField.prototype.getErrors = function () {
        var lists = emptyErrors();
        try {
            if (!this._results || this._results.text !== this._text)
                return lists;
            var level = this.config.checkLevel;
            var free = this.config.isPremium !== true;
            var field = this;
            this._results.matches.forEach(function (match) {
                if (field._isIgnored(match))
                    return;
                if (match.isPicky && level !== 'picky' && level !== 'hidden-picky')
                    return;
                if (match.rule.isPremium && free)
                    (match.isPicky ? lists.premiumPickyErrors : lists.premiumErrors).push(match);
                else
                    (match.isPicky ? lists.pickyErrors : lists.errors).push(match);
            });
        } catch (error) {
            return emptyErrors();
        }
        return lists;
    };

    TextField.prototype.getSentenceRanges = function () {
        if (!this._results || this._results.text !== this._text)
            return [];
        return this._results.sentences.slice();
    };

    TextField.prototype.setText = function (text) {
        try {
            var next = text === undefined || text === null ? '' : String(text);
            if (this._pending && this._pending.text !== next)
                this._abortPending({ reason: 'AbortError' });
            this._text = next;
        } catch (error) { /* never throws */ }
    };

    TextField.prototype.resetErrors = function () {
        this._results = null;
    };

    TextField.prototype.getLanguage = function () {
        try {
            if (this._forcedLanguage)
                return languageInfo(this._forcedLanguage);
            if (this._results && this._results.language)
                return { code: this._results.language.code, name: this._results.language.name };
            return languageInfo(this.config.motherTongue || this.config.preferredLanguages[0] || 'auto');
        } catch (error) {
            return languageInfo('auto');
        }
    };

    // An empty code, or "auto", lets the engine detect the language again.
    TextField.prototype.setLanguage = function (code) {
        var text = code === undefined || code === null ? '' : String(code);
        this._forcedLanguage = text === '' || text === 'auto' ? null : text;
    };

    TextField.prototype.isLanguageForced = function () {
        return this._forcedLanguage !== null;
    };

    TextField.prototype.setPreferredLanguages = function (languages) {
        this.config.preferredLanguages = stringList(languages);
    };

    TextField.prototype.setForcePreferredLanguages = function (force) {
        this.config.forcePreferredLanguages = force === true;
    };

    TextField.prototype.setForceLangCheck = function (force) {
        this._forceLanguageCheck = force === true;
    };

    TextField.prototype.setCheckLevel = function (level) {
        if (typeof level === 'string')
            this.config.checkLevel = level;
    };

    TextField.prototype.ignoreWord = function (word) {
        if (word !== undefined && word !== null)
            this._ignoredWords.push(String(word));
    };

    // The word counts at once for this field and, once the checking service has it, for every
    // later check of the account, in any program that checks with it.
    TextField.prototype.addToDictionary = function (word) {
        if (word === undefined || word === null)
            return;
        var text = String(word);
        this._addedWords.push(text);
        addWordToService(this.config.apiServerUrl || DEFAULT_API_SERVER_URL, this._token(), text)
            .catch(function () { /* logged; kept for the next check or dropped by sendWord */ });
    };

    TextField.prototype.ignoreRule = function (rule) {
        if (isObject(rule) && rule.id !== undefined)
            this._ignoredRules.push({
                id: String(rule.id),
                language: rule.language === undefined ? '*' : String(rule.language),
                phrase: rule.phrase === undefined ? undefined : String(rule.phrase)
            });
    };

    TextField.prototype.destroy = function () {
        this._destroyed = true;
        this._abortPending({ reason: 'AbortError' });
        this._results = null;
    };

    TextField.prototype._rephrases = function (sentence, inhouseOnly) {
        var body = { sentence: String(sentence), language: this.getLanguage().code, inhouseOnly: inhouseOnly === true };
        return post(this.config.apiServerUrl || DEFAULT_API_SERVER_URL, 'rephrase', body, this._token())
            .then(function (answer) {
                var rephrases = Array.isArray(answer.rephrases) ? answer.rephrases : [];
                return rephrases.map(function (rephrase) {
                    return { text: String(rephrase.text), score: isObject(rephrase.score) ? rephrase.score : {},
                             label: String(rephrase.label || ''), origin: String(rephrase.origin || ''), uuid: uuid() };
                });
            });
    };

    TextField.prototype.getRephrasings = function (sentence, inhouseOnly) {
        return this._rephrases(sentence, inhouseOnly).then(function (rephrases) {
            return { rephrases: rephrases };
        });
    };

    // The first rewrite, or null when there is none.
    TextField.prototype.getSplitSentenceSuggestion = function (sentence, inhouseOnly) {
        return this._rephrases(sentence, inhouseOnly).then(function (rephrases) {
            return rephrases.length > 0 ? rephrases[0] : null;
        });
    };

    // The paragraphs that differ from those of the previous call.
    TextField.prototype.getChangedParagraphs = function () {
        var before = paragraphsOf(this._paragraphText);
        var now = paragraphsOf(this._text);
        this._paragraphText = this._text;
        return now.filter(function (paragraph, index) {
            return !before[index] || before[index].text !== paragraph.text;
        });
    };

    var grammarCheckerCore = {
        // The answer body as the service gives it; the program reads its status itself.
        getAICommandSuggestions: function (request, options) {
            var dialect = isObject(options) && isObject(options.headers) ? options.headers['tn-dialect'] : undefined;
            var body = { request: isObject(request) ? request : {}, dialect: dialect === undefined ? 'none' : dialect };
            return post(defaultApiServerUrl(), 'ai-command', body, null).catch(function (rejection) {
                if (isObject(rejection) && rejection.status === 501)
                    return { suggestions: [], statusCode: 501, errorMessage: 'not supported' };
                throw rejection;
            });
        },
        // Settles once the checking service has the word, or with its rejection.
        addAWordToDictionary: function (word) {
            if (word === undefined || word === null)
                return Promise.resolve(true);
            var text = String(word);
            if (sharedDictionary.indexOf(text) === -1)
                sharedDictionary.push(text);
            return addWordToService(defaultApiServerUrl(), userToken, text).then(function () {
                return true;
            });
        }
    };

    var Checker = {
        // Whether userName's plan is paid; rejects with "InvalidCredentials" for an unknown token.
        checkForPaidSubscription: function (userName, unused, token) {
            return post(defaultApiServerUrl(), 'subscription', { userName: String(userName), token: String(token) },
                        token ? String(token) : null).then(function (answer) {
                return answer.premium === true;
            });
        }
    };

    global.TextField = TextField;
    global.grammarCheckerCore = grammarCheckerCore;
    global.Checker = Checker;
})(this);
