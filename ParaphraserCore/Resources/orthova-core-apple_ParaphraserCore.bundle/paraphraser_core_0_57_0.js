// Orthova paraphrasing core 0.57.0: rewrites one text through the paraphraser route of the
// API host. A classic script: it publishes one object, ParaphraserCore057, on the global
// object, which the client script wires to the globals the program calls. Nothing runs on the
// network or on a timer while the script loads.
(function (global) {
    'use strict';

    var REQUEST_TIMEOUT_MS = 20000;
    var ROUTE = 'api/paraphraser/rephrase';

    var state = { apiUrl: null, platformType: null, token: null, isPremium: false, config: {} };

    function isObject(value) {
        return value !== null && typeof value === 'object';
    }

    function readJson(response) {
        try {
            return response.json();
        } catch (error) {
            return undefined;
        }
    }

    // The rejection for an answer that is no success.
    function answerRejection(status, body) {
        var traceID = isObject(body) && typeof body.traceID === 'string' ? body.traceID : undefined;
        var reasons = { 401: 'InvalidCredentials', 403: 'AccessDenied', 413: 'TextTooLong', 429: 'TooManyRequests' };
        if (reasons[status])
            return { reason: reasons[status], status: status, traceID: traceID };
        if (status === 502 || status === 503)
            return { reason: 'ConnectionError', status: status, traceID: traceID };
        var rejection = { status: status, traceID: traceID,
                          message: 'Unexpected answer from the paraphrasing service (' + status + ')' };
        if (isObject(body) && isObject(body.error)) {
            if (typeof body.error.code === 'string')
                rejection.code = body.error.code;
            if (typeof body.error.message === 'string')
                rejection.message = body.error.message;
        }
        return rejection;
    }

    // The rejection for a failed fetch.
    function fetchRejection(error) {
        if (isObject(error) && error.name === 'AbortError')
            return { reason: 'AbortError' };
        var message = isObject(error) && typeof error.response === 'string' ? error.response : String(error);
        return { reason: 'ConnectionError', message: message };
    }

    function textOrNull(value) {
        return typeof value === 'string' ? value : null;
    }

    var paraphraser = {
        setConfig: function (key, value) {
            state.config[String(key)] = value;
            return Promise.resolve();
        },

        getParaphrasedText: function (request) {
            if (!isObject(request))
                return Promise.reject({ reason: 'InvalidRequest', message: 'The request is not an object' });
            if (!state.apiUrl)
                return Promise.reject({ reason: 'ConnectionError', message: 'No API address was set' });
            var config = state.config;
            var body = {
                text: String(request.text),
                mode: String(request.mode),
                inputLanguage: String(config.INPUT_LANGUAGE || ''),
                regionalLanguage: String(config.REGIONAL_LANGUAGE || ''),
                isPremium: config.IS_PREMIUM_USER === true,
                flip: String(request.flip),
                rephrase: Number(request.rephrase) | 0
            };
            var headers = { 'Content-Type': 'application/json' };
            if (state.platformType)
                headers['platform-type'] = state.platformType;
            if (state.token)
                headers.Authorization = 'Bearer ' + state.token;
            var url = new URL(ROUTE, state.apiUrl).toString();
            return new Promise(function (resolve, reject) {
                var settled = false;
                var controller = new AbortController();
                function settle(action, value) {
                    if (settled)
                        return;
                    settled = true;
                    clearTimeout(timer);
                    action(value);
                }
                var timer = setTimeout(function () {
                    settle(reject, { reason: 'TimeoutError' });
                    controller.abort();
                }, REQUEST_TIMEOUT_MS);
                fetch(url, { method: 'POST', headers: headers, body: JSON.stringify(body), signal: controller.signal })
                    .then(function (response) {
                        var parsed = readJson(response);
                        if (response.status < 200 || response.status > 299 || !isObject(parsed)) {
                            settle(reject, answerRejection(response.status, parsed));
                            return;
                        }
                        settle(resolve, { beam: textOrNull(parsed.beam), flippedBeam: textOrNull(parsed.flippedBeam) });
                    }, function (error) {
                        settle(reject, fetchRejection(error));
                    });
            });
        }
    };

    global.ParaphraserCore057 = {
        paraphraser: paraphraser,
        setApiUrl: function (url) { state.apiUrl = url ? String(url) : null; },
        setPlatformType: function (platformType) { state.platformType = platformType ? String(platformType) : null; },
        setUserToken: function (token, isPremium) {
            state.token = typeof token === 'string' && token.length > 0 ? token : null;
            state.isPremium = isPremium === true;
        }
    };
})(this);
