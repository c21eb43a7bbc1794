// The local AI chat page: signs in with the token the desktop app sends, follows its theme,
// and answers each message with what the local checker finds in it. Works in a plain browser
// too, where nothing is posted.
(function () {
    "use strict";

    var status = document.getElementById("status");
    var messages = document.getElementById("messages");
    var composer = document.getElementById("composer");
    var field = document.getElementById("message");
    var send = document.getElementById("send");

    function post(detail) {
        var handlers = window.webkit && window.webkit.messageHandlers;
        if (handlers && handlers.webview)
            handlers.webview.postMessage(JSON.stringify({ detail: detail }));
    }

    function setSignedIn(signedIn, text) {
        status.textContent = text;
        field.disabled = !signedIn;
        send.disabled = !signedIn;
    }

    function authStatus(state, error) {
        var metadata = { status: state };
        if (error)
            metadata.error = error;
        post({ name: "AUTH_STATUS", metadata: metadata });
    }

    function signIn(token) {
        if (!token || token === "empty-token") {
            setSignedIn(false, "Signed out.");
            authStatus("signed_out");
            return;
        }
        fetch("/ai-chat/api/session", {
            method: "POST",
            credentials: "same-origin",
            headers: { "Content-Type": "application/json" },
            body: JSON.stringify({ token: token })
        }).then(function (response) {
            if (response.ok) {
                setSignedIn(true, "Signed in.");
                authStatus("authenticated");
                return;
            }
            return response.json().then(function (body) {
                var error = (body && body.message) || ("HTTP " + response.status);
                setSignedIn(false, "Sign-in failed: " + error);
                authStatus("failed", error);
            });
        }).catch(function (error) {
            setSignedIn(false, "Sign-in failed.");
            authStatus("failed", String(error));
        });
    }

    function addMessage(text, mine) {
        var item = document.createElement("li");
        if (mine)
            item.className = "mine";
        item.textContent = text;
        messages.appendChild(item);
        return item;
    }

    function showAnswer(answer) {
        var item = addMessage(answer.answer, false);
        var findings = answer.findings || [];
        var list = document.createElement("ul");
        if (findings.length === 0) {
            var none = document.createElement("li");
            none.textContent = "The local checker finds nothing to correct.";
            list.appendChild(none);
        }
        findings.forEach(function (finding) {
            var entry = document.createElement("li");
            var fix = (finding.replacements || [])[0];
            entry.textContent = finding.message + (fix ? " → " + fix : "");
            list.appendChild(entry);
        });
        item.appendChild(list);
    }

    composer.addEventListener("submit", function (event) {
        event.preventDefault();
        var text = field.value.trim();
        if (!text)
            return;
        field.value = "";
        addMessage(text, true);
        post({ name: "chat_message_sent", metadata: { analyticsEvent: true, type: "Amplitude", fromWebApp: true } });
        fetch("/ai-chat/api/message", {
            method: "POST",
            credentials: "same-origin",
            headers: { "Content-Type": "application/json" },
            body: JSON.stringify({ text: text })
        }).then(function (response) {
            return response.json();
        }).then(showAnswer).catch(function (error) {
            addMessage("The message could not be sent: " + error, false);
        });
    });

    window.addEventListener("appEvent", function (event) {
        var detail = event.detail || {};
        var metadata = detail.metadata || {};
        if (detail.name === "UPDATE_USER_ID_TOKEN")
            signIn(metadata.useridtoken);
        else if (detail.name === "SWITCH_THEME")
            document.documentElement.setAttribute("data-theme", metadata.theme === "dark" ? "dark" : "light");
    });

    post({ name: "AICHAT_LOADED", metadata: { fromWebApp: true } });
})();
