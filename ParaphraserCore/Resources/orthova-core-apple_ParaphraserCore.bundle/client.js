// The program's face of the paraphrasing core: the global object "Paraphraser" and the
// global functions setApiUrl, setPlatformType and setUserToken.
(function (global) {
    'use strict';

    var core = global.ParaphraserCore057;
    if (!core)
        throw new Error('The paraphrasing core is not loaded');

    global.Paraphraser = core.paraphraser;
    global.setApiUrl = core.setApiUrl;
    global.setPlatformType = core.setPlatformType;
    global.setUserToken = core.setUserToken;
})(this);
